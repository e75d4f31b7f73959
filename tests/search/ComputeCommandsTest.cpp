/*
 * Tests ComputeCommands, which runs the compute actions (one, next, all and fewest discs) on a
 * CandidateList and ResultSetList through a ComputeContext. It reaches the user only through the
 * ComputeUi and MessageBoxes interfaces. ScriptedUi implements both and logs each call as a short
 * event string, so a test can compare the whole sequence of boxes, progress windows and redraws.
 * It answers questions and exclusion confirmations from fields the test sets. The searches run for
 * real on files in a temporary directory, and the tests check result sets, RSStats records and the
 * used flags left on candidates; the static OutcomeOf and FewestText are checked for their texts.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <map>

#include "candidates/MeasurementCaches.h"
#include "search/ComputeCommands.h"
#include "support/SearchFixtures.h"

namespace ostrel {
namespace {

// The fewest-discs progress: records what it is shown and presses a button
// at the given report (or never).
struct ScriptedFewest : FewestMonitor {
  // Keeps each report as (best, bound) and ignores the elapsed time.
  void ShowFewestProgress(int best, int bound, double) override {
    shown.emplace_back(best, bound);
  }
  // Never counts while pressAtCall is -1. Otherwise calls is raised on each query and a stop is
  // reported once it passes pressAtCall, so pressAtCall 0 stops at the first query and 2 at the
  // third.
  bool IsStopRequested() override { return pressAtCall >= 0 && ++calls > pressAtCall; }
  // Decides between keeping the best packing so far and cancelling, once a stop is reported.
  bool IsUseBestRequested() override { return useBest; }

  int pressAtCall = -1;
  int calls = 0;
  bool useBest = true;
  std::vector<std::pair<int, int>> shown;
};

// Records what the commands show and answers from queues.
class ScriptedUi : public ComputeUi, public MessageBoxes {
 public:
  // Boxes go to this same object, so they land in the same event log as everything else.
  MessageBoxes& Messages() override { return *this; }
  Answer Show(const std::string& title, const std::string& text, MessageIcon icon,
              MessageButtons buttons, Answer) override {
    events.push_back("box " + title);
    texts.push_back(text);
    icons.push_back(icon);
    // Ok-only boxes do not use the answer queue.
    if (buttons == MessageButtons::Ok) return Answer::Ok;
    // An empty queue answers Yes, so the question about clearing existing result sets goes ahead
    // unless a test queues No.
    Answer a = answers.empty() ? Answer::Yes : answers.front();
    if (!answers.empty()) answers.pop_front();
    return a;
  }
  // Keeps the rows for inspection and answers with confirmExclusions, which is true unless a test
  // declines.
  bool ConfirmExclusions(const std::vector<ExclusionRow>& shownRows) override {
    events.push_back("exclusions " + std::to_string(shownRows.size()));
    rows = shownRows;
    return confirmExclusions;
  }
  // Logs how many candidates are measured, which is the whole list, excluded ones included.
  void BeginMeasuring(int count) override { events.push_back("measure " + std::to_string(count)); }
  void EndMeasuring() override {}
  // The single and multi progress share one ScriptedMonitor, so the presses a test sets apply to
  // whichever of them opens.
  SearchMonitor& OpenSingleProgress() override {
    events.push_back("single");
    return monitor;
  }
  void CloseSingleProgress() override {}
  MultiSearchMonitor& OpenMultiProgress() override {
    events.push_back("multi");
    return monitor;
  }
  void CloseMultiProgress() override {}
  // The fewest-discs progress has its own scripted monitor with different questions.
  FewestMonitor& OpenFewestProgress() override {
    events.push_back("fewest");
    return fewest;
  }
  void CloseFewestProgress() override {}
  // -1 is logged when there is no result set to show.
  void ShowResultSets(int position) override {
    events.push_back("show " + std::to_string(position));
  }
  void ClearResultSetView() override { events.push_back("clear view"); }
  void RedrawCandidates() override { events.push_back("redraw"); }

  std::deque<Answer> answers;
  bool confirmExclusions = true;
  std::vector<std::string> events;
  std::vector<std::string> texts;
  std::vector<MessageIcon> icons;
  std::vector<ExclusionRow> rows;
  test::ScriptedMonitor monitor;
  ScriptedFewest fewest;
};

class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMeasurementCaches();
    // No window and 1000-byte media unless a test changes them.
    settings.SetUsePcts(false);
    settings.SetMediaSize(1000);
  }

  void AddSized(const std::string& name, uint64_t bytes) {
    auto c = std::make_unique<Candidate>(dir.MakeSparse(name, bytes));
    // ASSERT in a void helper returns from the helper only; the test itself carries on.
    ASSERT_TRUE(candidates.Add(c));
  }

  // Raw item sizes in the order the result set keeps them.
  std::vector<uint64_t> SizesOf(int resultSet) const {
    std::vector<uint64_t> sizes;
    for (ResultSetItem* item : resultSets.GetAt(resultSet)->GetItems()) {
      sizes.push_back(item->GetSize());
    }
    return sizes;
  }

  test::TempDir dir;
  CandidateList candidates;
  ResultSetList resultSets;
  CalcSettings settings;
  CandidateOptions options;
  std::vector<RSStats> stats;
  // The 7 reappears as executionNum in every stats record. The context refers to the members
  // above, so it must be declared after them and before commands.
  ComputeContext context{candidates, resultSets, settings, options, 7, stats, std::nullopt};
  ScriptedUi ui;
  ComputeCommands commands{context, ui};
};

// With no candidates every command returns before measuring or asking anything.
TEST_F(Commands, EmptyListDoesNothing) {
  commands.ComputeOne();
  commands.ComputeNext();
  commands.ComputeAll();
  commands.ComputeFewest();
  EXPECT_TRUE(ui.events.empty());
}

TEST_F(Commands, ComputeOneKeepsTheResultAndItsRecord) {
  AddSized("a", 600);
  AddSized("b", 300);
  AddSized("c", 500);
  // 600 + 300 = 900 is the best within 1000, since 500 + 300 is only 800 and 600 + 500 does not
  // fit.
  commands.ComputeOne();
  EXPECT_EQ(ui.events,
            (std::vector<std::string>{"measure 3", "clear view", "single",
                                      "box Best Combination Found", "show 0", "redraw"}));
  ASSERT_EQ(resultSets.Count(), 1);
  EXPECT_EQ(SizesOf(0), (std::vector<uint64_t>{600, 300}));
  ASSERT_EQ(stats.size(), 1u);
  // The record keeps the exit as a number, and actualSize the raw total of 900.
  EXPECT_EQ(stats[0].exitType, 6);
  EXPECT_EQ(stats[0].executionNum, 7);
  EXPECT_EQ(stats[0].actualSize, 900);
  // rfind with position 0 checks only whether the text starts with the prefix.
  EXPECT_EQ(ui.texts[0].rfind("Best possible combination found!\n\nCombination #: ", 0), 0u);
}

TEST_F(Commands, ClearingQuestionAnsweredNoKeepsEverything) {
  AddSized("a", 600);
  AddSized("b", 300);
  commands.ComputeOne();
  ASSERT_EQ(resultSets.Count(), 1);
  ui.events.clear();
  // No to the question about clearing result sets: nothing is measured, the earlier set stays and
  // its candidates stay used.
  ui.answers = {Answer::No};
  commands.ComputeOne();
  EXPECT_EQ(ui.events, (std::vector<std::string>{"box Compute One"}));
  EXPECT_EQ(ui.texts.back(),
            "Initializing this operation will clear all existing\nresult sets. Do you wish to "
            "continue?");
  EXPECT_EQ(ui.icons.back(), MessageIcon::Warning);
  EXPECT_EQ(resultSets.Count(), 1);
  EXPECT_TRUE(candidates.GetAt(0)->IsUsed());
}

TEST_F(Commands, ExclusionsAnsweredNoChangeNothing) {
  AddSized("a", 600);
  AddSized("b", 300);
  commands.ComputeOne();
  // huge is added after the first run; the clearing question gets the default Yes.
  AddSized("huge", 5000);
  ui.events.clear();
  ui.confirmExclusions = false;
  commands.ComputeOne();
  // Declining the exclusions stops before the view is cleared, so the earlier result set survives.
  EXPECT_EQ(ui.events, (std::vector<std::string>{"box Compute One", "measure 3", "exclusions 1"}));
  ASSERT_EQ(ui.rows.size(), 1u);
  EXPECT_EQ(ui.rows[0].candidate, dir / "huge");
  EXPECT_EQ(ui.rows[0].reason, "Too Large (5000 bytes)");
  EXPECT_EQ(ui.rows[0].icon, RowIcon::File);
  EXPECT_EQ(resultSets.Count(), 1);
}

TEST_F(Commands, ComputeNextTakesTheNextPosition) {
  AddSized("a", 700);
  AddSized("b", 600);
  AddSized("c", 300);
  commands.ComputeOne();
  ui.events.clear();
  // Next asks nothing about clearing. After 700 + 300 filled the first set, only 600 remains and
  // fits without a search: iteration 0 and result set 1.
  commands.ComputeNext();
  EXPECT_EQ(ui.events, (std::vector<std::string>{"measure 3", "single", "box All Candidates Fit",
                                                 "show 1", "redraw"}));
  ASSERT_EQ(resultSets.Count(), 2);
  EXPECT_EQ(SizesOf(1), (std::vector<uint64_t>{600}));
  for (Candidate* c : candidates.GetCandidates()) {
    EXPECT_EQ(c->GetResultSet(), c->GetSize() == 600 ? 1 : 0);
  }
  EXPECT_EQ(stats.back().iterationNum, 0);
  ui.events.clear();
  // With nothing left to place, a warning box appears and nothing is shown.
  commands.ComputeNext();
  EXPECT_EQ(ui.events, (std::vector<std::string>{"measure 3", "single",
                                                 "box No Valid Candidates Remaining", "redraw"}));
  EXPECT_EQ(ui.icons.back(), MessageIcon::Warning);
  EXPECT_EQ(resultSets.Count(), 2);
}

TEST_F(Commands, CancelledComputeOneLeavesNoResultSet) {
  AddSized("a", 600);
  AddSized("b", 300);
  AddSized("c", 500);
  commands.ComputeOne();
  ui.events.clear();
  // Replaced because the monitor keeps its presses and counts from the earlier run.
  ui.monitor = test::ScriptedMonitor();
  // Cancel at the first step. The earlier set was already cleared after the default Yes, so
  // nothing remains, and no outcome box or show follows.
  ui.monitor.presses = {{0, 1, false, false}};
  commands.ComputeOne();
  EXPECT_EQ(ui.events, (std::vector<std::string>{"box Compute One", "measure 3", "clear view",
                                                 "single", "redraw"}));
  EXPECT_EQ(resultSets.Count(), 0);
  for (Candidate* c : candidates.GetCandidates()) EXPECT_FALSE(c->IsUsed());
}

// Five 400-byte files on 1000-byte media: two per disc, each search runs
// until every branch was tried.
class ComputeAll : public Commands {
 protected:
  void SetUp() override {
    Commands::SetUp();
    for (const char* name : {"a", "b", "c", "d", "e"}) AddSized(name, 400);
  }
};

TEST_F(ComputeAll, RunsUntilEverythingIsPlaced) {
  commands.ComputeAll();
  // Two 400-byte files per 1000-byte disc, so five files make two full sets and one with a single
  // file.
  ASSERT_EQ(resultSets.Count(), 3);
  EXPECT_EQ(SizesOf(0), (std::vector<uint64_t>{400, 400}));
  EXPECT_EQ(SizesOf(2), (std::vector<uint64_t>{400}));
  EXPECT_EQ(stats.size(), 3u);
  EXPECT_EQ(stats[2].exitType, 3);
  // The last figure is (800 + 800 + 400) bytes over three 1000-byte discs, as a percentage.
  EXPECT_EQ(ui.monitor.summaries,
            (std::vector<std::string>{"0 0", "1 80", "2 80", "3 66.6666667"}));
  EXPECT_EQ(ui.events.back(), "redraw");
  // After a run the view shows the first set.
  EXPECT_EQ(ui.events[ui.events.size() - 2], "show 0");
}

TEST_F(ComputeAll, UseBestContinueGoesOnWithFreshFlags) {
  // A use-best press in the first search at step 2, asking to go on.
  ui.monitor.presses = {{0, 2, true, true}};
  commands.ComputeAll();
  // The monitor's flags are reset once after the press, so the later searches run to their end.
  EXPECT_EQ(ui.monitor.resets, 1);
  ASSERT_EQ(resultSets.Count(), 3);
  EXPECT_EQ(stats[0].exitType, 7);
  EXPECT_EQ(stats[0].iterationNum, 2);
  EXPECT_EQ(stats[1].exitType, 6);
}

TEST_F(ComputeAll, UseBestStopKeepsWhatWasFound) {
  // The press falls in the second search; stopping there keeps the first set and the second's
  // best, and no third search runs.
  ui.monitor.presses = {{1, 3, true, false}};
  commands.ComputeAll();
  ASSERT_EQ(resultSets.Count(), 2);
  EXPECT_EQ(stats[1].exitType, 8);
  EXPECT_EQ(ui.events[ui.events.size() - 2], "show 0");
}

TEST_F(ComputeAll, CancelDiscardsTheWholeRun) {
  // A cancel in the second search throws away the first search's set as well.
  ui.monitor.presses = {{1, 3, false, false}};
  commands.ComputeAll();
  EXPECT_EQ(resultSets.Count(), 0);
  for (Candidate* c : candidates.GetCandidates()) EXPECT_FALSE(c->IsUsed());
  // Nothing is left to show after a cancel.
  EXPECT_EQ(ui.events[ui.events.size() - 2], "show -1");
  EXPECT_EQ(commands.GetLastExitType(), ExitType::Cancelled);
}

TEST_F(ComputeAll, NothingFittingEndsTheLoopAndKeepsEarlierSets) {
  AddSized("huge", 5000);
  commands.ComputeAll();
  // huge is listed as an exclusion, and confirming it lets the run go on without it.
  EXPECT_EQ(ui.rows.size(), 1u);
  EXPECT_EQ(resultSets.Count(), 3) << "the last run is all-fit; huge stays out";
}

// A button pressed in the step in which a search ends on its own (here: in
// the window at step 5) acts on the run, not on the next search, which has
// no best to keep yet.
TEST_F(Commands, APressAsASearchEndsActsOnTheRun) {
  struct Case {
    bool useBest;
    bool keepGoing;
    int resultSets;
  };
  // Use best and stop, cancel, and use best and go on give 1, 0 and 3 result sets.
  const Case cases[] = {{true, false, 1}, {false, false, 0}, {true, true, 3}};
  settings.SetUsePcts(true);
  settings.SetPctMin(99.0);
  settings.SetPctMax(100.0);
  // 700 + 300 = 1000 lies in the 99 to 100 % window, and the first search reaches it at step 5.
  for (int bytes : {700, 600, 500, 450, 300, 200})
    AddSized(std::string("s").append(std::to_string(bytes)), bytes);
  for (const Case& c : cases) {
    ui.monitor = test::ScriptedMonitor();
    ui.monitor.presses = {{0, 5, c.useBest, c.keepGoing}};
    // Stats build up across ComputeAll calls, so each case starts with an empty list.
    stats.clear();
    commands.ComputeAll();
    EXPECT_EQ(resultSets.Count(), c.resultSets) << c.useBest << c.keepGoing;
    if (c.resultSets > 0) {
      EXPECT_EQ(stats[0].exitType, 4);
      EXPECT_EQ(stats[0].iterationNum, 5);
    }
    // No record carries 7, the code UseBestContinueGoesOnWithFreshFlags sees for a use-best stop.
    for (const RSStats& r : stats) EXPECT_LT(r.exitType, 7);
  }
}

// The exclusion is confirmed, the multi progress opens, and then a warning box reports nothing
// placeable.
TEST_F(Commands, ComputeAllWithNothingThatFits) {
  AddSized("huge", 5000);
  commands.ComputeAll();
  EXPECT_EQ(ui.events,
            (std::vector<std::string>{"measure 1", "exclusions 1", "clear view", "multi",
                                      "box No Valid Candidates Remaining", "show -1", "redraw"}));
  EXPECT_EQ(resultSets.Count(), 0);
  EXPECT_EQ(commands.GetLastExitType(), ExitType::NothingFits);
}

TEST(Outcome, TextsOfASingleRun) {
  // A data result with 734003200 bytes of capacity and nothing placed.
  ResultSet data(734003200, 0.0, 0);
  data.SetIterationNum(12345);
  data.SetTimeElapsed(1.234567);
  auto four = ComputeCommands::OutcomeOf(&data, ExitType::InWindow);
  ASSERT_TRUE(four);
  EXPECT_EQ(four->caption, "Optimal Combination Found");
  EXPECT_EQ(four->text,
            "Optimal combination found!\n\nCombination #: 12,345\nElapsed Time: 1.234567 "
            "seconds\n\nPercentage Filled: 0%\nBytes Filled: 0 of 734,003,200");

  // An audio result of 4795.02 s, which is 3600 + 19 × 60 + 55.02 and prints as 1:19:55.02.
  ResultSet audio(0, 4795.02, 10);
  auto seven = ComputeCommands::OutcomeOf(&audio, ExitType::StoppedUseBest);
  EXPECT_EQ(seven->caption, "Cancelled; Using Best Combination");
  EXPECT_EQ(seven->text,
            "Cancelled; Using best combination so far.\n\nCombination #: 0\nElapsed Time: 0 "
            "seconds\n\nPercentage Filled: 0\nDuration Filled: 0:00:00.00 of 1:19:55.02");
  EXPECT_EQ(ComputeCommands::OutcomeOf(&audio, ExitType::TimeExpired)->caption, "Time Expired");
  EXPECT_EQ(ComputeCommands::OutcomeOf(nullptr, ExitType::InvalidType)->text,
            "An invalid calculation type was specified. Please select a calculation mode\n"
            "(Data or Audio) and try again.");
  // A cancelled run has no outcome to show.
  EXPECT_FALSE(ComputeCommands::OutcomeOf(nullptr, ExitType::Cancelled));
}

TEST_F(Commands, ExclusionRowsNameGroupsAndReasons) {
  test::CandidateFactory make(dir);
  CandidateVector loaded;
  // Each loaded candidate is a fresh Candidate on the factory file's path, owned by loaded until
  // AddExisting.
  auto add = [&](Candidate* c) {
    loaded.push_back(std::make_unique<Candidate>(c->GetFullPath()));
    return loaded.back().get();
  };
  // Group 2 is 1200 bytes, over the 1000-byte media.
  add(make.Sized("g1", 600))->SetGroup(2);
  add(make.Sized("g2", 600))->SetGroup(2);
  add(make.Sized("r1", 700))->SetRequired(true);
  add(make.Sized("r2", 700))->SetRequired(true);
  // 90000 ms of playing time; in data mode its file is too large by bytes.
  add(make.Playing("long.wav", 90000));
  candidates.AddExisting(std::move(loaded));

  CombinationSearch search;
  search.ApplySettings(settings, options);
  search.SetCandidates(candidates.GetCandidates());
  std::vector<CandidateGroup*> groups;
  std::vector<Exclusion> exclusions;
  search.GetExcludedGroups(CalcType::Data, groups, exclusions);
  std::vector<ExclusionRow> rows = commands.ExclusionRows(groups, exclusions);
  // The rows list groups first, then single files, and the required group (r1 + r2 = 1400) last.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].candidate, "Group #2");
  EXPECT_EQ(rows[0].reason, "Too Large (1200 bytes)");
  EXPECT_EQ(rows[0].icon, RowIcon::Group);
  EXPECT_EQ(rows[1].candidate, dir / "long.wav");
  EXPECT_EQ(rows[1].reason, "Too Large (90,012 bytes)");
  EXPECT_EQ(rows[1].icon, RowIcon::File);
  EXPECT_EQ(rows[2].candidate, "Required Group");

  // The calc type the Audio helpers use, with a length of 1.0 minute, which is 60 s; only the 90 s
  // track is too long.
  settings.SetCalcType(10);
  settings.SetAudioLength(1.0);
  search.ApplySettings(settings, options);
  search.GetExcludedGroups(CalcType::Audio, groups, exclusions);
  rows = commands.ExclusionRows(groups, exclusions);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].candidate, dir / "long.wav");
  EXPECT_EQ(rows[0].reason, "Too Large (0:01:30.00)");

  // Exclusions are turned into rows without any groups; a file keeps the File icon.
  exclusions = {{candidates.GetAt(0), ExclusionReason::ArchiveFlagNotSet}};
  rows = commands.ExclusionRows({}, exclusions);
  EXPECT_EQ(rows[0].reason, "Archive Flag Not Set");
  EXPECT_EQ(rows[0].icon, RowIcon::File);
}

// Compute Fewest Discs: groups stay together, the required group is on the
// first disc, every candidate that fits is placed once and no disc is over
// its capacity, in as few discs as there can be. Nothing goes into the
// statistics.
class Fewest : public Commands {
 protected:
  // The candidate from the factory only supplies the path; the copy owned by loaded is what the
  // list receives.
  Candidate* Add(Candidate* c) {
    loaded.push_back(std::make_unique<Candidate>(c->GetFullPath()));
    return loaded.back().get();
  }
  // Moves loaded into the list, so names built from loaded.size() must be made before this call.
  void Load() { candidates.AddExisting(std::move(loaded)); }

  // The result set of each candidate, by name, after checking the sets.
  std::map<std::string, int> Placement(int64_t capacity) {
    // Maps each file name to the index of the set holding it.
    std::map<std::string, int> where;
    for (int k = 0; k < resultSets.Count(); ++k) {
      // No set may exceed the capacity given.
      EXPECT_LE(resultSets.GetAt(k)->GetTotalSize(), capacity);
      for (ResultSetItem* item : resultSets.GetAt(k)->GetItems()) {
        const std::string name = std::filesystem::path(item->GetFullPath()).filename();
        // A name found in two sets means a candidate was placed twice.
        EXPECT_EQ(where.count(name), 0u) << name;
        where[name] = k;
      }
    }
    return where;
  }

  test::CandidateFactory make{dir};
  CandidateVector loaded;
};

// Without huge the sizes add up to 500 + 500 + 400 + 400 + 600 + 300 + 300 = 3000, so three discs
// filled to exactly 1000 each are the fewest.
TEST_F(Fewest, GroupsTogetherRequiredFirstFewestDiscs) {
  // Compute All and first-fit decreasing both need 4 discs here.
  for (const char* name : {"a", "b"}) Add(make.Sized(name, 500));
  Add(make.Sized("req", 400))->SetRequired(true);
  Add(make.Sized("d", 400));
  Add(make.Sized("g1", 300))->SetGroup(1);
  Add(make.Sized("g2", 300))->SetGroup(1);
  for (const char* name : {"h", "i"}) Add(make.Sized(name, 300));
  Add(make.Sized("huge", 5000));
  Load();
  // The clearing question is not asked because no result set exists yet.
  commands.ComputeFewest();
  EXPECT_EQ(ui.events, (std::vector<std::string>{"measure 9", "exclusions 1", "clear view",
                                                 "fewest", "box Fewest Discs", "show 0",
                                                 "redraw"}));
  EXPECT_EQ(ui.texts.back(), "Fewest possible: 3 discs");
  EXPECT_EQ(commands.GetLastExitType(), ExitType::Exhausted);
  ASSERT_EQ(resultSets.Count(), 3);
  std::map<std::string, int> where = Placement(1000);
  EXPECT_EQ(where.size(), 8u);
  EXPECT_EQ(where.count("huge"), 0u);
  // The required file lands on the first disc, and both group members share one disc.
  EXPECT_EQ(where["req"], 0);
  EXPECT_EQ(where["g1"], where["g2"]);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(resultSets.GetAt(k)->GetTotalSize(), 1000);
  EXPECT_TRUE(stats.empty());
  EXPECT_TRUE(candidates.GetAt(0)->IsUsed());
  EXPECT_FALSE(ui.fewest.shown.empty());
}

// The same measure as the search: playing time in Audio mode.
TEST_F(Fewest, AudioModePacksPlayingTime) {
  // The calc type the Audio helpers use.
  settings.SetCalcType(10);
  settings.SetAudioLength(0.1);  // six seconds
  // 16 s of tracks for 6 s discs need at least three discs, for instance 4 + 2, 3 + 3 and 2 + 2.
  for (int ms : {4000, 3000, 3000, 2000, 2000, 2000}) {
    Add(make.Playing("t" + std::to_string(ms) + "_" + std::to_string(loaded.size()) + ".wav", ms));
  }
  Load();
  commands.ComputeFewest();
  ASSERT_EQ(resultSets.Count(), 3);
  EXPECT_EQ(ui.texts.back(), "Fewest possible: 3 discs");
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(resultSets.GetAt(k)->GetCalcType(), 10);
    // The small margin absorbs rounding when playing times are added.
    EXPECT_LE(resultSets.GetAt(k)->GetTotalAudioLength(), 6.0 + 1e-9);
  }
  // INT64_MAX turns off the byte check; only single placement is tested.
  EXPECT_EQ(Placement(INT64_MAX).size(), 6u);
}

// The user's Use Best keeps the best packing so far, not proven; Cancel
// keeps nothing.
TEST_F(Fewest, EndingEarly) {
  // First-fit and best-fit decreasing need 4 discs; 3 will do.
  for (int64_t size : {500, 500, 400, 400, 300, 300, 300, 300}) {
    // The sizes sum to 3000, so the lower bound is 3 discs.
    Add(make.Sized("f" + std::to_string(loaded.size()), static_cast<uint64_t>(size)));
  }
  Load();
  // The first stop query asks to stop, with useBest left true.
  ui.fewest.pressAtCall = 0;
  commands.ComputeFewest();
  EXPECT_EQ(commands.GetLastExitType(), ExitType::StoppedUseBest);
  EXPECT_EQ(ui.texts.back(), "4 discs; at least 3 are needed");
  EXPECT_EQ(resultSets.Count(), 4);
  EXPECT_EQ(Placement(1000).size(), 8u);
  // The first report shows the 4-disc packing next to the bound of 3.
  EXPECT_EQ(ui.fewest.shown.front(), std::make_pair(4, 3));

  // A fresh monitor, so calls and shown start from zero again.
  ui.fewest = ScriptedFewest{};
  ui.fewest.pressAtCall = 0;
  ui.fewest.useBest = false;
  ui.events.clear();
  commands.ComputeFewest();
  EXPECT_EQ(commands.GetLastExitType(), ExitType::Cancelled);
  EXPECT_EQ(resultSets.Count(), 0);
  // After a cancel no outcome box appears, and the first candidate's used flag is clear.
  EXPECT_FALSE(candidates.GetAt(0)->IsUsed());
  EXPECT_EQ(ui.events, (std::vector<std::string>{"box Compute Fewest Discs", "measure 8",
                                                 "clear view", "fewest", "show -1", "redraw"}));
}

// The time limit of the settings ends the search with the best packing.
TEST_F(Fewest, TimeLimitKeepsTheBestUnproven) {
  for (int64_t size : {500, 500, 400, 400, 300, 300, 300, 300}) {
    Add(make.Sized("f" + std::to_string(loaded.size()), static_cast<uint64_t>(size)));
  }
  Load();
  settings.SetUseTimeLimit(true);
  settings.SetTimeLimit(1.0);
  CombinationSearch search;
  double now = 0.0;
  // Each read adds a whole second, so the 1 s limit runs out almost at once.
  search.SetClock([&now] { return now += 1.0; }, 1);
  search.ApplySettings(settings, options);
  search.SetCandidates(candidates.GetCandidates());
  FewestOutcome outcome;
  // Called on the search directly to read the outcome: the best packing found and the bound, not
  // proven.
  std::vector<std::unique_ptr<ResultSet>> sets =
      search.ComputeFewest(CalcType::Data, ui.fewest, outcome);
  EXPECT_EQ(search.GetExitType(), ExitType::TimeExpired);
  EXPECT_EQ(sets.size(), 4u);
  EXPECT_EQ(outcome.discs, 4);
  EXPECT_EQ(outcome.lowerBound, 3);
  EXPECT_FALSE(outcome.proven);
}

TEST(FewestText, CountsAndBounds) {
  // One disc takes the singular, and a bound of 1 reads "is needed".
  const std::pair<FewestOutcome, const char*> cases[] = {
      {{25, 25, true}, "Fewest possible: 25 discs"},
      {{1, 1, true}, "Fewest possible: 1 disc"},
      {{25, 24, false}, "25 discs; at least 24 are needed"},
      {{2, 1, false}, "2 discs; at least 1 is needed"},
  };
  for (const auto& [outcome, text] : cases) EXPECT_EQ(ComputeCommands::FewestText(outcome), text);
}

}  // namespace
}  // namespace ostrel
