#include <gtest/gtest.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <string>

#include "actions/DestinationTemplate.h"
#include "actions/NewItemName.h"
#include "candidates/FolderItem.h"
#include "platform/FaultInjection.h"
#include "platform/FileSystem.h"
#include "platform/TempName.h"
#include "support/ActionRig.h"
#include "support/CommandRig.h"

// What an unlucky or hostile user meets: answers that are no names, items
// that cannot be copied, two items of one name, links of every kind,
// special files, sources that change, and counters at their top. In each
// case nothing is lost and nothing outside the destination is touched.
namespace ostrel {
namespace {

using test::ActionRig;
using test::ReadText;
using test::TreeDigests;

std::vector<std::string> Files(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& [name, digest] : TreeDigests(folder)) names.push_back(name);
  return names;
}

std::string Skipped(const std::string& path, const std::string& reason) {
  return "Skipped (" + path + "): " + reason + ".";
}

TEST(ActionHazards, ANewNameIsOneComponentOfItsFolder) {
  for (const std::string& bad :
       {std::string(), std::string("."), std::string(".."), std::string("a/b"), std::string("/"),
        std::string(256, 'x'), std::string("a\0b", 3)}) {
    EXPECT_FALSE(NewItemName::Problem(bad).empty()) << bad;
  }
  for (const std::string& good : {std::string("x"), std::string("..hidden"), std::string(".x"),
                                  std::string("a b"), std::string(255, 'x')}) {
    EXPECT_EQ(NewItemName::Problem(good), "") << good;
  }
}

// A Rename answer that is no name of its own counts as none: the item is
// asked about under its own name again. Yes then replaces only the clashing
// item; nothing above the destination is touched.
TEST(ActionHazards, RenameAnswersStayInsideTheDestination) {
  for (ActionType type : {ActionType::Copy, ActionType::Move}) {
    for (const char* name : {"..", ".", "../../x", "sub/x", "../out", ""}) {
      SCOPED_TRACE(name);
      ActionRig rig;
      rig.dir.WriteFile("src/a", "new");
      rig.dir.WriteFile("out/a", "old");
      rig.dir.WriteFile("keep", "above the destination");
      rig.progress.answers = {{ConflictAnswer::Rename, false}, {ConflictAnswer::Yes, false}};
      rig.progress.names = {name};
      EXPECT_TRUE(rig.Run(type, {"a"}));
      ASSERT_EQ(rig.progress.questions.size(), 2u);
      EXPECT_EQ(rig.progress.questions[1].existingPath, rig.Out("a"));
      EXPECT_EQ(ReadText(rig.Out("a")), "new");
      std::vector<std::string> expected = {"keep", "out/a", "report.txt"};
      if (type == ActionType::Copy) expected.push_back("src/a");
      EXPECT_EQ(Files(rig.dir.Path()), expected);
    }
  }
}

// An empty Rename answer runs the item under its own name, also after an
// earlier Rename chose another.
TEST(ActionHazards, AnEmptyRenameAnswerIsTheOwnName) {
  ActionRig rig;
  rig.dir.WriteFile("src/a", "new");
  rig.dir.WriteFile("out/a", "old");
  rig.dir.WriteFile("out/taken", "old");
  rig.progress.answers = {{ConflictAnswer::Rename, false},
                          {ConflictAnswer::Rename, false},
                          {ConflictAnswer::No, false}};
  rig.progress.names = {"taken", ""};
  EXPECT_TRUE(rig.Run(ActionType::Copy, {"a"}));
  ASSERT_EQ(rig.progress.questions.size(), 3u);
  EXPECT_EQ(rig.progress.questions[1].existingPath, rig.Out("taken"));
  EXPECT_EQ(rig.progress.questions[2].existingPath, rig.Out("a"));
  EXPECT_EQ(rig.Events(),
            (std::vector<std::string>{
                "Destination exists; renaming as " + rig.Out("taken") + " (" + rig.Src("a") + ").",
                "Left existing item intact (" + rig.Out("a") + ")."}));
}

// Only an item that exists at the target is a clash. A source that cannot
// be copied is that item's error, asked about never, and the item at the
// target keeps its bytes, even under a standing Yes.
TEST(ActionHazards, AnItemThatCannotBeCopiedIsNoClash) {
  for (ActionType type : {ActionType::Copy, ActionType::Move}) {
    ActionRig rig;
    rig.dir.WriteFile("src/A/x", "new");
    rig.dir.WriteFile("out/A/x", "good");
    rig.session->alwaysYes = {true, true, true};
    FaultInjection::Reset();
    FaultInjection::FailEvery(FaultOp::Rename, EXDEV);
    FaultInjection::FailEvery(FaultOp::Write, EIO);
    EXPECT_FALSE(rig.Run(type, {"A"}));
    FaultInjection::Reset();
    EXPECT_EQ(ReadText(rig.Out("A/x")), "good");
    EXPECT_EQ(ReadText(rig.Src("A/x")), "new");
    EXPECT_EQ(rig.session->failure, rig.Out("A/x") + ": Input/output error");
    EXPECT_EQ(Files(rig.Out("")), std::vector<std::string>{"A/x"});
  }
  // A FIFO in the source is no file to copy: left out, the target kept.
  ActionRig rig;
  rig.dir.MakeFifo("src/A/x");
  rig.dir.WriteFile("out/A/x", "good");
  rig.session->alwaysYes = {true, true, true};
  EXPECT_TRUE(rig.Run(ActionType::Copy, {"A"}));
  EXPECT_EQ(ReadText(rig.Out("A/x")), "good");
  EXPECT_EQ(rig.Events(), std::vector<std::string>{
                              Skipped(rig.Src("A/x"), "a special file (FIFO, socket or device)")});
}

// Yes replaces the item at the target only once the new one is complete:
// a Cancel in the middle of the copy leaves the old item whole.
TEST(ActionHazards, YesThenCancelLeavesTheOldItemWhole) {
  for (bool oldIsFolder : {false, true}) {
    for (ActionType type : {ActionType::Copy, ActionType::Move}) {
      ActionRig rig;
      rig.dir.WriteFile("src/big", std::string(24 << 20, 'n'));
      if (oldIsFolder) {
        rig.dir.WriteFile("out/big/inside", "old");
      } else {
        rig.dir.WriteFile("out/big", "old");
      }
      auto before = TreeDigests(rig.Out(""));
      rig.progress.answers = {{ConflictAnswer::Yes, false}};
      rig.progress.onBytes = [&rig](uint64_t done) {
        if (done >= (8u << 20)) rig.progress.cancel = true;
      };
      FaultInjection::Reset();
      FaultInjection::FailEvery(FaultOp::Rename, EXDEV);
      EXPECT_FALSE(rig.Run(type, {"big"}));
      FaultInjection::Reset();
      EXPECT_EQ(TreeDigests(rig.Out("")), before);
      EXPECT_EQ(ReadText(rig.Src("big")).size(), 24u << 20);
    }
  }
}

// Two candidates of one name with a standing Yes: the second goes beside
// the first under a free name instead of deleting what the run placed.
TEST(ActionHazards, ARunNeverDeletesWhatItPlaced) {
  struct Case {
    const char* name;
    bool firstIsFolder;
    const char* placedAs;
  } cases[] = {{"notes.txt", false, "notes (2).txt"}, {"d", true, "d (2)"}};
  for (ActionType type : {ActionType::Copy, ActionType::Move}) {
    for (const Case& c : cases) {
      ActionRig rig;
      std::string first = std::string("one/") + c.name;
      if (c.firstIsFolder) {
        rig.dir.WriteFile("src/" + first + "/inner", "first");
      } else {
        rig.dir.WriteFile("src/" + first, "first");
      }
      rig.dir.WriteFile(std::string("src/two/") + c.name, "second");
      auto before = TreeDigests(rig.Src(""));
      rig.session->alwaysYes = {true, true, true};
      EXPECT_TRUE(rig.Run(type, {first, std::string("two/") + c.name}));
      EXPECT_TRUE(rig.progress.questions.empty());
      EXPECT_EQ(ReadText(rig.Out(c.placedAs)), "second");
      EXPECT_EQ(ReadText(rig.Out(c.firstIsFolder ? std::string(c.name) + "/inner" : c.name)),
                "first");
      EXPECT_EQ(rig.Events(),
                std::vector<std::string>{"Destination exists; renaming as " + rig.Out(c.placedAs) +
                                         " (" + rig.Src(std::string("two/") + c.name) + ")."});
      EXPECT_EQ(TreeDigests(rig.Out("")).size(), 2u);
    }
  }
  // Two folders of one name merge; a file in the second meets the first's
  // file of its name deep inside, where a Move brought it with its folder.
  for (ActionType type : {ActionType::Copy, ActionType::Move}) {
    ActionRig rig;
    rig.dir.WriteFile("src/one/d/sub/x", "first");
    rig.dir.WriteFile("src/two/d/sub/x", "second");
    rig.session->alwaysYes = {true, true, true};
    EXPECT_TRUE(rig.Run(type, {"one/d", "two/d"}));
    EXPECT_EQ(ReadText(rig.Out("d/sub/x")), "first");
    EXPECT_EQ(ReadText(rig.Out("d/sub/x (2)")), "second");
  }
}

// Two links per level to the next folder, twenty levels deep: each folder
// is entered once, so one file is measured and written once, and the
// second link of each level is told as left out (a Move keeps it, and so
// the first folder, at the source).
TEST(ActionHazards, LinksFanningOutEnterEachFolderOnce) {
  constexpr int kLevels = 20;
  ActionRig rig;
  for (int level = 0; level < kLevels; ++level) {
    std::string next = rig.Src("level" + std::to_string(level + 1));
    rig.dir.MakeLink("src/level" + std::to_string(level) + "/a", next);
    rig.dir.MakeLink("src/level" + std::to_string(level) + "/b", next);
  }
  rig.dir.WriteFile("src/level" + std::to_string(kLevels) + "/file", "12345");
  FolderItem measured(rig.Src("level0"));
  EXPECT_EQ(measured.GetSize(), 5u);
  EXPECT_EQ(measured.CountFiles(), 1);
  for (ActionType type : {ActionType::Copy, ActionType::Move}) {
    FileSystem::DeleteTree(rig.Out(""));
    FileSystem::MakeFolder(rig.Out(""));
    EXPECT_TRUE(rig.Run(type, {"level0"}));
    EXPECT_EQ(TreeDigests(rig.Out("")).size(), 1u);
    EXPECT_EQ(rig.Events().size(), static_cast<size_t>(kLevels + (type == ActionType::Move)));
    EXPECT_EQ(ReadText(rig.Src("level" + std::to_string(kLevels) + "/file")), "12345");
  }
}

bool IsKernelFileSystem(const char* path, long type) {
  struct statfs fs;
  return statfs(path, &fs) == 0 && fs.f_type == type;
}

// Links into /proc and /sys are never followed: they measure nothing and
// every action leaves them out with a report line.
TEST(ActionHazards, LinksIntoKernelFileSystemsAreNeverFollowed) {
  if (!IsKernelFileSystem("/proc", 0x9fa0) || !IsKernelFileSystem("/sys", 0x62656572)) {
    GTEST_SKIP() << "no /proc or /sys here";
  }
  for (ActionType type : {ActionType::Copy, ActionType::Move}) {
    ActionRig rig;
    rig.dir.WriteFile("src/d/file", "x");
    rig.dir.MakeLink("src/d/proc", "/proc/self");
    rig.dir.MakeLink("src/d/sys", "/sys");
    EXPECT_EQ(FolderItem(rig.Src("d")).GetSize(), 1u);
    EXPECT_TRUE(rig.Run(type, {"d"}));
    EXPECT_EQ(Files(rig.Out("")), std::vector<std::string>{"d/file"});
    std::vector<std::string> events = rig.Events();
    std::sort(events.begin(), events.end());
    std::vector<std::string> expected = {Skipped(rig.Src("d/proc"), "on a kernel file system"),
                                         Skipped(rig.Src("d/sys"), "on a kernel file system")};
    if (type == ActionType::Move) {
      expected.insert(expected.begin(),
                      "Error removing source item (" + rig.Src("d") + ") after copy.");
    }
    EXPECT_EQ(events, expected);
  }
}

// A link inside the source that leads into the destination, or to a
// folder that holds it, is never entered: copying it would copy the
// destination into itself without end. A candidate that is such a link
// is refused.
TEST(ActionHazards, TheDestinationIsNeverEnteredThroughALink) {
  for (ActionType type : {ActionType::Copy, ActionType::Move}) {
    ActionRig rig;
    // The destination is reached through a link, as a mounted stick may be.
    FileSystem::DeleteTree(rig.Out(""));
    rig.dir.MakeFolder("elsewhere/out");
    rig.dir.MakeLink("out", rig.dir / "elsewhere/out");
    rig.dir.WriteFile("src/d/x", "x");
    rig.dir.MakeLink("src/d/back", rig.Out(""));
    rig.dir.MakeLink("src/d/up", rig.dir / "elsewhere");
    EXPECT_TRUE(rig.Run(type, {"d"}));
    EXPECT_EQ(Files(rig.Out("")), std::vector<std::string>{"d/x"});
    std::vector<std::string> events = rig.Events();
    std::sort(events.begin(), events.end());
    std::vector<std::string> expected = {
        Skipped(rig.Src("d/back"), "a link into the destination"),
        Skipped(rig.Src("d/up"), "a link to a folder that holds the destination")};
    if (type == ActionType::Move) {
      expected.insert(expected.begin(),
                      "Error removing source item (" + rig.Src("d") + ") after copy.");
    }
    EXPECT_EQ(events, expected);

    rig.dir.MakeLink("src/top", rig.dir / "elsewhere");
    EXPECT_FALSE(rig.Run(type, {"top"}));
    EXPECT_EQ(rig.session->failure, rig.Src("top") + ": the destination lies inside it");
  }
}

// A moved link puts the bytes it leads to at the target and goes itself;
// the file it points to, never a candidate, stays where it is. Within one
// file system and across two.
TEST(ActionHazards, AMovedLinkArrivesAsItsBytes) {
  for (bool acrossFileSystems : {false, true}) {
    ActionRig rig;
    std::string movie = rig.dir.WriteFile("outside/movie", "movie bytes");
    rig.dir.MakeLink("src/link", movie);
    rig.dir.MakeLink("src/d/inner", movie);
    rig.dir.MakeLink("src/d/folder", rig.dir / "outside");
    FaultInjection::Reset();
    if (acrossFileSystems) FaultInjection::FailEvery(FaultOp::Rename, EXDEV);
    EXPECT_TRUE(rig.Run(ActionType::Move, {"link", "d"}));
    FaultInjection::Reset();
    EXPECT_EQ(ReadText(rig.Out("link")), "movie bytes");
    EXPECT_EQ(ReadText(rig.Out("d/inner")), "movie bytes");
    EXPECT_EQ(ReadText(rig.Out("d/folder/movie")), "movie bytes");
    for (const char* placed : {"link", "d/inner", "d/folder"}) {
      EXPECT_FALSE(FileSystem::IsLink(rig.Out(placed))) << placed;
    }
    EXPECT_FALSE(FileSystem::LookUpEntry(rig.Src("link")).exists);
    EXPECT_FALSE(FileSystem::LookUpEntry(rig.Src("d")).exists);
    EXPECT_EQ(ReadText(movie), "movie bytes");
    EXPECT_TRUE(rig.Events().empty());
  }
}

// Nothing is left out silently: a dangling link, a second link to one
// folder and a special file each get a report line and reach the window.
TEST(ActionHazards, WhatIsLeftOutIsToldEachTime) {
  ActionRig rig;
  rig.dir.WriteFile("src/shared/s", "s");
  rig.dir.WriteFile("src/d/f", "f");
  rig.dir.MakeLink("src/d/dangling", rig.dir / "nowhere");
  rig.dir.MakeLink("src/d/l1", rig.Src("shared"));
  rig.dir.MakeLink("src/d/l2", rig.Src("shared"));
  rig.dir.MakeFifo("src/d/fifo");
  FolderItem measured(rig.Src("d"));
  EXPECT_EQ(measured.GetSize(), 2u);
  EXPECT_EQ(measured.CountFiles(), 2);
  EXPECT_TRUE(rig.Run(ActionType::Copy, {"d"}));
  EXPECT_EQ(TreeDigests(rig.Out("d")).size(), 2u);
  std::vector<std::string> events = rig.Events();
  std::sort(events.begin(), events.end());
  std::string repeated = FileSystem::LookUp(rig.Out("d/l1")).exists ? "d/l2" : "d/l1";
  std::vector<std::string> expected = {
      Skipped(rig.Src("d/dangling"), "a link that leads nowhere"),
      Skipped(rig.Src("d/fifo"), "a special file (FIFO, socket or device)"),
      Skipped(rig.Src(repeated), "a folder already included through another link")};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(events, expected);
  size_t told =
      std::count_if(rig.progress.log.begin(), rig.progress.log.end(),
                    [](const std::string& line) { return line.rfind("skipped ", 0) == 0; });
  EXPECT_EQ(told, 3u);
  EXPECT_EQ(rig.session->skipped.size(), 3u);
}

// Special files inside a folder are left out instead of aborting it; a
// moved folder keeps them and stays where it was.
TEST(ActionHazards, SpecialFilesInsideAFolderAreLeftOut) {
  for (ActionType type : {ActionType::Copy, ActionType::Move}) {
    ActionRig rig;
    rig.dir.WriteFile("src/d/f", "f");
    rig.dir.MakeFifo("src/d/fifo");
    EXPECT_TRUE(rig.Run(type, {"d"}));
    EXPECT_EQ(ReadText(rig.Out("d/f")), "f");
    EXPECT_FALSE(FileSystem::LookUpEntry(rig.Out("d/fifo")).exists);
    EXPECT_TRUE(FileSystem::LookUp(rig.Src("d/fifo")).IsSpecial());
  }
}

// A file written to while it is moved to another file system keeps its
// new bytes where it is; the result set is no success, and no older copy
// is left at the target.
TEST(ActionHazards, ASourceThatChangesDuringAMoveIsKept) {
  ActionRig rig;
  rig.dir.WriteFile("src/log", std::string(1 << 20, 'l'));
  bool appended = false;
  rig.progress.onBytes = [&rig, &appended](uint64_t) {
    if (!appended) rig.dir.AppendFile("src/log", "new line\n");
    appended = true;
  };
  FaultInjection::Reset();
  FaultInjection::FailEvery(FaultOp::Rename, EXDEV);
  EXPECT_FALSE(rig.Run(ActionType::Move, {"log"}));
  FaultInjection::Reset();
  EXPECT_EQ(ReadText(rig.Src("log")).size(), (1u << 20) + 9);
  EXPECT_TRUE(TreeDigests(rig.Out("")).empty());
  EXPECT_EQ(rig.session->failure,
            rig.Src("log") + ": it changed while it was moved, so it was kept where it is");
}

// Permission bits a file system refuses (FAT, some FUSE file systems) are
// ignored, as times and attributes are: the copies stay.
TEST(ActionHazards, RefusedPermissionBitsAreIgnored) {
  for (ActionType type : {ActionType::Copy, ActionType::Move}) {
    ActionRig rig;
    rig.dir.WriteFile("src/d/f", "f");
    rig.dir.WriteFile("src/g", "g");
    FaultInjection::Reset();
    FaultInjection::FailEvery(FaultOp::Chmod, ENOSYS);
    FaultInjection::FailEvery(FaultOp::Rename, EXDEV);
    EXPECT_TRUE(rig.Run(type, {"d", "g"}));
    FaultInjection::Reset();
    EXPECT_EQ(Files(rig.Out("")), (std::vector<std::string>{"d/f", "g"}));
  }
}

// Paths longer than PATH_MAX are measured, copied, moved (item by item
// and whole) and deleted.
TEST(ActionHazards, PathsLongerThanPathMax) {
  for (int run = 0; run < 3; ++run) {
    ActionRig rig;
    std::string deep = rig.dir.MakeDeepFolder("src/deep", 5000);
    test::WriteFileAt(deep + "/file", "at the bottom");
    ASSERT_GT(deep.size(), 4096u);
    EXPECT_EQ(FolderItem(rig.Src("deep")).GetSize(), 13u);
    auto before = TreeDigests(rig.Src("deep"));
    ASSERT_EQ(before.size(), 1u);
    FaultInjection::Reset();
    if (run == 2) FaultInjection::FailEvery(FaultOp::Rename, EXDEV);
    EXPECT_TRUE(rig.Run(run == 0 ? ActionType::Copy : ActionType::Move, {"deep"}));
    FaultInjection::Reset();
    EXPECT_EQ(TreeDigests(rig.Out("deep")), before);
    EXPECT_EQ(FileSystem::LookUp(rig.Src("deep")).exists, run == 0);
    FolderItem copy(rig.Out("deep"));
    EXPECT_TRUE(copy.Delete());
    EXPECT_FALSE(FileSystem::LookUp(rig.Out("deep")).exists);
  }
}

// A destination longer than PATH_MAX is made and filled like any other.
TEST(ActionHazards, ALongDestination) {
  test::CommandRig rig(std::vector<std::vector<size_t>>{{10}});
  std::string deep = rig.dir / "out";
  while (deep.size() < 5000) deep += "/" + std::string(200, 'o');
  rig.Settings().SetDestPath(deep + "/RS##");
  rig.Settings().SetPathRetainType(0);
  rig.Copy();
  EXPECT_TRUE(rig.ui.shown.empty());
  EXPECT_EQ(rig.ui.results, std::vector<std::string>{"#1: 1% (10 bytes) 0"});
  EXPECT_EQ(Files(deep + "/RS01"), std::vector<std::string>{"0.1"});
}

// The counter stops before a result set that would pass its 32-bit top,
// saying so; the sets before it are done.
TEST(ActionHazards, TheCounterStopsAtItsTop) {
  test::CommandRig rig({{10}, {20}, {30}});
  rig.Settings().SetDestCounter(std::numeric_limits<int32_t>::max() - 1);
  rig.Copy();
  EXPECT_EQ(rig.ui.shown,
            std::vector<std::string>{std::string(DestinationTemplate::kCounterTopTitle) + ": " +
                                     DestinationTemplate::CounterTopText(2)});
  EXPECT_EQ(rig.ui.results, (std::vector<std::string>{"#1: 1% (10 bytes) 0", "#2: 2% (20 bytes) 2",
                                                      "#3: 3% (30 bytes) 2"}));
  EXPECT_EQ(rig.Settings().GetDestCounter(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Files(rig.dir / "out"),
            std::vector<std::string>{"RS2147483646" + rig.dir.Path() + "/src/0.1"});
}

// Cancel (or Escape) in the overwrite question is the user's cancel: no
// error message follows.
TEST(ActionHazards, CancelInTheQuestionIsNoError) {
  for (bool move : {false, true}) {
    test::CommandRig rig(std::vector<std::vector<size_t>>{{10}});
    rig.Settings().SetPathRetainType(0);
    rig.dir.WriteFile("out/RS01/0.1", "old");
    rig.ui.progress.answers = {{ConflictAnswer::Cancel, false}};
    move ? rig.Move() : rig.Copy();
    EXPECT_TRUE(rig.ui.shown.empty());
    EXPECT_EQ(rig.ui.results, std::vector<std::string>{"#1: 1% (10 bytes) 1"});
    EXPECT_EQ(ReadText(rig.dir / "out/RS01/0.1"), "old");
  }
}

// A FIFO as report file would wait for a reader forever: it is refused.
TEST(ActionHazards, AReportFileThatIsAFifoIsRefused) {
  test::CommandRig rig(std::vector<std::vector<size_t>>{{10}});
  rig.Settings().SetReportFilename(rig.dir.MakeFifo("report.txt"));
  rig.Copy();
  ASSERT_EQ(rig.ui.shown.size(), 1u);
  EXPECT_EQ(rig.ui.shown[0].rfind("Specify Valid Report Filename: ", 0), 0u);
  EXPECT_TRUE(rig.ui.log.empty());
}

// A killed run's temporary files are removed by the next run into the
// same folder; files of the user that look alike are not.
TEST(ActionHazards, ALaterRunRemovesLeftovers) {
  ActionRig rig;
  rig.dir.WriteFile("src/d/f", "f");
  std::string leftover = TempName::For("f");
  rig.dir.WriteFile("out/d/" + leftover, "half");
  rig.dir.WriteFile("out/" + TempName::For("g"), "half");
  rig.dir.WriteFile("out/d/.ostrel-part-notmine", "user's");
  EXPECT_TRUE(rig.Run(ActionType::Copy, {"d"}));
  EXPECT_EQ(Files(rig.Out("")), (std::vector<std::string>{"d/.ostrel-part-notmine", "d/f"}));
}

}  // namespace
}  // namespace ostrel
