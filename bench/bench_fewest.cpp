// Compute Fewest Discs against first-fit decreasing and Compute All, in one
// run, on the trees and classic instances it is meant for: the discs each
// needs, the time, and the lower bound. Given a folder of classic
// bin-packing instances (each file: the count, the capacity, one weight a
// line), a table per family of it against first-fit decreasing and the
// bin-completion search alone.
//
// Usage: bench_fewest [--jobs N] [--classic-only] [INSTANCE_FOLDER]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "BenchSupport.h"
#include "burn/DiscLayout.h"
#include "candidates/Candidate.h"
#include "platform/Clock.h"
#include "platform/LibBurnLibrary.h"
#include "search/CombinationSearch.h"
#include "search/FewestDiscsSearch.h"
#include "support/ClassicInstances.h"
#include "support/ImageSize.h"

using namespace ostrel;

namespace {

// The DVD capacity in bytes. main treats any instance with exactly this capacity as a large tree
// rather than a classic instance.
constexpr int64_t kDvd = 4'700'372'992;
// The time Compute Fewest Discs is given when no time limit is set.
constexpr double kFewestSeconds = 10.0;

// One packing problem with item sizes in bytes and a disc capacity. name labels the output line
// and is also the folder MakeTree creates under the scratch folder.
struct Instance {
  std::string name;
  std::vector<int64_t> sizes;
  int64_t capacity;
  int optimum;  // known by construction, else 0
};

// Serves both search kinds, shows nothing, and answers no to stop, use-best and continue, so every
// search runs on its own limits.
class QuietMonitor : public SearchMonitor, public FewestMonitor {
 public:
  void ShowProgress(const SearchProgress&) override {}
  void ShowFewestProgress(int, int, double) override {}
  bool IsStopRequested() override { return false; }
  bool IsUseBestRequested() override { return false; }
  bool IsContinueRequested() override { return false; }
};

// Sorts largest first and puts each item on the first disc with room for it. For example, sizes
// 6,5,4,3,2 at capacity 10: 6 opens a disc (room 4), 5 opens another (room 5), 4 fills the first,
// and 3 then 2 fill the second, so 2 discs. An item larger than the capacity still opens a disc
// whose negative room takes nothing else.
int FirstFitDecreasing(std::vector<int64_t> sizes, int64_t capacity) {
  std::sort(sizes.rbegin(), sizes.rend());
  std::vector<int64_t> room;
  for (int64_t size : sizes) {
    auto disc = std::find_if(room.begin(), room.end(), [&](int64_t r) { return r >= size; });
    if (disc == room.end()) {
      room.push_back(capacity - size);
    } else {
      *disc -= size;
    }
  }
  return static_cast<int>(room.size());
}

// ftruncate gives each file its exact length without writing data, and each file is wrapped in a
// Candidate owned by owned. The returned pointers are valid only while owned lives. Any failed
// open or truncate aborts the program.
std::vector<Candidate*> MakeTree(const bench::ScratchDir& scratch, const Instance& instance,
                                 CandidateVector& owned) {
  const std::string folder = scratch.Path() + "/" + instance.name;
  mkdir(folder.c_str(), 0755);
  std::vector<Candidate*> candidates;
  for (size_t i = 0; i < instance.sizes.size(); ++i) {
    const std::string path = folder + "/f" + std::to_string(i);
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ftruncate(fd, instance.sizes[i]) != 0) std::abort();
    close(fd);
    owned.push_back(std::make_unique<Candidate>(path));
    candidates.push_back(owned.back().get());
  }
  return candidates;
}

// Compute All as the window runs it: the default success window, and each
// disc's search limited to allDiscSeconds.
std::vector<std::unique_ptr<ResultSet>> ComputeAllSets(std::vector<Candidate*>& candidates,
                                                       int64_t capacity, double allDiscSeconds,
                                                       bool written) {
  CalcSettings settings;
  settings.SetMediaSize(capacity);
  settings.SetUseTimeLimit(true);
  settings.SetTimeLimit(allDiscSeconds);
  settings.SetCountFsOverhead(written);
  QuietMonitor monitor;
  std::vector<std::unique_ptr<ResultSet>> sets;
  // Each pass makes a fresh search over the same candidates and asks for the next set, numbered by
  // how many exist. It stops when a pass returns no set or an empty one, or reports that
  // everything fit.
  for (;;) {
    CombinationSearch search;
    search.ApplySettings(settings, CandidateOptions());
    search.SetCandidates(candidates);
    auto rs = search.Compute(CalcType::Data, static_cast<int>(sets.size()), true, monitor);
    if (!rs || rs->GetItems().empty()) break;
    sets.push_back(std::move(rs));
    if (search.GetExitType() == ExitType::AllFit) break;
  }
  // Every candidate is left unmarked, so the next search given this vector (ComputeFewest in main)
  // starts from all of them.
  for (Candidate* c : candidates) c->SetUsed(false);
  return sets;
}

// Keeps only the number of sets, computed without counting file-system overhead.
int ComputeAll(std::vector<Candidate*>& candidates, int64_t capacity, double allDiscSeconds) {
  return static_cast<int>(ComputeAllSets(candidates, capacity, allDiscSeconds, false).size());
}

// The size of each result set's image as the burn builds it (full paths).
std::vector<int64_t> ImageSizes(LibBurnLibrary& library,
                                const std::vector<std::unique_ptr<ResultSet>>& sets) {
  std::vector<int64_t> sizes;
  for (const auto& rs : sets) {
    DiscLayout layout;
    // Full paths are kept in the layout, so each image includes the folders it would have on the
    // disc.
    layout.Build(*rs, PathRetainType::Full);
    sizes.push_back(test::ImageSize(library, layout.Root()));
  }
  return sizes;
}

// Compute All onto DVDs with and without counting file-system overhead: the
// discs, the mean and lowest fill of all but the last, how many are filled
// to 99.99 % or more, and how many images do not fit.
void DiscAwareSizes(const bench::ScratchDir& scratch) {
  LibBurnLibrary library;
  test::LoggingCallbacks callbacks;
  if (!library.Load() || library.Init(callbacks) != 0) {
    std::printf("disc-aware sizes: libburn and libisofs are not installed\n");
    return;
  }
  library.Devices();
  std::printf("\n%-26s %-8s %5s %9s %9s %9s %10s\n", "Compute All onto DVDs", "overhead", "discs",
              "mean fill", "lowest", ">=99.99%", "don't fit");
  std::mt19937_64 random(300);
  // Exponents drawn uniformly between log 10 KB and log 700 MB, then exponentiated, spread the
  // sizes evenly across orders of magnitude, so small files far outnumber large ones.
  std::uniform_real_distribution<double> exponent(std::log(10e3), std::log(700e6));
  for (int files : {300, 5000}) {
    Instance tree{std::to_string(files) + " files 10 KB-700 MB", {}, kDvd, 0};
    for (int i = 0; i < files; ++i) {
      tree.sizes.push_back(static_cast<int64_t>(std::exp(exponent(random))));
    }
    CandidateVector owned;
    std::vector<Candidate*> candidates = MakeTree(scratch, tree, owned);
    for (bool written : {false, true}) {
      auto sets = ComputeAllSets(candidates, kDvd, 1.0, written);
      std::vector<int64_t> images = ImageSizes(library, sets);
      double fill = 0.0;
      double lowest = 100.0;
      int full = 0;
      int over = 0;
      // The last set is left out of the mean and lowest fill but counted in the 99.99 % tally. An
      // image size that is negative is counted as not fitting, just like one above a DVD.
      for (size_t k = 0; k < sets.size(); ++k) {
        const double percent = sets[k]->GetPercentFilled();
        if (k + 1 < sets.size()) {
          fill += percent;
          lowest = std::min(lowest, percent);
        }
        full += percent >= 99.99 ? 1 : 0;
        over += images[k] > kDvd || images[k] < 0 ? 1 : 0;
      }
      std::printf("%-26s %-8s %5zu %8.4f%% %8.4f%% %9d %10d\n", tree.name.c_str(),
                  written ? "counted" : "off", sets.size(),
                  fill / static_cast<double>(sets.size() - 1), lowest, full, over);
    }
  }
  library.Done();
}

// Five trees of 80 video-sized files and one 5,000-file tree, all on DVDs, then ten seeds each of
// four classic families at capacities 150 and 1000. Only the triplet instances carry a known
// optimum, equal to the argument given to Triplets.
std::vector<Instance> Instances() {
  std::vector<Instance> all;
  std::mt19937_64 random(80);
  for (int tree = 1; tree <= 5; ++tree) {
    Instance videos{"80 files 0.3-2.6 GB, DVD #" + std::to_string(tree), {}, kDvd, 0};
    for (int i = 0; i < 80; ++i) {
      videos.sizes.push_back(
          std::uniform_int_distribution<int64_t>(300'000'000, 2'600'000'000)(random));
    }
    all.push_back(videos);
  }
  Instance tree{"5000 files 10 KB-700 MB, DVD", {}, kDvd, 0};
  std::uniform_real_distribution<double> exponent(std::log(10e3), std::log(700e6));
  for (int i = 0; i < 5000; ++i) {
    tree.sizes.push_back(static_cast<int64_t>(std::exp(exponent(random))));
  }
  all.push_back(tree);
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    all.push_back({"uniform 120 #" + std::to_string(seed), test::Uniform(120, seed), 150, 0});
    all.push_back({"uniform 250 #" + std::to_string(seed), test::Uniform(250, seed), 150, 0});
    all.push_back({"triplets 120 #" + std::to_string(seed), test::Triplets(40, seed), 1000, 40});
    all.push_back({"triplets 249 #" + std::to_string(seed), test::Triplets(83, seed), 1000, 83});
  }
  return all;
}

// Compute Fewest Discs as the window runs it, with its default time.
FewestOutcome ComputeFewest(std::vector<Candidate*>& candidates, int64_t capacity,
                            double& seconds) {
  CalcSettings settings;
  settings.SetMediaSize(capacity);
  settings.SetUsePcts(false);
  CombinationSearch search;
  search.ApplySettings(settings, CandidateOptions());
  search.SetCandidates(candidates);
  QuietMonitor monitor;
  FewestOutcome outcome;
  const double start = Clock::Seconds();
  search.ComputeFewest(CalcType::Data, monitor, outcome);
  seconds = Clock::Seconds() - start;
  return outcome;
}

// How one search ended on one instance.
struct Run {
  int discs = 0;
  int bound = 0;
  bool proven = false;
  double seconds = 0.0;
};

// improve false is the bin-completion search alone and true is the full Compute Fewest Discs
// search; either way the search gets kFewestSeconds.
Run PackWith(const std::vector<int64_t>& sizes, int64_t capacity, bool improve) {
  FewestDiscsSearch search;
  search.SetImprovement(improve);
  const double start = Clock::Seconds();
  const DiscPacking p = search.Pack(sizes, capacity, -1, kFewestSeconds, nullptr);
  return {static_cast<int>(p.discs.size()), p.lowerBound, p.proven, Clock::Seconds() - start};
}

// Runs work(i) for i below count on `jobs` threads.
template <typename Work>
void InParallel(size_t count, int jobs, Work work) {
  // Each thread takes the next index from the shared atomic counter until it reaches count, so
  // every index runs exactly once. With count 3 and 2 jobs, the threads draw 0 and 1, one of them
  // draws 2, and both stop on 3 or 4. work is shared by reference and must tolerate concurrent
  // calls.
  std::atomic<size_t> next{0};
  std::vector<std::thread> threads;
  for (int j = 0; j < jobs; ++j) {
    threads.emplace_back([&] {
      for (size_t i = next++; i < count; i = next++) work(i);
    });
  }
  for (std::thread& t : threads) t.join();
}

// Takes the upper of the two middle values on even sizes, for example index 2 of four, and returns
// 0 when empty.
double Median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// 100 trees of 80 files of 0.3-2.6 GB for DVDs, as the window computes
// them: how many are proven fewest, and the times.
void VideoTrees(const bench::ScratchDir& scratch) {
  std::mt19937_64 random(2026);
  int proven = 0;
  int oldProven = 0;
  std::vector<double> times;
  double oldLongest = 0.0;
  for (int tree = 1; tree <= 100; ++tree) {
    Instance videos{"trees/" + std::to_string(tree), {}, kDvd, 0};
    for (int i = 0; i < 80; ++i) {
      videos.sizes.push_back(
          std::uniform_int_distribution<int64_t>(300'000'000, 2'600'000'000)(random));
    }
    // MakeTree creates only the last folder level, so the trees parent has to exist before trees/N
    // can be made.
    std::filesystem::create_directories(scratch.Path() + "/trees");
    CandidateVector owned;
    std::vector<Candidate*> candidates = MakeTree(scratch, videos, owned);
    double seconds = 0.0;
    // Only the Compute Fewest Discs run goes into times; the bin-completion run adds its proven
    // count and its longest time.
    const FewestOutcome outcome = ComputeFewest(candidates, kDvd, seconds);
    times.push_back(seconds);
    proven += outcome.proven ? 1 : 0;
    const Run old = PackWith(videos.sizes, kDvd, false);
    oldProven += old.proven ? 1 : 0;
    oldLongest = std::max(oldLongest, old.seconds);
  }
  std::printf(
      "\n100 trees of 80 files 0.3-2.6 GB, DVD: proven fewest %d, longest %.3fs, median %.3fs"
      " (bin-completion alone: proven %d, longest %.3fs)\n",
      proven, *std::max_element(times.begin(), times.end()), Median(times), oldProven, oldLongest);
}

struct Classic {
  std::string family;
  std::string name;
  std::vector<int64_t> sizes;
  int64_t capacity = 0;
};

// The instances of a folder, sizes scaled to bytes, by family (subfolder)
// and name.
std::vector<Classic> LoadClassic(const std::string& folder) {
  std::vector<Classic> all;
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return all;
  // Family is the parent folder's name and name is the file stem. Files that are not .txt, that
  // declare zero items, or that run out of numbers before the declared count are skipped.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path());
    Classic c{entry.path().parent_path().filename().string(), entry.path().stem().string(), {}, 0};
    size_t count = 0;
    if (!(in >> count >> c.capacity) || count == 0) continue;
    c.sizes.resize(count);
    for (int64_t& size : c.sizes) in >> size;
    if (!in) continue;
    // Scaling by 1,000,000 turns the small classic weights into byte-sized figures like real
    // files, with the same ratios to the capacity.
    c.capacity *= 1'000'000;
    for (int64_t& size : c.sizes) size *= 1'000'000;
    all.push_back(std::move(c));
  }
  // Sorted by family, then name, so the output order does not depend on the directory listing.
  std::sort(all.begin(), all.end(), [](const Classic& a, const Classic& b) {
    return std::tie(a.family, a.name) < std::tie(b.family, b.name);
  });
  return all;
}

// Per family: how many of each method end at the best bound either search
// proved (for a search, proven), how many one above it, and the times.
void ClassicTable(const std::string& folder, int jobs) {
  const std::vector<Classic> all = LoadClassic(folder);
  if (all.empty()) {
    std::printf("\nno instances in %s\n", folder.c_str());
    return;
  }
  struct Outcome {
    int ffd = 0;
    Run today;
    Run fewest;
  };
  std::vector<Outcome> outcomes(all.size());
  // Each instance writes only its own outcomes slot, so the threads share no result and need no
  // lock.
  InParallel(all.size(), jobs, [&](size_t i) {
    outcomes[i].ffd = FirstFitDecreasing(all[i].sizes, all[i].capacity);
    outcomes[i].today = PackWith(all[i].sizes, all[i].capacity, false);
    outcomes[i].fewest = PackWith(all[i].sizes, all[i].capacity, true);
  });
  std::printf("\nclassic instances ×1,000,000 bytes, %.0f s each, %d at a time\n", kFewestSeconds,
              jobs);
  std::printf("%-11s %5s | %-11s | %-29s | %-29s\n", "family", "count", "FFD at/+1",
              "bin-completion alone", "Compute Fewest Discs");
  std::printf("%-11s %5s | %11s | %7s %4s %7s %8s | %7s %4s %7s %8s\n", "", "", "", "proven", "+1",
              "longest", "median", "proven", "+1", "longest", "median");
  std::map<std::string, std::vector<size_t>> families;
  for (size_t i = 0; i < all.size(); ++i) families[all[i].family].push_back(i);
  // An extra row named all gathers every instance; the map prints it in alphabetical order among
  // the real families.
  families["all"].resize(all.size());
  for (size_t i = 0; i < all.size(); ++i) families["all"][i] = i;
  std::vector<std::string> open;
  for (const auto& [family, members] : families) {
    int ffdAt = 0, ffdAbove = 0, todayProven = 0, todayAbove = 0, proven = 0, above = 0;
    std::vector<double> todayTimes, times;
    for (size_t i : members) {
      const Outcome& o = outcomes[i];
      // The larger of the two proven lower bounds is the best known bound, and every method is
      // scored against it: at the bound, or exactly one above.
      const int bound = std::max(o.today.bound, o.fewest.bound);
      ffdAt += o.ffd == bound ? 1 : 0;
      ffdAbove += o.ffd == bound + 1 ? 1 : 0;
      todayProven += o.today.proven ? 1 : 0;
      todayAbove += !o.today.proven && o.today.discs == bound + 1 ? 1 : 0;
      proven += o.fewest.proven ? 1 : 0;
      above += !o.fewest.proven && o.fewest.discs == bound + 1 ? 1 : 0;
      todayTimes.push_back(o.today.seconds);
      times.push_back(o.fewest.seconds);
      // Unproven instances are listed only from their real family, so the all row does not list
      // them a second time.
      if (family != "all" && !o.fewest.proven) {
        open.push_back(all[i].family + "/" + all[i].name + ": " + std::to_string(o.fewest.discs) +
                       " discs, bound " + std::to_string(bound));
      }
    }
    std::printf("%-11s %5zu | %5d %5d | %7d %4d %6.2fs %7.3fs | %7d %4d %6.2fs %7.3fs\n",
                family.c_str(), members.size(), ffdAt, ffdAbove, todayProven, todayAbove,
                *std::max_element(todayTimes.begin(), todayTimes.end()), Median(todayTimes), proven,
                above, *std::max_element(times.begin(), times.end()), Median(times));
  }
  for (const std::string& line : open) std::printf("  not proven: %s\n", line.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  int jobs = 1;
  bool classicOnly = false;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--jobs") == 0 && i + 1 < argc) {
      // atoi gives 0 for text that is not a number, and max keeps at least one thread. Any
      // argument that is not an option becomes the folder, and the last one wins.
      jobs = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--classic-only") == 0) {
      classicOnly = true;
    } else {
      folder = argv[i];
    }
  }
  bench::ScratchDir scratch;
  // Even with --classic-only the 100 video trees run before the classic table; only the instance
  // list and the disc-aware sizes are skipped.
  if (classicOnly) {
    VideoTrees(scratch);
    if (!folder.empty()) ClassicTable(folder, jobs);
    return 0;
  }
  std::printf("%-30s %5s %5s %12s %14s %22s\n", "instance", "items", "bound", "FFD", "Compute All",
              "Fewest");
  int atOptimum = 0;
  int classic = 0;
  for (const Instance& instance : Instances()) {
    CandidateVector owned;
    std::vector<Candidate*> candidates = MakeTree(scratch, instance, owned);
    const bool large = instance.capacity == kDvd;
    double start = Clock::Seconds();
    const int ffd = FirstFitDecreasing(instance.sizes, instance.capacity);
    const double ffdTime = Clock::Seconds() - start;
    start = Clock::Seconds();
    // DVD trees give each disc's search 1 s, the small classic instances 0.1 s.
    const int all = ComputeAll(candidates, instance.capacity, large ? 1.0 : 0.1);
    const double allTime = Clock::Seconds() - start;

    double fewestTime = 0.0;
    // Runs on the same candidates Compute All just used, which ComputeAllSets left unmarked.
    const FewestOutcome outcome = ComputeFewest(candidates, instance.capacity, fewestTime);
    const int bound = FewestDiscsSearch::LowerBound(instance.sizes, instance.capacity);
    std::printf("%-30s %5zu %5d %5d %5.3fs %5d %7.2fs %5d %s %7.3fs\n", instance.name.c_str(),
                instance.sizes.size(), bound, ffd, ffdTime, all, allTime, outcome.discs,
                outcome.proven ? "proven" : "open  ", fewestTime);
    if (!large) {
      ++classic;
      // Instances with no known optimum are judged against the lower bound. A result counts only
      // if it reaches the target and takes under 1 s.
      const int target = instance.optimum > 0 ? instance.optimum : bound;
      if (outcome.discs == target && fewestTime < 1.0) ++atOptimum;
    }
  }
  std::printf("classic instances at their optimum (or bound) in under 1 s: %d of %d\n", atOptimum,
              classic);
  VideoTrees(scratch);
  if (!folder.empty()) ClassicTable(folder, jobs);
  DiscAwareSizes(scratch);
  return 0;
}
