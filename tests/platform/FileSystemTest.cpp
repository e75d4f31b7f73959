/*
 * Tests the platform file layer with real files in temporary folders. It covers lookups through
 * links, 64-bit sizes, timestamps, errno-style results, deleting trees without following links,
 * paths beyond PATH_MAX, temporary names, copies that appear only when complete, cleanup of
 * leftovers, and saturating sums.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/DirectoryReader.h"
#include "platform/DosAttributes.h"
#include "platform/FaultInjection.h"
#include "platform/FileReader.h"
#include "platform/FileSystem.h"
#include "platform/Saturating.h"
#include "platform/TempName.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

TEST(FileSystem, LookUpFollowsLinksAndGivesSixtyFourBitSizes) {
  test::TempDir dir;
  // 5,368,709,120 bytes is 5 × 2^30, which is beyond 32 bits. The size can only round-trip if it
  // is kept in 64 bits.
  std::string big = dir.MakeSparse("big", 5368709120ULL);
  dir.MakeLink("link", big);
  dir.MakeLink("dangling", dir / "gone");
  std::string fifo = dir.MakeFifo("fifo");

  EXPECT_EQ(FileSystem::LookUp(big).size, 5368709120ULL);
  EXPECT_EQ(FileSystem::LookUp(dir / "link").size, 5368709120ULL);
  EXPECT_TRUE(FileSystem::LookUp(dir / "link").IsRegular());
  // The link's target is never created. A lookup that follows the link finds nothing, so exists is
  // false.
  EXPECT_FALSE(FileSystem::LookUp(dir / "dangling").exists);
  EXPECT_FALSE(FileSystem::LookUp("").exists);
  FileStatus pipe = FileSystem::LookUp(fifo);
  EXPECT_TRUE(pipe.exists);
  EXPECT_FALSE(pipe.IsRegular());
  EXPECT_EQ(pipe.size, 0u);
  EXPECT_TRUE(FileSystem::IsLink(dir / "link"));
  EXPECT_FALSE(FileSystem::IsLink(big));
}

TEST(FileSystem, TimesRoundTrip) {
  test::TempDir dir;
  std::string file = dir.WriteFile("f", "x");
  FileTimes set;
  // The write time carries 123,456,789 units below the 1,000,000,000-per-second scale. The
  // equality below therefore checks that the fine part survives.
  set.lastWrite = 1000000000LL * 1600000000 + 123456789;
  set.lastAccess = 1000000000LL * 1500000000;
  ASSERT_TRUE(FileSystem::WriteTimes(file, set));
  FileTimes read;
  ASSERT_TRUE(FileSystem::ReadTimes(file, read));
  EXPECT_EQ(read.lastWrite, set.lastWrite);
  EXPECT_EQ(read.lastAccess, set.lastAccess);
  // For the creation time only a non-negative value is required, not a particular one.
  EXPECT_GE(read.creation, 0);
  EXPECT_FALSE(FileSystem::ReadTimes(dir / "missing", read));
  EXPECT_FALSE(FileSystem::WriteTimes(dir / "missing", set));
}

TEST(FileSystem, RemoveReportsMissingEntriesAsENOENT) {
  test::TempDir dir;
  std::string file = dir.WriteFile("f", "x");
  std::string folder = dir.MakeFolder("d");
  dir.WriteFile("d/inside", "y");
  EXPECT_EQ(FileSystem::RemoveFile(file), 0);
  // Removing the same file again reports ENOENT instead of a generic failure, so callers can tell
  // "already gone" apart from other errors.
  EXPECT_EQ(FileSystem::RemoveFile(file), ENOENT);
  EXPECT_EQ(FileSystem::RemoveFolder(folder), ENOTEMPTY);
  EXPECT_EQ(FileSystem::RemoveFolder(dir / "missing"), ENOENT);
}

TEST(FileSystem, DeleteTreeRemovesLinksWithoutFollowingThem) {
  test::TempDir dir;
  std::string keep = dir.WriteFile("outside.txt", "precious");
  dir.MakeFolder("tree/a/b/c");
  dir.WriteFile("tree/a/b/c/deep", "1");
  dir.WriteFile("tree/.hidden", "2");
  // This link points back at the temp folder. If it were followed, the delete would reach
  // outside.txt and the tree's own parent.
  dir.MakeLink("tree/a/to-outside", dir.Path());
  dir.MakeLink("tree/a/file-link", keep);

  EXPECT_EQ(FileSystem::DeleteTree(dir / "tree"), 0);
  EXPECT_FALSE(FileSystem::LookUp(dir / "tree").exists);
  EXPECT_TRUE(FileSystem::LookUp(keep).exists);
  EXPECT_EQ(FileSystem::DeleteTree(dir / "tree"), 0) << "a missing tree counts as removed";
}

// Every service takes a path longer than PATH_MAX: the path is reached
// through open folders.
TEST(FileSystem, PathsLongerThanPathMax) {
  test::TempDir dir;
  std::string deep = dir.MakeDeepFolder("deep", 9000);
  // The path must exceed 8192 characters, twice Linux's 4096 PATH_MAX, so any single call that
  // took the whole path would fail.
  ASSERT_GT(deep.size(), 8192u);
  std::string file = deep + "/file";
  test::WriteFileAt(file, "content");
  EXPECT_TRUE(FileSystem::LookUp(file).IsRegular());
  // Seven bytes is the length of "content".
  EXPECT_EQ(FileSystem::LookUpEntry(file).size, 7u);
  EXPECT_EQ(DosAttributes::Read(file), DosAttributes::kArchive);
  FileTimes times{0, 1600000000000000000LL, 1500000000000000000LL};
  EXPECT_TRUE(FileSystem::WriteTimes(file, times));
  FileTimes read;
  ASSERT_TRUE(FileSystem::ReadTimes(file, read));
  EXPECT_EQ(read.lastWrite, times.lastWrite);
  EXPECT_EQ(FileSystem::MakeFolder(deep + "/sub"), 0);
  EXPECT_EQ(FileSystem::RenameNoReplace(file, deep + "/sub/moved"), 0);
  std::vector<std::string> names;
  EXPECT_EQ(FileSystem::ListNames(deep + "/sub", names), 0);
  EXPECT_EQ(names, std::vector<std::string>{"moved"});
  EXPECT_EQ(FileSystem::CopyToNew(deep + "/sub/moved", deep + "/copy").error, 0);
  FileReader reader(deep + "/copy");
  EXPECT_EQ(reader.Size(), 7u);
  DirectoryReader listing(deep);
  EXPECT_TRUE(listing.IsOpen());
  EXPECT_TRUE(FileSystem::Contains(dir / "deep", deep + "/copy"));
  // The copy lies under deep but not under deep/sub, so Contains depends on the folder as well as
  // the shared prefix.
  EXPECT_FALSE(FileSystem::Contains(deep + "/sub", deep + "/copy"));
  EXPECT_TRUE(FileSystem::MakeFolders(deep + "/a/b/c"));
  EXPECT_EQ(FileSystem::DeleteTree(dir / "deep"), 0);
  EXPECT_FALSE(FileSystem::LookUp(dir / "deep").exists);
}

// A temporary name stays within NAME_MAX whatever the target's name, cut
// at a character, and nothing but such names is taken for one.
TEST(FileSystem, TemporaryNames) {
  std::string longName;
  while (longName.size() < 300) longName += "\xc3\xa9";
  // The three names cover a short name, one already at the 255-byte limit, and the multi-byte name
  // above, so both long ones have to be shortened.
  for (const std::string& name : {std::string("a.txt"), std::string(255, 'x'), longName}) {
    std::string temp = TempName::For(name);
    EXPECT_LE(temp.size(), 255u);
    EXPECT_TRUE(TempName::IsTemp(temp)) << temp;
    // Two calls for the same target give different names.
    EXPECT_NE(temp, TempName::For(name));
    // A name ending in the lead byte would have been cut in the middle of a character.
    EXPECT_NE(static_cast<unsigned char>(temp.back()), 0xc3u);
    EXPECT_TRUE(TempName::IsTempFor(temp, name)) << temp;
    // A target that only ends with the real name is not matched, so IsTempFor compares the whole
    // name.
    EXPECT_FALSE(TempName::IsTempFor(temp, "y" + name)) << temp;
    EXPECT_FALSE(TempName::IsTempFor(temp, "b.txt")) << temp;
  }
  // Each of these either starts like a temporary name or is an ordinary user name, yet none has
  // the exact form that For produces.
  for (const char* other : {"a.txt", ".ostrel-part-", ".ostrel-part-abc-x", ".ostrel-part-ab$def-x",
                            ".ostrel-part-abcdefx"}) {
    EXPECT_FALSE(TempName::IsTemp(other)) << other;
  }
}

// A copy is written under a temporary name: a target that is there is
// found before any byte is copied, a stopped or failed copy leaves no file,
// and a finished one is on its final name only.
TEST(FileSystem, CopiesArriveWholeOrNotAtAll) {
  test::TempDir dir;
  std::string source = dir.WriteFile("source", std::string(100000, 's'));
  dir.WriteFile("out/taken", "old");
  int reports = 0;
  // The callback counts progress reports and returns true so the copy goes on.
  auto count = [&reports](uint64_t) { return ++reports > 0; };
  EXPECT_EQ(FileSystem::CopyToNew(source, dir / "out/taken", count).error, EEXIST);
  // No report was made, which shows the existing target was found before any byte was copied.
  EXPECT_EQ(reports, 0);
  EXPECT_EQ(
      FileSystem::CopyToNew(source, dir / "out/stopped", [](uint64_t) { return false; }).error,
      ECANCELED);
  // The first Publish step fails with EIO. Reset clears the injection so the later copies in this
  // test run normally.
  FaultInjection::FailNth(FaultOp::Publish, 1, EIO);
  EXPECT_EQ(FileSystem::CopyToNew(source, dir / "out/unpublished").error, EIO);
  FaultInjection::Reset();
  std::vector<std::string> names;
  FileSystem::ListNames(dir / "out", names);
  // Only the file that was already there remains. The taken, stopped and failed copies left
  // nothing behind, temporary names included.
  EXPECT_EQ(names, std::vector<std::string>{"taken"});
  FileSystem::CopyResult copy = FileSystem::CopyToNew(source, dir / "out/copy");
  EXPECT_EQ(copy.error, 0);
  EXPECT_EQ(copy.written.Id(), FileSystem::LookUp(dir / "out/copy").Id());
  EXPECT_TRUE(copy.source.SameContent(FileSystem::LookUp(source)));
  // atSource marks a failure that was caused on the source side.
  EXPECT_EQ(FileSystem::CopyToNew(dir / "missing", dir / "out/x").atSource, true);
}

// Leftovers of a killed run go, files and folders; the user's files stay,
// whatever their names look like.
TEST(FileSystem, LeftoversAreRemoved) {
  test::TempDir dir;
  dir.WriteFile("out/" + TempName::For("a"), "half");
  dir.WriteFile("out/" + TempName::For("d") + "/inner", "copy");
  dir.WriteFile("out/.ostrel-part-mine", "user's");
  dir.WriteFile("out/a", "user's");
  // Two leftovers go: the temporary file and the temporary folder along with its contents.
  // ".ostrel-part-mine" does not have For's form, so it stays.
  EXPECT_EQ(FileSystem::RemoveLeftovers(dir / "out"), 2);
  std::vector<std::string> names;
  FileSystem::ListNames(dir / "out", names);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".ostrel-part-mine", "a"}));
}

TEST(FileSystem, SumsSaturate) {
  constexpr uint64_t kMax = Saturating::kMaxBytes;
  struct Case {
    uint64_t a, b, sum;
  } cases[] = {{1, 2, 3},
               {kMax - 1, 1, kMax},
               {kMax, 1, kMax},
               {kMax / 2 + 1, kMax / 2 + 1, kMax},
               {UINT64_MAX, 0, kMax}};
  for (const Case& c : cases) EXPECT_EQ(Saturating::Add(c.a, c.b), c.sum) << c.a << " " << c.b;
  // The signed overload clamps at both ends of int64_t, and sums in range, such as -5 + 3, come
  // back exact.
  EXPECT_EQ(Saturating::Add(INT64_MAX, int64_t{1}), INT64_MAX);
  EXPECT_EQ(Saturating::Add(INT64_MIN, int64_t{-1}), INT64_MIN);
  EXPECT_EQ(Saturating::Add(int64_t{-5}, int64_t{3}), -2);
}

}  // namespace
}  // namespace ostrel
