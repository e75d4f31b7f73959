// Writing a data result set of 2,000 files (about 2 GB, warm cache) as an
// ISO 9660 image through the Image Recorder, against xorriso -as mkisofs
// -R -J on the same files in the same run.
#include <cstdio>

#include "BenchSupport.h"
#include "burn/DiscLayout.h"
#include "candidates/Candidate.h"
#include "candidates/MeasurementCaches.h"
#include "platform/LibBurnLibrary.h"
#include "search/CandidateGroup.h"
#include "search/ResultSet.h"

using namespace ostrel;

namespace {

class ToFile : public BurnCallbacks {
 public:
  explicit ToFile(std::string path) : path_(std::move(path)) {}
  bool Idle() override { return false; }
  bool Progress(int) override { return false; }
  bool Aborted() override { return false; }
  void AddLogLine(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  void SetPhase(const std::string&) override {}
  int UserRequest(int, std::string& path) override {
    path = path_;
    return 1;
  }

 private:
  std::string path_;
};

}  // namespace

int main() {
  LibBurnLibrary library;
  ToFile callbacks("");
  if (!library.Load() || library.Init(callbacks) != 0) {
    std::fprintf(stderr, "libburn and libisofs are not installed\n");
    return 1;
  }
  bench::ScratchDir scratch;
  std::string tree = scratch.Path() + "/tree";
  std::printf("making 2000 files in 20 folders under %s ...\n", tree.c_str());
  uint64_t bytes = bench::MakeDataTree(tree, 20, 100);
  ClearMeasurementCaches();
  Candidate candidate(tree);
  CandidateGroup group(false, 0);
  group.AddMember(&candidate);
  ResultSet set(1LL << 40, 0.0, 0);
  set.AddGroup(group);
  std::string ours = scratch.Path() + "/ours.iso";
  std::string theirs = scratch.Path() + "/xorriso.iso";
  const int runs = 3;
  double engine = 1e300;
  double xorriso = 1e300;
  for (int i = 0; i < runs; ++i) {
    double start = bench::Seconds();
    DiscLayout layout;
    layout.Build(set, PathRetainType::None);
    ToFile answer(ours);
    BurnJob job;
    job.mediaBytes = 1LL << 40;
    if (!library.PrepareIsoTrack(layout.Root(), "Ostrel_RS#1") || !library.OpenDevice(0) ||
        library.Burn(job, answer) != 0) {
      std::fprintf(stderr, "the image could not be written\n");
      return 1;
    }
    library.FreeIsoTrack();
    library.CloseDevice();
    engine = std::min(engine, bench::Seconds() - start);
    std::remove(ours.c_str());
    start = bench::Seconds();
    const char* args[] = {"xorriso", "-as", "mkisofs",      "-quiet",     "-R",
                          "-J",      "-o",  theirs.c_str(), tree.c_str(), nullptr};
    if (!bench::RunQuietly(args)) {
      std::fprintf(stderr, "xorriso failed\n");
      return 1;
    }
    xorriso = std::min(xorriso, bench::Seconds() - start);
    std::remove(theirs.c_str());
  }
  library.Done();
  double gb = static_cast<double>(bytes) / 1e9;
  std::printf("result set                  2000 files, %.2f GB\n", gb);
  std::printf("image: Image Recorder       %.0f ms, %.2f GB/s (fastest of %d)\n", engine * 1000,
              gb / engine, runs);
  std::printf("image: xorriso -as mkisofs  %.0f ms, %.2f GB/s\n", xorriso * 1000, gb / xorriso);
  std::printf("Image Recorder / xorriso throughput %.2fx (target at least 0.9x)\n",
              xorriso / engine);
  return 0;
}
