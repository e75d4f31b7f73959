/*
 * Checks how FileItem, FolderItem and Candidate measure size, audio length and file and folder
 * counts through process-wide caches that ClearMeasurementCaches empties. It covers how a folder
 * scan treats dot names, link cycles, special files, kernel file systems, and 64-bit or saturating
 * sums. It also covers how measuring and deleting report each item to a ProgressChannel display.
 * Each test builds its own tree under a TempDir and starts with empty caches. Within a test, a
 * value measured for a path is served from the cache until the caches are cleared again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "candidates/Candidate.h"
#include "candidates/FileItem.h"
#include "candidates/FolderItem.h"
#include "candidates/MeasurementCaches.h"
#include "platform/FileSystem.h"
#include "platform/Saturating.h"
#include "search/CandidateGroup.h"
#include "support/RecordingDisplay.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

class Measurement : public ::testing::Test {
 protected:
  // The caches are global and outlive each test object, so they are emptied before each test.
  void SetUp() override { ClearMeasurementCaches(); }
  test::TempDir dir;
};

TEST_F(Measurement, CachedSizeHoldsUntilTheCachesAreCleared) {
  std::string path = dir.WriteFile("grows.txt", "0123456789");
  FileItem file(path);
  EXPECT_EQ(file.GetSize(), 10u);
  dir.AppendFile("grows.txt", "0123456789");
  // The ten appended bytes are not seen: the size was cached by the first call.
  EXPECT_EQ(file.GetSize(), 10u);
  EXPECT_EQ(FileItem(path).GetSize(), 10u) << "one value serves every item of the path";

  // ClearMeasurementCaches reports success, and the next GetSize reads the 20 bytes now on disk.
  EXPECT_TRUE(ClearMeasurementCaches());
  EXPECT_EQ(file.GetSize(), 20u);
}

TEST_F(Measurement, FolderRescansAfterTheCachesAreCleared) {
  dir.WriteFile("tree/a", "0123456789");
  FolderItem folder(dir / "tree");
  EXPECT_EQ(folder.GetSize(), 10u);
  dir.MakeFolder("tree/new");
  dir.WriteFile("tree/new/b", "12345");
  // A folder's total is cached as well; the new subfolder and its file count only after a clear,
  // giving 10 + 5 = 15.
  EXPECT_EQ(folder.GetSize(), 10u);

  ClearMeasurementCaches();
  EXPECT_EQ(folder.GetSize(), 15u);
  // CountFolders includes the folder itself: tree and new give 2, and in the next test f and empty
  // give 2.
  EXPECT_EQ(folder.CountFiles(), 2);
  EXPECT_EQ(folder.CountFolders(), 2);
}

TEST_F(Measurement, FolderSumsItsTreeAndCountsItsParts) {
  dir.WriteFile("f/ten", "0123456789");
  dir.MakeFolder("f/empty");
  FolderItem folder(dir / "f");
  EXPECT_EQ(folder.GetSize(), 10u);
  EXPECT_EQ(folder.CountFiles(), 1);
  EXPECT_EQ(folder.CountFolders(), 2);
  // An empty folder sums to 0.
  EXPECT_EQ(FolderItem(dir / "f/empty").GetSize(), 0u);
}

TEST_F(Measurement, SizesAreSixtyFourBit) {
  dir.MakeFolder("big");
  // 5 GiB is past 2^32 = 4294967296, so a 32-bit size would wrap; the folder adds the 1-byte file
  // for 5368709121.
  std::string path = dir.MakeSparse("big/five-gib", 5368709120ULL);
  dir.MakeSparse("big/one", 1);
  EXPECT_EQ(FileItem(path).GetSize(), 5368709120ULL);
  EXPECT_EQ(FolderItem(dir / "big").GetSize(), 5368709121ULL);
}

TEST_F(Measurement, DotEntriesAreNeverChildrenButDotNamesAre) {
  dir.WriteFile("d/.profile", "123");
  dir.WriteFile("d/...", "45");
  FolderItem folder(dir / "d");
  // The listing leaves out . and .. but keeps names that only begin with dots, such as .profile
  // and ...; their 3 and 2 bytes make 5.
  ASSERT_EQ(folder.GetChildren().size(), 2u);
  for (const auto& child : folder.GetChildren()) {
    std::string name = child->GetItemPath().GetName();
    EXPECT_TRUE(name == ".profile" || name == "...") << name;
  }
  EXPECT_EQ(folder.GetSize(), 5u);
}

TEST_F(Measurement, LinkCycleEndsAndCountsEveryFileOnce) {
  dir.WriteFile("loop/a/file", "1234");
  // Two links lead back: a/back to the loop folder, and self to the folder it sits in. The scan
  // must stop at the cycle and still count the 4-byte file once.
  dir.MakeLink("loop/a/back", dir / "loop");
  dir.MakeLink("loop/self", ".");
  FolderItem folder(dir / "loop");
  EXPECT_EQ(folder.GetSize(), 4u);
  EXPECT_EQ(folder.CountFiles(), 1);

  ClearMeasurementCaches();
  EXPECT_EQ(folder.GetSize(), 4u) << "the rescan is guarded too";
}

TEST_F(Measurement, SpecialFilesMeasureZeroWithoutBeingOpened) {
  dir.WriteFile("t/real.mp3", "abc");
  // Opening a FIFO for reading blocks until a writer appears, so the .mp3 and .wav names must not
  // lead the audio readers to open these.
  dir.MakeFifo("t/pipe.mp3");
  dir.MakeFifo("t/pipe.wav");
  // A link whose target does not exist.
  dir.MakeLink("t/gone", dir / "nothing");
  FolderItem folder(dir / "t");
  // Only real.mp3's 3 bytes count, and its text holds no frames, so the folder's audio length is
  // 0.
  EXPECT_EQ(folder.GetSize(), 3u);
  EXPECT_EQ(folder.GetAudioLength(), 0.0);
  EXPECT_EQ(folder.CountFiles(), 1) << "neither a FIFO nor a dangling link is a file";
  // A FileItem made on a FIFO counts no files.
  EXPECT_EQ(FileItem(dir / "t/pipe.mp3").CountFiles(), 0);
}

TEST_F(Measurement, MissingPathMeasuresZeroAndCachesNothing) {
  Candidate missing(dir / "does-not-exist");
  EXPECT_FALSE(missing.Exists());
  EXPECT_EQ(missing.GetSize(), 0u);
  EXPECT_EQ(missing.GetAudioLength(), 0.0);
  // Nothing measured for a missing path is stored, so both caches stay at zero entries.
  EXPECT_EQ(MeasurementCaches::Sizes().Count(), 0u);
  EXPECT_EQ(MeasurementCaches::AudioLengths().Count(), 0u);
}

TEST_F(Measurement, VanishedFileKeepsItsLastSize) {
  std::string path = dir.WriteFile("v", "123456");
  FileItem file(path);
  FileSystem::RemoveFile(path);
  ClearMeasurementCaches();
  // The file is gone and the caches are empty, yet GetSize answers 6: the item keeps the last size
  // it measured when it cannot measure again.
  EXPECT_EQ(file.GetSize(), 6u);
  EXPECT_FALSE(file.Exists());
}

TEST_F(Measurement, ReportsEachItemToAnOpenSizeDisplay) {
  std::string a = dir.WriteFile("r/a.wav", "x");
  std::string folderPath = dir / "r";
  FolderItem folder(folderPath);

  {
    // RecordingDisplay records each call it receives on the Size channel as a line such as open 1
    // or report PATH 0.
    test::RecordingDisplay display(ProgressChannel::Size());
    folder.GetSize();
    EXPECT_TRUE(display.calls.empty()) << "nothing is shown while no window is open";

    ClearMeasurementCaches();
    // Two nested Opens, then two Step and Close pairs: the display sees one open (the first one's,
    // with 1), one step and one close.
    ProgressChannel::Size().Open(0, 0, 1);
    ProgressChannel::Size().Open(0, 0, 5);
    folder.GetSize();
    folder.GetSize();
    // After the cached GetSize, the folder's audio length reports both items again, this time with
    // 10.
    folder.GetAudioLength();
    ProgressChannel::Size().Step();
    ProgressChannel::Size().Close();
    ProgressChannel::Size().Step();
    ProgressChannel::Size().Close();

    std::vector<std::string> expected = {
        "open 1",
        "report " + folderPath + " 0",
        "report " + a + " 0",
        "report " + folderPath + " 0",  // a cache hit reports only the folder
        "report " + folderPath + " 10",
        "report " + a + " 10",
        "step",
        "close",
    };
    EXPECT_EQ(display.calls, expected);
  }
}

TEST_F(Measurement, WavLengthMeasuresItsSizeAsASizeReport) {
  std::string a = dir.WriteFile("a.wav", "x");
  FileItem file(a);
  test::RecordingDisplay display(ProgressChannel::Size());
  ProgressChannel::Size().Open(0, 0, 1);
  file.GetAudioLength();
  ProgressChannel::Size().Close();
  std::vector<std::string> expected = {"open 1", "report " + a + " 10", "close"};
  // Measuring a WAV's length shows on the Size channel as a single report for the file alone.
  EXPECT_EQ(display.calls, expected) << "a 1-byte file has no header, so no size is taken";
}

TEST_F(Measurement, DeleteRemovesTheTreeButNotWhatLinksPointTo) {
  std::string keep = dir.WriteFile("outside/precious", "keep me");
  dir.WriteFile("tree/a", "1");
  dir.WriteFile("tree/sub/b", "2");
  // The link inside the tree points outside it; deleting the tree must remove the link without
  // following it.
  dir.MakeLink("tree/sub/link-to-outside", dir / "outside");
  FolderItem tree(dir / "tree");
  test::RecordingDisplay display(ProgressChannel::Delete());
  ProgressChannel::Delete().Open(0, 0, 2);

  EXPECT_TRUE(tree.Delete());
  ProgressChannel::Delete().Close();

  EXPECT_FALSE(FileSystem::LookUp(dir / "tree").exists);
  EXPECT_TRUE(FileSystem::LookUp(keep).exists);
  std::vector<std::string> reported;
  for (const auto& call : display.calls) {
    if (call.rfind("report ", 0) == 0) reported.push_back(call);
  }
  std::sort(reported.begin(), reported.end());
  // Deletions report each file by its last name component, not its full path; the lines are sorted
  // so the check does not rest on deletion order.
  EXPECT_EQ(reported, (std::vector<std::string>{"report a 0", "report b 0"}));
  EXPECT_TRUE(tree.Delete()) << "a missing item counts as deleted";
}

TEST_F(Measurement, DeleteFailsWhenTheFolderGainedEntries) {
  dir.WriteFile("tree/a", "1");
  FolderItem tree(dir / "tree");
  // late is written after the item is made, so the item does not hold it. Delete leaves late and
  // the folder in place and returns false.
  dir.WriteFile("tree/late", "arrived after the scan");
  EXPECT_FALSE(tree.Delete());
  EXPECT_TRUE(FileSystem::LookUp(dir / "tree/late").exists);
}

// Two sparse files of 5 EiB in one folder (tmpfs takes files that large):
// the folder's size stops at the largest size instead of wrapping to a
// small or negative one that fits a disc.
TEST_F(Measurement, SizesNeverWrap) {
  // A null TempDir means /dev/shm could not be used, and the test skips.
  std::unique_ptr<test::TempDir> shm = test::TempDir::Under("/dev/shm");
  if (!shm) GTEST_SKIP() << "no /dev/shm";
  // 5 × 2^60 bytes each; the sum, 10 × 2^60 ≈ 1.15 × 10^19, is past INT64_MAX ≈ 9.22 × 10^18, so a
  // signed sum would turn negative.
  constexpr uint64_t kFiveEiB = 5ULL << 60;
  try {
    shm->MakeSparse("huge/a", kFiveEiB);
    shm->MakeSparse("huge/b", kFiveEiB);
  } catch (const std::exception&) {
    GTEST_SKIP() << "no file of 5 EiB here";
  }
  FolderItem folder(*shm / "huge");
  // The folder's sum stops at Saturating::kMaxBytes.
  EXPECT_EQ(folder.GetSize(), Saturating::kMaxBytes);
  Candidate a(*shm / "huge/a");
  Candidate b(*shm / "huge/b");
  CandidateGroup group(false, 0);
  group.AddMember(&a);
  group.AddMember(&b);
  // The group's total is signed and stops at INT64_MAX.
  EXPECT_EQ(group.GetTotalSize(), std::numeric_limits<int64_t>::max());
}

// A candidate that is a link into /proc measures nothing: kernel file
// systems are never entered.
TEST_F(Measurement, AKernelFileSystemIsNeverEntered) {
  std::string link = dir.MakeLink("proc", "/proc");
  FolderItem folder(link);
  EXPECT_TRUE(folder.IsFolder());
  // Through the link the item is a folder, but its listing stays empty and it sums to 0.
  EXPECT_TRUE(folder.GetChildren().empty());
  EXPECT_EQ(folder.GetSize(), 0u);
}

// A folder reached twice through links is counted once in its candidate;
// a part made of the folder holding the second link measures what it
// holds on its own, never the 0 it counted inside the whole.
TEST_F(Measurement, PartsOfATreeWithLinksAreNeverMeasuredTooSmall) {
  dir.WriteFile("t/x/file", std::string(100, 'x'));
  dir.WriteFile("t/y/other", std::string(100, 'o'));
  dir.MakeLink("t/y/link", dir / "t/x");
  dir.MakeLink("t/z", dir / "t/x");
  // x is reached by t/x, t/y/link and t/z yet counted once, so 100 + 100 = 200.
  // ExpandToFitSize(150) splits the tree into parts. Each part's size, measured while the whole
  // was cached, must equal what it measures alone after a clear.
  Candidate whole(dir / "t");
  EXPECT_EQ(whole.GetSize(), 200u);
  for (const auto& part : whole.ExpandToFitSize(150)) {
    uint64_t measured = part->GetSize();
    ClearMeasurementCaches();
    EXPECT_EQ(measured, part->GetSize()) << part->GetFullPath();
  }
}

}  // namespace
}  // namespace ostrel
