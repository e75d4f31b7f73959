/*
 * Runs the Burn command over the selected result sets. After the shared precondition check it
 * probes the burning library. It then opens one burn dialog per set in selection order, records
 * each outcome and moves the destination counter on only after a success. The outcome then goes to
 * ActionRemoval. Every path past the probe is bracketed by BeginAction and EndAction.
 */
#include "burn/BurnCommands.h"

#include "actions/ActionRemoval.h"
#include "actions/DestinationTemplate.h"
#include "burn/BurnDialogFlow.h"
#include "search/ResultSetList.h"

namespace ostrel {

const char BurnCommands::kNotInstalledTitle[] = "Burning Library Not Installed!";
const char BurnCommands::kNotInstalledText[] =
    "This feature requires libburn and libisofs to be installed on this machine.\n"
    "On Debian or Ubuntu: sudo apt install libburn4 libisofs6";

void BurnCommands::Burn() {
  ActionSettings& settings = context_.settings;
  std::vector<int> selected = view_.GetSelectedResultSets();
  ActionReport report;
  if (!DestinationTemplate::CheckActionPreconditions(selected.size(), false, settings, report,
                                                     view_.Messages())) {
    return;
  }
  // Load and Unload only test that the library is present; when it is not, the report opened by
  // the precondition check is closed before the warning.
  bool available = library_.Load();
  library_.Unload();
  if (!available) {
    report.Close();
    view_.Messages().Show(kNotInstalledTitle, kNotInstalledText, MessageIcon::Warning,
                          MessageButtons::Ok, Answer::Ok);
    return;
  }
  ui_.BeginAction();
  report.SetActionCode(ActionType::Burn);
  ActionOutcome outcome;
  for (int index : selected) {
    // Indices outside the current list are dropped, so statuses and moved line up with the valid
    // indices only.
    if (index >= 0 && index < context_.resultSets.Count()) outcome.indices.push_back(index);
  }
  outcome.statuses.assign(outcome.indices.size(), ResultSetStatus::NotAttempted);
  outcome.moved.assign(outcome.indices.size(), false);
  // Taken before any burn, so the removal step knows the first counter this command used.
  outcome.startCounter = settings.GetDestCounter();
  BurnDialogFlow flow(library_, window_, report, settings);
  const int total = static_cast<int>(outcome.indices.size());
  for (int i = 0; i < total; ++i) {
    const ResultSet& set = *context_.resultSets.GetAt(outcome.indices[static_cast<size_t>(i)]);
    int32_t counter = settings.GetDestCounter();
    if (!DestinationTemplate::IsCounterUsable(counter)) {
      view_.Messages().Show(
          DestinationTemplate::kCounterTopTitle,
          DestinationTemplate::CounterTopText(outcome.indices[static_cast<size_t>(i)] + 1),
          MessageIcon::Warning, MessageButtons::Ok, Answer::Ok);
      // The loop stops here, so this set and those after it stay NotAttempted, and the removal
      // step still runs.
      break;
    }
    report.BeginSection(set, counter, "");
    flow.Open(set, counter, i + 1, total);
    window_.Run(flow);
    flow.Close();
    if (flow.Succeeded()) {
      outcome.statuses[static_cast<size_t>(i)] = ResultSetStatus::Success;
      report.EndSection();
      // Only a success uses up a counter value: with counter 4, where set A succeeds, B fails and
      // C succeeds, A burns as 4, B is tried as 5, and C burns as 5.
      settings.SetDestCounter(counter + 1);
    } else {
      // A failed set keeps NotAttempted, and its report section gets no EndSection.
      outcome.anyFailed = true;
    }
  }
  ActionRemoval(context_, view_, ui_, report).EndOfBurn(outcome);
  ui_.EndAction();
}

}  // namespace ostrel
