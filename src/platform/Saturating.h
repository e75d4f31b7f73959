#pragma once

#include <cstdint>
#include <limits>

namespace ostrel {

// Sums of sizes that stop at the largest value instead of wrapping: two
// sparse files of 5 EiB must never add up to a small (or negative) size
// that fits a disc.
class Saturating {
 public:
  // The largest size a file, a folder or a sum of them is given: what the
  // signed 64-bit totals of the search can hold.
  static constexpr uint64_t kMaxBytes = std::numeric_limits<int64_t>::max();

  static uint64_t Add(uint64_t a, uint64_t b) {
    return a >= kMaxBytes || b >= kMaxBytes - a ? kMaxBytes : a + b;
  }
  static int64_t Add(int64_t a, int64_t b) {
    int64_t sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return a < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  }
};

}  // namespace ostrel
