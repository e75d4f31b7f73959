#include "search/FewestDiscsSearch.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "platform/Clock.h"
#include "search/CuttingStockBound.h"
#include "search/RelaxationDive.h"

namespace ostrel {

namespace {

// Completions kept per disc and steps spent finding them: beyond these a
// disc's alternatives are cut short and no count is proven by exhaustion.
constexpr int64_t kMaxCompletions = 512;
constexpr int64_t kMaxEnumerationSteps = 200'000;
// How many of the largest items left are weighed for the next disc, and the
// count of completions above which an item is not constrained at all.
constexpr int kCandidates = 32;
constexpr int64_t kCountCap = 64;
// The unit of nodes a dive towards a count may take; the dives after the
// first draw the order of equally full completions anew.
constexpr int64_t kDiveNodes = 100;
// The first turn's moves of the tabu search and nodes of the dives; each
// turn doubles both.
constexpr int64_t kFirstMoves = 1'000;
constexpr int64_t kFirstNodes = 1'000;
// The turn from which the relaxation is solved, once: it costs more than a
// short turn of the other searches, which settle most inputs.
constexpr int kRelaxFromTurn = 1;
// The share of nodes a proof dive gets against the other dives of a turn.
constexpr int64_t kProofShare = 256;

int64_t CeilDiv(int64_t a, int64_t b) { return a <= 0 ? 0 : (a + b - 1) / b; }

}  // namespace

FewestDiscsSearch::FewestDiscsSearch()
    : clock_([] { return ostrel::Clock::Seconds(); }), clockInterval_(64) {}

void FewestDiscsSearch::SetClock(Clock clock, int readEveryNodes) {
  clock_ = std::move(clock);
  clockInterval_ = std::max(1, readEveryNodes);
}

// L(k) for k = 0 and every weight up to half the capacity: the items above
// C - k each need a disc of their own, as do those above C / 2, and the
// items from k to C / 2 fill what those leave free before they need more.
int FewestDiscsSearch::LowerBound(const std::vector<int64_t>& weights, int64_t capacity) {
  if (weights.empty() || capacity <= 0) return 0;
  std::vector<int64_t> w(weights);
  std::sort(w.begin(), w.end());
  std::vector<int64_t> prefix(w.size() + 1, 0);
  for (size_t i = 0; i < w.size(); ++i) prefix[i + 1] = prefix[i] + w[i];
  auto firstAbove = [&](int64_t limit) {
    return static_cast<size_t>(std::upper_bound(w.begin(), w.end(), limit) - w.begin());
  };
  auto firstFrom = [&](int64_t k) {
    return static_cast<size_t>(std::lower_bound(w.begin(), w.end(), k) - w.begin());
  };
  const int64_t half = capacity / 2;
  int64_t best = CeilDiv(prefix.back(), capacity);
  auto consider = [&](int64_t k) {
    const size_t big = firstAbove(capacity - k);
    const size_t mid = firstAbove(half);
    const int64_t n1 = static_cast<int64_t>(w.size() - big);
    const int64_t n2 = static_cast<int64_t>(big - mid);
    const int64_t freeIn2 = n2 * capacity - (prefix[big] - prefix[mid]);
    const int64_t sum3 = prefix[mid] - prefix[firstFrom(k)];
    best = std::max(best, n1 + n2 + CeilDiv(sum3 - freeIn2, capacity));
  };
  consider(0);
  for (size_t i = 0; i < w.size() && w[i] <= half; ++i) {
    if (i == 0 || w[i] != w[i - 1]) consider(w[i]);
  }
  return static_cast<int>(std::max<int64_t>(best, 1));
}

std::vector<std::vector<int>> FewestDiscsSearch::FirstFit(bool best) const {
  std::vector<std::vector<int>> discs;
  std::vector<int64_t> room;
  auto place = [&](int rank) {
    const int64_t w = weight_[static_cast<size_t>(rank)];
    size_t chosen = room.size();
    for (size_t d = 0; d < room.size(); ++d) {
      if (room[d] < w) continue;
      if (!best) {
        chosen = d;
        break;
      }
      if (chosen == room.size() || room[d] < room[chosen]) chosen = d;
    }
    if (chosen == room.size()) {
      discs.emplace_back();
      room.push_back(capacity_);
    }
    discs[chosen].push_back(rank);
    room[chosen] -= w;
  };
  if (requiredRank_ >= 0) place(requiredRank_);
  for (int rank = 0; rank < static_cast<int>(weight_.size()); ++rank) {
    if (rank != requiredRank_) place(rank);
  }
  return discs;
}

bool FewestDiscsSearch::TimeToStop() {
  if (stop_) return true;
  if (++nodes_ % clockInterval_ != 0) return false;
  return ClockSaysStop();
}

// Reads the clock and asks the monitor whether to stop, showing progress
// at most 20 times a second.
bool FewestDiscsSearch::ClockSaysStop() {
  const double now = clock_();
  if (now >= deadline_) stop_ = true;
  if (monitor_ != nullptr) {
    if (now - lastShown_ >= 0.05) {
      lastShown_ = now;
      monitor_->ShowFewestProgress(static_cast<int>(best_.size()), lowerBound_, now - started_);
    }
    if (monitor_->IsStopRequested()) stop_ = stopped_ = true;
  }
  return stop_;
}

void FewestDiscsSearch::Show() {
  if (monitor_ != nullptr) {
    monitor_->ShowFewestProgress(static_cast<int>(best_.size()), lowerBound_, clock_() - started_);
  }
}

void FewestDiscsSearch::Record() {
  best_.clear();
  for (size_t depth = 0; depth < path_.size(); ++depth) {
    const Level& level = levels_[depth];
    const int k = path_[depth];
    best_.emplace_back(level.flat.begin() + level.start[static_cast<size_t>(k)],
                       level.flat.begin() + level.start[static_cast<size_t>(k) + 1]);
  }
  Show();
}

bool FewestDiscsSearch::Improve(int64_t moves, uint64_t seed) {
  std::vector<std::vector<int>> discs = best_;
  if (!improver_.Reduce(weight_, capacity_, requiredRank_, discs, moves, seed,
                        [this] { return TimeToStop(); })) {
    return false;
  }
  best_ = std::move(discs);
  Show();
  return true;
}

std::vector<std::vector<int64_t>> FewestDiscsSearch::BestWeights() const {
  std::vector<std::vector<int64_t>> discs;
  for (const std::vector<int>& disc : best_) {
    discs.emplace_back();
    for (int rank : disc) discs.back().push_back(weight_[static_cast<size_t>(rank)]);
  }
  return discs;
}

// A packing read off the relaxation replaces the best when it needs fewer
// discs; each weight on it stands for the next item of that weight in rank
// order (the required item's disc is put first at the end, wherever it is).
void FewestDiscsSearch::DiveRelaxation(bool careful) {
  const std::vector<std::vector<int64_t>> dived = RelaxationDive::Pack(
      weight_, capacity_, BestWeights(), careful, [this] { return ClockSaysStop(); });
  if (dived.empty() || dived.size() >= best_.size()) return;
  std::vector<size_t> taken(weight_.size(), 0);
  best_.clear();
  for (const std::vector<int64_t>& disc : dived) {
    best_.emplace_back();
    for (int64_t w : disc) {
      const auto first = static_cast<size_t>(
          std::lower_bound(weight_.begin(), weight_.end(), w, std::greater<>()) - weight_.begin());
      best_.back().push_back(static_cast<int>(first + taken[first]++));
    }
  }
  Show();
}

// Where the best packing in reach is short of its bound, the relaxation of
// the pattern model, seeded with that packing's discs, may raise the bound
// to it.
void FewestDiscsSearch::RaiseBound() {
  const std::vector<std::vector<int64_t>> start = BestWeights();
  const CuttingStockBound::Result relaxed =
      CuttingStockBound::Compute(weight_, capacity_, start, static_cast<int>(best_.size()),
                                 [this] { return ClockSaysStop(); });
  if (relaxed.bound > lowerBound_) {
    lowerBound_ = relaxed.bound;
    Show();
  }
  // Values whose sums over every count of discs stay far inside 64 bits.
  const auto n = static_cast<__int128>(weight_.size());
  if (relaxed.discValue <= 0 || n * relaxed.discValue > INT64_MAX / 4) return;
  value_ = relaxed.values;
  discValue_ = relaxed.discValue;
  valueLeft_ = std::accumulate(value_.begin(), value_.end(), int64_t{0});
}

void FewestDiscsSearch::Place(int rank, bool on) {
  placed_[static_cast<size_t>(rank)] = on ? 1 : 0;
  placedCount_ += on ? 1 : -1;
  remaining_ += on ? -weight_[static_cast<size_t>(rank)] : weight_[static_cast<size_t>(rank)];
  valueLeft_ += on ? -value_[static_cast<size_t>(rank)] : value_[static_cast<size_t>(rank)];
  hash_ += on ? key_[static_cast<size_t>(rank)] : 0 - key_[static_cast<size_t>(rank)];
}

void FewestDiscsSearch::PrepareLevel(Level& level) const {
  level.avail.clear();
  for (int rank = 0; rank < static_cast<int>(weight_.size()); ++rank) {
    if (!placed_[static_cast<size_t>(rank)]) level.avail.push_back(rank);
  }
  const size_t n = level.avail.size();
  level.suffix.assign(n + 1, 0);
  level.valueSuffix.assign(n + 1, 0);
  level.runEnd.assign(n, static_cast<int>(n));
  for (size_t i = n; i-- > 0;) {
    const int64_t w = weight_[static_cast<size_t>(level.avail[i])];
    level.suffix[i] = level.suffix[i + 1] + w;
    level.valueSuffix[i] = level.valueSuffix[i + 1] + value_[static_cast<size_t>(level.avail[i])];
    if (i + 1 < n && weight_[static_cast<size_t>(level.avail[i + 1])] == w) {
      level.runEnd[i] = level.runEnd[i + 1];
    } else {
      level.runEnd[i] = static_cast<int>(i + 1);
    }
  }
  level.chosen.assign(n, 0);
}

// A set is dominated when one of its items (the disc's own item aside) can
// be swapped for a larger item left that still fits.
bool FewestDiscsSearch::Dominated(const Level& level, int64_t slack) const {
  if (slack == 0) return false;
  auto firstAtMost = [&](int64_t limit) {
    return std::partition_point(
               level.avail.begin(), level.avail.end(),
               [&](int rank) { return weight_[static_cast<size_t>(rank)] > limit; }) -
           level.avail.begin();
  };
  for (size_t c = 1; c < enumChosen_.size(); ++c) {
    const int64_t w =
        weight_[static_cast<size_t>(level.avail[static_cast<size_t>(enumChosen_[c])])];
    for (auto i = firstAtMost(w + slack), end = firstAtMost(w); i < end; ++i) {
      if (!level.chosen[static_cast<size_t>(i)]) return true;
    }
  }
  return false;
}

// The maximal sets of items left that fit into room beside the disc's own
// item and bring the disc to at least enumNeed_ and its value to at least
// enumNeedValue_, each multiset of weights once: an item is taken, or it
// and every item of its weight are left out, and then the disc must end
// with less room than that weight.
void FewestDiscsSearch::Enumerate(Level& level, int pos, int64_t room, int64_t sum, int64_t value) {
  if (enumCut_) return;
  if (++enumSteps_ > kMaxEnumerationSteps) {
    enumCut_ = true;
    if (enumCollect_) ++truncations_;
    return;
  }
  const int64_t need = enumNeed_;
  if (sum + level.suffix[static_cast<size_t>(pos)] < need) return;
  const auto n = static_cast<int>(level.avail.size());
  int i = static_cast<int>(
      std::partition_point(level.avail.begin() + pos, level.avail.end(),
                           [&](int rank) { return weight_[static_cast<size_t>(rank)] > room; }) -
      level.avail.begin());
  while (i < n && level.chosen[static_cast<size_t>(i)]) ++i;
  // Only the items that fit can still bring the disc up to need.
  if (sum + level.suffix[static_cast<size_t>(i)] < need) return;
  if (value + level.valueSuffix[static_cast<size_t>(i)] < enumNeedValue_) return;
  if (i == n) {
    if (Dominated(level, room)) return;
    if (enumCollect_) {
      level.start.push_back(static_cast<int>(level.flat.size()));
      for (int c : enumChosen_) level.flat.push_back(level.avail[static_cast<size_t>(c)]);
      level.sum.push_back(sum);
      level.value.push_back(value);
    }
    if (++enumCount_ >= enumLimit_) {
      enumCut_ = true;
      if (enumCollect_) ++truncations_;
    }
    return;
  }
  const int rank = level.avail[static_cast<size_t>(i)];
  const int64_t w = weight_[static_cast<size_t>(rank)];
  level.chosen[static_cast<size_t>(i)] = 1;
  enumChosen_.push_back(i);
  Enumerate(level, i + 1, room - w, sum + w, value + value_[static_cast<size_t>(rank)]);
  enumChosen_.pop_back();
  level.chosen[static_cast<size_t>(i)] = 0;
  // When at most one more item fits, a smaller one in place of this one
  // could be swapped for it: only this one is worth trying.
  if (room < 2 * weight_[static_cast<size_t>(level.avail.back())]) return;
  enumNeed_ = std::max(need, sum + room - w + 1);
  Enumerate(level, level.runEnd[static_cast<size_t>(i)], room, sum, value);
  enumNeed_ = need;
}

// Counts (or collects, fullest first) the completions of the item at avail
// index x that waste at most what is left; stops counting at limit.
int64_t FewestDiscsSearch::Completions(Level& level, int x, Slack left, int64_t limit,
                                       bool collect) {
  const int rank = level.avail[static_cast<size_t>(x)];
  const int64_t own = weight_[static_cast<size_t>(rank)];
  enumNeed_ = std::max<int64_t>(0, capacity_ - left.bytes);
  enumNeedValue_ = discValue_ - left.value;
  enumCount_ = enumSteps_ = 0;
  enumLimit_ = limit;
  enumCollect_ = collect;
  enumCut_ = false;
  enumChosen_.assign(1, x);
  level.chosen[static_cast<size_t>(x)] = 1;
  if (collect) {
    level.flat.clear();
    level.sum.clear();
    level.value.clear();
    level.start.clear();
  }
  Enumerate(level, 0, capacity_ - own, own, value_[static_cast<size_t>(rank)]);
  level.chosen[static_cast<size_t>(x)] = 0;
  if (collect) {
    level.start.push_back(static_cast<int>(level.flat.size()));
    OrderCompletions(level);
  }
  const bool exhausted = enumSteps_ > kMaxEnumerationSteps;
  return exhausted ? limit : enumCount_;
}

// Completions fullest first; among equally full ones, those taking items
// with few options of their own first, and in a new order at each dive
// after the first, so that it leaves the dead ends of the ones before it.
void FewestDiscsSearch::OrderCompletions(Level& level) {
  const size_t count = level.sum.size();
  level.tie.assign(count, 0);
  for (size_t k = 0; k < count; ++k) {
    for (int j = level.start[k] + 1; j < level.start[k + 1]; ++j) {
      level.tie[k] += level.options[static_cast<size_t>(level.flat[static_cast<size_t>(j)])];
    }
  }
  level.order.resize(count);
  std::iota(level.order.begin(), level.order.end(), 0);
  if (shuffle_) std::shuffle(level.order.begin(), level.order.end(), random_);
  std::stable_sort(level.order.begin(), level.order.end(), [&](int a, int b) {
    const auto i = static_cast<size_t>(a);
    const auto j = static_cast<size_t>(b);
    if (level.sum[i] != level.sum[j]) return level.sum[i] > level.sum[j];
    return level.tie[i] < level.tie[j];
  });
}

// The disc to fill next: the required item's while it is left, else the
// one among the largest items left with the fewest completions. An item
// without any makes the branch a dead end.
int FewestDiscsSearch::SelectItem(Level& level, Slack left, bool& deadEnd) {
  level.options.assign(weight_.size(), kCountCap);
  if (requiredRank_ >= 0 && !placed_[static_cast<size_t>(requiredRank_)]) {
    return static_cast<int>(std::find(level.avail.begin(), level.avail.end(), requiredRank_) -
                            level.avail.begin());
  }
  if (largestFirst_) return 0;
  int chosen = 0;
  int64_t fewest = kCountCap;
  const int candidates = std::min(kCandidates, static_cast<int>(level.avail.size()));
  for (int i = 0; i < candidates; i = level.runEnd[static_cast<size_t>(i)]) {
    const int64_t count = Completions(level, i, left, fewest, false);
    if (count == 0) {
      deadEnd = true;
      return i;
    }
    for (int j = i; j < level.runEnd[static_cast<size_t>(i)]; ++j) {
      level.options[static_cast<size_t>(level.avail[static_cast<size_t>(j)])] =
          static_cast<uint8_t>(count);
    }
    if (count < fewest) {
      fewest = count;
      chosen = i;
    }
  }
  return chosen;
}

bool FewestDiscsSearch::Dive(int discsLeft, Slack left) {
  if (placedCount_ == static_cast<int>(weight_.size())) {
    Record();
    return true;
  }
  if (discsLeft == 0 || TimeToStop()) return false;
  if (--diveNodesLeft_ < 0) {
    diveCut_ = true;
    return false;
  }
  const uint64_t memoKey = hash_ ^ (static_cast<uint64_t>(discsLeft) * 0x9E3779B97F4A7C15ULL);
  if (failed_.Contains(memoKey)) return false;
  const int64_t truncationsBefore = truncations_;
  // A level for each depth the dives reach, added as they first reach it:
  // the references of the levels above stay valid.
  if (levels_.size() == path_.size()) levels_.emplace_back();
  Level& level = levels_[path_.size()];
  PrepareLevel(level);
  bool deadEnd = false;
  const int x = SelectItem(level, left, deadEnd);
  if (!deadEnd) {
    Completions(level, x, left, kMaxCompletions, true);
    path_.push_back(0);
    for (int k : level.order) {
      const auto from = static_cast<size_t>(level.start[static_cast<size_t>(k)]);
      const auto to = static_cast<size_t>(level.start[static_cast<size_t>(k) + 1]);
      for (size_t j = from; j < to; ++j) Place(level.flat[j], true);
      path_.back() = k;
      const Slack below{left.bytes - (capacity_ - level.sum[static_cast<size_t>(k)]),
                        left.value - (discValue_ - level.value[static_cast<size_t>(k)])};
      const bool found = Dive(discsLeft - 1, below);
      for (size_t j = from; j < to; ++j) Place(level.flat[j], false);
      if (found) {
        path_.pop_back();
        return true;
      }
      if (stop_ || diveCut_) break;
    }
    path_.pop_back();
  }
  if (!stop_ && !diveCut_ && truncations_ == truncationsBefore) failed_.Insert(memoKey);
  return false;
}

// Dives towards a packing on discs, each with a share of nodes by the Luby
// sequence (1 1 2 1 1 2 4 1 ...; a search that runs long is often stuck
// below one early wrong choice, and the sequence grows without bound, so a
// count can still be ruled out), until one finds it, one ends without being
// cut short, the dives have spent nodeBudget or time is up. The sequence
// goes on where the last call towards the same count left it.
FewestDiscsSearch::Verdict FewestDiscsSearch::Feasible(int discs, int64_t nodeBudget) {
  if (discs != diveTarget_) {
    diveTarget_ = discs;
    dive_ = 1;
  }
  for (int64_t spent = 0; spent < nodeBudget; ++dive_) {
    shuffle_ = dive_ > 1;
    const int64_t nodes = kDiveNodes * Luby(dive_);
    const Verdict verdict = DiveOnce(discs, nodes);
    if (verdict != Verdict::Open || stop_) return verdict;
    spent += nodes;
  }
  return Verdict::Open;
}

// One dive that fills the disc of the largest item left first and draws
// nothing. On tight inputs, where every disc must be nearly full, it rules
// a count out with far fewer nodes than dives that pick the most
// constrained item; what it rules out stays in the memo for the next call.
FewestDiscsSearch::Verdict FewestDiscsSearch::Prove(int discs, int64_t nodeBudget) {
  largestFirst_ = true;
  shuffle_ = false;
  const Verdict verdict = DiveOnce(discs, nodeBudget);
  largestFirst_ = false;
  return verdict;
}

FewestDiscsSearch::Verdict FewestDiscsSearch::DiveOnce(int discs, int64_t nodes) {
  const Slack waste{static_cast<int64_t>(discs) * capacity_ - remaining_,
                    static_cast<int64_t>(discs) * discValue_ - valueLeft_};
  if (waste.bytes < 0 || waste.value < 0) return Verdict::RuledOut;
  diveNodesLeft_ = nodes;
  diveCut_ = false;
  const int64_t truncationsBefore = truncations_;
  if (Dive(discs, waste)) return Verdict::Found;
  if (stop_ || diveCut_) return Verdict::Open;
  return truncations_ == truncationsBefore ? Verdict::RuledOut : Verdict::Exhausted;
}

int64_t FewestDiscsSearch::Luby(int64_t i) {
  int64_t power = 1;
  while (power * 2 - 1 < i) power *= 2;
  return power * 2 - 1 == i ? power : Luby(i - power + 1);
}

// Items move from the last discs to the first ones with room, largest
// first, and the discs are ordered fullest first; the required item's disc
// stays first.
std::vector<std::vector<int>> FewestDiscsSearch::PushFillForward(
    std::vector<std::vector<int>> discs) const {
  auto fill = [&](const std::vector<int>& disc) {
    int64_t sum = 0;
    for (int rank : disc) sum += weight_[static_cast<size_t>(rank)];
    return sum;
  };
  auto ordered = [&](std::vector<std::vector<int>>& d) {
    std::stable_sort(d.begin(), d.end(), [&](const std::vector<int>& a, const std::vector<int>& b) {
      const bool ra = std::find(a.begin(), a.end(), requiredRank_) != a.end();
      const bool rb = std::find(b.begin(), b.end(), requiredRank_) != b.end();
      if (ra != rb) return ra;
      return fill(a) > fill(b);
    });
  };
  ordered(discs);
  std::vector<int64_t> room;
  for (const auto& disc : discs) room.push_back(capacity_ - fill(disc));
  for (size_t j = discs.size(); j-- > 1;) {
    std::vector<int>& source = discs[j];
    std::sort(source.begin(), source.end());
    std::vector<int> kept;
    for (int rank : source) {
      const int64_t w = weight_[static_cast<size_t>(rank)];
      size_t target = 0;
      while (target < j && (room[target] < w || rank == requiredRank_)) ++target;
      if (target == j) {
        kept.push_back(rank);
        continue;
      }
      discs[target].push_back(rank);
      room[target] -= w;
      room[j] += w;
    }
    source = std::move(kept);
  }
  discs.erase(std::remove_if(discs.begin(), discs.end(),
                             [](const std::vector<int>& d) { return d.empty(); }),
              discs.end());
  ordered(discs);
  return discs;
}

DiscPacking FewestDiscsSearch::Pack(const std::vector<int64_t>& weights, int64_t capacity,
                                    int required, double timeLimit, FewestMonitor* monitor) {
  DiscPacking packing;
  if (weights.empty() || capacity <= 0) {
    packing.proven = true;
    return packing;
  }
  const size_t n = weights.size();
  item_.resize(n);
  std::iota(item_.begin(), item_.end(), 0);
  std::stable_sort(item_.begin(), item_.end(), [&](int a, int b) {
    return weights[static_cast<size_t>(a)] > weights[static_cast<size_t>(b)];
  });
  weight_.resize(n);
  key_.resize(n);
  std::mt19937_64 random(n);
  random_.seed(n);
  requiredRank_ = -1;
  for (size_t r = 0; r < n; ++r) {
    weight_[r] = weights[static_cast<size_t>(item_[r])];
    // Items of one weight share a key and the hash adds keys, so a set of
    // items left is known by its weights alone.
    key_[r] = r > 0 && weight_[r] == weight_[r - 1] ? key_[r - 1] : random();
    if (item_[r] == required) requiredRank_ = static_cast<int>(r);
  }
  capacity_ = capacity;
  monitor_ = monitor;
  placed_.assign(n, 0);
  placedCount_ = 0;
  hash_ = 0;
  remaining_ = std::accumulate(weights.begin(), weights.end(), int64_t{0});
  value_.assign(n, 0);
  discValue_ = valueLeft_ = 0;
  path_.clear();
  levels_.clear();
  failed_.Clear();
  lowerBound_ = LowerBound(weights, capacity);
  std::vector<std::vector<int>> ffd = FirstFit(false);
  std::vector<std::vector<int>> bfd = FirstFit(true);
  best_ = bfd.size() < ffd.size() ? bfd : ffd;
  started_ = lastShown_ = clock_();
  deadline_ = started_ + timeLimit;
  stop_ = stopped_ = false;
  truncations_ = 0;
  nodes_ = 0;
  if (monitor_ != nullptr)
    monitor_->ShowFewestProgress(static_cast<int>(best_.size()), lowerBound_, 0.0);
  diveTarget_ = 0;
  bool ruledOut = false;
  bool raised = false;
  int futileProof = 0;  // a count the proof dive tried in full but cut short
  for (int turn = 0; static_cast<int>(best_.size()) > lowerBound_ && !stop_; ++turn) {
    const int shift = std::min(turn, 30);
    if (improve_) {
      if (Improve(kFirstMoves << shift, static_cast<uint64_t>(turn) + 1)) {
        turn = -1;
        continue;
      }
      if (!raised && !stop_ && turn >= kRelaxFromTurn) {
        raised = true;
        RaiseBound();
        for (bool careful : {false, true}) {
          if (static_cast<int>(best_.size()) > lowerBound_ && !stop_) DiveRelaxation(careful);
        }
        if (static_cast<int>(best_.size()) <= lowerBound_ || stop_) break;
      }
    }
    const int64_t budget = improve_ ? kFirstNodes << shift : INT64_MAX;
    const int target = static_cast<int>(best_.size()) - 1;
    Verdict verdict = Feasible(target, budget);
    if (verdict == Verdict::Open && raised && target != futileProof && !stop_) {
      verdict = Prove(target, budget * kProofShare);
      if (verdict == Verdict::Exhausted) {
        futileProof = target;
        verdict = Verdict::Open;
      }
    }
    if (verdict == Verdict::RuledOut) ruledOut = true;
    if (verdict == Verdict::RuledOut || verdict == Verdict::Exhausted) break;
    if (verdict == Verdict::Found) turn = -1;
  }
  packing.lowerBound = lowerBound_;
  packing.proven = static_cast<int>(best_.size()) <= lowerBound_ || ruledOut;
  packing.stopped = stopped_;
  packing.elapsedSeconds = clock_() - started_;
  for (std::vector<int>& disc : PushFillForward(best_)) {
    for (int& rank : disc) rank = item_[static_cast<size_t>(rank)];
    packing.discs.push_back(std::move(disc));
  }
  return packing;
}

}  // namespace ostrel
