#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace ostrel::test {

// Falkenauer's triplets: each disc of the optimum holds three items that
// fill a capacity of 1000 exactly, so the optimum is a third of the items.
inline std::vector<int64_t> Triplets(int discs, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<int64_t> w;
  for (int d = 0; d < discs; ++d) {
    int64_t a = std::uniform_int_distribution<int64_t>(380, 490)(random);
    int64_t b = std::uniform_int_distribution<int64_t>(250, (1000 - a) / 2)(random);
    w.insert(w.end(), {a, b, 1000 - a - b});
  }
  std::shuffle(w.begin(), w.end(), random);
  return w;
}

// Falkenauer's uniform family: n weights from 20 to 100, for a capacity of 150.
inline std::vector<int64_t> Uniform(int n, uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<int64_t> w(static_cast<size_t>(n));
  for (int64_t& x : w) x = std::uniform_int_distribution<int64_t>(20, 100)(random);
  return w;
}

// Two of Waescher and Gau's instances, for a capacity of 10,000: their
// fewest discs (15 and 16) are one above the relaxation's bound.
inline std::vector<int64_t> WaescherTest0022() {
  return {4812, 4812, 4812, 4783, 4778, 4769, 4769, 4738, 4199, 4199, 4122, 4122, 3959, 3787, 3534,
          3534, 3534, 3412, 3412, 3412, 3326, 3326, 3168, 3168, 3168, 3168, 2649, 2317, 2317, 2156,
          2067, 2067, 1912, 1897, 1762, 1762, 1762, 1594, 1574, 1492, 1492, 1308, 1308, 1274, 1274,
          724,  511,  511,  468,  246,  246,  117,  117,  63,   63,   55,   26};
}

inline std::vector<int64_t> WaescherTest0065() {
  return {4823, 4717, 4607, 4549, 4549, 4455, 4281, 4281, 4239, 4124, 4124, 3799, 3772, 3724, 3724,
          3724, 3724, 3474, 3155, 2907, 2907, 2773, 2750, 2750, 2750, 2711, 2606, 2606, 2381, 2381,
          2324, 2324, 2324, 2258, 2233, 2233, 2233, 2233, 2229, 2229, 1923, 1923, 1917, 1742, 1742,
          1377, 1336, 1336, 1163, 1141, 1044, 1044, 930,  443,  443,  159,  159,  159,  3,    3};
}

}  // namespace ostrel::test
