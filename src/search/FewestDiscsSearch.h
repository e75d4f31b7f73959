#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <vector>

#include "search/FailedStates.h"
#include "search/FewestMonitor.h"
#include "search/PackingImprover.h"

namespace ostrel {

// A packing of items on discs: the item indices of each disc, first disc
// first; the lower bound on the disc count, whether the count is proven
// fewest, whether a stop request ended the search, and the time it took.
struct DiscPacking {
  std::vector<std::vector<int>> discs;
  int lowerBound = 0;
  bool proven = false;
  bool stopped = false;
  double elapsedSeconds = 0.0;
};

// Places items of given weights (bytes, or audio ticks) on the fewest discs
// of one capacity.
//
// First-fit and best-fit decreasing give a first packing and the L2 bound of
// Martello and Toth a floor. While they differ, two searches take turns at
// a packing on one disc fewer, each with a budget that doubles at every
// turn: a tabu search that starts from the best packing with its emptiest
// disc spread over the others and moves items until no disc is overfilled
// (`PackingImprover`), and a depth-first bin-completion search. When the
// first turn leaves a gap to the floor, the linear relaxation of the
// pattern model is solved once, in the second: it raises the floor,
// proven in integers (`CuttingStockBound`), and packings read off it are
// tried (`RelaxationDive`).
//
// The bin-completion search lets every disc but the last waste only what
// that count leaves over the items' total. At each step it fills the disc
// of the most constrained of the largest items left (the one with the
// fewest ways to be completed; none ends the branch), trying its
// completions fullest first. A completion is a set of items left that fits
// beside it, is maximal, and is not dominated: no item of it can be swapped
// for a larger one left that still fits. Items of equal weight are tried
// once, and sets of items left already shown not to fit the discs left are
// remembered. The search runs as dives with node budgets from the Luby
// sequence, ties drawn anew at each (one early wrong choice would otherwise
// hold it for long); when a dive rules out a count without cutting any
// branch short, the count above it is proven fewest.
//
// The relaxation also gives every item an integer value and every disc a
// most it can hold of them; on a count of discs, the values' total leaves
// those discs a shortfall they must share, as the weights leave them a
// waste. A completion may fall short by at most what is left of it, so
// only discs near the relaxation's optimum are tried where the count is
// one above its bound.
//
// Once the relaxation has been tried, each turn ends with a longer dive
// that fills the disc of the largest item left first and draws nothing:
// where the relaxation's bound is one short of the fewest discs (inputs
// that need every disc nearly full), ruling the count out is the only
// proof, and this order reaches it with the fewest nodes. Every dive shares
// the remembered sets, but a set is remembered only when no list of
// completions below it was cut short, so what is remembered is proven.
//
// Every draw is seeded from the input, so a run depends on its input and
// on where the time limit cuts it, not on the machine otherwise.
//
// The finished packing has its fill pushed towards the front: items move
// from later discs to earlier ones where they fit, and the discs are ordered
// fullest first, the disc of the required item (if any) before all.
class FewestDiscsSearch {
 public:
  using Clock = std::function<double()>;

  FewestDiscsSearch();

  // The L2 lower bound of Martello and Toth: never below the total weight's
  // discs, nor below one for any item. Every weight is at most capacity.
  static int LowerBound(const std::vector<int64_t>& weights, int64_t capacity);

  // required: the index of the item that goes on the first disc, or -1.
  // Every weight is at most capacity. The search ends at the bound, when
  // every branch was tried, after timeLimit seconds or at a stop request.
  DiscPacking Pack(const std::vector<int64_t>& weights, int64_t capacity, int required,
                   double timeLimit, FewestMonitor* monitor);

  // Replaces the clock, read once every readEveryNodes nodes.
  void SetClock(Clock clock, int readEveryNodes);

  // Off: the bin-completion search alone, with the L2 bound, as a
  // reference for measurements. On by default.
  void SetImprovement(bool on) { improve_ = on; }

 private:
  // Exhausted: every branch was tried, but some lists of completions were
  // cut short, so nothing is ruled out.
  enum class Verdict { Found = 10, RuledOut = 20, Open = 30, Exhausted = 40 };

  // What the discs left may still waste: bytes (or ticks), and value.
  struct Slack {
    int64_t bytes = 0;
    int64_t value = 0;
  };

  // What one node of the search works on: the items left in decreasing
  // weight (ranks), the suffix sums of their weights and values, the end of
  // each run of equal weights, and the completions found, as offsets into
  // one flat list with each one's weight and value.
  struct Level {
    std::vector<int> avail;
    std::vector<int64_t> suffix;
    std::vector<int64_t> valueSuffix;
    std::vector<int> runEnd;
    std::vector<char> chosen;
    std::vector<int> flat;
    std::vector<int64_t> sum;
    std::vector<int64_t> value;
    std::vector<int> start;
    std::vector<int> order;
    std::vector<uint8_t> options;  // completions of each rank, at most kCountCap
    std::vector<int64_t> tie;      // the options of a completion's items
  };

  std::vector<std::vector<int>> FirstFit(bool best) const;
  Verdict Feasible(int discs, int64_t nodeBudget);
  Verdict Prove(int discs, int64_t nodeBudget);
  Verdict DiveOnce(int discs, int64_t nodes);
  bool Improve(int64_t moves, uint64_t seed);
  void RaiseBound();
  void DiveRelaxation(bool careful);
  std::vector<std::vector<int64_t>> BestWeights() const;
  void Show();
  bool ClockSaysStop();
  static int64_t Luby(int64_t i);
  bool Dive(int discsLeft, Slack left);
  void PrepareLevel(Level& level) const;
  void OrderCompletions(Level& level);
  int SelectItem(Level& level, Slack left, bool& deadEnd);
  int64_t Completions(Level& level, int x, Slack left, int64_t limit, bool collect);
  void Enumerate(Level& level, int pos, int64_t room, int64_t sum, int64_t value);
  bool Dominated(const Level& level, int64_t slack) const;
  void Place(int rank, bool on);
  bool TimeToStop();
  void Record();
  std::vector<std::vector<int>> PushFillForward(std::vector<std::vector<int>> discs) const;

  Clock clock_;
  int clockInterval_;
  // The problem in rank space: weight_[r] decreases with r, item_[r] is the
  // caller's index of rank r.
  std::vector<int64_t> weight_;
  std::vector<int> item_;
  std::vector<uint64_t> key_;
  // The relaxation's integer value of each rank (all 0 until it is
  // solved) and the most one disc holds.
  std::vector<int64_t> value_;
  int64_t discValue_ = 0;
  int64_t capacity_ = 0;
  int requiredRank_ = -1;
  // The current branch.
  std::vector<char> placed_;
  int placedCount_ = 0;
  int64_t remaining_ = 0;
  int64_t valueLeft_ = 0;
  uint64_t hash_ = 0;
  std::vector<int> path_;  // the completion taken at each depth
  std::deque<Level> levels_;
  FailedStates failed_;
  std::mt19937_64 random_;
  bool shuffle_ = false;
  bool largestFirst_ = false;
  int diveTarget_ = 0;
  int64_t dive_ = 0;  // the next dive's place in the Luby sequence
  int64_t diveNodesLeft_ = 0;
  bool diveCut_ = false;
  // The enumeration in progress.
  std::vector<int> enumChosen_;
  int64_t enumNeed_ = 0;
  int64_t enumNeedValue_ = 0;
  int64_t enumCount_ = 0;
  int64_t enumLimit_ = 0;
  int64_t enumSteps_ = 0;
  bool enumCollect_ = false;
  bool enumCut_ = false;
  // The outcome.
  std::vector<std::vector<int>> best_;
  int lowerBound_ = 0;
  int64_t truncations_ = 0;  // completions lists cut short so far
  bool stop_ = false;
  bool stopped_ = false;
  double started_ = 0.0;
  double deadline_ = 0.0;
  double lastShown_ = 0.0;
  int64_t nodes_ = 0;
  FewestMonitor* monitor_ = nullptr;
  bool improve_ = true;
  PackingImprover improver_;
};

}  // namespace ostrel
