/*
 * Solves the linear relaxation of the pattern model by a revised simplex that keeps a dense
 * explicit inverse of the basis. Each pattern column costs one disc, and for each kind its
 * patterns' counts minus its surplus must equal the slightly raised demand, so the optimum is the
 * fewest discs counted in fractions. Reset starts from one single-kind pattern per row, AddPattern
 * or AddIfImproving add columns, and Optimize pivots until no column has a negative reduced cost.
 * Pivot updates the inverse, the basic values and the duals in place, and Refactor rebuilds them.
 */
#include "search/PatternMaster.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// Below this tolerance a pivot entry counts as zero, two ratios count as equal, and a reduced cost
// counts as not negative.
constexpr double kTolerance = 1e-9;
// Pivots update the inverse in place; rebuilding it every 500 pivots keeps rounding errors from
// piling up.
constexpr int kRefactorEvery = 500;

}  // namespace

void PatternMaster::Reset(const std::vector<int>& demand, const std::vector<int>& most) {
  rows_ = static_cast<int>(demand.size());
  // Each demand slightly raised, by a different amount: no basis is then
  // degenerate, and the simplex cannot cycle through equal-valued bases.
  demand_.resize(demand.size());
  for (size_t k = 0; k < demand.size(); ++k) {
    demand_[k] = demand[k] + 1e-7 * static_cast<double>((k * 7919) % 1000 + 1);
  }
  patterns_.clear();
  basis_.clear();
  // Patterns 0 to rows-1 start basic, one per row, and every surplus starts out of the basis.
  patternBasic_.assign(demand.size(), 1);
  surplusBasic_.assign(demand.size(), 0);
  for (int k = 0; k < rows_; ++k) {
    const auto at = static_cast<size_t>(k);
    // Example: demand 5 and most 3 give a pattern of three items of kind k, used about 5/3 times
    // at the start; max(1, ...) keeps a count of zero out.
    patterns_.push_back({{k, std::max(1, std::min(demand[at], most[at]))}});
    basis_.push_back(k);
  }
  Refactor();
}

void PatternMaster::AddPattern(Pattern pattern) {
  patterns_.push_back(std::move(pattern));
  patternBasic_.push_back(0);
}

const PatternMaster::Pattern* PatternMaster::AddIfImproving(const std::vector<int>& take,
                                                            const std::vector<double>& duals) {
  // Reduced cost is 1 - y·take. With a dual of 0.4 and a take of 3 of one kind, 1 - 1.2 = -0.2, so
  // the pattern would lower the disc count and is added.
  double reduced = 1.0;
  Pattern pattern;
  for (size_t i = 0; i < take.size(); ++i) {
    if (take[i] == 0) continue;
    reduced -= duals[i] * take[i];
    pattern.emplace_back(static_cast<int>(i), take[i]);
  }
  if (reduced > -kTolerance) return nullptr;
  AddPattern(std::move(pattern));
  return &patterns_.back();
}

bool PatternMaster::IsBasic(int column) const {
  return column < 0 ? surplusBasic_[static_cast<size_t>(-column - 1)] != 0
                    : patternBasic_[static_cast<size_t>(column)] != 0;
}

void PatternMaster::SetBasic(int column, bool basic) {
  (column < 0 ? surplusBasic_[static_cast<size_t>(-column - 1)]
              : patternBasic_[static_cast<size_t>(column)]) = basic ? 1 : 0;
}

// The inverse of the basis by Gauss-Jordan elimination with partial
// pivoting, and the basic values from it.
bool PatternMaster::Refactor() {
  const auto n = static_cast<size_t>(rows_);
  std::vector<double> matrix(n * n, 0.0);
  for (size_t c = 0; c < n; ++c) {
    const int column = basis_[c];
    if (column < 0) {
      // A surplus column is -1 in its own row; a pattern puts its counts in its kinds' rows.
      matrix[static_cast<size_t>(-column - 1) * n + c] = -1.0;
    } else {
      for (const auto& [kind, count] : patterns_[static_cast<size_t>(column)]) {
        matrix[static_cast<size_t>(kind) * n + c] = count;
      }
    }
  }
  std::vector<double> inverse(n * n, 0.0);
  for (size_t i = 0; i < n; ++i) inverse[i * n + i] = 1.0;
  for (size_t c = 0; c < n; ++c) {
    size_t pivot = c;
    for (size_t r = c + 1; r < n; ++r) {
      if (std::fabs(matrix[r * n + c]) > std::fabs(matrix[pivot * n + c])) pivot = r;
    }
    // A singular basis leaves the old inverse, values and duals as they were and returns false.
    if (std::fabs(matrix[pivot * n + c]) < kTolerance) return false;
    if (pivot != c) {
      std::swap_ranges(matrix.begin() + static_cast<std::ptrdiff_t>(c * n),
                       matrix.begin() + static_cast<std::ptrdiff_t>((c + 1) * n),
                       matrix.begin() + static_cast<std::ptrdiff_t>(pivot * n));
      std::swap_ranges(inverse.begin() + static_cast<std::ptrdiff_t>(c * n),
                       inverse.begin() + static_cast<std::ptrdiff_t>((c + 1) * n),
                       inverse.begin() + static_cast<std::ptrdiff_t>(pivot * n));
    }
    const double scale = 1.0 / matrix[c * n + c];
    for (size_t j = 0; j < n; ++j) {
      matrix[c * n + j] *= scale;
      inverse[c * n + j] *= scale;
    }
    for (size_t r = 0; r < n; ++r) {
      const double factor = matrix[r * n + c];
      if (r == c || factor == 0.0) continue;
      for (size_t j = 0; j < n; ++j) {
        matrix[r * n + j] -= factor * matrix[c * n + j];
        inverse[r * n + j] -= factor * inverse[c * n + j];
      }
    }
  }
  inverse_ = std::move(inverse);
  x_.assign(n, 0.0);
  for (size_t r = 0; r < n; ++r) {
    double value = 0.0;
    for (size_t j = 0; j < n; ++j) value += inverse_[r * n + j] * demand_[j];
    x_[r] = std::max(0.0, value);
  }
  pivotsSinceRefactor_ = 0;
  ComputeDuals();
  return true;
}

// y = c_B B^-1: the sum of the inverse's rows of the basic patterns.
void PatternMaster::ComputeDuals() {
  const auto n = static_cast<size_t>(rows_);
  dual_.assign(n, 0.0);
  for (size_t r = 0; r < n; ++r) {
    // Surplus columns cost nothing, so only the rows of basic patterns add to the duals.
    if (basis_[r] < 0) continue;
    for (size_t j = 0; j < n; ++j) dual_[j] += inverse_[r * n + j];
  }
}

double PatternMaster::Reduced(int column) const {
  // A surplus column is -e_k with cost 0, so its reduced cost is y_k.
  if (column < 0) return dual_[static_cast<size_t>(-column - 1)];
  double priced = 0.0;
  for (const auto& [kind, count] : patterns_[static_cast<size_t>(column)]) {
    priced += dual_[static_cast<size_t>(kind)] * count;
  }
  return 1.0 - priced;
}

// Gives the entering column in terms of the current basis, B^-1 a; a surplus column gives the
// negated column k of the inverse.
void PatternMaster::Direction(int column, std::vector<double>& into) const {
  const auto n = static_cast<size_t>(rows_);
  into.assign(n, 0.0);
  if (column < 0) {
    const auto k = static_cast<size_t>(-column - 1);
    for (size_t r = 0; r < n; ++r) into[r] = -inverse_[r * n + k];
    return;
  }
  for (const auto& [kind, count] : patterns_[static_cast<size_t>(column)]) {
    const auto k = static_cast<size_t>(kind);
    for (size_t r = 0; r < n; ++r) into[r] += inverse_[r * n + k] * count;
  }
}

bool PatternMaster::Pivot(int entering) {
  const auto n = static_cast<size_t>(rows_);
  const double reduced = Reduced(entering);
  Direction(entering, direction_);
  size_t leave = n;
  double ratio = 0.0;
  for (size_t r = 0; r < n; ++r) {
    // Ratio test: only rows whose basic value falls as the column enters limit the step.
    if (direction_[r] <= kTolerance) continue;
    const double t = x_[r] / direction_[r];
    // Ratios equal within the tolerance go to the larger pivot entry, which keeps the division
    // steadier.
    if (leave == n || t < ratio - kTolerance ||
        (t < ratio + kTolerance && direction_[r] > direction_[leave])) {
      leave = r;
      ratio = t;
    }
  }
  // No row limits the step, so nothing is pivoted.
  if (leave == n) return false;
  const double pivot = direction_[leave];
  for (size_t j = 0; j < n; ++j) inverse_[leave * n + j] /= pivot;
  // The entering column takes the step size as its value; every other basic value falls by its
  // direction entry times the step.
  x_[leave] = ratio;
  for (size_t r = 0; r < n; ++r) {
    if (r == leave || direction_[r] == 0.0) continue;
    const double factor = direction_[r];
    for (size_t j = 0; j < n; ++j) inverse_[r * n + j] -= factor * inverse_[leave * n + j];
    x_[r] = std::max(0.0, x_[r] - factor * ratio);
  }
  SetBasic(basis_[leave], false);
  SetBasic(entering, true);
  basis_[leave] = entering;
  // The duals move along the new row of the inverse by the entering
  // column's reduced cost.
  for (size_t j = 0; j < n; ++j) dual_[j] += reduced * inverse_[leave * n + j];
  if (++pivotsSinceRefactor_ >= kRefactorEvery) Refactor();
  return true;
}

bool PatternMaster::Optimize(int64_t pivotBudget) {
  for (int64_t pivots = 0; pivots < pivotBudget; ++pivots) {
    int entering = 0;
    // Because it starts from -kTolerance, only a column priced clearly negative may enter, and the
    // most negative one wins.
    double most = -kTolerance;
    bool found = false;
    for (int k = 0; k < rows_; ++k) {
      if (!surplusBasic_[static_cast<size_t>(k)] && dual_[static_cast<size_t>(k)] < most) {
        most = dual_[static_cast<size_t>(k)];
        entering = -(k + 1);
        found = true;
      }
    }
    for (int p = 0; p < static_cast<int>(patterns_.size()); ++p) {
      if (patternBasic_[static_cast<size_t>(p)]) continue;
      const double reduced = Reduced(p);
      if (reduced < most) {
        most = reduced;
        entering = p;
        found = true;
      }
    }
    // Returns true at the optimum, or when no row limits the step; returns false when the budget
    // runs out first.
    if (!found || !Pivot(entering)) return true;
  }
  return false;
}

std::vector<double> PatternMaster::Duals() const {
  std::vector<double> duals(dual_);
  for (double& y : duals) y = std::max(0.0, y);
  return duals;
}

// The relaxation's disc count: the sum of the values of the basic patterns.
double PatternMaster::Value() const {
  double value = 0.0;
  for (size_t r = 0; r < basis_.size(); ++r) {
    if (basis_[r] >= 0) value += x_[r];
  }
  return value;
}

std::vector<std::pair<PatternMaster::Pattern, double>> PatternMaster::Used() const {
  std::vector<std::pair<Pattern, double>> used;
  for (size_t r = 0; r < basis_.size(); ++r) {
    if (basis_[r] >= 0 && x_[r] > kTolerance) {
      used.emplace_back(patterns_[static_cast<size_t>(basis_[r])], x_[r]);
    }
  }
  return used;
}

}  // namespace ostrel
