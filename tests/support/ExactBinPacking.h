#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace ostrel::test {

// The fewest discs of one capacity that hold all weights, by trying every
// placement (largest first, each disc load tried once): for a dozen items
// or so.
inline int OptimalDiscs(std::vector<int64_t> w, int64_t capacity) {
  std::sort(w.rbegin(), w.rend());
  int best = static_cast<int>(w.size());
  std::vector<int64_t> load;
  std::function<void(size_t)> place = [&](size_t i) {
    if (i == w.size()) {
      best = std::min(best, static_cast<int>(load.size()));
      return;
    }
    for (size_t d = 0; d < load.size(); ++d) {
      if (load[d] + w[i] > capacity) continue;
      if (std::find(load.begin(), load.begin() + static_cast<std::ptrdiff_t>(d), load[d]) !=
          load.begin() + static_cast<std::ptrdiff_t>(d)) {
        continue;
      }
      load[d] += w[i];
      place(i + 1);
      load[d] -= w[i];
    }
    if (static_cast<int>(load.size()) + 1 < best) {
      load.push_back(w[i]);
      place(i + 1);
      load.pop_back();
    }
  };
  place(0);
  return best;
}

}  // namespace ostrel::test
