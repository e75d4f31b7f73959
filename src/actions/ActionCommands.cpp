/*
 * Copies or moves every selected result set, one after another, into folders named from the
 * destination template and a running counter. Run checks the preconditions, sums the sizes to open
 * one progress window, then gives each set a fresh CopyWorker or MoveWorker that shares one
 * ActionSession. The first failure, cancel or unusable counter ends the loop. ActionOutcome
 * records each set's status and whether anything moved, and ActionRemoval then finishes the copy
 * or the move from it.
 */
#include "actions/ActionCommands.h"

#include <cstring>
#include <memory>

#include "actions/ActionRemoval.h"
#include "actions/ActionReport.h"
#include "actions/CopyWorker.h"
#include "actions/DestinationTemplate.h"
#include "actions/MoveWorker.h"
#include "platform/Saturating.h"
#include "search/ResultSetList.h"

namespace ostrel {

namespace {

const char kCopyErrorText[] =
    "There was an error moving/copying your result set.\n"
    "Please ensure that all files and folders are not \n"
    "currently in use or set to read-only, and that adequate\n"
    "space is available on the destination drive.";

}  // namespace

void ActionCommands::Run(ActionType type) {
  ActionSettings& settings = context_.settings;
  std::vector<int> selected = view_.GetSelectedResultSets();
  ActionReport report;
  if (!DestinationTemplate::CheckActionPreconditions(selected.size(), true, settings, report,
                                                     view_.Messages())) {
    return;
  }
  ui_.BeginAction();
  ActionOutcome outcome;
  uint64_t total = 0;
  for (int index : selected) {
    // Indices outside the current list are dropped, so outcome.indices, statuses and moved all
    // cover only the sets that exist, in selection order.
    if (index < 0 || index >= context_.resultSets.Count()) continue;
    outcome.indices.push_back(index);
    // Saturating::Add keeps the progress total at its ceiling instead of wrapping when the sizes
    // add up past what uint64_t holds.
    total = Saturating::Add(
        total, static_cast<uint64_t>(context_.resultSets.GetAt(index)->GetTotalSize()));
  }
  // Every set starts as NotAttempted, so those the loop never reaches after a break keep that
  // status for ActionRemoval.
  outcome.statuses.assign(outcome.indices.size(), ResultSetStatus::NotAttempted);
  outcome.moved.assign(outcome.indices.size(), false);
  ActionProgress& progress =
      ui_.OpenProgress(type, static_cast<int>(outcome.indices.size()), total);
  report.SetActionCode(type);
  // Taken before the loop raises the counter, so ActionRemoval sees the first counter of this
  // action.
  outcome.startCounter = settings.GetDestCounter();
  ActionSession session(progress, report);
  for (size_t i = 0; i < outcome.indices.size(); ++i) {
    const ResultSet* set = context_.resultSets.GetAt(outcome.indices[i]);
    int32_t counter = settings.GetDestCounter();
    // A counter that can no longer be used stops the whole action with a warning naming the set,
    // one-based; earlier sets keep their results.
    if (!DestinationTemplate::IsCounterUsable(counter)) {
      view_.Messages().Show(DestinationTemplate::kCounterTopTitle,
                            DestinationTemplate::CounterTopText(outcome.indices[i] + 1),
                            MessageIcon::Warning, MessageButtons::Ok, Answer::Ok);
      break;
    }
    std::string root =
        DestinationTemplate::ExpandDestination(settings.GetDestPath(), counter, selected.size());
    // Cleared for each set, so a message shown on failure describes only this set.
    session.failure.clear();
    // A nonzero errno from creating the folder is shown with its strerror text and stops the
    // action before any worker runs.
    if (int error = ActionWorker::CreateFolderPath(root)) {
      ShowFailure(ActionWorker::FailureText(root, std::strerror(error)));
      break;
    }
    report.BeginSection(*set, counter, root);
    progress.StartResultSet(static_cast<uint64_t>(set->GetTotalSize()), root);
    std::unique_ptr<ActionWorker> worker;
    if (type == ActionType::Copy) {
      worker = std::make_unique<CopyWorker>(set, root, settings.GetPathRetainType(), session);
    } else {
      worker = std::make_unique<MoveWorker>(set, root, settings.GetPathRetainType(), session);
    }
    bool ok = worker->RunResultSet();
    outcome.statuses[i] = ok ? ResultSetStatus::Success : ResultSetStatus::Aborted;
    if (!ok) {
      outcome.anyFailed = true;
      // A failed Move may already have moved part of the set; MovedAny tells ActionRemoval whether
      // it has to deal with that.
      outcome.moved[i] = worker->MovedAny();
      // No message after a cancel, whether the progress window or the session asked for it.
      if (!progress.IsCancelRequested() && !session.cancelled) ShowFailure(session.failure);
      break;
    }
    report.EndSection();
    // The counter advances only after a set succeeds, so a failed set's number is used again by
    // the next action.
    settings.SetDestCounter(counter + 1);
    outcome.moved[i] = true;
  }
  // Items the workers skipped over the whole run are passed on to ActionRemoval.
  outcome.leftOut = std::move(session.skipped);
  ui_.CloseProgress();
  ActionRemoval removal(context_, view_, ui_, report);
  if (type == ActionType::Copy) {
    removal.EndOfCopy(outcome);
  } else {
    removal.EndOfMove(outcome);
  }
  ui_.EndAction();
}

// The message names what failed and why, below the general advice. A Move
// gets it too: a failure nobody explains is no better for a Move.
void ActionCommands::ShowFailure(const std::string& failure) {
  std::string text = kCopyErrorText;
  // With an empty failure only the general advice is shown.
  if (!failure.empty()) text += "\n\n" + failure;
  view_.Messages().Show("Move Error", text, MessageIcon::Warning, MessageButtons::Ok, Answer::Ok);
}

}  // namespace ostrel
