#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actions/ActionReport.h"
#include "actions/ActionTypes.h"
#include "actions/ActionWorker.h"
#include "support/ActionFixtures.h"
#include "support/TempDir.h"

namespace ostrel::test {

// One worker run over candidates in a temporary folder: sources under
// src/, the result set's folder out/, the report collected in report.txt.
class ActionRig {
 public:
  ActionRig();
  ~ActionRig();

  std::string Src(const std::string& relative) const { return dir / ("src/" + relative); }
  std::string Out(const std::string& relative) const { return dir / ("out/" + relative); }
  // Candidates for these paths below src/, placed with retain type None.
  bool Run(ActionType type, const std::vector<std::string>& sources,
           PathRetainType retain = PathRetainType::None);
  // The report's event lines of the last run, without their tabs.
  std::vector<std::string> Events() const { return events_; }

  TempDir dir;
  ScriptedProgress progress;
  std::unique_ptr<ActionSession> session;

 private:
  ActionReport report_;
  std::vector<std::string> events_;
};

std::string ReadText(const std::string& path);

}  // namespace ostrel::test
