#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "actions/ActionProgress.h"
#include "actions/ActionSettings.h"
#include "actions/ActionTypes.h"

namespace ostrel {

class CandidateList;
class ResultSetList;

// The state the action commands work on: the candidates, the result sets
// and the current profile's action settings.
struct ActionContext {
  CandidateList& candidates;
  ResultSetList& resultSets;
  ActionSettings& settings;
};

// One row of the results window: the result set and how it came out.
struct ActionResultRow {
  std::string resultSet;
  ResultSetStatus status = ResultSetStatus::NotAttempted;
};

// What the Copy and Move commands need from the window system beyond the
// main view: the main window out of reach for the whole command, the
// progress window, the results window and the partial-success question.
// The window implements it; tests and the command line script it.
class ActionUi {
 public:
  virtual ~ActionUi() = default;
  virtual void BeginAction() = 0;
  virtual void EndAction() = 0;
  // The progress window, centred on the main window, with the busy cursor.
  virtual ActionProgress& OpenProgress(ActionType type, int count, uint64_t totalBytes) = 0;
  virtual void CloseProgress() = 0;
  // The results window, with what was left out as "path: reason".
  virtual void ShowResults(ActionType type, const std::vector<ActionResultRow>& rows,
                           const std::vector<std::string>& leftOut) = 0;
  // "What would you like to do with the result sets that were successful?"
  virtual RemovalChoice AskPartialSuccess(RemovalChoice proposed) = 0;
  // Around the deletion of burned files: the delete progress window,
  // centred on the main window, with a bar from 0 to 100.
  virtual void OpenDeleteProgress() = 0;
  virtual void CloseDeleteProgress() = 0;
};

}  // namespace ostrel
