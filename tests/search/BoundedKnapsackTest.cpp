#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "search/BoundedKnapsack.h"

namespace ostrel {

namespace {

using Kinds = std::vector<BoundedKnapsack::Kind>;

// The most profit any choice of the kinds within capacity is worth.
int64_t BruteMaximum(const Kinds& kinds, int64_t capacity) {
  int64_t best = 0;
  std::function<void(size_t, int64_t, int64_t)> take = [&](size_t k, int64_t room, int64_t value) {
    if (k == kinds.size()) {
      best = std::max(best, value);
      return;
    }
    for (int n = 0; n <= kinds[k].count && n * kinds[k].weight <= room; ++n) {
      take(k + 1, room - n * kinds[k].weight, value + n * kinds[k].profit);
    }
  };
  take(0, capacity, 0);
  return best;
}

// A choice within its counts and the capacity; returns its profit.
int64_t CheckedValue(const Kinds& kinds, const std::vector<int>& take, int64_t capacity) {
  EXPECT_EQ(take.size(), kinds.size());
  int64_t weight = 0;
  int64_t value = 0;
  for (size_t k = 0; k < take.size() && k < kinds.size(); ++k) {
    EXPECT_GE(take[k], 0);
    EXPECT_LE(take[k], kinds[k].count);
    EXPECT_TRUE(take[k] == 0 || kinds[k].profit > 0) << "a kind without profit taken";
    weight += take[k] * kinds[k].weight;
    value += take[k] * kinds[k].profit;
  }
  EXPECT_LE(weight, capacity);
  return value;
}

}  // namespace

// Random kinds at small and disc-sized scales, with budgets that let each
// method finish or cut it short: the best is the profit of its choice, the
// maximum whenever it says so, and the upper bound is never below it.
TEST(BoundedKnapsackTest, AgreesWithBruteForce) {
  struct Case {
    const char* name;
    int64_t scale;   // weights and capacity multiplied by this
    int64_t jitter;  // plus up to this much added to each weight
    int64_t budget;
  };
  const Case cases[] = {
      {"small, enough nodes", 1, 0, 1'000'000},
      {"small, table after one node", 1, 0, 1},
      {"bytes, common divisor, table", 1'000'000, 0, 1},
      {"bytes, no common divisor, enough nodes", 1'000'000, 999, 1'000'000},
      {"bytes, no common divisor, one node", 1'000'000, 999, 1},
  };
  for (const Case& c : cases) {
    std::mt19937_64 random(7);
    for (int round = 0; round < 200; ++round) {
      Kinds kinds(std::uniform_int_distribution<size_t>(1, 6)(random));
      for (auto& kind : kinds) {
        kind.weight = std::uniform_int_distribution<int64_t>(5, 60)(random) * c.scale +
                      std::uniform_int_distribution<int64_t>(0, c.jitter)(random);
        kind.profit = std::uniform_int_distribution<int64_t>(0, 1'000'000'000'000)(random);
        kind.count = std::uniform_int_distribution<int>(0, 4)(random);
      }
      const int64_t capacity = 100 * c.scale;
      const int64_t maximum = BruteMaximum(kinds, capacity);
      BoundedKnapsack knapsack;
      const BoundedKnapsack::Result r = knapsack.Solve(kinds, capacity, c.budget);
      SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
      EXPECT_EQ(CheckedValue(kinds, r.take, capacity), r.best);
      EXPECT_LE(r.best, maximum);
      EXPECT_GE(r.upper, maximum);
      if (r.exact) {
        EXPECT_EQ(r.best, maximum);
      }
      if (c.budget > 1) {
        EXPECT_TRUE(r.exact);
      }
      for (const std::vector<int>& other : r.others) {
        EXPECT_LE(CheckedValue(kinds, other, capacity), r.best);
      }
    }
  }
}

TEST(BoundedKnapsackTest, NothingToTake) {
  BoundedKnapsack knapsack;
  const Kinds none = {{10, 0, 3}, {200, 5, 1}};
  const BoundedKnapsack::Result r = knapsack.Solve(none, 100, 1000);
  EXPECT_EQ(r.best, 0);
  EXPECT_EQ(r.upper, 0);
  EXPECT_TRUE(r.exact);
  EXPECT_EQ(r.take, std::vector<int>({0, 0}));
}

}  // namespace ostrel
