#include "search/BoundedKnapsack.h"

#include <algorithm>
#include <numeric>

namespace ostrel {

namespace {

// A table over the capacity is used up to this many cells (pieces times
// capacity units); before it, the branch and bound gets a few nodes.
constexpr int64_t kMaxTableCells = 30'000'000;
constexpr int64_t kNodesBeforeTable = 20'000;
// Good choices kept besides the best.
constexpr size_t kKept = 8;

}  // namespace

void BoundedKnapsack::Prepare(const std::vector<Kind>& kinds) {
  order_.clear();
  for (size_t k = 0; k < kinds.size(); ++k) {
    if (kinds[k].profit > 0 && kinds[k].count > 0) order_.push_back(static_cast<int>(k));
  }
  // Profit per byte, highest first, compared without division.
  std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
    const Kind& x = kinds[static_cast<size_t>(a)];
    const Kind& y = kinds[static_cast<size_t>(b)];
    return static_cast<__int128>(x.profit) * y.weight > static_cast<__int128>(y.profit) * x.weight;
  });
  const size_t n = order_.size();
  weight_.resize(n);
  profit_.resize(n);
  count_.resize(n);
  prefixWeight_.assign(n + 1, 0);
  prefixProfit_.assign(n + 1, 0);
  for (size_t i = 0; i < n; ++i) {
    const Kind& kind = kinds[static_cast<size_t>(order_[i])];
    weight_[i] = kind.weight;
    profit_[i] = kind.profit;
    count_[i] = kind.count;
    prefixWeight_[i + 1] = prefixWeight_[i] + static_cast<__int128>(kind.weight) * kind.count;
    prefixProfit_[i + 1] = prefixProfit_[i] + static_cast<__int128>(kind.profit) * kind.count;
  }
}

// Whether the kinds from `from` on, taken whole while they fit and the next
// one in part (an upper bound on any choice of them), are worth at most
// need in room. Multiplications only: no rounding, and no slow division.
bool BoundedKnapsack::AtMost(size_t from, int64_t room, int64_t need) const {
  const __int128 limit = prefixWeight_[from] + room;
  const auto whole = static_cast<size_t>(
      std::upper_bound(prefixWeight_.begin() + static_cast<std::ptrdiff_t>(from),
                       prefixWeight_.end(), limit) -
      prefixWeight_.begin() - 1);
  const __int128 spare = static_cast<__int128>(need) - (prefixProfit_[whole] - prefixProfit_[from]);
  if (spare < 0) return false;
  if (whole == weight_.size()) return true;
  return (limit - prefixWeight_[whole]) * profit_[whole] < (spare + 1) * weight_[whole];
}

int64_t BoundedKnapsack::FractionalBound(size_t from, int64_t room) const {
  const __int128 limit = prefixWeight_[from] + room;
  const auto whole = static_cast<size_t>(
      std::upper_bound(prefixWeight_.begin() + static_cast<std::ptrdiff_t>(from),
                       prefixWeight_.end(), limit) -
      prefixWeight_.begin() - 1);
  __int128 value = prefixProfit_[whole] - prefixProfit_[from];
  if (whole < weight_.size())
    value += (limit - prefixWeight_[whole]) * profit_[whole] / weight_[whole];
  return static_cast<int64_t>(value);
}

void BoundedKnapsack::Keep(std::vector<int> take, int64_t value) {
  if (kept_.size() == kKept) kept_.erase(kept_.begin());
  kept_.emplace_back(value, std::move(take));
}

void BoundedKnapsack::Branch(size_t at, int64_t room, int64_t value) {
  if (value > best_) {
    best_ = value;
    std::vector<int> take(current_);
    std::fill(take.begin() + static_cast<std::ptrdiff_t>(at), take.end(), 0);
    Keep(std::move(take), value);
  }
  if (at == weight_.size()) return;
  if (--nodesLeft_ < 0) {
    cut_ = true;
    return;
  }
  if (AtMost(at, room, best_ - value)) return;
  const int most = static_cast<int>(std::min<int64_t>(count_[at], room / weight_[at]));
  for (int take = most; take >= 0 && !cut_; --take) {
    current_[at] = take;
    Branch(at + 1, room - take * weight_[at], value + take * profit_[at]);
  }
  current_[at] = 0;
}

// A 0-1 table over the capacity in units of the weights' common divisor,
// each kind split into pieces of 1, 2, 4, ... items; the choices kept are
// the best ones within smaller capacities, each worth less than the last.
bool BoundedKnapsack::SolveByTable(int64_t capacity, Result& result) {
  int64_t unit = capacity;
  for (int64_t w : weight_) unit = std::gcd(unit, w);
  const int64_t room = capacity / unit;
  std::vector<int> pieceKind;
  std::vector<int> pieceCount;
  for (size_t i = 0; i < weight_.size(); ++i) {
    int left = static_cast<int>(std::min<int64_t>(count_[i], capacity / weight_[i]));
    for (int piece = 1; left > 0; piece *= 2) {
      const int taken = std::min(piece, left);
      pieceKind.push_back(static_cast<int>(i));
      pieceCount.push_back(taken);
      left -= taken;
    }
  }
  const auto width = static_cast<size_t>(room + 1);
  if (static_cast<__int128>(width) * pieceKind.size() > kMaxTableCells) return false;
  // One row of values, filled from the top so that each piece counts once,
  // and one bit per cell saying whether the piece was taken there.
  const size_t words = (width + 63) / 64;
  std::vector<int64_t> value(width, 0);
  took_.assign(words * pieceKind.size(), 0);
  for (size_t p = 0; p < pieceKind.size(); ++p) {
    const auto kind = static_cast<size_t>(pieceKind[p]);
    const auto w = static_cast<size_t>(weight_[kind] / unit * pieceCount[p]);
    const int64_t gain = profit_[kind] * pieceCount[p];
    uint64_t* row = took_.data() + p * words;
    for (size_t c = width; c-- > w;) {
      const int64_t with = value[c - w] + gain;
      if (with > value[c]) {
        value[c] = with;
        row[c / 64] |= uint64_t{1} << (c % 64);
      }
    }
  }
  kept_.clear();
  size_t from = width - 1;
  while (kept_.size() < kKept && value[from] > 0) {
    std::vector<int> take(weight_.size(), 0);
    size_t c = from;
    for (size_t p = pieceKind.size(); p-- > 0;) {
      if ((took_[p * words + c / 64] >> (c % 64) & 1) == 0) continue;
      const auto kind = static_cast<size_t>(pieceKind[p]);
      take[kind] += pieceCount[p];
      c -= static_cast<size_t>(weight_[kind] / unit * pieceCount[p]);
    }
    const int64_t worth = value[from];
    kept_.insert(kept_.begin(), {worth, std::move(take)});
    while (from > 0 && value[from] == worth) --from;
    if (value[from] == worth) break;
  }
  best_ = value[width - 1];
  result.exact = true;
  return true;
}

void BoundedKnapsack::Emit(Result& result) const {
  result.best = best_;
  result.others.clear();
  for (size_t k = kept_.size(); k-- > 0;) {
    std::vector<int> take(result.take.size(), 0);
    for (size_t i = 0; i < order_.size(); ++i) {
      take[static_cast<size_t>(order_[i])] = kept_[k].second[i];
    }
    if (k + 1 == kept_.size()) {
      result.take = std::move(take);
    } else {
      result.others.push_back(std::move(take));
    }
  }
}

BoundedKnapsack::Result BoundedKnapsack::Solve(const std::vector<Kind>& kinds, int64_t capacity,
                                               int64_t nodeBudget) {
  Prepare(kinds);
  Result result;
  result.take.assign(kinds.size(), 0);
  const size_t n = weight_.size();
  best_ = 0;
  kept_.clear();
  current_.assign(n, 0);
  cut_ = false;
  if (capacity <= 0 || n == 0) {
    result.exact = true;
    return result;
  }
  nodesLeft_ = std::min(nodeBudget, kNodesBeforeTable);
  Branch(0, capacity, 0);
  if (cut_ && !SolveByTable(capacity, result)) {
    nodesLeft_ = nodeBudget;
    cut_ = false;
    best_ = 0;
    kept_.clear();
    Branch(0, capacity, 0);
  }
  result.exact = result.exact || !cut_;
  result.upper = result.exact ? best_ : std::max(best_, FractionalBound(0, capacity));
  Emit(result);
  return result;
}

}  // namespace ostrel
