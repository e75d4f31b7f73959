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

}  // namespace ostrel::test
