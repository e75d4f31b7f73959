/*
 * Runs the compute commands: each measures the candidates, builds a CombinationSearch, asks the
 * user to accept the exclusions, then runs the search, reports how it ended and stores the result
 * sets with their statistics. The commands share the context's candidates, whose used marks the
 * search sets, and its result-set list, plus lastExitType_ and fewest_. PrepareSearch always comes
 * before ClearForNewRun, so declining the exclusion question leaves the existing result sets
 * untouched. After clearing, the groups are built again from the reset candidates before any
 * search runs.
 */
#include "search/ComputeCommands.h"

#include "candidates/ProgressChannel.h"
#include "common/Formatting.h"

namespace ostrel {

namespace {

// Shown only when result sets already exist; Yes is the preselected answer.
constexpr const char* kClearQuestion =
    "Initializing this operation will clear all existing\nresult sets. Do you wish to continue?";

RowIcon IconOf(const Candidate& c) { return c.IsFile() ? RowIcon::File : RowIcon::Folder; }

// Builds the message for outcomes that carry a combination: step number, elapsed seconds and fill,
// with a duration line in Audio mode and a byte line in Data mode.
std::string Filled(const char* opening, const ResultSet& rs) {
  std::string text =
      std::string(opening) + "\n\nCombination #: " + FormatGroupedInteger(rs.GetIterationNum()) +
      "\nElapsed Time: " + FormatTrimmedDecimal(rs.GetTimeElapsed(), 5, true) +
      " seconds\n\nPercentage Filled: " + FormatTrimmedDecimal(rs.GetPercentFilled(), 6, true);
  // The result set stores its calculation type as an int, so the enum is cast for the comparison.
  if (rs.GetCalcType() == static_cast<int>(CalcType::Audio)) {
    return text + "\nDuration Filled: " + FormatResultSetFill(rs);
  }
  return text + "%\nBytes Filled: " + FormatResultSetFill(rs);
}

// A range check on the enum's declared order: every exit type declared from AllFit through
// StoppedEnd counts as a kept result.
bool IsKept(ExitType type) { return type >= ExitType::AllFit && type <= ExitType::StoppedEnd; }

// Discs(1) gives "1 disc" and Discs(25) gives "25 discs".
std::string Discs(int count) { return std::to_string(count) + (count == 1 ? " disc" : " discs"); }

}  // namespace

// The result set is dereferenced only for InWindow, TimeExpired, Exhausted and StoppedUseBest.
// Every other type, including Cancelled and StoppedEnd, falls to the default and yields no
// message.
std::optional<ComputeCommands::Outcome> ComputeCommands::OutcomeOf(const ResultSet* rs,
                                                                   ExitType exitType) {
  switch (exitType) {
    case ExitType::InvalidType:
      return Outcome{"Invalid Calculation Type",
                     "An invalid calculation type was specified. Please select a calculation "
                     "mode\n(Data or Audio) and try again.",
                     MessageIcon::Warning};
    case ExitType::NothingFits:
      return Outcome{"No Valid Candidates Remaining",
                     "No candidates or candidate groups within the maximum size allowed were "
                     "found.\nIf you have large candidates remaining, you may wish to expand "
                     "them to fit\nwithin the media size.",
                     MessageIcon::Warning};
    case ExitType::AllFit:
      return Outcome{"All Candidates Fit",
                     "All remaining valid candidates fit within the media size given.",
                     MessageIcon::None};
    case ExitType::InWindow:
      return Outcome{"Optimal Combination Found", Filled("Optimal combination found!", *rs),
                     MessageIcon::None};
    case ExitType::TimeExpired:
      return Outcome{"Time Expired", Filled("Time expired! Combination found.", *rs),
                     MessageIcon::None};
    case ExitType::Exhausted:
      return Outcome{"Best Combination Found", Filled("Best possible combination found!", *rs),
                     MessageIcon::None};
    case ExitType::StoppedUseBest:
      return Outcome{"Cancelled; Using Best Combination",
                     Filled("Cancelled; Using best combination so far.", *rs), MessageIcon::None};
    default:
      return std::nullopt;
  }
}

// Too-large groups come first, then filter exclusions. A one-member group is shown as its
// candidate's path, and a larger group as its group number.
std::vector<ExclusionRow> ComputeCommands::ExclusionRows(
    const std::vector<CandidateGroup*>& groups, const std::vector<Exclusion>& exclusions) const {
  const bool audio = context_.settings.GetCalcType() == CalcType::Audio;
  std::vector<ExclusionRow> rows;
  for (CandidateGroup* g : groups) {
    ExclusionRow row;
    if (g->GetMemberCount() == 1) {
      row.candidate = g->GetMember(0)->GetFullPath();
      row.icon = IconOf(*g->GetMember(0));
    } else {
      // A group number of 0 or less labels the required group.
      row.candidate =
          g->GetGroup() <= 0 ? "Required Group" : "Group #" + std::to_string(g->GetGroup());
      row.icon = RowIcon::Group;
    }
    // The reason carries the group's duration in Audio mode and its byte count otherwise; seconds
    // stay 0 outside Audio mode.
    row.reason = audio ? "Too Large (" + FormatDuration(g->GetTotalAudioLength()) + ")"
                       : "Too Large (" + FormatGroupedInteger(g->GetTotalSize()) + " bytes)";
    row.candidates = g->GetMemberCount();
    row.bytes = g->GetTotalSize();
    row.seconds = audio ? g->GetTotalAudioLength() : 0.0;
    rows.push_back(std::move(row));
  }
  for (const Exclusion& e : exclusions) {
    // Any reason other than ModifiedBefore is shown as the archive-flag reason.
    const bool old = e.reason == ExclusionReason::ModifiedBefore;
    rows.push_back({e.candidate->GetFullPath(),
                    old ? "Modified Before Specified Time" : "Archive Flag Not Set",
                    IconOf(*e.candidate), old ? LeftOut::ModifiedBefore : LeftOut::ArchiveFlag, 1,
                    static_cast<int64_t>(e.candidate->GetSize()),
                    audio ? e.candidate->GetAudioLength() : 0.0});
  }
  return rows;
}

bool ComputeCommands::ConfirmClearing(const char* caption) {
  // With no result sets there is nothing to lose, so no question is asked.
  if (context_.resultSets.Count() == 0) return true;
  return ui_.Messages().Show(caption, kClearQuestion, MessageIcon::Warning, MessageButtons::YesNo,
                             Answer::Yes) == Answer::Yes;
}

// The size or audio length is read and its value dropped, so the call is made only for the
// measurement. One progress step is taken per candidate, whatever the type.
void ComputeCommands::MeasureCandidates() {
  CalcType type = context_.settings.GetCalcType();
  std::vector<Candidate*> all = context_.candidates.GetCandidates();
  ui_.BeginMeasuring(static_cast<int>(all.size()));
  for (Candidate* c : all) {
    if (type == CalcType::Data) c->GetSize();
    if (type == CalcType::Audio) c->GetAudioLength();
    ProgressChannel::Size().Step();
  }
  ui_.EndMeasuring();
}

// Settings are applied before the candidates are set, since building the groups and exclusions
// reads them. A null return means the user declined the exclusions; nothing has been cleared at
// that point.
std::unique_ptr<CombinationSearch> ComputeCommands::PrepareSearch() {
  MeasureCandidates();
  auto search = std::make_unique<CombinationSearch>();
  // Without a seed, the search keeps the time-based seed from its constructor.
  if (context_.randomSeed) search->SeedRandom(*context_.randomSeed);
  search->ApplySettings(context_.settings, context_.options);
  search->SetCandidates(context_.candidates.GetCandidates());
  std::vector<CandidateGroup*> groups;
  std::vector<Exclusion> exclusions;
  search->GetExcludedGroups(context_.settings.GetCalcType(), groups, exclusions);
  std::vector<ExclusionRow> rows = ExclusionRows(groups, exclusions);
  if (!rows.empty() && !ui_.ConfirmExclusions(rows)) return nullptr;
  return search;
}

// Used marks are reset first, then the groups are rebuilt from the reset candidates, then the
// result sets and their view are emptied.
void ComputeCommands::ClearForNewRun(CombinationSearch& search) {
  context_.candidates.ResetUsed();
  search.SetCandidates(context_.candidates.GetCandidates());
  context_.resultSets.RemoveAll();
  ui_.ClearResultSetView();
}

void ComputeCommands::Tell(const std::optional<Outcome>& outcome) {
  if (outcome) {
    ui_.Messages().Show(outcome->caption, outcome->text, outcome->icon, MessageButtons::Ok,
                        Answer::Ok);
  }
}

// The statistics are taken before the set is moved into the list; after the move, resultSet is
// empty.
void ComputeCommands::Keep(std::unique_ptr<ResultSet> resultSet, ExitType exitType) {
  context_.stats.push_back(MakeRSStats(*resultSet, exitType, context_.executionCount));
  context_.resultSets.Add(std::move(resultSet));
}

// The outcome message is shown even when the set is not kept. The candidate list is redrawn in
// every case because the search marks placed candidates used.
void ComputeCommands::RunSingle(CombinationSearch& search, int resultSetIndex) {
  SearchMonitor& monitor = ui_.OpenSingleProgress();
  std::unique_ptr<ResultSet> rs =
      search.Compute(context_.settings.GetCalcType(), resultSetIndex, false, monitor);
  ui_.CloseSingleProgress();
  lastExitType_ = search.GetExitType();
  Tell(OutcomeOf(rs.get(), lastExitType_));
  if (rs && IsKept(lastExitType_)) {
    Keep(std::move(rs), lastExitType_);
    ui_.ShowResultSets(resultSetIndex);
  }
  ui_.RedrawCandidates();
}

void ComputeCommands::ComputeOne() {
  // Everything is cleared first, so the single new set takes index 0.
  if (context_.candidates.Count() == 0 || !ConfirmClearing("Compute One")) return;
  std::unique_ptr<CombinationSearch> search = PrepareSearch();
  if (!search) return;
  ClearForNewRun(*search);
  RunSingle(*search, 0);
}

// No clearing and no question: the new set is appended at index Count(), after the existing ones.
void ComputeCommands::ComputeNext() {
  if (context_.candidates.Count() == 0) return;
  std::unique_ptr<CombinationSearch> search = PrepareSearch();
  if (!search) return;
  RunSingle(*search, context_.resultSets.Count());
}

// A button pressed while a search was ending on its own acts on the run: a
// search that has not started yet has no best to keep.
void ComputeCommands::TakeLateRequest(MultiSearchMonitor& monitor, bool& keepGoing,
                                      bool& keepResults) {
  // Continue clears the requests and the run goes on. Otherwise the loop stops, and results stay
  // kept only if they already were and Use Best was pressed.
  if (!monitor.IsStopRequested()) return;
  if (monitor.IsContinueRequested()) {
    monitor.ResetRequests();
  } else {
    keepGoing = false;
    keepResults = keepResults && monitor.IsUseBestRequested();
  }
}

void ComputeCommands::ComputeAll() {
  if (context_.candidates.Count() == 0 || !ConfirmClearing("Compute All")) return;
  std::unique_ptr<CombinationSearch> search = PrepareSearch();
  if (!search) return;
  ClearForNewRun(*search);

  MultiSearchMonitor& monitor = ui_.OpenMultiProgress();
  // Zero sets, percent and seconds are shown before the first search ends.
  monitor.UpdateSummary(0, 0.0, 0.0);
  bool keepGoing = true;
  bool keepResults = true;
  ResultSetList& sets = context_.resultSets;
  while (keepGoing) {
    // The groups are rebuilt before every search, after the previous search marked its placed
    // candidates used.
    search->SetCandidates(context_.candidates.GetCandidates());
    std::unique_ptr<ResultSet> rs =
        search->Compute(context_.settings.GetCalcType(), sets.Count(), true, monitor);
    ExitType exit = lastExitType_ = search->GetExitType();
    // NothingFits ends the run and keeps the earlier sets; InvalidType discards them all.
    if (exit == ExitType::InvalidType || exit == ExitType::NothingFits) {
      Tell(OutcomeOf(nullptr, exit));
      keepResults = keepResults && exit != ExitType::InvalidType;
      keepGoing = false;
      continue;
    }
    // A cancel discards every set of this run, including those kept by earlier searches.
    if (exit == ExitType::Cancelled) {
      keepResults = keepGoing = false;
      continue;
    }
    // A search with no set or a non-kept exit type leaves keepGoing as it was, so the loop
    // searches again.
    if (!rs || !IsKept(exit)) continue;
    Keep(std::move(rs), exit);
    double percent = 0.0;
    double seconds = 0.0;
    // Averages over all kept sets; for example, sets filled 99.5 and 98.5 percent show 99.0.
    for (int k = 0; k < sets.Count(); ++k) {
      percent += sets.GetAt(k)->GetPercentFilled();
      seconds += sets.GetAt(k)->GetTimeElapsed();
    }
    monitor.UpdateSummary(sets.Count(), percent / sets.Count(), seconds / sets.Count());
    // The loop ends after AllFit or StoppedEnd, keeping the set just added.
    keepGoing = exit != ExitType::AllFit && exit != ExitType::StoppedEnd;
    // This search already acted on the Use Best request, so the requests are cleared and the run
    // continues.
    if (exit == ExitType::StoppedUseBest) {
      monitor.ResetRequests();
    } else if (keepGoing) {
      TakeLateRequest(monitor, keepGoing, keepResults);
    }
  }
  ui_.CloseMultiProgress();

  // Discarding also resets the used marks, so the candidates are free for the next command.
  if (keepResults) {
    ui_.ShowResultSets(sets.Count() > 0 ? 0 : -1);
  } else {
    sets.RemoveAll();
    context_.candidates.ResetUsed();
    ui_.ShowResultSets(-1);
  }
  ui_.RedrawCandidates();
}

// The singular covers a bound of 1: {discs 2, lowerBound 1} gives "2 discs; at least 1 is needed".
std::string ComputeCommands::FewestText(const FewestOutcome& outcome) {
  if (outcome.proven) return "Fewest possible: " + Discs(outcome.discs);
  return Discs(outcome.discs) + "; at least " + std::to_string(outcome.lowerBound) +
         (outcome.lowerBound == 1 ? " is needed" : " are needed");
}

// Every group that fits goes on one of the fewest discs; the result sets
// replace those there were, as in Compute All. A cancelled run keeps none.
void ComputeCommands::ComputeFewest() {
  // Reset first, so a command that returns early reports zero discs.
  fewest_ = FewestOutcome{};
  if (context_.candidates.Count() == 0 || !ConfirmClearing("Compute Fewest Discs")) return;
  std::unique_ptr<CombinationSearch> search = PrepareSearch();
  if (!search) return;
  ClearForNewRun(*search);
  FewestMonitor& monitor = ui_.OpenFewestProgress();
  std::vector<std::unique_ptr<ResultSet>> sets =
      search->ComputeFewest(context_.settings.GetCalcType(), monitor, fewest_);
  ui_.CloseFewestProgress();
  lastExitType_ = search->GetExitType();
  // The search may have marked candidates used; resetting them keeps nothing from the cancelled
  // run, and ClearForNewRun already emptied the result sets.
  if (lastExitType_ == ExitType::Cancelled) {
    context_.candidates.ResetUsed();
  } else if (sets.empty()) {
    Tell(OutcomeOf(nullptr, lastExitType_));
  } else {
    for (auto& rs : sets) context_.resultSets.Add(std::move(rs));
    ui_.Messages().Show("Fewest Discs", FewestText(fewest_), MessageIcon::None, MessageButtons::Ok,
                        Answer::Ok);
  }
  // Select the first set, or nothing when the list is empty.
  ui_.ShowResultSets(context_.resultSets.Count() > 0 ? 0 : -1);
  ui_.RedrawCandidates();
}

}  // namespace ostrel
