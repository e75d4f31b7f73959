#include "search/RelaxationDive.h"

#include <algorithm>
#include <cmath>

#include "search/BoundedKnapsack.h"
#include "search/ItemKinds.h"
#include "search/PatternMaster.h"

namespace ostrel {

namespace {

constexpr int64_t kPriceNodes = 200'000;
constexpr int64_t kPivotsPerRound = 10'000;
// Pricing rounds at the first step, which solves the relaxation, and at
// each later one, which only needs its solution roughly.
constexpr int kFirstRounds = 500;
constexpr int kLaterRounds = 25;
// Kinds beyond which the dense master would cost too much.
constexpr size_t kMaxKinds = 2'000;

using Pattern = PatternMaster::Pattern;

// The items still to place, as the kinds with some left.
struct Residual {
  std::vector<int> kindOf;   // local kind -> kind
  std::vector<int> localOf;  // kind -> local kind, or -1
  std::vector<BoundedKnapsack::Kind> kinds;
  std::vector<int> demand;
  std::vector<int> most;

  Residual(const ItemKinds& all, const std::vector<int>& left, int64_t capacity)
      : localOf(left.size(), -1) {
    for (size_t k = 0; k < left.size(); ++k) {
      if (left[k] == 0) continue;
      localOf[k] = static_cast<int>(kindOf.size());
      kindOf.push_back(static_cast<int>(k));
      kinds.push_back({all.kinds[k].weight, 0, left[k]});
      demand.push_back(left[k]);
      most.push_back(static_cast<int>(std::min<int64_t>(left[k], capacity / all.kinds[k].weight)));
    }
  }

  // A pattern of all kinds as one of the kinds left, within what is left.
  Pattern Local(const Pattern& pattern) const {
    Pattern local;
    for (const auto& [kind, count] : pattern) {
      const int at = localOf[static_cast<size_t>(kind)];
      if (at >= 0) local.emplace_back(at, std::min(count, demand[static_cast<size_t>(at)]));
    }
    return local;
  }

  Pattern Global(const Pattern& local) const {
    Pattern global;
    for (const auto& [at, count] : local)
      global.emplace_back(kindOf[static_cast<size_t>(at)], count);
    return global;
  }
};

// Prices new patterns with the master's duals until none improves it;
// each joins the pool as well. False when time ran out.
bool Generate(PatternMaster& master, Residual& left, int64_t capacity, int rounds,
              std::vector<Pattern>& pool, const std::function<bool()>& timeUp) {
  BoundedKnapsack knapsack;
  for (int round = 0; round < rounds; ++round) {
    if (timeUp()) return false;
    master.Optimize(kPivotsPerRound);
    const std::vector<double> duals = master.Duals();
    ItemKinds::SetProfits(left.kinds, duals);
    const BoundedKnapsack::Result priced = knapsack.Solve(left.kinds, capacity, kPriceNodes);
    int added = 0;
    auto offer = [&](const std::vector<int>& take) {
      if (const Pattern* pattern = master.AddIfImproving(take, duals)) {
        pool.push_back(left.Global(*pattern));
        ++added;
      }
    };
    offer(priced.take);
    for (const std::vector<int>& take : priced.others) offer(take);
    if (added == 0) break;
  }
  return true;
}

}  // namespace

std::vector<std::vector<int64_t>> RelaxationDive::Pack(
    const std::vector<int64_t>& weights, int64_t capacity,
    const std::vector<std::vector<int64_t>>& start, bool careful,
    const std::function<bool()>& timeUp) {
  const ItemKinds all(weights, capacity);
  if (all.kinds.size() > kMaxKinds || capacity <= 0) return {};
  std::vector<Pattern> pool;
  for (const std::vector<int64_t>& disc : start) pool.push_back(all.PatternOf(disc));
  std::vector<int> left = all.demand;
  std::vector<std::vector<int64_t>> discs;
  auto take = [&](const Residual& residual, const Pattern& local) {
    std::vector<int64_t> disc;
    for (const auto& [at, count] : local) {
      const auto kind = static_cast<size_t>(residual.kindOf[static_cast<size_t>(at)]);
      const int n = std::min(count, left[kind]);
      left[kind] -= n;
      disc.insert(disc.end(), static_cast<size_t>(n), all.kinds[kind].weight);
    }
    if (!disc.empty()) discs.push_back(std::move(disc));
  };
  for (;;) {
    Residual residual(all, left, capacity);
    if (residual.kinds.empty()) break;
    PatternMaster master;
    master.Reset(residual.demand, residual.most);
    for (const Pattern& pattern : pool) {
      Pattern local = residual.Local(pattern);
      if (!local.empty()) master.AddPattern(std::move(local));
    }
    const int rounds = discs.empty() ? kFirstRounds : kLaterRounds;
    if (!Generate(master, residual, capacity, rounds, pool, timeUp)) return {};
    std::vector<std::pair<Pattern, double>> used = master.Used();
    std::stable_sort(used.begin(), used.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    const size_t before = discs.size();
    if (!careful) {
      for (const auto& [pattern, times] : used) {
        for (int n = static_cast<int>(std::floor(times + 1e-6)); n > 0; --n)
          take(residual, pattern);
      }
    }
    if (discs.size() == before && !used.empty()) take(residual, used.front().first);
    if (discs.size() == before) return {};
  }
  // Items of no weight go on the first disc.
  for (int64_t w : weights) {
    if (w > 0) continue;
    if (discs.empty()) discs.emplace_back();
    discs.front().push_back(w);
  }
  return discs;
}

}  // namespace ostrel
