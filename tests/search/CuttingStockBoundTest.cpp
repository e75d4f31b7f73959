#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "search/CuttingStockBound.h"
#include "search/FewestDiscsSearch.h"
#include "support/ClassicInstances.h"
#include "support/ExactBinPacking.h"

namespace ostrel {

namespace {

CuttingStockBound::Result Relax(const std::vector<int64_t>& w, int64_t capacity) {
  std::vector<std::vector<int64_t>> start;
  for (int64_t x : w) start.push_back({x});
  return CuttingStockBound::Compute(w, capacity, start, static_cast<int>(w.size()) + 1,
                                    [] { return false; });
}

}  // namespace

// Random instances of a few items per disc, at small and disc-sized scales:
// the bound is never above the optimum, and it settles the count where the
// simpler bound does not.
TEST(CuttingStockBoundTest, NeverAboveTheOptimum) {
  int raised = 0;
  test::ForEachSmallInstance(
      23, 3,
      [&](const test::SmallFamily& c, int round, const std::vector<int64_t>& w, int optimum) {
        const int64_t capacity = c.Capacity();
        const CuttingStockBound::Result r = Relax(w, capacity);
        SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
        EXPECT_LE(r.bound, optimum);
        EXPECT_LE(r.bound, std::ceil(r.relaxation + 1e-6));
        if (r.bound > FewestDiscsSearch::LowerBound(w, capacity)) ++raised;
      });
  EXPECT_GT(raised, 0);
}

// The values behind the bound: no set of items that fits a disc is worth
// more than the disc value, and the values' total over it is the bound.
TEST(CuttingStockBoundTest, NoDiscHoldsMoreThanTheDiscValue) {
  test::ForEachSmallInstance(
      41, 3, [&](const test::SmallFamily& c, int round, const std::vector<int64_t>& w, int) {
        const int64_t capacity = c.Capacity();
        const CuttingStockBound::Result r = Relax(w, capacity);
        SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
        ASSERT_EQ(r.values.size(), w.size());
        ASSERT_GT(r.discValue, 0);
        __int128 total = 0;
        for (int64_t v : r.values) total += v;
        EXPECT_EQ((total + r.discValue - 1) / r.discValue, r.bound);
        for (uint32_t set = 1; set < (1u << w.size()); ++set) {
          int64_t fill = 0;
          int64_t value = 0;
          for (size_t i = 0; i < w.size(); ++i) {
            if ((set >> i & 1u) == 0) continue;
            fill += w[i];
            value += r.values[i];
          }
          if (fill <= capacity) {
            ASSERT_LE(value, r.discValue) << "items " << set;
          }
        }
      });
}

// 80 files of distinct sizes: the pricing needs far more than its first
// budget of nodes to be exact, and goes on until it is, so the relaxation
// is solved and its values ask more of the discs than the weights do.
TEST(CuttingStockBoundTest, SolvedWhereThePricingNeedsMoreNodes) {
  const std::vector<int64_t> w = test::TightVideoTree();
  const int64_t capacity = 4'700'372'992;
  const CuttingStockBound::Result r = Relax(w, capacity);
  EXPECT_TRUE(r.solved);
  EXPECT_EQ(r.bound, 24);
  __int128 values = 0;
  __int128 weights = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    values += r.values[i];
    weights += w[i];
  }
  EXPECT_GT(values * capacity, weights * r.discValue);
}

// Only pairs fit a disc: the relaxation sees it, the weight-based bound not.
TEST(CuttingStockBoundTest, SeesThatOnlyPairsFit) {
  std::vector<int64_t> w;
  for (int i = 0; i < 30; ++i) w.push_back(334'000'000 + (i % 7) * 1'000'003);
  const int64_t capacity = 1'000'000'000;
  EXPECT_EQ(FewestDiscsSearch::LowerBound(w, capacity), 11);
  EXPECT_EQ(Relax(w, capacity).bound, 15);
}

// The search ends as soon as the bound reaches the target, or when told.
TEST(CuttingStockBoundTest, EndsAtTheTargetOrWhenTimeIsUp) {
  std::vector<int64_t> w(30, 334);
  std::vector<std::vector<int64_t>> start(15, {334, 334});
  const auto r = CuttingStockBound::Compute(w, 1000, start, 10, [] { return false; });
  EXPECT_GE(r.bound, 10);
  EXPECT_LE(r.bound, 15);
  const auto none = CuttingStockBound::Compute(w, 1000, start, 15, [] { return true; });
  EXPECT_EQ(none.bound, 0);
}

}  // namespace ostrel
