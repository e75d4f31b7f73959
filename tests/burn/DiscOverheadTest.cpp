#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

#include "burn/DiscLayout.h"
#include "candidates/Candidate.h"
#include "candidates/MeasurementCaches.h"
#include "platform/LibBurnLibrary.h"
#include "search/CandidateGroup.h"
#include "search/DiscOverhead.h"
#include "search/ResultSet.h"
#include "support/ImageSize.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

// Random trees: names of 1 to 250 bytes, some not ASCII; folders three
// deep; files empty or log-uniform up to 200 MB (sparse, so nothing is
// written), a few above 4 GiB.
class RandomTree {
 public:
  explicit RandomTree(uint32_t seed) : random_(seed) {}

  void Fill(const test::TempDir& dir, const std::string& folder, int depth) {
    const int entries = Between(1, depth == 0 ? 8 : 14);
    for (int i = 0; i < entries; ++i) {
      const std::string path = folder + "/" + Name() + std::to_string(i);
      if (depth < 3 && Between(0, 3) == 0) {
        dir.MakeFolder(path);
        Fill(dir, path, depth + 1);
      } else {
        dir.MakeSparse(path, Size());
      }
    }
  }

 private:
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  std::string Name() {
    const int length = Between(0, 9) == 0 ? Between(100, 240) : Between(1, 90);
    std::string name;
    for (int i = 0; i < length; ++i)
      name += "abcdefghij klmnopqrstuvwxyz0123456789._-"[Between(0, 39)];
    return Between(0, 4) == 0 ? name + "\xc3\xa9t\xc3\xa9" : name;
  }

  uint64_t Size() {
    if (Between(0, 9) == 0) return 0;
    if (Between(0, 99) == 0) return (uint64_t{1} << 32) + 12345;
    std::uniform_real_distribution<double> exponent(0.0, std::log(200e6));
    return static_cast<uint64_t>(std::exp(exponent(random_)));
  }

  std::mt19937 random_;
};

class DiscOverheadImage : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!library.Load()) GTEST_SKIP() << "libburn and libisofs are not installed";
    ASSERT_EQ(library.Init(callbacks), 0);
    library.Devices();
    ClearMeasurementCaches();
  }
  void TearDown() override { library.Done(); }

  int64_t ImageSize(const DiscNode& root) { return test::ImageSize(library, root); }

  LibBurnLibrary library;
  test::LoggingCallbacks callbacks;
  test::TempDir dir;
};

// The candidates are the entries of a random tree. Laid out below the root
// (the relative layout of entries added from their folder), the model never
// counts less than the image takes and, over trees above 150 MB, less than
// 0.1 % more. Laid out by full path as well, which adds the folders above
// them, it still never counts less.
TEST_F(DiscOverheadImage, NeverBelowTheImageAndClose) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    const std::string root = "t" + std::to_string(seed);
    dir.MakeFolder(root);
    RandomTree(seed).Fill(dir, root, 0);
    dir.MakeSparse(root + "/bulk", 150'000'000);
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(dir / root)) {
      entries.push_back(entry.path().string());
    }
    std::sort(entries.begin(), entries.end());
    std::vector<std::unique_ptr<Candidate>> owned;
    ResultSet set(int64_t{1} << 50, 0.0, 0);
    int64_t tree = DiscOverhead::kDiscBytes;
    int64_t withPaths = DiscOverhead::kDiscBytes;
    for (const std::string& path : entries) {
      owned.push_back(std::make_unique<Candidate>(path));
      CandidateGroup group(false, 0);
      group.AddMember(owned.back().get());
      set.AddGroup(group);
      tree += DiscOverhead::ItemBytes(*owned.back()->GetItem());
      withPaths += group.GetTotalDiscSize();
    }
    DiscLayout relative;
    relative.Build(set, PathRetainType::Relative);
    const int64_t image = ImageSize(relative.Root());
    ASSERT_GT(image, 0) << "seed " << seed;
    EXPECT_GE(tree, image) << "seed " << seed;
    EXPECT_LT(static_cast<double>(tree - image), image * 0.001) << "seed " << seed;
    DiscLayout full;
    full.Build(set, PathRetainType::Full);
    const int64_t fullImage = ImageSize(full.Root());
    ASSERT_GT(fullImage, 0) << "seed " << seed;
    EXPECT_GE(withPaths, fullImage) << "seed " << seed;
  }
}

// An empty image is within the disc's allowance.
TEST_F(DiscOverheadImage, EmptyImageWithinTheDiscAllowance) {
  const int64_t image = ImageSize(DiscNode{});
  EXPECT_GT(image, 0);
  EXPECT_LE(image, DiscOverhead::kDiscBytes);
}

TEST(DiscOverhead, TracksTakeWholeSectorsAndAtLeastFourSeconds) {
  const std::pair<double, double> cases[] = {
      {0.0, 0.0},          {1.0, 4.0},        {0.001, 4.0},      {4.0, 4.0},
      {4.001, 301.0 / 75}, {6.5, 488.0 / 75}, {6.51, 489.0 / 75}};
  for (const auto& [seconds, written] : cases) {
    EXPECT_DOUBLE_EQ(DiscOverhead::TrackSeconds(seconds), written) << seconds;
  }
}

}  // namespace
}  // namespace ostrel
