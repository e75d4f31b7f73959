#include "support/ActionRig.h"

#include <fstream>
#include <sstream>

#include "actions/CopyWorker.h"
#include "actions/MoveWorker.h"
#include "candidates/MeasurementCaches.h"
#include "platform/Utf16Text.h"

namespace ostrel::test {

ActionRig::ActionRig() {
  dir.MakeFolder("src");
  dir.MakeFolder("out");
  session = std::make_unique<ActionSession>(progress, report_);
}

ActionRig::~ActionRig() = default;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

bool ActionRig::Run(ActionType type, const std::vector<std::string>& sources,
                    PathRetainType retain) {
  ClearMeasurementCaches();
  std::vector<std::unique_ptr<Candidate>> owned;
  std::vector<Candidate*> members;
  for (const std::string& source : sources) {
    owned.push_back(
        std::make_unique<Candidate>(FsItem::Create(Src(source)), dir / "src", false, 0));
    members.push_back(owned.back().get());
  }
  std::unique_ptr<ResultSet> set = MakeResultSet(members);
  report_.Open(dir / "report.txt", false);
  report_.SetActionCode(type);
  report_.BeginSection(*set, 1, Out(""));
  std::unique_ptr<ActionWorker> worker;
  if (type == ActionType::Move) {
    worker = std::make_unique<MoveWorker>(set.get(), Out(""), retain, *session);
  } else {
    worker = std::make_unique<CopyWorker>(set.get(), Out(""), retain, *session);
  }
  bool ok = worker->RunResultSet();
  // The section is kept whatever the outcome, so that the test sees every
  // event line.
  report_.EndSection();
  report_.Write();
  report_.Close();
  events_.clear();
  std::istringstream lines(Utf16Text::Decode(ReadText(dir / "report.txt")));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("\t\t", 0) == 0) events_.push_back(line.substr(2, line.size() - 3));
  }
  return ok;
}

}  // namespace ostrel::test
