#include "search/CuttingStockBound.h"

#include <algorithm>

#include "search/BoundedKnapsack.h"
#include "search/ItemKinds.h"
#include "search/PatternMaster.h"

namespace ostrel {

namespace {

// Kinds beyond which the dense master would cost too much memory and time;
// such inputs are nearly always settled by the simpler bound.
constexpr size_t kMaxKinds = 2'000;
// The pricing's first node budget, raised eightfold up to the most while
// it cannot tell whether a pattern improves the master.
constexpr int64_t kPriceNodes = 200'000;
constexpr int64_t kMostPriceNodes = 12'800'000;
constexpr int64_t kPivotsPerRound = 10'000;
// The weight of the best duals so far in the prices.
constexpr double kSmoothing = 0.7;

int64_t CeilDiv(__int128 a, __int128 b) { return static_cast<int64_t>((a + b - 1) / b); }

__int128 TotalProfit(const ItemKinds& k) {
  __int128 total = 0;
  for (size_t i = 0; i < k.kinds.size(); ++i) {
    total += static_cast<__int128>(k.kinds[i].profit) * k.demand[i];
  }
  return total;
}

// Farley's bound for integer profits: the items' total value over the most
// one disc can hold.
int FarleyBound(const ItemKinds& k, const BoundedKnapsack::Result& priced) {
  if (priced.upper <= 0) return 0;
  return static_cast<int>(CeilDiv(TotalProfit(k), priced.upper));
}

// The profits of each kind behind the strongest bound so far: the highest
// ratio of their total to the most one disc holds, compared exactly.
struct Strongest {
  std::vector<int64_t> profits;
  __int128 total = 0;
  int64_t discValue = 0;

  void Consider(const ItemKinds& k, const BoundedKnapsack::Result& priced) {
    if (priced.upper <= 0) return;
    const __int128 candidate = TotalProfit(k);
    if (discValue > 0 && candidate * discValue <= total * priced.upper) return;
    total = candidate;
    discValue = priced.upper;
    profits.resize(k.kinds.size());
    for (size_t i = 0; i < k.kinds.size(); ++i) profits[i] = k.kinds[i].profit;
  }

  // Each item's value, by its kind.
  void Into(const ItemKinds& k, const std::vector<int64_t>& weights,
            CuttingStockBound::Result& result) const {
    if (discValue <= 0) return;
    result.discValue = discValue;
    result.values.assign(weights.size(), 0);
    for (size_t i = 0; i < weights.size(); ++i) {
      if (const int kind = k.KindOf(weights[i]); kind >= 0) {
        result.values[i] = profits[static_cast<size_t>(kind)];
      }
    }
  }
};

// Adds each choice priced that improves the master; returns how many.
int AddImproving(PatternMaster& master, const std::vector<double>& duals,
                 const BoundedKnapsack::Result& priced) {
  int added = master.AddIfImproving(priced.take, duals) != nullptr ? 1 : 0;
  for (const std::vector<int>& take : priced.others) {
    added += master.AddIfImproving(take, duals) != nullptr ? 1 : 0;
  }
  return added;
}

}  // namespace

CuttingStockBound::Result CuttingStockBound::Compute(const std::vector<int64_t>& weights,
                                                     int64_t capacity,
                                                     const std::vector<std::vector<int64_t>>& start,
                                                     int target,
                                                     const std::function<bool()>& timeUp) {
  Result result;
  ItemKinds k(weights, capacity);
  if (k.kinds.empty() || k.kinds.size() > kMaxKinds || capacity <= 0) return result;
  PatternMaster master;
  master.Reset(k.demand, k.most);
  for (const std::vector<int64_t>& disc : start) master.AddPattern(k.PatternOf(disc));
  BoundedKnapsack knapsack;
  std::vector<double> center;
  std::vector<double> prices(k.kinds.size());
  Strongest strongest;
  int64_t priceNodes = kPriceNodes;
  while (!timeUp()) {
    const bool optimal = master.Optimize(kPivotsPerRound);
    result.relaxation = master.Value();
    const std::vector<double> duals = master.Duals();
    const double weight = center.empty() ? 0.0 : kSmoothing;
    for (size_t i = 0; i < prices.size(); ++i) {
      prices[i] = weight * (center.empty() ? 0.0 : center[i]) + (1.0 - weight) * duals[i];
    }
    ItemKinds::SetProfits(k.kinds, prices);
    BoundedKnapsack::Result priced = knapsack.Solve(k.kinds, capacity, priceNodes);
    strongest.Consider(k, priced);
    const int bound = FarleyBound(k, priced);
    if (bound > result.bound || center.empty()) {
      result.bound = std::max(result.bound, bound);
      center = prices;
    }
    if (result.bound >= target) break;
    // Every choice the pricing found that improves the master joins it;
    // when the smoothed prices found none, the master's own duals price.
    int added = AddImproving(master, duals, priced);
    if (added == 0 && weight > 0.0) {
      ItemKinds::SetProfits(k.kinds, duals);
      priced = knapsack.Solve(k.kinds, capacity, priceNodes);
      strongest.Consider(k, priced);
      const int own = FarleyBound(k, priced);
      if (own > result.bound) {
        result.bound = own;
        center = duals;
      }
      if (result.bound >= target) break;
      added = AddImproving(master, duals, priced);
    }
    if (added == 0 && !priced.exact && priceNodes < kMostPriceNodes) {
      priceNodes *= 8;
      continue;
    }
    if (added == 0) {
      result.solved = optimal && priced.exact;
      break;
    }
  }
  strongest.Into(k, weights, result);
  return result;
}

}  // namespace ostrel
