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

// An 80-file tree of videos (0.3-2.6 GB) for DVDs: 24 discs hold it, with
// 17.8 MB free in all, which only a search held near the relaxation's
// optimum finds.
inline std::vector<int64_t> TightVideoTree() {
  return {2157130472, 458053032,  579839977,  651257976,  1417306657, 1324001083, 370376352,
          1147630448, 1355972598, 1691441929, 794738076,  1238488175, 2181997113, 1196629912,
          918555747,  868353398,  1163721289, 753564414,  2090453263, 379811776,  331828559,
          1182184786, 2182436337, 2111216145, 2479213932, 1844251209, 1478827273, 928286595,
          1936665915, 1193467780, 1445373130, 2206229397, 404400266,  2083344838, 2423043499,
          614769199,  1507786978, 1183139943, 687337410,  997640876,  2140556720, 1175968355,
          2149758519, 2531481620, 989273618,  1903792473, 2382084034, 2541615324, 450228182,
          1128782404, 2500650951, 2163441924, 1781790803, 2424577501, 2300246444, 399124508,
          1621328157, 913413727,  1769517921, 885966124,  1948869357, 984199618,  1332089837,
          555538062,  558589581,  1198650478, 1314256889, 1447253837, 1085599690, 2082551056,
          875162931,  685601134,  940568581,  1908009948, 545349475,  2067393564, 1109960181,
          2039218077, 2021723724, 1976242843};
}

}  // namespace ostrel::test
