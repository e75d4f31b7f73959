#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ostrel {

// The linear relaxation of packing on discs, over the disc patterns known
// so far: how often to use each pattern (a count of each kind of item on
// one disc) so that every kind is covered its demand times, in the fewest
// discs. Primal simplex with the basis inverse kept dense; it starts from
// one pattern of a single kind per kind, so it is feasible from the start.
// Its dual values price new patterns; being floating point, they are only
// a guide, and whoever proves a bound from them checks it in integers.
class PatternMaster {
 public:
  using Pattern = std::vector<std::pair<int, int>>;  // (kind, count), count > 0

  // demand[k] items of kind k; most[k] of them fit one disc (at least 1).
  void Reset(const std::vector<int>& demand, const std::vector<int>& most);
  void AddPattern(Pattern pattern);
  // Adds the pattern of take (a count per kind) when its reduced cost under
  // duals is below zero; returns it, or nullptr.
  const Pattern* AddIfImproving(const std::vector<int>& take, const std::vector<double>& duals);
  // Pivots until no known pattern improves the value; false when the
  // budget ran out first.
  bool Optimize(int64_t pivotBudget);
  // The dual value of each kind's demand, never below 0.
  std::vector<double> Duals() const;
  // The discs the current solution uses, fractions included.
  double Value() const;
  // The patterns the current solution uses, and how often.
  std::vector<std::pair<Pattern, double>> Used() const;

 private:
  void ComputeDuals();
  double Reduced(int column) const;
  bool Refactor();
  bool Pivot(int entering);
  bool IsBasic(int column) const;
  void SetBasic(int column, bool basic);
  void Direction(int column, std::vector<double>& into) const;

  int rows_ = 0;
  std::vector<double> demand_;
  std::vector<Pattern> patterns_;
  // Columns: patterns are 0..n-1, the surplus of kind k is -(k + 1).
  std::vector<int> basis_;
  std::vector<char> patternBasic_;
  std::vector<char> surplusBasic_;
  std::vector<double> inverse_;  // rows_ x rows_, row major
  std::vector<double> x_;        // the basic variables' values
  std::vector<double> dual_;
  std::vector<double> direction_;
  int pivotsSinceRefactor_ = 0;
};

}  // namespace ostrel
