// Writing a data result set of 2,000 files (about 2 GB, warm cache) as an
// ISO 9660 image with MD5 checksums through the Image Recorder, against
// xorriso -as mkisofs -R -J on the same files in the same run, with and
// without its --md5 (the same libisofs checksums); then the
// verification of the image (read back and compared with the sources)
// against md5sum of the same image.
#include <cstdio>
#include <cstdlib>

#include "BenchSupport.h"
#include "burn/DiscLayout.h"
#include "candidates/Candidate.h"
#include "candidates/MeasurementCaches.h"
#include "platform/LibBurnLibrary.h"
#include "search/CandidateGroup.h"
#include "search/ResultSet.h"

using namespace ostrel;

namespace {

// Answers the recorder's callbacks for an unattended run. It is never idle or aborted, never asks
// to stop on progress, and times the verification phase from the progress and log calls.
class ToFile : public BurnCallbacks {
 public:
  explicit ToFile(std::string path) : path_(std::move(path)) {}
  bool Idle() override { return false; }
  // The verification starts with progress 0 after the write's 100.
  bool Progress(int percent) override {
    // Progress 0 marks the start of verification only right after a call with 100. The write's own
    // opening 0, which comes while written_ is still false, leaves verifyStart alone.
    if (percent == 0 && written_) verifyStart = bench::Seconds();
    written_ = percent == 100;
    return false;
  }
  bool Aborted() override { return false; }
  void AddLogLine(const std::string& text) override {
    log += text + "\n";
    // rfind with position 0 only matches at the front, so this fires on lines that begin with
    // "Verifying..."; the span from the marked start to that line becomes verifySeconds.
    if (text.rfind("Verifying...", 0) == 0) verifySeconds = bench::Seconds() - verifyStart;
  }
  void SetPhase(const std::string&) override {}
  // Every request is answered with kImageReplace and the path given at construction, which sends
  // the image to that file.
  int UserRequest(int, std::string& path) override {
    path = path_;
    return kImageReplace;
  }

  std::string log;
  double verifyStart = 0.0;
  double verifySeconds = 0.0;

 private:
  std::string path_;
  bool written_ = false;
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
  double verified = 1e300;
  double xorriso = 1e300;
  double xorrisoMd5 = 1e300;
  double md5sum = 1e300;
  // One image write. Without verification the result is the whole time from layout to closing the
  // device. With it, the result is only the verification span the callbacks measured, so the
  // verified figure leaves out building and writing.
  auto burn = [&](bool verify) {
    double start = bench::Seconds();
    DiscLayout layout;
    layout.Build(set, PathRetainType::None);
    ToFile answer(ours);
    BurnJob job;
    job.verify = verify;
    if (!library.PrepareIsoTrack(layout.Root(), "Ostrel_RS#1") || !library.OpenDevice(0) ||
        library.Burn(job, answer) != 0) {
      std::fprintf(stderr, "the image could not be written\n%s", answer.log.c_str());
      std::exit(1);
    }
    library.FreeIsoTrack();
    library.CloseDevice();
    return verify ? answer.verifySeconds : bench::Seconds() - start;
  };
  // Each run writes the image without and then with verification, hashes the verified image with
  // md5sum, deletes it, then times xorriso plain and with --md5. Every figure keeps its fastest of
  // the runs.
  for (int i = 0; i < runs; ++i) {
    engine = std::min(engine, burn(false));
    verified = std::min(verified, burn(true));
    double start = bench::Seconds();
    const char* sum[] = {"md5sum", ours.c_str(), nullptr};
    if (!bench::RunQuietly(sum)) {
      std::fprintf(stderr, "md5sum failed\n");
      return 1;
    }
    md5sum = std::min(md5sum, bench::Seconds() - start);
    // Removed only after md5sum has read it, so each write starts with no image at that path.
    std::remove(ours.c_str());
    start = bench::Seconds();
    for (bool md5 : {false, true}) {
      start = bench::Seconds();
      const char* plain[] = {"xorriso", "-as", "mkisofs",      "-quiet",     "-R",
                             "-J",      "-o",  theirs.c_str(), tree.c_str(), nullptr};
      const char* checked[] = {"xorriso", "-as", "mkisofs",      "-quiet",     "-R",   "-J",
                               "--md5",   "-o",  theirs.c_str(), tree.c_str(), nullptr};
      if (!bench::RunQuietly(md5 ? checked : plain)) {
        std::fprintf(stderr, "xorriso failed\n");
        return 1;
      }
      // A reference to whichever minimum belongs to this pass, so one update serves both xorriso
      // variants.
      double& best = md5 ? xorrisoMd5 : xorriso;
      best = std::min(best, bench::Seconds() - start);
      std::remove(theirs.c_str());
    }
  }
  library.Done();
  double gb = static_cast<double>(bytes) / 1e9;
  std::printf("result set                  2000 files, %.2f GB\n", gb);
  std::printf("image: Image Recorder       %.0f ms, %.2f GB/s (fastest of %d)\n", engine * 1000,
              gb / engine, runs);
  std::printf("image: xorriso -as mkisofs  %.0f ms, %.2f GB/s\n", xorriso * 1000, gb / xorriso);
  std::printf("image: the same with --md5  %.0f ms, %.2f GB/s\n", xorrisoMd5 * 1000,
              gb / xorrisoMd5);
  // Throughput is gb divided by time, so the ratio of times is the throughput ratio. For example,
  // xorriso --md5 at 2.2 s against the recorder at 2.0 s prints 1.10x, and above 1 means the
  // recorder is faster.
  std::printf("Image Recorder / xorriso --md5 throughput %.2fx (target at least 0.9x)\n",
              xorrisoMd5 / engine);
  std::printf("Image Recorder / xorriso without checksums %.2fx\n", xorriso / engine);
  const double verify = verified;
  std::printf("verification of the image  %.0f ms, %.2f GB/s of image (fastest of %d)\n",
              verify * 1000, gb / verify, runs);
  // A ratio below 1 means verification, which reads the image and compares it with the sources,
  // took less time than md5sum took to hash the same image.
  std::printf("md5sum of the same image    %.0f ms; verification / md5sum time %.2fx\n",
              md5sum * 1000, verify / md5sum);
  return 0;
}
