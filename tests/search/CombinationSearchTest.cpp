/*
 * Runs CombinationSearch end to end through the Search fixture. Each test creates candidate files
 * in a temporary directory with test::CandidateFactory, applies data or audio settings, hands the
 * candidates to the search and computes one result set. It then checks the exit type, the
 * iteration count, which candidates were placed and marked used, and the result set number they
 * were given. A ScriptedMonitor presses buttons at chosen steps and records the progress it is
 * shown, and SetClock replaces the clock so that time limits and throttling see exact readings.
 * GetExcludedGroups is checked on its own for too-large groups and for filtered candidates.
 */
#include <gtest/gtest.h>

#include "candidates/MeasurementCaches.h"
#include "common/Formatting.h"
#include "platform/FileSystem.h"
#include "search/CombinationSearch.h"
#include "search/DiscOverhead.h"
#include "support/SearchFixtures.h"

namespace ostrel {
namespace {

using Press = test::ScriptedMonitor::Press;

// Owns the temporary directory, the factory built on it, the scripted monitor and one search
// engine, all shared by the helpers below.
class Search : public ::testing::Test {
 protected:
  // Every test starts without cached measurements left by an earlier test.
  void SetUp() override { ClearMeasurementCaches(); }

  // Data settings: capacity in bytes, an optional window in percent.
  static CalcSettings Data(int64_t media, double pctMin = 0, double pctMax = 0) {
    CalcSettings s;
    s.SetMediaSize(media);
    // The window is switched on only when a maximum is given, so Data(250) searches for the
    // largest total within the capacity and ignores pctMin.
    s.SetUsePcts(pctMax > 0);
    if (pctMax > 0) {
      s.SetPctMin(pctMin);
      s.SetPctMax(pctMax);
    }
    return s;
  }

  static CalcSettings Audio(double seconds) {
    CalcSettings s;
    // Data() leaves the calc type at its default, and Run passes GetCalcType() on to Compute, so
    // only Audio() has to set it.
    s.SetCalcType(10);
    // The helper takes seconds and stores seconds / 60, so Audio(40) stores about 0.667.
    s.SetAudioLength(seconds / 60.0);
    s.SetUsePcts(false);
    return s;
  }

  // Settings are applied before the candidates are set, and both happen on every call, so a test
  // can change settings between runs. Used flags are not reset here, so tests that run again clear
  // them first. index is the result set number that placed candidates receive.
  std::unique_ptr<ResultSet> Run(const CalcSettings& settings, CombinationSearch& search,
                                 bool computeAll = false, int index = 0) {
    search.ApplySettings(settings, CandidateOptions());
    search.SetCandidates(make.All());
    return search.Compute(settings.GetCalcType(), index, computeAll, monitor);
  }

  std::unique_ptr<ResultSet> Run(const CalcSettings& settings, bool computeAll = false) {
    return Run(settings, search, computeAll);
  }

  // The factory maps full paths back to the short names the tests created.
  std::string Names(const ResultSet* rs) const { return NamesOf(rs, make); }

  // Static so that tests with their own factory can use it. It returns "none" for a null set and
  // an empty string for a set without items; otherwise the names appear in the result set's item
  // order.
  static std::string NamesOf(const ResultSet* rs, const test::CandidateFactory& factory) {
    std::string names;
    if (rs == nullptr) return "none";
    for (ResultSetItem* item : rs->GetItems()) {
      if (!names.empty()) names += ",";
      names += factory.NameOf(item->GetFullPath());
    }
    return names;
  }

  // Declared before make because make{dir} uses it, and members are initialised in declaration
  // order.
  test::TempDir dir;
  test::CandidateFactory make{dir};
  test::ScriptedMonitor monitor;
  CombinationSearch search;
};

TEST_F(Search, WindowEndsTheSearchAtTheFirstFitInside) {
  make.Sized("300", 300);
  make.Sized("700", 700);
  make.Sized("200", 200);
  make.Sized("500", 500);
  // Capacity 1000 with a 99 to 100 % window, so a total of 1000 is inside it.
  auto rs = Run(Data(1000, 99, 100));
  // The search stops at its third step on 700 + 300 = 1000 instead of trying every state, even
  // though 300 was added first.
  EXPECT_EQ(search.GetExitType(), ExitType::InWindow);
  EXPECT_EQ(rs->GetIterationNum(), 3);
  EXPECT_EQ(Names(rs.get()), "700,300");
  EXPECT_EQ(rs->GetTotalSize(), 1000);
  // Only the two placed candidates are used and carry result set 0, the index Run passes; the
  // others keep -1.
  for (Candidate* c : make.All()) {
    bool placed = c->GetSize() == 700 || c->GetSize() == 300;
    EXPECT_EQ(c->IsUsed(), placed);
    EXPECT_EQ(c->GetResultSet(), placed ? 0 : -1);
  }
}

// A maximum far above 100 % is no upper limit, however large: the bound is
// clamped to the largest total instead of overflowing.
TEST_F(Search, PercentagesBeyondTheByteRangeMeanNoUpperLimit) {
  make.Sized("a", 1000);
  make.Sized("b", 2000);
  // Multiplying a 4.7e9-byte capacity by 1e308 % would not fit in 64 bits, yet each run must still
  // place both files (3000 bytes) with AllFit.
  for (double pctMax : {1e4, 1e12, 1e308}) {
    auto rs = Run(Data(4700000000, 99.99, pctMax));
    EXPECT_EQ(search.GetExitType(), ExitType::AllFit) << pctMax;
    EXPECT_EQ(rs->GetTotalSize(), 3000) << pctMax;
    // A used candidate stays used after a run, and the next run would not offer it again.
    for (Candidate* c : make.All()) c->SetUsed(false);
  }
}

TEST_F(Search, EqualTotalsFromTheSecondHalfMergeFirst) {
  make.Sized("x", 100);
  make.Sized("y", 100);
  make.Sized("z", 100);
  // With no window nothing ends the search early, so it visits every state and ends Exhausted.
  auto rs = Run(Data(250));
  EXPECT_EQ(search.GetExitType(), ExitType::Exhausted);
  // The 20 states pin down how the search enumerates three single groups; a change to the
  // enumeration shows up here.
  EXPECT_EQ(rs->GetIterationNum(), 20);
  EXPECT_EQ(Names(rs.get()), "z,x") << "merge order z, x, y; the first 200 found wins";
}

TEST_F(Search, EqualPairKeepsItsOrder) {
  make.Sized("first", 100);
  make.Sized("second", 100);
  // Only one of the two equal 100-byte files fits in 150, and the tie goes to the one added first.
  auto rs = Run(Data(150));
  EXPECT_EQ(Names(rs.get()), "first");
}

// Every case is settled before the first step, which is why the iteration count and the elapsed
// time are both zero.
TEST_F(Search, OutcomesWithoutASearch) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, uint64_t>> sizes;
    std::vector<std::string> required;
    int64_t media;
    ExitType exit;
    const char* placed;
  } cases[] = {
      {"everything fits, below the window too",
       {{"a", 100}, {"b", 200}},
       {},
       1000,
       ExitType::AllFit,
       "a,b"},
      {"nothing fits", {{"a", 2000}, {"b", 3000}}, {}, 1000, ExitType::NothingFits, ""},
      {"only required, fitting", {{"r", 300}, {"big", 5000}}, {"r"}, 1000, ExitType::AllFit, "r"},
      {"required too large is dropped",
       {{"r", 1200}, {"a", 500}, {"b", 400}},
       {"r"},
       1000,
       ExitType::AllFit,
       "a,b"},
      {"a group equal to the bound is taken",
       {{"a", 1000}, {"b", 1001}},
       {},
       1000,
       ExitType::AllFit,
       "a"},
  };
  for (const Case& c : cases) {
    // Each case has its own directory and factory so that candidates from earlier cases are not
    // offered again.
    test::TempDir caseDir;
    test::CandidateFactory caseMake(caseDir);
    for (const auto& [name, size] : c.sizes) {
      Candidate* cand = caseMake.Sized(name, size);
      for (const std::string& r : c.required) {
        if (r == name) cand->SetRequired(true);
      }
    }
    CombinationSearch engine;
    // The 99 to 100 % window is on, yet the first case still ends AllFit with 300 bytes, far below
    // 990.
    engine.ApplySettings(Data(c.media, 99, 100), CandidateOptions());
    engine.SetCandidates(caseMake.All());
    // Index 2 is passed so that the result set number written onto placed candidates can be told
    // apart from the default 0.
    auto rs = engine.Compute(CalcType::Data, 2, false, monitor);
    EXPECT_EQ(engine.GetExitType(), c.exit) << c.what;
    ASSERT_NE(rs, nullptr) << c.what;
    EXPECT_EQ(NamesOf(rs.get(), caseMake), c.placed) << c.what;
    EXPECT_EQ(rs->GetIterationNum(), 0) << c.what;
    EXPECT_EQ(rs->GetTimeElapsed(), 0.0) << c.what;
    for (Candidate* cand : caseMake.All()) {
      std::string name = caseMake.NameOf(cand->GetFullPath());
      // The commas stop one name from matching inside another: with placed "a,b" the list is
      // ",a,b," and only ",a," or ",b," is found.
      std::string list = std::string(",") + c.placed + ",";
      bool placed = list.find(std::string(",") + name + ",") != std::string::npos;
      EXPECT_EQ(cand->IsUsed(), placed) << c.what << " " << name;
      if (placed) {
        EXPECT_EQ(cand->GetResultSet(), 2);
      }
    }
  }
}

TEST_F(Search, RequiredGroupIsAlwaysPartOfTheSearch) {
  make.Sized("r", 300)->SetRequired(true);
  make.Sized("500", 500);
  make.Sized("400", 400);
  make.Sized("250", 250);
  // r takes 300 of 1000, leaving 700 for the rest: 400 + 250 = 650 gives 950, which beats 500
  // alone at 800, while 500 + 400 does not fit.
  auto rs = Run(Data(1000));
  EXPECT_EQ(search.GetExitType(), ExitType::Exhausted);
  EXPECT_EQ(rs->GetIterationNum(), 15);
  EXPECT_EQ(Names(rs.get()), "r,400,250");
}

TEST_F(Search, GroupsAreIncludedWhole) {
  make.Sized("g1", 400)->SetGroup(7);
  make.Sized("single", 500);
  make.Sized("g2", 300)->SetGroup(7);
  make.Sized("other", 250);
  // The alternatives without the group fall short: single + other is 750, and the group with
  // single is 1200, over the capacity.
  auto rs = Run(Data(1000));
  EXPECT_EQ(Names(rs.get()), "g1,g2,other") << "the group (700) and 250 make 950";
}

TEST_F(Search, InvalidTypeGivesNothing) {
  make.Sized("a", 1);
  search.ApplySettings(Data(10), CandidateOptions());
  search.SetCandidates(make.All());
  // A calc type value that is neither Data nor Audio yields no result set at all, not an empty
  // one.
  EXPECT_EQ(search.Compute(static_cast<CalcType>(5), 0, false, monitor), nullptr);
  EXPECT_EQ(search.GetExitType(), ExitType::InvalidType);
}

TEST_F(Search, AudioNeverPlacesSilentGroups) {
  make.Playing("30s.wav", 30000);
  make.Sized("notes.txt", 10);
  make.Playing("20s.wav", 20000);
  // A fixed seed makes the audio search's order, and so its result, repeatable.
  search.SeedRandom(1);
  // Playing lengths are in milliseconds: 30 s and 20 s together are 50 s, over the 40 s limit, so
  // only one track can be placed. notes.txt has no playing time and stays out despite the room.
  auto rs = Run(Audio(40));
  EXPECT_EQ(search.GetExitType(), ExitType::Exhausted);
  EXPECT_EQ(Names(rs.get()), "30s.wav");
  EXPECT_FALSE(make.All()[1]->IsUsed());

  test::TempDir fitDir;
  test::CandidateFactory fit(fitDir);
  // Only a 10 s track and a silent file here, so everything with playing time fits without a
  // search.
  fit.Playing("10s.wav", 10000);
  fit.Sized("silent.txt", 10);
  CombinationSearch engine;
  engine.ApplySettings(Audio(40), CandidateOptions());
  engine.SetCandidates(fit.All());
  auto all = engine.Compute(CalcType::Audio, 0, false, monitor);
  EXPECT_EQ(engine.GetExitType(), ExitType::AllFit);
  ASSERT_EQ(all->Count(), 1u);
  EXPECT_FALSE(fit.All()[1]->IsUsed()) << "a silent file is not marked used";
}

// Counting what is written: a set that fits by its bytes but not once
// written is not chosen, and a group that only fits by its bytes is left
// out as too large.
TEST_F(Search, CountingWhatIsWrittenKeepsSetsWithinTheDisc) {
  make.Sized("a", 2049);
  make.Sized("b", 2049);
  make.Sized("c", 1000);
  // Measures one candidate's written size through a temporary one-member group.
  auto written = [](Candidate* c) {
    CandidateGroup group(false, 0);
    group.AddMember(c);
    return group.GetTotalDiscSize();
  };
  const int64_t a = written(make.All()[0]);
  const int64_t c = written(make.All()[2]);
  EXPECT_GE(a, 2 * 2048 + 2 * 34);
  EXPECT_GE(c, 2048 + 2 * 34);
  // The capacity holds a and c once written, with 100 bytes to spare, but not b as well; by raw
  // bytes (5098) all three fit.
  CalcSettings settings = Data(DiscOverhead::kAllowanceBytes + a + c + 100);
  auto rs = Run(settings);
  EXPECT_EQ(search.GetExitType(), ExitType::AllFit);
  EXPECT_EQ(Names(rs.get()), "a,b,c");

  for (Candidate* candidate : make.All()) candidate->SetUsed(false);
  // With the overhead counted, the same capacity holds only two of the three, and c is one of
  // them.
  settings.SetCountFsOverhead(true);
  rs = Run(settings);
  EXPECT_EQ(search.GetExitType(), ExitType::Exhausted);
  EXPECT_EQ(rs->Count(), 2u);
  EXPECT_NE(Names(rs.get()).find("c"), std::string::npos);

  std::vector<CandidateGroup*> groups;
  std::vector<Exclusion> exclusions;
  // One byte short of c once written: each file still fits by raw bytes, but every one is listed
  // as too large.
  settings.SetMediaSize(DiscOverhead::kAllowanceBytes + c - 1);
  for (Candidate* candidate : make.All()) candidate->SetUsed(false);
  search.ApplySettings(settings, CandidateOptions());
  search.SetCandidates(make.All());
  search.GetExcludedGroups(CalcType::Data, groups, exclusions);
  EXPECT_EQ(groups.size(), 3u);
}

// In Audio mode every track takes whole CD sectors and the disc a 2-second
// pregap.
TEST_F(Search, CountingWhatIsWrittenInAudio) {
  make.Playing("a.wav", 3000);
  make.Playing("b.wav", 3000);
  // Two 3 s tracks fill 6 s exactly when only playing time is counted.
  CalcSettings settings = Audio(6.0);
  auto rs = Run(settings);
  EXPECT_EQ(search.GetExitType(), ExitType::AllFit);
  EXPECT_EQ(rs->Count(), 2u);

  for (Candidate* candidate : make.All()) candidate->SetUsed(false);
  // Counting the overhead, one track no longer leaves room for the other.
  settings.SetCountFsOverhead(true);
  rs = Run(settings);
  EXPECT_EQ(rs->Count(), 1u);
  // Each 3-second track takes the 4 seconds a disc's shortest track has.
  settings.SetAudioLength(9.9 / 60.0);
  // Two 4 s tracks plus the 2 s pregap need 10 s, so 9.9 s still holds one and 10.0 s holds both.
  for (Candidate* candidate : make.All()) candidate->SetUsed(false);
  EXPECT_EQ(Run(settings)->Count(), 1u);
  settings.SetAudioLength(10.0 / 60.0);
  for (Candidate* candidate : make.All()) candidate->SetUsed(false);
  rs = Run(settings);
  EXPECT_EQ(rs->Count(), 2u);
}

TEST_F(Search, AudioOrderFollowsTheSeed) {
  for (int i = 1; i <= 6; ++i) make.Playing(std::to_string(i).append(".wav"), 1000 * i);
  // A fresh engine per seed, with used flags cleared afterwards. The returned string joins names
  // and step count, so equal strings show that both the choice and the number of steps repeat.
  auto first = [&](uint32_t seed) {
    CombinationSearch engine;
    engine.SeedRandom(seed);
    engine.ApplySettings(Audio(7.5), CandidateOptions());
    engine.SetCandidates(make.All());
    auto rs = engine.Compute(CalcType::Audio, 0, false, monitor);
    for (Candidate* c : make.All()) c->SetUsed(false);
    // The step count follows a space, which the substring below cuts off.
    return Names(rs.get()) + " after " + std::to_string(rs->GetIterationNum());
  };
  EXPECT_EQ(first(42), first(42));
  // The first draws of seed 1 are 41, 18467, 6334, 26500, 19169, 15724,
  // 11478, 29358: positions 0, 3, 1, 4, (3), 2, (2), 5 of six. The search
  // meets 1 s + 4 s + 2 s = 7 s first, and nothing beats it below 7.5 s.
  std::string seeded = first(1);
  EXPECT_EQ(seeded.substr(0, seeded.find(' ')), "1.wav,4.wav,2.wav");
}

// With three 100-byte files and capacity 250 the search would take 20 steps by itself, so a press
// at step 4 ends it early, and one at step 20 comes as it ends anyway and leaves it Exhausted.
TEST_F(Search, StopRequests) {
  struct Case {
    const char* what;
    bool computeAll;
    Press press;
    ExitType exit;
  } cases[] = {
      {"use best so far", false, {0, 4, true, false}, ExitType::StoppedUseBest},
      {"cancel", false, {0, 4, false, false}, ExitType::Cancelled},
      {"use best, continue", true, {0, 4, true, true}, ExitType::StoppedUseBest},
      {"use best, stop", true, {0, 4, true, false}, ExitType::StoppedEnd},
      {"cancel all", true, {0, 4, false, false}, ExitType::Cancelled},
      {"stop as the last state goes", false, {0, 20, false, false}, ExitType::Exhausted},
  };
  for (const Case& c : cases) {
    test::TempDir caseDir;
    test::CandidateFactory caseMake(caseDir);
    for (const char* name : {"x", "y", "z"}) caseMake.Sized(name, 100);
    test::ScriptedMonitor scripted;
    // A fresh monitor per case, so no press or count carries over between cases.
    scripted.presses = {c.press};
    CombinationSearch engine;
    engine.ApplySettings(Data(250), CandidateOptions());
    engine.SetCandidates(caseMake.All());
    auto rs = engine.Compute(CalcType::Data, 0, c.computeAll, scripted);
    EXPECT_EQ(engine.GetExitType(), c.exit) << c.what;
    // Cancel leaves no result set and clears every used flag; every other ending keeps the best
    // total found, 200, at the step of the press.
    if (c.exit == ExitType::Cancelled) {
      EXPECT_EQ(rs, nullptr) << c.what;
      for (Candidate* cand : caseMake.All()) EXPECT_FALSE(cand->IsUsed()) << c.what;
    } else {
      ASSERT_NE(rs, nullptr) << c.what;
      EXPECT_EQ(rs->GetTotalSize(), 200) << c.what;
      EXPECT_EQ(rs->GetIterationNum(), c.press.atStep) << c.what;
    }
  }
}

// A search that cannot end by itself before the limit: 24 groups of 2
// bytes and an odd capacity.
class TimedSearch : public Search {
 protected:
  // Sizes are all even, so an odd capacity of 31 is never met exactly.
  void SetUp() override {
    Search::SetUp();
    for (int i = 0; i < 24; ++i) make.Sized(std::string("f") + std::to_string(i), 2);
  }
};

TEST_F(TimedSearch, TimeLimitIsStrictlyGreater) {
  double reads = 0;
  // The clock reads 0 at the start and then 0.5, 1.0, 1.5 after steps 1, 2 and 3.
  search.SetClock([&] { return 0.5 * reads++; }, 1);
  CalcSettings settings = Data(31);
  settings.SetUseTimeLimit(true);
  settings.SetTimeLimit(1.0);
  auto rs = Run(settings);
  EXPECT_EQ(search.GetExitType(), ExitType::TimeExpired);
  EXPECT_EQ(rs->GetIterationNum(), 3) << "1.0 s is not past the limit; 1.5 s is";
  EXPECT_EQ(rs->GetTimeElapsed(), 1.5);
}

TEST_F(TimedSearch, StopWhileTimeIsUpCountsAsTimeExpired) {
  double reads = 0;
  search.SetClock([&] { return 0.5 * reads++; }, 1);
  // A cancel at step 3 meets the expiring time limit in the same step; the time limit wins and a
  // result is still returned.
  monitor.presses = {{0, 3, false, false}};
  CalcSettings settings = Data(31);
  settings.SetUseTimeLimit(true);
  settings.SetTimeLimit(1.0);
  auto rs = Run(settings);
  EXPECT_EQ(search.GetExitType(), ExitType::TimeExpired);
  ASSERT_NE(rs, nullptr);
}

// With the overhead counted the progress shows what the outcome shows:
// the best combination's raw bytes against the medium, and beside them the
// size once written, which the result set keeps.
TEST_F(TimedSearch, ProgressAndOutcomeShowTheSameQuantities) {
  double reads = 0;
  // Each read adds 1/64 s.
  search.SetClock([&] { return reads++ / 64.0; }, 1);
  const auto written = [&](Candidate* c) {
    CandidateGroup group(false, 0);
    group.AddMember(c);
    return group.GetTotalDiscSize();
  };
  const int64_t each = written(make.All()[0]);
  // Room for 15 files once written; the window asks for at least 14.
  CalcSettings settings = Data(DiscOverhead::kAllowanceBytes + 15 * each);
  settings.SetCountFsOverhead(true);
  monitor.presses = {{0, 400, true, false}};
  auto rs = Run(settings);
  ASSERT_NE(rs, nullptr);
  ASSERT_FALSE(monitor.shown.empty());
  const SearchProgress& last = monitor.shown.back();
  // The upper figure shown is the full media size, not the media size less the allowance.
  EXPECT_EQ(last.upperBytes, settings.GetMediaSize());
  EXPECT_EQ(last.bestBytes % 2, 0);
  // Names of two and three characters take a little more or less.
  int64_t least = each;
  int64_t most = each;
  for (Candidate* c : make.All()) {
    least = std::min(least, written(c));
    most = std::max(most, written(c));
  }
  // Every file has 2 raw bytes, so the raw total gives the number of files in the best
  // combination.
  const int64_t files = last.bestBytes / 2;
  // Written sizes differ slightly between files with longer and shorter names, so only bounds can
  // be checked: files times the smallest and the largest written size, plus the disc's own bytes.
  EXPECT_GE(last.writtenBytes, files * least + DiscOverhead::kDiscBytes);
  EXPECT_LE(last.writtenBytes, files * most + DiscOverhead::kDiscBytes);
  EXPECT_EQ(rs->GetTotalSize(), static_cast<int64_t>(rs->Count()) * 2);
  // The result set's written size is each placed file's written size plus the disc bytes, matched
  // by full path.
  int64_t sum = DiscOverhead::kDiscBytes;
  for (ResultSetItem* item : rs->GetItems()) {
    for (Candidate* c : make.All()) {
      if (c->GetFullPath() == item->GetFullPath()) sum += written(c);
    }
  }
  EXPECT_EQ(rs->GetWrittenSize(), sum);
  // The summary shows the media size and, in parentheses, the written size, both digit-grouped.
  EXPECT_NE(FormatResultSetSummary(*rs).find(
                " of " + FormatGroupedInteger(settings.GetMediaSize()) + " (" +
                FormatGroupedInteger(rs->GetWrittenSize()) + " once written); Combo #"),
            std::string::npos)
      << FormatResultSetSummary(*rs);
}

TEST_F(TimedSearch, ProgressIsThrottledToTwentyASecondAndCatchesUp) {
  double reads = 0;
  // Reads advance 1/64 s, and reports may come at most every 1/20 s.
  search.SetClock([&] { return reads++ / 64.0; }, 1);
  monitor.presses = {{0, 20, true, false}};
  Run(Data(31));
  ASSERT_EQ(monitor.shown.size(), 6u) << "20 steps of 1/64 s: floor(20 * 20 / 64) calls";
  // 1/20 s is first reached at step 4, which reads 4/64 s, while step 3 reads only 3/64 s.
  EXPECT_EQ(monitor.shown[0].steps, 4);
  EXPECT_EQ(monitor.shown[0].upperBytes, 31);
  EXPECT_EQ(monitor.shown[0].bestBytes, 6) << "shown before the fourth inclusion";
  EXPECT_EQ(monitor.shown[5].steps, 20);

  test::ScriptedMonitor jumpy;
  jumpy.presses = {{0, 10, true, false}};
  CombinationSearch engine;
  bool first = true;
  // The first read is 0 and every later read is 1.0, so one step appears to take a whole second.
  engine.SetClock([&] { return first ? (first = false, 0.0) : 1.0; }, 1);
  for (Candidate* c : make.All()) c->SetUsed(false);
  engine.ApplySettings(Data(31), CandidateOptions());
  engine.SetCandidates(make.All());
  engine.Compute(CalcType::Data, 0, false, jumpy);
  // A second's worth of reports is owed at once, but the catch-up sends only one per step, so 10
  // steps give 10 reports.
  EXPECT_EQ(jumpy.shown.size(), 10u) << "after a long step, one call per step catches up";
}

TEST_F(Search, ScreeningListsGroupsOverTheCapacity) {
  Candidate* big = make.Sized("big", 2000);
  make.Sized("small", 10);
  make.Sized("g1", 600)->SetGroup(3);
  make.Sized("g2", 600)->SetGroup(3);
  search.ApplySettings(Data(1000), CandidateOptions());
  search.SetCandidates(make.All());
  std::vector<CandidateGroup*> groups;
  std::vector<Exclusion> exclusions;
  search.GetExcludedGroups(CalcType::Data, groups, exclusions);
  // big on its own and group 3 as a whole (1200 bytes) exceed 1000, while small fits. big is
  // listed first and the group after it.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0]->GetMember(0), big);
  EXPECT_EQ(groups[1]->GetGroup(), 3);
  EXPECT_EQ(groups[1]->GetTotalSize(), 1200);
  // Size alone never produces an exclusion reason; such groups come back in groups only.
  EXPECT_TRUE(exclusions.empty());
  // An invalid calc type empties the vectors it is handed.
  search.GetExcludedGroups(static_cast<CalcType>(5), groups, exclusions);
  EXPECT_TRUE(groups.empty());
}

TEST_F(Search, FiltersExcludeWithTheirReasons) {
  Candidate* old = make.Sized("old", 10);
  FileTimes times;
  // Both times are set on old before the filter's timestamp, so its last write is earlier than the
  // limit.
  times.lastWrite = times.lastAccess = 1000000000LL * 1000000000;  // 2001
  ASSERT_TRUE(FileSystem::WriteTimes(old->GetFullPath(), times));
  make.Sized("new", 10);
  Candidate* used = make.Sized("used", 10);
  // A candidate already used is not reported as an exclusion.
  used->SetUsed(true);
  CandidateOptions options;
  options.SetUseTimestamp(true);
  options.SetTimestamp(1500000000);  // 2017
  search.ApplySettings(Data(1000), options);
  search.SetCandidates(make.All());
  std::vector<CandidateGroup*> groups;
  std::vector<Exclusion> exclusions;
  search.GetExcludedGroups(CalcType::Data, groups, exclusions);
  ASSERT_EQ(exclusions.size(), 1u);
  EXPECT_EQ(exclusions[0].candidate, old);
  EXPECT_EQ(exclusions[0].reason, ExclusionReason::ModifiedBefore);

  options.SetUseTimestamp(false);
  // The timestamp filter is off, so only the archive-flag filter applies to the new list.
  options.SetUseArchiveFlag(true);
  test::TempDir other;
  test::CandidateFactory folders(other);
  folders.Sized("file", 1);
  // The folder candidate is not made by the factory, so the test owns it and keeps it alive past
  // the search.
  auto folder = std::make_unique<Candidate>(other.MakeFolder("folder"));
  std::vector<Candidate*> list = folders.All();
  list.push_back(folder.get());
  search.ApplySettings(Data(1000), options);
  search.SetCandidates(list);
  search.GetExcludedGroups(CalcType::Data, groups, exclusions);
  ASSERT_EQ(exclusions.size(), 1u) << "folders carry no archive flag here";
  EXPECT_EQ(exclusions[0].candidate, folder.get());
  EXPECT_EQ(exclusions[0].reason, ExclusionReason::ArchiveFlagNotSet);
}

}  // namespace
}  // namespace ostrel
