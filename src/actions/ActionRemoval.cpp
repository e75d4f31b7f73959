/*
 * Ends a Copy, Move or Burn command. Each EndOf method uses the outcome and the removal settings
 * to decide whether the collected report is written, may ask the partial-success question, shows
 * the results window and then removes result sets. The results window is always built before
 * removal, because its rows look result sets up by list positions that removal shifts.
 */
#include "actions/ActionRemoval.h"

#include <algorithm>

#include "common/Formatting.h"
#include "search/CalcType.h"
#include "search/ResultSetRemoval.h"

namespace ostrel {

std::string ActionRemoval::ResultRowText(int index, const ResultSet& resultSet) {
  std::string head(1, '#');
  head += std::to_string(index + 1);
  head += ": " + FormatTrimmedDecimal(resultSet.GetPercentFilled(), 6, true) + "% (";
  // Data result sets show their byte total; any other calc type shows the audio length.
  if (resultSet.GetCalcType() == static_cast<int>(CalcType::Data)) {
    return head + FormatGroupedInteger(resultSet.GetTotalSize()) + " bytes)";
  }
  return head + FormatDuration(resultSet.GetTotalAudioLength()) + ")";
}

const char* ActionRemoval::StatusText(ResultSetStatus status) {
  switch (status) {
    case ResultSetStatus::Success:
      return "Success";
    case ResultSetStatus::Aborted:
      return "Aborted";
    case ResultSetStatus::NotAttempted:
      break;
  }
  return "Not Attempted";
}

void ActionRemoval::EndOfCopy(const ActionOutcome& outcome) {
  ActionSettings& settings = context_.settings;
  RemovalChoice choice{settings.GetRemoveResultSet(), settings.GetRemoveCandidates()};
  bool anySuccess = std::find(outcome.statuses.begin(), outcome.statuses.end(),
                              ResultSetStatus::Success) != outcome.statuses.end();
  // With nothing failed, the report is written and the settings' removal flags stand without a
  // question. When sets failed and none succeeded, nothing is written and none is removed, since
  // none is marked Success.
  if (!outcome.anyFailed) {
    report_.Write();
  } else if (anySuccess) {
    if (choice.resultSets || choice.candidates) choice = ui_.AskPartialSuccess(choice);
    if (choice.resultSets) {
      report_.Write();
    } else {
      // Keeping the successful sets returns the destination counter to the value this command
      // started with.
      settings.SetDestCounter(outcome.startCounter);
    }
  }
  // Close drops text not yet written, so a report that was not written gets none of this command's
  // sections.
  report_.Close();
  ShowResults(ActionType::Copy, outcome);
  if (!choice.resultSets) return;
  std::vector<bool> remove;
  for (ResultSetStatus status : outcome.statuses)
    remove.push_back(status == ResultSetStatus::Success);
  RemoveAndReselect(outcome, remove, choice.candidates);
}

void ActionRemoval::EndOfMove(const ActionOutcome& outcome) {
  report_.Write();
  report_.Close();
  ShowResults(ActionType::Move, outcome);
  // Move removes every set that moved at least one item, with its candidates and without asking.
  RemoveAndReselect(outcome, outcome.moved, true);
}

void ActionRemoval::EndOfBurn(const ActionOutcome& outcome) {
  const ActionSettings& settings = context_.settings;
  // Delete After Burn forces both flags on, whatever the two removal settings say.
  RemovalChoice choice{settings.GetRemoveResultSet() || settings.GetDeleteAfterBurn(),
                       settings.GetRemoveCandidates() || settings.GetDeleteAfterBurn()};
  std::vector<bool> burned;
  for (ResultSetStatus status : outcome.statuses)
    burned.push_back(status == ResultSetStatus::Success);
  bool anySuccess = std::find(burned.begin(), burned.end(), true) != burned.end();
  if (anySuccess) report_.Write();
  if (outcome.anyFailed && anySuccess && (choice.resultSets || choice.candidates)) {
    choice = ui_.AskPartialSuccess(choice);
  }
  report_.Close();
  ShowResults(ActionType::Burn, outcome);
  if (!choice.resultSets) return;
  // The delete question is shown only when candidates are to be removed and Delete After Burn is
  // on; No is its default.
  bool deleteFiles = choice.candidates && settings.GetDeleteAfterBurn() &&
                     view_.Messages().Show("Delete Burned Candidates?",
                                           "Would you also like to delete candidates that were\n"
                                           "successfully burned?",
                                           MessageIcon::Question, MessageButtons::YesNo,
                                           Answer::No) == Answer::Yes;
  if (deleteFiles) ui_.OpenDeleteProgress();
  RemoveAndReselect(outcome, burned, choice.candidates, deleteFiles);
  if (deleteFiles) ui_.CloseDeleteProgress();
}

void ActionRemoval::ShowResults(ActionType type, const ActionOutcome& outcome) {
  std::vector<ActionResultRow> rows;
  for (size_t i = 0; i < outcome.indices.size(); ++i) {
    const ResultSet* set = context_.resultSets.GetAt(outcome.indices[i]);
    rows.push_back({ResultRowText(outcome.indices[i], *set), outcome.statuses[i]});
  }
  ui_.ShowResults(type, rows, outcome.leftOut);
}

void ActionRemoval::RemoveAndReselect(const ActionOutcome& outcome, const std::vector<bool>& remove,
                                      bool withCandidates, bool deleteFiles) {
  int selector = view_.GetSelectorPosition();
  std::vector<int> removed;
  // Removing from the last index down keeps lower indices valid, given outcome indices in list
  // order.
  for (size_t i = outcome.indices.size(); i-- > 0;) {
    if (!remove[i]) continue;
    ResultSetRemoval::RemoveResultSet(context_.candidates, context_.resultSets, outcome.indices[i],
                                      withCandidates, deleteFiles, &view_.Messages());
    removed.push_back(outcome.indices[i]);
  }
  // Subtracts the removed indices below an old index; with 5 and 2 removed, 4 becomes 3. A
  // selector on a removed set lands on the set that followed it.
  auto lowered = [&removed](int index) {
    return index - static_cast<int>(std::count_if(removed.begin(), removed.end(),
                                                  [index](int r) { return r < index; }));
  };
  view_.RefreshCandidateView();
  view_.RefreshResultSetViews();
  // A negative selector becomes 0, and SelectResultSet is skipped when no set is left at that
  // position.
  int position = std::max(0, lowered(selector));
  if (position < context_.resultSets.Count()) view_.SelectResultSet(position);
  std::vector<int> kept;
  // With indices 1, 3 and 6 and only 1 removed, 3 and 6 are selected again as 2 and 5.
  for (size_t i = 0; i < outcome.indices.size(); ++i) {
    if (!remove[i]) kept.push_back(lowered(outcome.indices[i]));
  }
  view_.SetSelectedResultSets(kept);
}

}  // namespace ostrel
