/*
 * Groups item weights into kinds for the pattern model, and turns dual values into integer
 * knapsack profits.
 */
#include "search/ItemKinds.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

// Kinds are numbered heaviest first by the greater<> order of the map; zero weights get no kind.
ItemKinds::ItemKinds(const std::vector<int64_t>& weights, int64_t capacity) {
  std::map<int64_t, int, std::greater<>> counted;
  for (int64_t w : weights) {
    if (w > 0) ++counted[w];
  }
  for (const auto& [weight, count] : counted) {
    index_[weight] = static_cast<int>(kinds.size());
    kinds.push_back({weight, 0, count});
    demand.push_back(count);
    // Capacity 100, weight 30, count 5: most = min(5, 100 / 30) = min(5, 3) = 3.
    most.push_back(static_cast<int>(std::min<int64_t>(count, capacity / weight)));
  }
}

void ItemKinds::SetProfits(std::vector<BoundedKnapsack::Kind>& kinds,
                           const std::vector<double>& duals) {
  constexpr double kScale = 1099511627776.0;
  for (size_t i = 0; i < kinds.size(); ++i) {
    kinds[i].profit = static_cast<int64_t>(std::floor(std::clamp(duals[i], 0.0, 1.0) * kScale));
  }
}

int ItemKinds::KindOf(int64_t w) const {
  const auto it = index_.find(w);
  return it == index_.end() ? -1 : it->second;
}

PatternMaster::Pattern ItemKinds::PatternOf(const std::vector<int64_t>& disc) const {
  std::map<int, int> counts;
  for (int64_t w : disc) {
    if (const int kind = KindOf(w); kind >= 0) ++counts[kind];
  }
  // Weights of no kind are skipped, and the map yields (kind, count) pairs in increasing kind.
  return {counts.begin(), counts.end()};
}

}  // namespace ostrel
