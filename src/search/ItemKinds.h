#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "search/BoundedKnapsack.h"
#include "search/PatternMaster.h"

namespace ostrel {

// Items grouped by weight for the pattern model: one kind per weight,
// heaviest first, with how many items it has and how many fit one disc.
// Items of no weight are left out: they fit anywhere.
class ItemKinds {
 public:
  ItemKinds(const std::vector<int64_t>& weights, int64_t capacity);

  // Each kind's weight and count; the profits are the caller's to set.
  std::vector<BoundedKnapsack::Kind> kinds;
  std::vector<int> demand;
  std::vector<int> most;

  // Dual values, clamped to [0, 1], as integer profits: scaled by 2^40 and
  // rounded down.
  static void SetProfits(std::vector<BoundedKnapsack::Kind>& kinds,
                         const std::vector<double>& duals);

  // The kind of items of weight w, or -1 for none.
  int KindOf(int64_t w) const;

  // The pattern of a disc given as the weights on it.
  PatternMaster::Pattern PatternOf(const std::vector<int64_t>& disc) const;

 private:
  std::map<int64_t, int, std::greater<>> index_;
};

}  // namespace ostrel
