#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ostrel {

// The most valuable choice of items for one disc: each kind of item has a
// weight, an integer profit and how many of it may be taken. Integers
// throughout, so that a maximum is exact and a bound on it never rests on
// rounding.
//
// When the capacity in units of the weights' common divisor is small, a
// table over that capacity; otherwise a depth-first branch and bound over
// the kinds by profit per byte, bounded by the fractional (Dantzig) fill of
// the room left. Either way the result says whether its best is the
// maximum, and gives an upper bound on the maximum.
class BoundedKnapsack {
 public:
  struct Kind {
    int64_t weight = 0;
    int64_t profit = 0;
    int count = 0;
  };
  struct Result {
    int64_t best = 0;       // the profit of take
    int64_t upper = 0;      // no choice is worth more than this
    std::vector<int> take;  // how many of each kind, in the caller's order
    bool exact = false;     // best == the maximum
    // Other good choices found on the way, best first, each as take.
    std::vector<std::vector<int>> others;
  };

  // Kinds with no profit are never taken. Weights are positive.
  Result Solve(const std::vector<Kind>& kinds, int64_t capacity, int64_t nodeBudget);

 private:
  void Prepare(const std::vector<Kind>& kinds);
  int64_t FractionalBound(size_t from, int64_t room) const;
  bool AtMost(size_t from, int64_t room, int64_t need) const;
  void Branch(size_t at, int64_t room, int64_t value);
  bool SolveByTable(int64_t capacity, Result& result);
  void Keep(std::vector<int> take, int64_t value);
  void Emit(Result& result) const;

  // The kinds with a profit, by profit per byte, and prefix sums of their
  // whole counts' weights and profits.
  std::vector<int> order_;
  std::vector<int64_t> weight_;
  std::vector<int64_t> profit_;
  std::vector<int> count_;
  std::vector<__int128> prefixWeight_;
  std::vector<__int128> prefixProfit_;
  std::vector<int> current_;
  std::vector<uint64_t> took_;  // the table's choices, one bit per cell
  int64_t best_ = 0;
  // The best choices seen, as (value, take in sorted order).
  std::vector<std::pair<int64_t, std::vector<int>>> kept_;
  int64_t nodesLeft_ = 0;
  bool cut_ = false;
};

}  // namespace ostrel
