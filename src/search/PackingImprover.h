#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace ostrel {

// Looks for a packing on one disc fewer than a given one by tabu search
// over packings that may overfill their discs: the items of the emptiest
// disc go where they overfill least, and then one or two items of an
// overfilled disc move to another disc, alone or in trade for one or two
// lighter items of it (pairs only between discs of a few items), so as to
// shrink the total
// overfill (and, among equal overfills, to fill the discs that are within
// capacity unevenly, which leaves room in fewer places) until no disc is
// overfilled. An item may not go back to the disc it left for a few moves, unless that leaves
// less overfill than ever before. Ties are broken by a seeded random draw,
// so a run depends only on its input, seed and number of moves.
class PackingImprover {
 public:
  // weights: by item; discs: a packing of every item, each disc within
  // capacity; fixed: an item that stays where it is (or -1). Makes at most
  // `moves` moves, asking timeUp before each. On success the discs are
  // replaced by a packing on one disc fewer.
  bool Reduce(const std::vector<int64_t>& weights, int64_t capacity, int fixed,
              std::vector<std::vector<int>>& discs, int64_t moves, uint64_t seed,
              const std::function<bool()>& timeUp);

 private:
  // Up to two items of one disc, and their weight.
  struct Group {
    int first = -1;
    int second = -1;
    int64_t weight = 0;
  };
  struct Move {
    Group out;  // leaves an overfilled disc
    Group in;   // comes back from the disc it goes to (may be empty)
    int to = -1;
    int64_t over = 0;       // the overfill afterwards
    __int128 evenness = 0;  // the sum of the squared fills within capacity
  };

  void Start(const std::vector<std::vector<int>>& discs);
  bool FindMove(Move& best);
  void GroupsOf(const std::vector<int>& disc, bool empty, std::vector<Group>& groups) const;
  bool Allowed(const Group& group, int to, int64_t over) const;
  void Offer(const Move& move, Move& best, int& ties);
  void Apply(const Move& move);
  int64_t Over(int64_t load) const { return load > capacity_ ? load - capacity_ : 0; }
  __int128 Even(int64_t load) const {
    return load > capacity_ ? 0 : static_cast<__int128>(load) * load;
  }
  bool Allowed(int item, int to, int64_t over) const;
  int TakeOut(int item, int64_t until);
  void PutIn(int item, int d);

  const std::vector<int64_t>* weights_ = nullptr;
  int64_t capacity_ = 0;
  int fixed_ = -1;
  std::vector<std::vector<int>> discs_;
  std::vector<int64_t> load_;
  std::vector<int> discOf_;
  std::vector<int> positionOf_;
  int64_t over_ = 0;
  int64_t leastOver_ = 0;
  __int128 evenness_ = 0;
  std::vector<int64_t> barredUntil_;
  std::vector<int> barredFrom_;
  int64_t move_ = 0;
  std::mt19937_64 random_;
  std::vector<Group> outGroups_;
  std::vector<Group> inGroups_;
};

}  // namespace ostrel
