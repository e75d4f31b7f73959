// Copying a tree of 2,000 files totalling about 2 GB (warm cache) with the
// Copy engine against cp -a in the same run, and moving it to another file
// system (/dev/shm) with the Move engine against mv.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "actions/CopyWorker.h"
#include "actions/MoveWorker.h"
#include "candidates/Candidate.h"
#include "candidates/MeasurementCaches.h"
#include "search/CandidateGroup.h"
#include "search/ResultSet.h"

using namespace ostrel;

namespace {

// 20 folders of 100 files give the 2,000 files the printed lines report, each file up to 2 MB of
// random data from MakeDataTree.
constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 100;

// Progress goes nowhere; nothing clashes.
class Silent : public ActionProgress {
 public:
  void StartResultSet(uint64_t, const std::string&) override {}
  void StartItem(uint64_t, const std::string&, const std::string&) override {}
  void ItemBytesDone(uint64_t) override {}
  bool IsCancelRequested() override { return false; }
  // Any conflict question is answered with Cancel and any new-name question with an empty name, so
  // nothing waits for a person.
  ConflictReply AskConflict(const ConflictQuestion&) override {
    return {ConflictAnswer::Cancel, false};
  }
  std::string AskNewName(const std::string&, bool, const std::string&, bool) override { return ""; }
  void ItemSkipped(const std::string&, const std::string&) override {}
  void ShowPathError(const std::string&) override {}
};

// Puts the whole tree, as one candidate, into a one-group result set and runs it through Worker
// into destination. The destination folder is created first, and the result is RunResultSet's.
template <typename Worker>
bool RunEngine(const std::string& tree, const std::string& destination) {
  // Called before each engine run, so every run starts with the measurement caches cleared.
  ClearMeasurementCaches();
  Candidate candidate(tree);
  CandidateGroup group(false, 0);
  group.AddMember(&candidate);
  ResultSet set(1LL << 40, 0.0, 0);
  set.AddGroup(group);
  Silent progress;
  ActionReport report;
  ActionSession session(progress, report);
  mkdir(destination.c_str(), 0755);
  Worker worker(&set, destination + "/", PathRetainType::None, session);
  return worker.RunResultSet();
}

// Appends the null terminator that posix_spawnp expects after the last argument.
bool Run(std::initializer_list<const char*> args) {
  std::vector<const char*> argv(args);
  argv.push_back(nullptr);
  return bench::RunQuietly(argv.data());
}

}  // namespace

int main() {
  bench::ScratchDir scratch;
  std::string tree = scratch.Path() + "/tree";
  std::printf("making %d files in %d folders under %s ...\n", kFolders * kFilesPerFolder, kFolders,
              tree.c_str());
  uint64_t bytes = bench::MakeDataTree(tree, kFolders, kFilesPerFolder);
  std::string copyEngine = scratch.Path() + "/engine";
  std::string copyCp = scratch.Path() + "/cp";
  const int runs = 5;
  double engine = 1e300;
  double cp = 1e300;
  // An untimed spawn before the timed loop; its result is ignored.
  Run({"cat", "/dev/null"});
  for (int i = 0; i < runs; ++i) {
    double start = bench::Seconds();
    if (!RunEngine<CopyWorker>(tree, copyEngine)) return 1;
    engine = std::min(engine, bench::Seconds() - start);
    start = bench::Seconds();
    if (!Run({"cp", "-a", tree.c_str(), copyCp.c_str()})) return 1;
    cp = std::min(cp, bench::Seconds() - start);
    // Both copies are deleted inside the loop so every run copies into destinations that do not
    // exist yet. cp -a into an existing folder would put the tree inside it instead.
    FileSystem::DeleteTree(copyEngine);
    FileSystem::DeleteTree(copyCp);
  }

  // mkdtemp replaces the trailing XXXXXX in place, so the template has to be a writable array.
  char shm[] = "/dev/shm/ostrel-bench-XXXXXX";
  if (mkdtemp(shm) == nullptr) {
    std::perror("/dev/shm");
    return 1;
  }
  std::string away = std::string(shm) + "/tree";
  double moveEngine = 1e300;
  double mv = 1e300;
  // Each run: the engine moves tree into the /dev/shm folder, where it lands at away. An untimed
  // mv brings it back, a timed mv moves it out again, and a last mv returns it so the next run
  // starts from the same place.
  for (int i = 0; i < runs; ++i) {
    double start = bench::Seconds();
    if (!RunEngine<MoveWorker>(tree, shm)) return 1;
    moveEngine = std::min(moveEngine, bench::Seconds() - start);
    if (!Run({"mv", away.c_str(), tree.c_str()})) return 1;
    start = bench::Seconds();
    if (!Run({"mv", tree.c_str(), away.c_str()})) return 1;
    mv = std::min(mv, bench::Seconds() - start);
    if (!Run({"mv", away.c_str(), tree.c_str()})) return 1;
  }
  FileSystem::DeleteTree(shm);

  double gb = static_cast<double>(bytes) / 1e9;
  std::printf("tree                        %d files, %.2f GB\n", kFolders * kFilesPerFolder, gb);
  std::printf("copy: engine                %.0f ms, %.2f GB/s (fastest of %d)\n", engine * 1000,
              gb / engine, runs);
  std::printf("copy: cp -a                 %.0f ms, %.2f GB/s\n", cp * 1000, gb / cp);
  // Printed as a ratio of times: cp at 1.9 s against the engine at 2.0 s prints 0.95x, just at the
  // target.
  std::printf("copy: engine / cp throughput %.2fx (target at least 0.95x)\n", cp / engine);
  std::printf("move to /dev/shm: engine    %.0f ms, %.2f GB/s\n", moveEngine * 1000,
              gb / moveEngine);
  std::printf("move to /dev/shm: mv        %.0f ms, %.2f GB/s\n", mv * 1000, gb / mv);
  std::printf("move: engine / mv throughput %.2fx (target at least 0.9x)\n", mv / moveEngine);
  return 0;
}
