#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "support/ActionRig.h"
#include "support/CommandRig.h"

namespace ostrel {
namespace {

using test::CommandRig;

const char kMoveError[] =
    "Move Error: There was an error moving/copying your result set.\nPlease ensure that all "
    "files and folders are not \ncurrently in use or set to read-only, and that adequate\nspace "
    "is available on the destination drive.";

bool Exists(const std::string& path) { return FileSystem::LookUp(path).exists; }

// The message of a failure that names what failed and why.
std::string MoveError(const std::string& failure) {
  return std::string(kMoveError) + "\n\n" + failure;
}

// Every set copied into its own numbered folder; "Remove result sets only"
// takes the sets away and leaves their candidates unused.
TEST(ActionCommands, CopyIntoNumberedFoldersAndRemoveResultSetsOnly) {
  CommandRig rig({{10, 20}, {30}, {40}});
  rig.Settings().SetPathRetainType(0);
  rig.Settings().SetRemoveResultSet(true);
  rig.ui.selector = 1;
  rig.Copy();
  for (auto [set, item, folder] :
       {std::tuple{0, 0, "RS01"}, {0, 1, "RS01"}, {1, 0, "RS02"}, {2, 0, "RS03"}}) {
    EXPECT_TRUE(Exists(rig.dir / "out/" + folder + "/" + rig.File(set, item)));
    EXPECT_TRUE(Exists(rig.dir / "src/" + rig.File(set, item)));
  }
  EXPECT_EQ(rig.Settings().GetDestCounter(), 4);
  EXPECT_EQ(rig.ui.results, (std::vector<std::string>{"#1: 3% (30 bytes) 0", "#2: 3% (30 bytes) 0",
                                                      "#3: 4% (40 bytes) 0"}));
  EXPECT_TRUE(rig.ui.shown.empty());
  EXPECT_EQ(rig.app->ResultSets().Count(), 0);
  EXPECT_EQ(rig.Candidates(), "0.1:-1 0.2:-1 1.1:-1 2.1:-1 unused:-1 ");
  EXPECT_EQ(rig.ui.log.front(), "begin");
  EXPECT_EQ(rig.ui.log[1], "open progress 10 3 100");
  EXPECT_EQ(rig.ui.log.back(), "end");
}

// The second of three fails: with removal on the user is asked; "Leave
// them intact" removes nothing, writes no report and rolls the counter back.
TEST(ActionCommands, PartialSuccessAnsweredLeaveIntact) {
  CommandRig rig({{10}, {20}, {30}});
  rig.Settings().SetRemoveResultSet(true);
  rig.Settings().SetRemoveCandidates(true);
  rig.Settings().SetReportFilename(rig.dir / "report.txt");
  rig.Settings().SetAppendReport(false);
  rig.dir.WriteFile("report.txt", "old report");
  FileSystem::RemoveFile(rig.dir / "src/1.1");
  rig.ui.partialAnswers = {{false, false}};
  rig.Copy();
  EXPECT_EQ(rig.ui.partialProposals, (std::vector<RemovalChoice>{{true, true}}));
  EXPECT_EQ(rig.ui.shown,
            std::vector<std::string>{MoveError(rig.dir / "src/1.1: No such file or directory")});
  EXPECT_EQ(rig.app->ResultSets().Count(), 3);
  EXPECT_EQ(rig.Settings().GetDestCounter(), 1);
  EXPECT_EQ(test::ReadText(rig.dir / "report.txt"), "");
  EXPECT_EQ(rig.ui.results, (std::vector<std::string>{"#1: 1% (10 bytes) 0", "#2: 2% (20 bytes) 1",
                                                      "#3: 3% (30 bytes) 2"}));
}

// The partial-success answers that remove: the succeeded set goes (with
// or without its candidates), the failed ones stay selected, renumbered.
TEST(ActionCommands, PartialSuccessAnsweredRemove) {
  for (bool withCandidates : {false, true}) {
    CommandRig rig({{10}, {20}, {30}});
    rig.Settings().SetRemoveResultSet(true);
    FileSystem::RemoveFile(rig.dir / "src/1.1");
    rig.ui.partialAnswers = {{true, withCandidates}};
    rig.ui.selector = 2;
    rig.Copy();
    EXPECT_EQ(rig.ui.partialProposals, (std::vector<RemovalChoice>{{true, false}}));
    EXPECT_EQ(rig.app->ResultSets().Count(), 2);
    EXPECT_EQ(rig.Settings().GetDestCounter(), 2);
    EXPECT_EQ(rig.Candidates(),
              withCandidates ? "1.1:0 2.1:1 unused:-1 " : "0.1:-1 1.1:0 2.1:1 unused:-1 ");
    EXPECT_EQ(rig.ui.selection, (std::vector<int>{0, 1}));
    EXPECT_EQ(rig.ui.selector, 1);
  }
}

// With every removal setting off a failure rolls the counter back without
// asking, although the first set's folder was filled.
TEST(ActionCommands, FailureWithRemovalOffRollsTheCounterBack) {
  CommandRig rig({{10}, {20}});
  rig.Settings().SetDestCounter(7);
  FileSystem::RemoveFile(rig.dir / "src/1.1");
  rig.Copy();
  EXPECT_TRUE(rig.ui.partialProposals.empty());
  EXPECT_EQ(rig.Settings().GetDestCounter(), 7);
  EXPECT_EQ(rig.app->ResultSets().Count(), 2);
  EXPECT_TRUE(FileSystem::LookUp(rig.dir / "out/RS07").IsDirectory());
}

// Cancel during the first set: it is Aborted, the rest Not Attempted, and
// no error is shown.
TEST(ActionCommands, CancelLeavesTheRestNotAttempted) {
  for (bool move : {false, true}) {
    CommandRig rig({{10}, {20}, {30}});
    rig.ui.progress.cancel = true;
    move ? rig.Move() : rig.Copy();
    EXPECT_TRUE(rig.ui.shown.empty());
    EXPECT_EQ(rig.ui.results,
              (std::vector<std::string>{"#1: 1% (10 bytes) 1", "#2: 2% (20 bytes) 2",
                                        "#3: 3% (30 bytes) 2"}));
    EXPECT_EQ(rig.app->ResultSets().Count(), 3);
    EXPECT_EQ(rig.Settings().GetDestCounter(), 1);
  }
}

// A move that stops after some items moved removes that set with all its
// candidates, moved or not; the sets not attempted stay and stay selected.
// The failure is named, as for Copy.
TEST(ActionCommands, AbortedMoveStillRemovesWhatItMoved) {
  CommandRig rig({{10, 20}, {30}});
  FileSystem::RemoveFile(rig.dir / "src/0.2");
  rig.Move();
  EXPECT_EQ(rig.ui.shown,
            std::vector<std::string>{MoveError(rig.dir / "src/0.2: No such file or directory")});
  EXPECT_EQ(rig.app->ResultSets().Count(), 1);
  EXPECT_EQ(rig.Candidates(), "1.1:0 unused:-1 ");
  EXPECT_EQ(rig.ui.selection, std::vector<int>{0});
  EXPECT_EQ(rig.Settings().GetDestCounter(), 1);
  EXPECT_FALSE(Exists(rig.dir / "src/0.1"));
}

// A move that succeeds removes sets and candidates whatever the settings.
TEST(ActionCommands, MoveRemovesEverythingItMoved) {
  CommandRig rig({{10}, {20}, {30}});
  rig.Settings().SetPathRetainType(0);
  rig.ui.selection = {0, 2};
  rig.Move();
  EXPECT_EQ(rig.app->ResultSets().Count(), 1);
  EXPECT_EQ(rig.Candidates(), "1.1:0 unused:-1 ");
  EXPECT_TRUE(Exists(rig.dir / "out/RS01/0.1"));
  EXPECT_TRUE(Exists(rig.dir / "out/RS02/2.1"));
  EXPECT_EQ(rig.Settings().GetDestCounter(), 3);
  EXPECT_TRUE(rig.ui.selection.empty());
}

// An empty result set succeeds and advances the counter; a result set
// whose sub-folder cannot be made is aborted with the path error; a root
// that cannot be made stops the command, saying why.
TEST(ActionCommands, EmptySetsPathErrorsAndUnusableRoots) {
  {
    CommandRig rig({});
    rig.app->ResultSets().Add(std::make_unique<ResultSet>(1000, 0.0, 0));
    rig.ui.selection = {0};
    rig.Copy();
    EXPECT_EQ(rig.ui.results, std::vector<std::string>{"#1: 0% (0 bytes) 0"});
    EXPECT_EQ(rig.Settings().GetDestCounter(), 2);
    EXPECT_TRUE(FileSystem::LookUp(rig.dir / "out/RS01").IsDirectory());
  }
  {
    CommandRig rig(std::vector<std::vector<size_t>>{{10}});
    std::string first = rig.dir.Path().substr(1, rig.dir.Path().find('/', 1) - 1);
    rig.dir.WriteFile("out/RS01/" + first, "in the way");
    rig.Copy();
    ASSERT_FALSE(rig.ui.progress.log.empty());
    EXPECT_EQ(rig.ui.progress.log.back().rfind("path error " + rig.dir / "out/RS01/" + first, 0),
              0u);
    std::string folder = rig.dir / "out/RS01" + rig.dir.Path() + "/src";
    EXPECT_EQ(rig.ui.shown, std::vector<std::string>{MoveError(folder + ": Not a directory")});
    EXPECT_EQ(rig.ui.results, std::vector<std::string>{"#1: 1% (10 bytes) 1"});
  }
  {
    CommandRig rig({{10}, {20}});
    rig.dir.WriteFile("out", "a file");
    rig.Copy();
    EXPECT_EQ(rig.ui.shown,
              std::vector<std::string>{MoveError(rig.dir / "out/RS01: Not a directory")});
    EXPECT_EQ(rig.ui.results,
              (std::vector<std::string>{"#1: 1% (10 bytes) 2", "#2: 2% (20 bytes) 2"}));
  }
}

// The three preconditions stop the command before anything happens.
TEST(ActionCommands, PreconditionsStopBeforeAnything) {
  CommandRig rig(std::vector<std::vector<size_t>>{{10}});
  rig.Settings().SetDestPath(rig.dir / "a#b/c");
  rig.Copy();
  EXPECT_EQ(rig.ui.shown.size(), 1u);
  EXPECT_TRUE(rig.ui.log.empty());
  EXPECT_FALSE(Exists(rig.dir / "a#b"));
}

}  // namespace
}  // namespace ostrel
