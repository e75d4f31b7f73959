#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ostrel {

// A lower bound on the discs any packing needs, from the linear relaxation
// of the pattern model (Gilmore and Gomory), solved by column generation:
// the master's dual values price new patterns through a knapsack, smoothed
// towards the best duals so far (Wentges) so that the values settle sooner.
//
// The bound itself is Farley's and is proven in integers: the dual values,
// scaled and rounded down to integer profits y, give every item a value;
// no disc holds more than the knapsack's maximum K (or a proven upper
// bound on it), so any packing needs at least ceil(sum of y / K) discs.
// Rounding can only weaken the bound, never make it wrong.
class CuttingStockBound {
 public:
  struct Result {
    int bound = 0;            // proven; 0 when nothing was computed
    double relaxation = 0.0;  // the master's value when the search ended
    bool solved = false;      // the relaxation was solved to its optimum
    // The integer values behind the strongest bound, one per weight given,
    // and the most any one disc holds: a packing on m discs leaves exactly
    // m * discValue minus the values' total unused, and no disc less than
    // nothing, so each disc may fall short of discValue by at most that.
    std::vector<int64_t> values;
    int64_t discValue = 0;
  };

  // start: a packing (each disc's weights) whose discs seed the patterns.
  // Ends as soon as the bound reaches target, when the relaxation is
  // solved, or when timeUp says so; below the target it goes on to the
  // relaxation's optimum, where the values are the tightest. Every weight
  // is at most capacity.
  static Result Compute(const std::vector<int64_t>& weights, int64_t capacity,
                        const std::vector<std::vector<int64_t>>& start, int target,
                        const std::function<bool()>& timeUp);
};

}  // namespace ostrel
