#include <gtest/gtest.h>

#include <algorithm>

#include "search/PackingImprover.h"
#include "support/ClassicInstances.h"

namespace ostrel {

namespace {

std::vector<std::vector<int>> FirstFitDecreasing(const std::vector<int64_t>& w, int64_t capacity) {
  std::vector<int> order(w.size());
  for (size_t i = 0; i < w.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return w[static_cast<size_t>(a)] > w[static_cast<size_t>(b)];
  });
  std::vector<std::vector<int>> discs;
  std::vector<int64_t> room;
  for (int item : order) {
    const int64_t x = w[static_cast<size_t>(item)];
    auto d = std::find_if(room.begin(), room.end(), [&](int64_t r) { return r >= x; });
    if (d == room.end()) {
      discs.emplace_back();
      room.push_back(capacity);
      d = room.end() - 1;
    }
    *d -= x;
    discs[static_cast<size_t>(d - room.begin())].push_back(item);
  }
  return discs;
}

void ExpectPacking(const std::vector<std::vector<int>>& discs, const std::vector<int64_t>& w,
                   int64_t capacity) {
  std::vector<int> seen(w.size(), 0);
  for (const auto& disc : discs) {
    int64_t fill = 0;
    for (int item : disc) {
      ++seen[static_cast<size_t>(item)];
      fill += w[static_cast<size_t>(item)];
    }
    EXPECT_LE(fill, capacity);
  }
  for (int count : seen) EXPECT_EQ(count, 1);
}

const auto kNever = [] { return false; };

}  // namespace

// First-fit decreasing needs one disc too many; the moves find the packing
// on one fewer, with or without an item that may not move.
TEST(PackingImproverTest, FindsOneDiscFewer) {
  const std::vector<int64_t> w = {5, 5, 4, 4, 3, 3, 3, 3};
  for (int fixed : {-1, 0, 7}) {
    std::vector<std::vector<int>> discs = FirstFitDecreasing(w, 10);
    ASSERT_EQ(discs.size(), 4u);
    PackingImprover improver;
    ASSERT_TRUE(improver.Reduce(w, 10, fixed, discs, 1000, 1, kNever)) << fixed;
    EXPECT_EQ(discs.size(), 3u);
    ExpectPacking(discs, w, 10);
  }
}

// From first-fit decreasing, repeated reductions reach the weights' bound
// on the uniform family, and the same seeds give the same packing.
TEST(PackingImproverTest, ReachesTheBoundTheSameWayEachTime) {
  for (uint32_t instance = 1; instance <= 3; ++instance) {
    const std::vector<int64_t> w = test::Uniform(120, instance);
    int64_t total = 0;
    for (int64_t x : w) total += x;
    const size_t bound = static_cast<size_t>((total + 149) / 150);
    auto run = [&] {
      std::vector<std::vector<int>> discs = FirstFitDecreasing(w, 150);
      PackingImprover improver;
      for (uint64_t seed = 1; discs.size() > bound && seed < 20; ++seed) {
        improver.Reduce(w, 150, -1, discs, 20'000, seed, kNever);
      }
      return discs;
    };
    const std::vector<std::vector<int>> first = run();
    EXPECT_EQ(first.size(), bound) << "uniform " << instance;
    ExpectPacking(first, w, 150);
    EXPECT_EQ(run(), first);
  }
}

// A packing at the optimum cannot lose a disc; nor can one disc; the
// packing is left as it was, and time up ends the moves.
TEST(PackingImproverTest, LeavesThePackingWhenItFails) {
  const std::vector<int64_t> w = {6, 6, 6};
  std::vector<std::vector<int>> discs = {{0}, {1}, {2}};
  PackingImprover improver;
  EXPECT_FALSE(improver.Reduce(w, 10, -1, discs, 1000, 1, kNever));
  EXPECT_EQ(discs, (std::vector<std::vector<int>>{{0}, {1}, {2}}));
  std::vector<std::vector<int>> one = {{0, 1}};
  EXPECT_FALSE(improver.Reduce({4, 4}, 10, -1, one, 1000, 1, kNever));
  std::vector<std::vector<int>> reducible = FirstFitDecreasing({5, 5, 4, 4, 3, 3, 3, 3}, 10);
  EXPECT_FALSE(
      improver.Reduce({5, 5, 4, 4, 3, 3, 3, 3}, 10, -1, reducible, 1000, 1, [] { return true; }));
  EXPECT_EQ(reducible.size(), 4u);
}

}  // namespace ostrel
