#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "search/FewestDiscsSearch.h"
#include "support/ClassicInstances.h"
#include "support/ExactBinPacking.h"

namespace ostrel {

namespace {

// Every item placed once, no disc over capacity, no disc empty.
void ExpectValid(const DiscPacking& p, const std::vector<int64_t>& w, int64_t capacity) {
  std::vector<int> seen(w.size(), 0);
  for (const auto& disc : p.discs) {
    EXPECT_FALSE(disc.empty());
    int64_t fill = 0;
    for (int item : disc) {
      ++seen[static_cast<size_t>(item)];
      fill += w[static_cast<size_t>(item)];
    }
    EXPECT_LE(fill, capacity);
  }
  for (size_t i = 0; i < w.size(); ++i) EXPECT_EQ(seen[i], 1) << "item " << i;
}

int64_t FillOf(const std::vector<int>& disc, const std::vector<int64_t>& w) {
  int64_t fill = 0;
  for (int item : disc) fill += w[static_cast<size_t>(item)];
  return fill;
}

// count items just above a third of 1000, of `kinds` weights: only pairs fit
// a disc, which the bound does not see.
std::vector<int64_t> OnlyPairsFit(size_t count, int64_t kinds) {
  std::vector<int64_t> w(count, 0);
  for (size_t i = 0; i < count; ++i) w[i] = 334 + static_cast<int64_t>(i) % kinds;
  return w;
}

}  // namespace

TEST(FewestDiscsSearchTest, LowerBoundTable) {
  struct Case {
    std::vector<int64_t> w;
    int64_t capacity;
    int bound;
  };
  const Case cases[] = {
      {{}, 10, 0},
      {{0, 0}, 10, 1},
      {{10}, 10, 1},
      {{6, 6, 6}, 10, 3},              // each above half
      {{6, 6, 4, 4, 4}, 10, 3},        // L1 says 3 as well
      {{7, 7, 7, 3, 3, 3, 3}, 10, 4},  // 3s do not all fit beside the 7s
      {{99, 99, 99, 2}, 100, 4},       // L1 says 3; the 2 fits beside no 99
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FewestDiscsSearch::LowerBound(c.w, c.capacity), c.bound) << c.w.size();
  }
}

// Small instances with known optima, among them ones first-fit decreasing
// gets wrong.
TEST(FewestDiscsSearchTest, HandMadeOptima) {
  struct Case {
    std::vector<int64_t> w;
    int64_t capacity;
    int optimum;
  };
  const Case cases[] = {
      {{10}, 10, 1},
      {{5, 5, 4, 4, 3, 3, 3, 3}, 10, 3},  // FFD needs 4
      {{6, 6, 6, 4, 4, 4}, 10, 3},
      {{44, 24, 24, 22, 21, 17, 8, 8, 6, 6}, 60, 3},
      {{49, 41, 34, 33, 29, 26, 26, 22, 20, 19}, 100, 3},
      {{0, 0, 5}, 5, 1},
      {{3, 3, 3, 3, 3, 3, 3}, 10, 3},
  };
  for (const Case& c : cases) {
    FewestDiscsSearch search;
    DiscPacking p = search.Pack(c.w, c.capacity, -1, 10.0, nullptr);
    ExpectValid(p, c.w, c.capacity);
    EXPECT_EQ(static_cast<int>(p.discs.size()), c.optimum) << c.w.size() << " items";
    EXPECT_TRUE(p.proven);
  }
}

// The classic families: triplets at their constructed optimum, uniform
// instances at their lower bound. The limit is far above the time they take,
// so a slow machine gives the same result.
TEST(FewestDiscsSearchTest, ClassicFamiliesReachTheirOptimum) {
  for (uint32_t seed = 1; seed <= 5; ++seed) {
    for (int discs : {40, 83}) {
      std::vector<int64_t> w = test::Triplets(discs, seed);
      FewestDiscsSearch search;
      DiscPacking p = search.Pack(w, 1000, -1, 600.0, nullptr);
      ExpectValid(p, w, 1000);
      EXPECT_EQ(static_cast<int>(p.discs.size()), discs) << "triplets seed " << seed;
      EXPECT_TRUE(p.proven);
    }
    for (int n : {120, 250}) {
      std::vector<int64_t> w = test::Uniform(n, seed);
      FewestDiscsSearch search;
      DiscPacking p = search.Pack(w, 150, -1, 600.0, nullptr);
      ExpectValid(p, w, 150);
      EXPECT_EQ(static_cast<int>(p.discs.size()), p.lowerBound) << "uniform seed " << seed;
      EXPECT_TRUE(p.proven);
    }
  }
}

// The bin-completion search alone proves the count by ruling out one disc
// fewer.
TEST(FewestDiscsSearchTest, ProvenByRulingOutOneFewer) {
  std::vector<int64_t> w = OnlyPairsFit(12, 3);
  FewestDiscsSearch search;
  search.SetImprovement(false);
  DiscPacking p = search.Pack(w, 1000, -1, 600.0, nullptr);
  ExpectValid(p, w, 1000);
  EXPECT_EQ(p.discs.size(), 6u);
  EXPECT_LT(p.lowerBound, 6);
  EXPECT_TRUE(p.proven);
}

// The required item's disc comes first; the others are fullest first and
// the fill is pushed to the front.
TEST(FewestDiscsSearchTest, RequiredFirstThenFullestFirst) {
  std::vector<int64_t> w = {2, 9, 5, 5, 8, 1, 7, 3};
  FewestDiscsSearch search;
  DiscPacking p = search.Pack(w, 10, 0, 10.0, nullptr);
  ExpectValid(p, w, 10);
  ASSERT_EQ(p.discs.size(), 4u);
  EXPECT_NE(std::find(p.discs[0].begin(), p.discs[0].end(), 0), p.discs[0].end());
  for (size_t d = 2; d < p.discs.size(); ++d) {
    EXPECT_GE(FillOf(p.discs[d - 1], w), FillOf(p.discs[d], w));
  }
  EXPECT_EQ(FillOf(p.discs[1], w), 10);

  // First-fit decreasing with the 3 first needs 4 discs; the search starts
  // from the required item's disc.
  w = {5, 5, 4, 4, 3, 3, 3, 3};
  p = search.Pack(w, 10, 7, 600.0, nullptr);
  ExpectValid(p, w, 10);
  ASSERT_EQ(p.discs.size(), 3u);
  EXPECT_TRUE(p.proven);
  EXPECT_NE(std::find(p.discs[0].begin(), p.discs[0].end(), 7), p.discs[0].end());
}

// Random small instances against an exact solver, with and without a
// required item, at small and disc-sized scales: the count is the optimum,
// the bound never above it, and the count is proven.
TEST(FewestDiscsSearchTest, RandomInstancesReachTheOptimum) {
  test::ForEachSmallInstance(
      5, 1, [](const test::SmallFamily& c, int round, const std::vector<int64_t>& w, int optimum) {
        const int64_t capacity = c.Capacity();
        const int required = round % 2 == 0 ? -1 : static_cast<int>(w.size()) - 1;
        FewestDiscsSearch search;
        DiscPacking p = search.Pack(w, capacity, required, 600.0, nullptr);
        SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
        ExpectValid(p, w, capacity);
        EXPECT_EQ(static_cast<int>(p.discs.size()), optimum);
        EXPECT_LE(p.lowerBound, optimum);
        EXPECT_TRUE(p.proven);
        if (required >= 0) {
          EXPECT_NE(std::find(p.discs[0].begin(), p.discs[0].end(), required), p.discs[0].end());
        }
      });
}

// Where the weight-based bound is below the optimum, the relaxation proves
// the count without searching every branch: 60 weights of a fifth to a
// third of the capacity, in bytes, that need one disc more than the
// weights say.
TEST(FewestDiscsSearchTest, RelaxationProvesWhatTheWeightsCannot) {
  std::mt19937_64 random(15);
  std::vector<int64_t> w(60);
  for (int64_t& x : w) x = std::uniform_int_distribution<int64_t>(20'000, 35'000)(random) * 100'003;
  const int64_t capacity = 100'000 * int64_t{100'003};
  FewestDiscsSearch search;
  DiscPacking p = search.Pack(w, capacity, -1, 600.0, nullptr);
  ExpectValid(p, w, capacity);
  EXPECT_EQ(FewestDiscsSearch::LowerBound(w, capacity), 17);
  EXPECT_EQ(p.discs.size(), 18u);
  EXPECT_EQ(p.lowerBound, 18);
  EXPECT_TRUE(p.proven);
}

// Weights that fill 6 discs exactly in total, though no packing fills each
// disc exactly: the relaxation proves only 6, so ruling 6 out is the only
// proof of 7.
TEST(FewestDiscsSearchTest, ProvenWhereTheRelaxationFallsShort) {
  std::vector<int64_t> w = {24, 38, 35, 21, 20, 31, 33, 30, 28, 37,
                            38, 36, 45, 36, 36, 22, 40, 28, 22};
  for (int64_t& x : w) x *= 100'003;
  const int64_t capacity = 100 * int64_t{100'003};
  FewestDiscsSearch search;
  DiscPacking p = search.Pack(w, capacity, -1, 600.0, nullptr);
  ExpectValid(p, w, capacity);
  EXPECT_EQ(p.discs.size(), 7u);
  EXPECT_EQ(p.lowerBound, 6);
  EXPECT_TRUE(p.proven);
}

// Inputs that leave the discs almost nothing to waste: two classic ones
// (scaled to bytes) whose fewest discs are one above the relaxation's
// bound, and a video tree that fills its bound's discs within 17.8 MB. Each
// is settled within a few hundred thousand steps, because a disc may fall
// short of the relaxation's disc value only by what the values leave over
// all discs; without that, millions of steps do not settle them.
TEST(FewestDiscsSearchTest, SettledNearTheRelaxationsOptimum) {
  struct Case {
    const char* name;
    std::vector<int64_t> w;
    int64_t capacity;
    int64_t scale;
    size_t optimum;
    int bound;
  };
  const Case cases[] = {
      {"TEST0022", test::WaescherTest0022(), 10'000, 1'000'003, 15, 14},
      {"TEST0065", test::WaescherTest0065(), 10'000, 1'000'003, 16, 15},
      {"video tree", test::TightVideoTree(), 4'700'372'992, 1, 24, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int64_t> w = c.w;
    for (int64_t& x : w) x *= c.scale;
    const int64_t capacity = c.capacity * c.scale;
    double now = 0.0;
    FewestDiscsSearch search;
    search.SetClock([&now] { return now += 1.0; }, 1000);
    DiscPacking p = search.Pack(w, capacity, -1, 5'000.0, nullptr);
    ExpectValid(p, w, capacity);
    EXPECT_EQ(p.discs.size(), c.optimum);
    EXPECT_EQ(p.lowerBound, c.bound);
    EXPECT_TRUE(p.proven);
  }
}

// Inputs the bin-completion search alone left one disc above the optimum:
// 80 video files for DVDs, and a triplets instance. Each run gives the same
// packing.
TEST(FewestDiscsSearchTest, HardInputsReachTheOptimumTheSameWayEachTime) {
  struct Case {
    std::vector<int64_t> w;
    int64_t capacity;
  };
  std::vector<Case> cases;
  std::mt19937_64 random(80);
  for (int tree = 0; tree < 3; ++tree) {
    Case videos{{}, 4'700'372'992};
    for (int i = 0; i < 80; ++i) {
      videos.w.push_back(
          std::uniform_int_distribution<int64_t>(300'000'000, 2'600'000'000)(random));
    }
    cases.push_back(videos);
  }
  cases.push_back({test::Triplets(83, 8), 1000});
  for (const Case& c : cases) {
    FewestDiscsSearch first;
    FewestDiscsSearch second;
    DiscPacking a = first.Pack(c.w, c.capacity, -1, 600.0, nullptr);
    DiscPacking b = second.Pack(c.w, c.capacity, -1, 600.0, nullptr);
    ExpectValid(a, c.w, c.capacity);
    EXPECT_TRUE(a.proven) << c.w.size() << " items";
    EXPECT_EQ(a.discs, b.discs);
  }
}

// A time limit that runs out returns the best packing found, not proven.
TEST(FewestDiscsSearchTest, TimeLimitReturnsBestUnproven) {
  std::vector<int64_t> w = OnlyPairsFit(30, 7);
  double now = 0.0;
  FewestDiscsSearch search;
  search.SetClock([&now] { return now += 1.0; }, 1);
  DiscPacking p = search.Pack(w, 1000, -1, 3.0, nullptr);
  ExpectValid(p, w, 1000);
  EXPECT_EQ(p.discs.size(), 15u);
  EXPECT_EQ(p.lowerBound, 11);
  EXPECT_FALSE(p.proven);
}

// A stop request ends the search with the best packing so far.
TEST(FewestDiscsSearchTest, StopRequestEndsTheSearch) {
  struct Stopper : FewestMonitor {
    void ShowFewestProgress(int best, int bound, double) override {
      shownBest = best;
      shownBound = bound;
    }
    bool IsStopRequested() override { return true; }
    bool IsUseBestRequested() override { return true; }
    int shownBest = 0;
    int shownBound = 0;
  } stopper;
  std::vector<int64_t> w = OnlyPairsFit(30, 7);
  double now = 0.0;
  FewestDiscsSearch search;
  search.SetClock([&now] { return now += 1.0; }, 1);
  DiscPacking p = search.Pack(w, 1000, -1, 1e9, &stopper);
  ExpectValid(p, w, 1000);
  EXPECT_TRUE(p.stopped);
  EXPECT_FALSE(p.proven);
  EXPECT_EQ(stopper.shownBest, 15);
  EXPECT_EQ(stopper.shownBound, 11);
}

}  // namespace ostrel
