#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "candidates/ItemPath.h"
#include "platform/FaultInjection.h"
#include "platform/FileSystem.h"
#include "platform/TempName.h"
#include "support/ActionRig.h"

namespace ostrel {
namespace {

using test::ActionRig;
using test::TreeDigests;

std::string Pattern(size_t bytes, char seed) {
  std::string data(bytes, '\0');
  for (size_t i = 0; i < bytes; ++i) data[i] = static_cast<char>(seed + i * 7 % 251);
  return data;
}

// Every source file is complete at its source or complete at its target,
// and nothing partial is left in the destination: every file there is a
// complete copy of its source (or was there before). A killed run may
// leave temporary files, never a short file under a final name.
void ExpectNothingLost(const std::map<std::string, std::string>& before, const std::string& source,
                       const std::string& target,
                       const std::map<std::string, std::string>& targetBefore = {},
                       bool leftoversAllowed = false) {
  auto atSource = TreeDigests(source);
  auto atTarget = TreeDigests(target);
  for (const auto& [path, digest] : before) {
    bool kept = atSource.count(path) && atSource[path] == digest;
    bool placed = atTarget.count(path) && atTarget[path] == digest;
    EXPECT_TRUE(kept || placed) << path << " is lost";
  }
  for (const auto& [path, digest] : atTarget) {
    if (leftoversAllowed && TempName::IsTemp(ItemPath(path).GetName())) continue;
    bool complete = before.count(path) && before.at(path) == digest;
    bool old = targetBefore.count(path) && targetBefore.at(path) == digest;
    EXPECT_TRUE(complete || old) << path << " is partial or foreign";
  }
}

// A small tree: files at the top and in nested folders.
void MakeTree(ActionRig& rig) {
  rig.dir.WriteFile("src/a", Pattern(100000, 'a'));
  rig.dir.WriteFile("src/d/b", Pattern(5000, 'b'));
  rig.dir.WriteFile("src/d/e/c", Pattern(70000, 'c'));
  rig.dir.WriteFile("src/d/e/empty", "");
  rig.dir.MakeFolder("src/d/f");
}

// Fails every write, rename, unlink and mkdir in turn, one per run; after
// each run no byte is lost and nothing partial is left.
TEST(ActionSafety, AFailureAtAnyStepLosesNothing) {
  struct Op {
    FaultOp op;
    int error;
  } ops[] = {{FaultOp::Write, ENOSPC},  {FaultOp::Write, EIO},     {FaultOp::Rename, EXDEV},
             {FaultOp::Rename, EIO},    {FaultOp::Unlink, EACCES}, {FaultOp::Mkdir, EACCES},
             {FaultOp::Create, ENOSPC}, {FaultOp::Sync, EIO},      {FaultOp::Publish, EIO}};
  for (ActionType type : {ActionType::Copy, ActionType::Move}) {
    for (const Op& op : ops) {
      // A clean run counts the calls; every one of them then fails once.
      int calls = 0;
      {
        ActionRig rig;
        MakeTree(rig);
        FaultInjection::Reset();
        if (op.op != FaultOp::Rename) FaultInjection::FailEvery(FaultOp::Rename, EXDEV);
        ASSERT_TRUE(rig.Run(type, {"a", "d"}));
        calls = FaultInjection::Count(op.op);
      }
      for (int n = 1; n <= calls + 1; ++n) {
        SCOPED_TRACE("op " + std::to_string(static_cast<int>(op.op)) + " error " +
                     std::to_string(op.error) + " call " + std::to_string(n) +
                     (type == ActionType::Copy ? " copy" : " move"));
        ActionRig rig;
        MakeTree(rig);
        auto before = TreeDigests(rig.Src(""));
        FaultInjection::Reset();
        FaultInjection::FailNth(op.op, n, op.error);
        // Moves also run across file systems: every rename says so.
        if (op.op != FaultOp::Rename) FaultInjection::FailEvery(FaultOp::Rename, EXDEV);
        bool ok = rig.Run(type, {"a", "d"});
        FaultInjection::Reset();
        ExpectNothingLost(before, rig.Src(""), rig.Out(""));
        if (ok && type == ActionType::Copy) {
          EXPECT_EQ(TreeDigests(rig.Out("")), before);
        }
      }
    }
  }
  FaultInjection::Reset();
}

// Cancel in the middle of a large file: the partial target goes, the
// source stays whole, and the run reports no event.
TEST(ActionSafety, CancelInTheMiddleOfALargeFile) {
  for (ActionType type : {ActionType::Copy, ActionType::Move}) {
    ActionRig rig;
    rig.dir.WriteFile("src/big", Pattern(24 << 20, 'x'));
    rig.dir.WriteFile("src/later", "later");
    auto before = TreeDigests(rig.Src(""));
    rig.progress.onBytes = [&rig](uint64_t done) {
      if (done >= (8u << 20)) rig.progress.cancel = true;
    };
    // A move within one file system is a rename and cannot be cut; the
    // renames report another file system so the move copies.
    FaultInjection::Reset();
    FaultInjection::FailEvery(FaultOp::Rename, EXDEV);
    EXPECT_FALSE(rig.Run(type, {"big", "later"}));
    FaultInjection::Reset();
    EXPECT_EQ(TreeDigests(rig.Src("")), before);
    EXPECT_TRUE(TreeDigests(rig.Out("")).empty());
    EXPECT_TRUE(rig.Events().empty());
  }
}

// A destination that takes no more than 1 MiB per file (RLIMIT_FSIZE in a
// child process, the signal ignored as the program ignores it): the
// over-limit copy fails with its event, the smaller files before it are
// complete and nothing is partial.
TEST(ActionSafety, AFullDestinationLosesNothing) {
  for (ActionType type : {ActionType::Copy, ActionType::Move}) {
    ActionRig rig;
    rig.dir.WriteFile("src/small", Pattern(1000, 's'));
    rig.dir.WriteFile("src/huge", Pattern(3 << 20, 'h'));
    auto before = TreeDigests(rig.Src(""));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      struct rlimit limit = {1 << 20, 1 << 20};
      setrlimit(RLIMIT_FSIZE, &limit);
      FileSystem::IgnoreFileSizeSignal();
      FaultInjection::FailEvery(FaultOp::Rename, EXDEV);
      bool ok = rig.Run(type, {"small", "huge"});
      std::vector<std::string> events = rig.Events();
      std::string expected = type == ActionType::Copy
                                 ? "Error writing destination item (" + rig.Src("huge") + " at " +
                                       rig.Out("huge") + ")."
                                 : "Error creating destination item (" + rig.Out("huge") + ").";
      _exit(!ok && events == std::vector<std::string>{expected} ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    ExpectNothingLost(before, rig.Src(""), rig.Out(""));
    EXPECT_FALSE(FileSystem::LookUp(rig.Out("huge")).exists);
  }
}

// A folder that does not let the user write: nothing is created there,
// nothing at the source is touched.
TEST(ActionSafety, AnUnwritableDestinationLosesNothing) {
  for (ActionType type : {ActionType::Copy, ActionType::Move}) {
    ActionRig rig;
    MakeTree(rig);
    auto before = TreeDigests(rig.Src(""));
    chmod(rig.dir.Path().c_str(), 0777);
    for (const char* folder : {"src", "src/d", "src/d/e", "src/d/f", "out"}) {
      chmod((rig.dir / folder).c_str(), folder == std::string("out") ? 0555 : 0777);
    }
    chmod(rig.Src("a").c_str(), 0666);
    std::vector<std::string> events;
    std::optional<bool> ok = test::AsUnprivilegedUser([&] { return rig.Run(type, {"a", "d"}); });
    if (!ok) GTEST_SKIP() << "cannot drop privileges";
    EXPECT_FALSE(*ok);
    ExpectNothingLost(before, rig.Src(""), rig.Out(""));
    EXPECT_EQ(TreeDigests(rig.Src("")), before);
    chmod(rig.Out("").c_str(), 0755);
  }
}

// A candidate that vanishes while an earlier one is copied: the run stops
// there without an event line; what was done is complete.
TEST(ActionSafety, ASourceThatVanishesMidRun) {
  ActionRig rig;
  rig.dir.WriteFile("src/first", Pattern(10000, '1'));
  rig.dir.WriteFile("src/second", "2");
  rig.progress.onBytes = [&rig](uint64_t) { FileSystem::RemoveFile(rig.Src("second")); };
  EXPECT_FALSE(rig.Run(ActionType::Copy, {"first", "second"}));
  EXPECT_TRUE(rig.Events().empty());
  EXPECT_EQ(TreeDigests(rig.Out("")), TreeDigests(rig.Src("")));
}

// A moved folder whose source cannot be removed afterwards (its parent is
// not writable, so it could not be renamed either): the children move,
// the folder stays with event 60, and the item counts as handled.
TEST(ActionSafety, ASourceFolderThatCannotBeRemoved) {
  ActionRig rig;
  MakeTree(rig);
  auto before = TreeDigests(rig.Src("d"));
  chmod(rig.dir.Path().c_str(), 0777);
  for (const char* folder : {"src/d", "src/d/e", "src/d/f", "out"}) {
    chmod((rig.dir / folder).c_str(), 0777);
  }
  chmod(rig.Src("").c_str(), 0555);
  std::optional<bool> ok = test::AsUnprivilegedUser([&] {
    return rig.Run(ActionType::Move, {"d"}) &&
           rig.Events() == std::vector<std::string>{"Error removing source item (" + rig.Src("d") +
                                                    ") after copy."};
  });
  chmod(rig.Src("").c_str(), 0755);
  if (!ok) GTEST_SKIP() << "cannot drop privileges";
  EXPECT_TRUE(*ok);
  EXPECT_EQ(TreeDigests(rig.Out("d")), before);
  EXPECT_TRUE(FileSystem::LookUp(rig.Src("d")).IsDirectory());
  EXPECT_TRUE(TreeDigests(rig.Src("d")).empty());
}

// A real move to another file system, where /dev/shm is one. The link
// inside arrives as the bytes it led to, whether its file moved before or
// after it.
TEST(ActionSafety, MoveAcrossFileSystems) {
  ActionRig rig;
  MakeTree(rig);
  char pattern[] = "/dev/shm/ostrel-move-XXXXXX";
  if (mkdtemp(pattern) == nullptr) GTEST_SKIP() << "no /dev/shm";
  std::string other = pattern;
  if (FileSystem::LookUp(other).device == FileSystem::LookUp(rig.Src("")).device) {
    FileSystem::DeleteTree(other);
    GTEST_SKIP() << "/dev/shm is on the same file system";
  }
  FileSystem::DeleteTree(rig.Out(""));
  ASSERT_EQ(symlink(other.c_str(), rig.Out("").substr(0, rig.Out("").size() - 1).c_str()), 0);
  rig.dir.MakeLink("src/d/link", "b");
  auto before = TreeDigests(rig.Src(""));
  before["d/link"] = before["d/b"];
  EXPECT_TRUE(rig.Run(ActionType::Move, {"a", "d"}));
  EXPECT_TRUE(rig.Events().empty());
  EXPECT_EQ(TreeDigests(other), before);
  EXPECT_FALSE(FileSystem::LookUp(rig.Src("a")).exists);
  EXPECT_FALSE(FileSystem::LookUp(rig.Src("d")).exists);
  EXPECT_FALSE(FileSystem::IsLink(other + "/d/link"));
  FileSystem::DeleteTree(other);
}

// A destination that is the source itself, or lies inside it, is refused
// instead of deleting the source or copying forever.
TEST(ActionSafety, TheSourceIsNeverItsOwnDestination) {
  for (ActionType type : {ActionType::Copy, ActionType::Move}) {
    ActionRig rig;
    MakeTree(rig);
    auto before = TreeDigests(rig.Src(""));
    rig.progress.answers = {{ConflictAnswer::Yes, true}};
    std::vector<std::unique_ptr<Candidate>> owned;
    // The folder d copied into its own subfolder d/e.
    FileSystem::DeleteTree(rig.Out(""));
    ASSERT_EQ(
        symlink(rig.Src("d/e").c_str(), rig.Out("").substr(0, rig.Out("").size() - 1).c_str()), 0);
    EXPECT_FALSE(rig.Run(type, {"d"}));
    EXPECT_EQ(rig.Events(),
              std::vector<std::string>{"Error creating destination item (" + rig.Out("d") + ")."});
    EXPECT_EQ(TreeDigests(rig.Src("")), before);
    // A file onto itself: Yes to the clash must not delete it.
    FileSystem::RemoveFile(rig.Out("").substr(0, rig.Out("").size() - 1));
    ASSERT_EQ(symlink(rig.Src("").c_str(), rig.Out("").substr(0, rig.Out("").size() - 1).c_str()),
              0);
    EXPECT_FALSE(rig.Run(type, {"a"}));
    EXPECT_EQ(rig.Events(), std::vector<std::string>{"Error removing existing destination item (" +
                                                     rig.Out("a") + ")."});
    EXPECT_EQ(TreeDigests(rig.Src("")), before);
  }
}

// A tree big enough that a kill lands in the middle of its files.
void MakeLargerTree(ActionRig& rig) {
  const size_t sizes[] = {3 << 20, 200000, 1 << 20, 5000, 2 << 20, 0, 700000, 4 << 20};
  for (size_t i = 0; i < std::size(sizes); ++i) {
    std::string folder = i % 3 == 0 ? "" : i % 3 == 1 ? "a/" : "a/b/";
    rig.dir.WriteFile("src/t/" + folder + "f" + std::to_string(i),
                      Pattern(sizes[i], static_cast<char>('a' + i)));
  }
}

// Runs the command in a child process killed with SIGKILL after delay (or
// never); the child has begun when the delay starts.
void RunAndKill(ActionRig& rig, ActionType type, bool acrossFileSystems,
                std::chrono::microseconds delay, bool kill) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    if (acrossFileSystems) FaultInjection::FailEvery(FaultOp::Rename, EXDEV);
    (void)!write(ready[1], "x", 1);
    _exit(rig.Run(type, {"t"}) ? 0 : 1);
  }
  close(ready[1]);
  char started;
  (void)!read(ready[0], &started, 1);
  close(ready[0]);
  if (kill) {
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
}

// Copy and Move (within and across file systems) killed at 30 random
// moments: every file is whole at its source or whole at its target under
// its final name. A second run into the same folder completes the work and
// removes the leftovers.
TEST(ActionSafety, AKillAtAnyMomentLosesNothing) {
  struct Kind {
    ActionType type;
    bool acrossFileSystems;
  } kinds[] = {{ActionType::Copy, false}, {ActionType::Move, true}, {ActionType::Move, false}};
  std::mt19937 random(20261213);
  for (int round = 0; round < 30; ++round) {
    const Kind& kind = kinds[round % 3];
    SCOPED_TRACE("round " + std::to_string(round));
    ActionRig rig;
    MakeLargerTree(rig);
    auto before = TreeDigests(rig.Src(""));
    // An uninterrupted run of this kind gives the span the kills fall in.
    auto started = std::chrono::steady_clock::now();
    {
      ActionRig timing;
      MakeLargerTree(timing);
      RunAndKill(timing, kind.type, kind.acrossFileSystems, {}, false);
    }
    auto span = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    std::uniform_int_distribution<int64_t> moment(0, span.count());
    RunAndKill(rig, kind.type, kind.acrossFileSystems, std::chrono::microseconds(moment(random)),
               true);
    ExpectNothingLost(before, rig.Src(""), rig.Out(""), {}, true);

    rig.session->alwaysNo = {true, true, true};
    FaultInjection::Reset();
    if (kind.acrossFileSystems) FaultInjection::FailEvery(FaultOp::Rename, EXDEV);
    rig.Run(kind.type, {"t"});
    FaultInjection::Reset();
    ExpectNothingLost(before, rig.Src(""), rig.Out(""));
    if (kind.type == ActionType::Copy) {
      EXPECT_EQ(TreeDigests(rig.Out("")), before);
    }
  }
}

}  // namespace
}  // namespace ostrel
