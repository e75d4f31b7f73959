#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ostrel {

// A packing read off the linear relaxation of the pattern model: the
// relaxation over the items still to place is solved by column generation,
// each pattern it uses is taken as many whole times as it is used (when
// none is used once or more, the one used most is taken once), and the
// relaxation over the items left is solved again, until none is left. A
// careful dive takes only the pattern used most at each step.
// Where the relaxation is nearly whole, as on inputs whose discs must be
// filled almost exactly, this finds packings that moving items one by one
// struggles to reach.
class RelaxationDive {
 public:
  // start: a packing (each disc's weights) whose discs seed the patterns.
  // Returns each disc as the weights on it, or nothing when timeUp ended
  // the dive first. Every weight is at most capacity.
  static std::vector<std::vector<int64_t>> Pack(const std::vector<int64_t>& weights,
                                                int64_t capacity,
                                                const std::vector<std::vector<int64_t>>& start,
                                                bool careful, const std::function<bool()>& timeUp);
};

}  // namespace ostrel
