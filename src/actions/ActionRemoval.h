#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "actions/ActionReport.h"
#include "actions/ActionTypes.h"
#include "actions/ActionUi.h"
#include "common/MainViewUi.h"
#include "search/ResultSet.h"

namespace ostrel {

// How the result sets of one command came out, in list order.
struct ActionOutcome {
  std::vector<int> indices;
  std::vector<ResultSetStatus> statuses;
  // Move: the result set succeeded or moved at least one item completely.
  std::vector<bool> moved;
  int32_t startCounter = 0;
  bool anyFailed = false;
  // What was left out, as "path: reason".
  std::vector<std::string> leftOut;
};

// The end of a Copy or Move command: whether the report is written and the
// counter rolled back, the results window, and which result sets and
// candidates leave the lists; then the main view's lists and selection
// follow.
class ActionRemoval {
 public:
  ActionRemoval(ActionContext context, MainViewUi& view, ActionUi& ui, ActionReport& report)
      : context_(context), view_(view), ui_(ui), report_(report) {}

  void EndOfCopy(const ActionOutcome& outcome);
  void EndOfMove(const ActionOutcome& outcome);
  // After Burn: Delete After Burn removes the burned result sets and their
  // candidates always, and offers to delete the burned files.
  void EndOfBurn(const ActionOutcome& outcome);

  // "#1: 99.5% (700,000 bytes)", or the length for audio result sets.
  static std::string ResultRowText(int index, const ResultSet& resultSet);
  static const char* StatusText(ResultSetStatus status);

 private:
  void ShowResults(ActionType type, const ActionOutcome& outcome);
  // Removes, last first, the result sets whose flag is set, then refreshes
  // the lists and restores the selection around the removed ones.
  void RemoveAndReselect(const ActionOutcome& outcome, const std::vector<bool>& remove,
                         bool withCandidates, bool deleteFiles = false);

  ActionContext context_;
  MainViewUi& view_;
  ActionUi& ui_;
  ActionReport& report_;
};

}  // namespace ostrel
