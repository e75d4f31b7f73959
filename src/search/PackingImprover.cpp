/*
 * Reduce resets the per-item state and the draw, Start builds the overfilled starting packing, and
 * at each move FindMove prices every allowed trade out of an overfilled disc and Apply carries out
 * the chosen one. During the search, items move only through TakeOut and PutIn. Each takes a
 * disc's old share off over_ and evenness_ before adding its new share, and keeps discOf_ and
 * positionOf_ in step, so a move is priced without rescanning the discs.
 */
#include "search/PackingImprover.h"

#include <algorithm>

namespace ostrel {

namespace {

// How long an item may not go back to the disc it left: a few moves,
// drawn anew at each.
constexpr int64_t kTenureLeast = 3;
// An item that leaves a disc at move 20 is barred from going back until a move drawn from 23 to
// 33, because Allowed lets it back once barredUntil_ <= move_.
constexpr int64_t kTenureSpread = 10;
// Discs of more items than this trade single items only: pairs would cost
// too much there, and single items give enough ways to move.
constexpr size_t kPairItems = 8;

}  // namespace

// Every disc but the emptiest (never the fixed item's) is kept; the items
// of the emptiest go, largest first, where they overfill least.
void PackingImprover::Start(const std::vector<std::vector<int>>& discs) {
  const std::vector<int64_t>& w = *weights_;
  size_t emptiest = discs.size();
  int64_t least = 0;
  for (size_t d = 0; d < discs.size(); ++d) {
    int64_t load = 0;
    bool holdsFixed = false;
    for (int item : discs[d]) {
      load += w[static_cast<size_t>(item)];
      holdsFixed = holdsFixed || item == fixed_;
    }
    // The first disc without the fixed item is taken outright, and later ones only if strictly
    // lighter, so ties go to the lowest index.
    if (!holdsFixed && (emptiest == discs.size() || load < least)) {
      emptiest = d;
      least = load;
    }
  }
  discs_.clear();
  load_.clear();
  for (size_t d = 0; d < discs.size(); ++d) {
    if (d == emptiest) continue;
    discs_.push_back(discs[d]);
    int64_t load = 0;
    for (int item : discs[d]) load += w[static_cast<size_t>(item)];
    load_.push_back(load);
  }
  std::vector<int> loose = discs[emptiest];
  std::sort(loose.begin(), loose.end(),
            [&](int a, int b) { return w[static_cast<size_t>(a)] > w[static_cast<size_t>(b)]; });
  for (int item : loose) {
    // Each item goes to the lightest kept disc at that moment, which is where it adds the least
    // overfill; ties go to the lowest index.
    size_t target = 0;
    for (size_t d = 1; d < discs_.size(); ++d) {
      if (load_[d] < load_[target]) target = d;
    }
    discs_[target].push_back(item);
    load_[target] += w[static_cast<size_t>(item)];
  }
  over_ = 0;
  evenness_ = 0;
  // Totals and item maps are rebuilt, because the kept discs past the dropped one move down one
  // index.
  for (size_t d = 0; d < discs_.size(); ++d) {
    over_ += Over(load_[d]);
    evenness_ += Even(load_[d]);
    for (size_t p = 0; p < discs_[d].size(); ++p) {
      discOf_[static_cast<size_t>(discs_[d][p])] = static_cast<int>(d);
      positionOf_[static_cast<size_t>(discs_[d][p])] = static_cast<int>(p);
    }
  }
  leastOver_ = over_;
}

// A barred item may still move to any disc but the one it left, and even there when the move
// brings the overfill below the least seen so far.
bool PackingImprover::Allowed(int item, int to, int64_t over) const {
  const auto at = static_cast<size_t>(item);
  return barredUntil_[at] <= move_ || barredFrom_[at] != to || over < leastOver_;
}

bool PackingImprover::Allowed(const Group& group, int to, int64_t over) const {
  return (group.first < 0 || Allowed(group.first, to, over)) &&
         (group.second < 0 || Allowed(group.second, to, over));
}

// Less overfill first, then fills within capacity further apart; equal
// moves are drawn among evenly.
void PackingImprover::Offer(const Move& move, Move& best, int& ties) {
  // The first offer is always taken, and among equal overfills the larger evenness wins. The k-th
  // exact tie replaces the best with chance 1/k, so each of k tied moves ends up chosen with
  // chance 1/k.
  if (best.to >= 0) {
    if (move.over > best.over) return;
    if (move.over == best.over) {
      if (move.evenness < best.evenness) return;
      if (move.evenness == best.evenness) {
        ++ties;
        if (std::uniform_int_distribution<int>(1, ties)(random_) == 1) best = move;
        return;
      }
    }
  }
  best = move;
  ties = 1;
}

// The single items of a disc, its pairs when it holds few, and the empty
// group when asked for.
void PackingImprover::GroupsOf(const std::vector<int>& disc, bool empty,
                               std::vector<Group>& groups) const {
  const std::vector<int64_t>& w = *weights_;
  groups.clear();
  // The empty group (weight 0) lets a group go one way with nothing coming back; the fixed item
  // never joins a group.
  if (empty) groups.push_back(Group());
  for (size_t i = 0; i < disc.size(); ++i) {
    if (disc[i] == fixed_) continue;
    const int64_t wi = w[static_cast<size_t>(disc[i])];
    groups.push_back({disc[i], -1, wi});
    if (disc.size() > kPairItems) continue;
    for (size_t j = i + 1; j < disc.size(); ++j) {
      if (disc[j] != fixed_)
        groups.push_back({disc[i], disc[j], wi + w[static_cast<size_t>(disc[j])]});
    }
  }
}

// Every group of an overfilled disc, moved to another disc alone or in
// trade for a lighter group of it.
bool PackingImprover::FindMove(Move& best) {
  best = Move();
  int ties = 0;
  const auto count = static_cast<int>(discs_.size());
  for (int from = 0; from < count; ++from) {
    const int64_t fromLoad = load_[static_cast<size_t>(from)];
    if (fromLoad <= capacity_) continue;
    // Both discs' old shares are taken off the totals once here, so each candidate's overfill and
    // evenness follow from its two new loads alone.
    const int64_t baseOver = over_ - Over(fromLoad);
    const __int128 baseEven = evenness_ - Even(fromLoad);
    GroupsOf(discs_[static_cast<size_t>(from)], false, outGroups_);
    for (int to = 0; to < count; ++to) {
      if (to == from) continue;
      const int64_t toLoad = load_[static_cast<size_t>(to)];
      const int64_t over0 = baseOver - Over(toLoad);
      const __int128 even0 = baseEven - Even(toLoad);
      GroupsOf(discs_[static_cast<size_t>(to)], true, inGroups_);
      for (const Group& out : outGroups_) {
        for (const Group& in : inGroups_) {
          // The incoming group must be strictly lighter, so the overfilled disc always loses load;
          // a trade of equal weights would change no load.
          if (in.weight >= out.weight) continue;
          const int64_t a = fromLoad - out.weight + in.weight;
          const int64_t b = toLoad + out.weight - in.weight;
          Move move{out, in, to, over0 + Over(a) + Over(b), even0 + Even(a) + Even(b)};
          // The bar is checked both ways: the outgoing group may not be barred from `to`, and the
          // incoming group may not be barred from `from`.
          if (Allowed(out, to, move.over) && Allowed(in, from, move.over)) Offer(move, best, ties);
        }
      }
    }
  }
  return best.to >= 0;
}

int PackingImprover::TakeOut(int item, int64_t until) {
  const auto d = static_cast<size_t>(discOf_[static_cast<size_t>(item)]);
  std::vector<int>& disc = discs_[d];
  const auto p = static_cast<size_t>(positionOf_[static_cast<size_t>(item)]);
  // Swap-with-last removal: the last item fills the gap and its position is updated, so the order
  // of items within a disc is not kept.
  disc[p] = disc.back();
  positionOf_[static_cast<size_t>(disc[p])] = static_cast<int>(p);
  disc.pop_back();
  over_ -= Over(load_[d]);
  evenness_ -= Even(load_[d]);
  load_[d] -= (*weights_)[static_cast<size_t>(item)];
  over_ += Over(load_[d]);
  evenness_ += Even(load_[d]);
  // The item is barred from the disc it just left until move `until`.
  barredUntil_[static_cast<size_t>(item)] = until;
  barredFrom_[static_cast<size_t>(item)] = static_cast<int>(d);
  return static_cast<int>(d);
}

void PackingImprover::PutIn(int item, int d) {
  const auto at = static_cast<size_t>(d);
  positionOf_[static_cast<size_t>(item)] = static_cast<int>(discs_[at].size());
  discOf_[static_cast<size_t>(item)] = d;
  discs_[at].push_back(item);
  over_ -= Over(load_[at]);
  evenness_ -= Even(load_[at]);
  load_[at] += (*weights_)[static_cast<size_t>(item)];
  over_ += Over(load_[at]);
  evenness_ += Even(load_[at]);
}

void PackingImprover::Apply(const Move& move) {
  const int64_t until =
      move_ + kTenureLeast + std::uniform_int_distribution<int64_t>(0, kTenureSpread)(random_);
  const int from = discOf_[static_cast<size_t>(move.out.first)];
  for (int item : {move.out.first, move.out.second, move.in.first, move.in.second}) {
    if (item >= 0) TakeOut(item, until);
  }
  for (int item : {move.out.first, move.out.second}) {
    if (item >= 0) PutIn(item, move.to);
  }
  for (int item : {move.in.first, move.in.second}) {
    if (item >= 0) PutIn(item, from);
  }
  leastOver_ = std::min(leastOver_, over_);
}

bool PackingImprover::Reduce(const std::vector<int64_t>& weights, int64_t capacity, int fixed,
                             std::vector<std::vector<int>>& discs, int64_t moves, uint64_t seed,
                             const std::function<bool()>& timeUp) {
  if (discs.size() < 2) return false;
  weights_ = &weights;
  capacity_ = capacity;
  fixed_ = fixed;
  barredUntil_.assign(weights.size(), 0);
  barredFrom_.assign(weights.size(), -1);
  discOf_.assign(weights.size(), -1);
  positionOf_.assign(weights.size(), -1);
  // Seeding on each call makes a run repeat for the same input, seed and move budget.
  random_.seed(seed);
  move_ = 0;
  Start(discs);
  Move move;
  // Stops at zero overfill, at the move budget, when timeUp says so, or when no allowed move is
  // left.
  while (over_ > 0 && move_ < moves && !timeUp() && FindMove(move)) {
    Apply(move);
    ++move_;
  }
  if (over_ > 0) return false;
  discs = discs_;
  return true;
}

}  // namespace ostrel
