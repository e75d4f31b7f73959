/*
 * Tests the copy and move engine through ActionRig. The rig's progress stub hands out scripted
 * conflict answers and rename names in order and records each question it is asked. The main test
 * crosses three clash kinds with every answer, for both Copy and Move, and checks the result, the
 * questions, where the new and old items end up and the report events. Further tests check that
 * standing answers hold per kind, that folders merge without asking, that an empty run succeeds,
 * and that a copy keeps times and mode while a same-file-system move is a rename.
 */
#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "support/ActionRig.h"

namespace ostrel {
namespace {

using test::ActionRig;
using test::ReadText;

bool IsFolder(const std::string& path) { return FileSystem::LookUp(path).IsDirectory(); }
bool Exists(const std::string& path) { return FileSystem::LookUp(path).exists; }

// The new item is a file "new" or a folder holding inner.txt; what was at
// the place is a file "old" or a folder holding keep.txt.
struct Clash {
  const char* name;
  // The kind the engine is expected to give in its first question for this clash.
  ConflictKind kind;
  bool newIsFolder;
  bool oldIsFolder;
};

// Folder onto folder is not listed, since that case merges without asking, as
// FoldersMergeAndOnlyClashingFilesAreAsked shows.
const Clash kClashes[] = {
    {"file onto file", ConflictKind::FileOntoFile, false, false},
    {"file onto folder", ConflictKind::FileOntoFolder, false, true},
    {"folder onto file", ConflictKind::FolderOntoFile, true, false},
};

void MakeItem(ActionRig& rig, const std::string& path, bool folder, const char* fill) {
  std::string relative = path.substr(rig.dir.Path().size() + 1);
  if (folder) {
    rig.dir.WriteFile(relative + (std::string(fill) == "new" ? "/inner.txt" : "/keep.txt"), fill);
  } else {
    rig.dir.WriteFile(relative, fill);
  }
}

// A folder is recognized by its marker file, so both kinds are checked for type and content. "new"
// and "old" are 3 bytes either way, which matches the sizes checked in the questions.
bool IsItem(const std::string& path, bool folder, const char* fill) {
  if (!folder) return !IsFolder(path) && ReadText(path) == fill;
  std::string file = path + (std::string(fill) == "new" ? "/inner.txt" : "/keep.txt");
  return IsFolder(path) && ReadText(file) == fill;
}

struct AnswerCase {
  const char* name;
  // Replies are given to the engine in this order, one per question.
  std::vector<ConflictReply> answers;
  // One name per Rename reply; an empty name cancels the rename, as the "rename cancelled, then
  // no" case shows.
  std::vector<std::string> names;
  bool result;
  // A Retry, or a rename onto a taken name, leads to one more question, so some cases expect 2.
  size_t questions;
  // Where the new item ends up: "" nowhere (still at the source), else its
  // name in out/.
  const char* placedAs;
  // Whether the old item at out/a is still intact afterwards.
  bool oldKept;
  std::vector<std::string> events;  // with S, T and R for the paths
};

// For example, "rename to a taken name, then yes" renames to "taken", where another old item lies.
// That raises a second question, Yes overwrites "taken", and out/a keeps its old item.
std::vector<AnswerCase> AnswerCases() {
  using A = ConflictAnswer;
  return {
      {"yes",
       {{A::Yes, false}},
       {},
       true,
       1,
       "a",
       false,
       {"Overwrote existing item (T) with (S)."}},
      {"yes to all",
       {{A::Yes, true}},
       {},
       true,
       1,
       "a",
       false,
       {"Overwrote existing item (T) with (S)."}},
      {"no", {{A::No, false}}, {}, true, 1, "", true, {"Left existing item intact (T)."}},
      {"no to all", {{A::No, true}}, {}, true, 1, "", true, {"Left existing item intact (T)."}},
      {"retry, then no",
       {{A::Retry, false}, {A::No, false}},
       {},
       true,
       2,
       "",
       true,
       {"Left existing item intact (T)."}},
      {"rename to a free name",
       {{A::Rename, false}},
       {"fresh"},
       true,
       1,
       "fresh",
       true,
       {"Destination exists; renaming as R (S)."}},
      {"rename to a taken name, then yes",
       {{A::Rename, false}, {A::Yes, false}},
       {"taken"},
       true,
       2,
       "taken",
       true,
       {"Destination exists; renaming as R (S).", "Overwrote existing item (R) with (S)."}},
      {"rename cancelled, then no",
       {{A::Rename, false}, {A::No, false}},
       {""},
       true,
       2,
       "",
       true,
       {"Left existing item intact (T)."}},
      {"cancel", {{A::Cancel, false}}, {}, false, 1, "", true, {}},
  };
}

// Puts a path in place of a key letter, trying the "(S)" form first and then the " S " form. It
// replaces only the letter at at+1, so brackets and spaces stay. For example, "renaming as R (S)."
// becomes "renaming as <r> (<s>).". Only the first occurrence of each key is replaced.
std::string Fill(std::string line, const std::string& s, const std::string& t,
                 const std::string& r) {
  for (auto [key, value] : {std::pair{'S', s}, {'T', t}, {'R', r}}) {
    size_t at = line.find(std::string("(") + key + ")");
    if (at == std::string::npos) at = line.find(std::string(" ") + key + " ");
    if (at != std::string::npos) line.replace(at + 1, 1, value);
  }
  return line;
}

// Every kind of clash, every answer, for Copy and for Move.
TEST(ActionEngine, EveryClashAndEveryAnswer) {
  for (ActionType type : {ActionType::Copy, ActionType::Move}) {
    for (const Clash& clash : kClashes) {
      for (const AnswerCase& c : AnswerCases()) {
        SCOPED_TRACE(std::string(type == ActionType::Copy ? "copy, " : "move, ") + clash.name +
                     ", " + c.name);
        ActionRig rig;
        MakeItem(rig, rig.Src("a"), clash.newIsFolder, "new");
        MakeItem(rig, rig.Out("a"), clash.oldIsFolder, "old");
        // Only the "taken" case needs a second clashing item, made the same kind as the old one.
        if (std::string(c.name).find("taken") != std::string::npos) {
          MakeItem(rig, rig.Out("taken"), clash.oldIsFolder, "old");
        }
        rig.progress.answers.assign(c.answers.begin(), c.answers.end());
        rig.progress.names.assign(c.names.begin(), c.names.end());

        // Only Cancel makes the run return false.
        EXPECT_EQ(rig.Run(type, {"a"}), c.result);
        ASSERT_EQ(rig.progress.questions.size(), c.questions);
        // Only the first question is checked for kind and paths, since later ones after a Retry or
        // Rename may name another target.
        EXPECT_EQ(rig.progress.questions[0].kind, clash.kind);
        EXPECT_EQ(rig.progress.questions[0].existingPath, rig.Out("a"));
        EXPECT_EQ(rig.progress.questions[0].sourcePath, rig.Src("a"));
        EXPECT_EQ(rig.progress.questions[0].existingSize, 3u);
        EXPECT_EQ(rig.progress.questions[0].sourceSize, 3u);
        // An empty placedAs means the new item was not placed anywhere.
        bool placed = *c.placedAs != '\0';
        if (placed) {
          EXPECT_TRUE(IsItem(rig.Out(c.placedAs), clash.newIsFolder, "new"));
        }
        EXPECT_EQ(IsItem(rig.Out("a"), clash.oldIsFolder, "old"), c.oldKept);
        // A move removes the source only when the new item was placed; after No or Cancel the
        // source stays.
        bool sourceStays = type == ActionType::Copy || !placed;
        EXPECT_EQ(IsItem(rig.Src("a"), clash.newIsFolder, "new"), sourceStays);
        std::vector<std::string> events;
        for (const std::string& e : c.events) {
          // "taken" is only a filler for R when nothing was placed; no such case has an event
          // containing R.
          events.push_back(
              Fill(e, rig.Src("a"), rig.Out("a"), rig.Out(*c.placedAs ? c.placedAs : "taken")));
        }
        EXPECT_EQ(rig.Events(), events);
      }
    }
  }
}

// Yes to All and No to All stand for the rest of the command, for their
// own kind of clash only.
TEST(ActionEngine, StandingAnswersHoldPerKind) {
  for (auto answer : {ConflictAnswer::Yes, ConflictAnswer::No}) {
    ActionRig rig;
    for (const char* name : {"a", "b"}) {
      rig.dir.WriteFile(std::string("src/") + name, "new");
      rig.dir.WriteFile(std::string("out/") + name, "old");
    }
    rig.dir.WriteFile("src/d/inner.txt", "new");
    rig.dir.WriteFile("out/d", "old");
    // The standing reply given for a must settle b, a clash of the same kind, without a question.
    // d is folder onto file, a different kind, so it is asked about and answered No.
    rig.progress.answers = {{answer, true}, {ConflictAnswer::No, false}};
    EXPECT_TRUE(rig.Run(ActionType::Copy, {"a", "b", "d"}));
    ASSERT_EQ(rig.progress.questions.size(), 2u);
    EXPECT_EQ(rig.progress.questions[1].kind, ConflictKind::FolderOntoFile);
    const char* expected = answer == ConflictAnswer::Yes ? "new" : "old";
    EXPECT_EQ(ReadText(rig.Out("b")), expected);
    // The test expects slot 1 of the session's per-kind flags to hold the standing answer given
    // for file onto file.
    EXPECT_EQ(rig.session->alwaysYes[1], answer == ConflictAnswer::Yes);
    EXPECT_EQ(rig.session->alwaysNo[1], answer == ConflictAnswer::No);
  }
}

// A folder onto a folder of the same name merges without asking; only the
// clashing file is asked about.
TEST(ActionEngine, FoldersMergeAndOnlyClashingFilesAreAsked) {
  for (ActionType type : {ActionType::Copy, ActionType::Move}) {
    ActionRig rig;
    rig.dir.WriteFile("src/d/x", "x");
    rig.dir.WriteFile("src/d/y", "new");
    rig.dir.WriteFile("src/d/sub/z", "z");
    rig.dir.WriteFile("out/d/y", "old");
    rig.dir.WriteFile("out/d/w", "w");
    // Only d/y clashes. x and sub/z are added and w stays, so out/d ends up with four files.
    rig.progress.answers = {{ConflictAnswer::No, false}};
    EXPECT_TRUE(rig.Run(type, {"d"}));
    ASSERT_EQ(rig.progress.questions.size(), 1u);
    EXPECT_EQ(rig.progress.questions[0].existingPath, rig.Out("d/y"));
    EXPECT_EQ(test::TreeDigests(rig.Out("d")).size(), 4u);
    EXPECT_EQ(ReadText(rig.Out("d/y")), "old");
    EXPECT_EQ(ReadText(rig.Out("d/sub/z")), "z");
    std::vector<std::string> events = {"Left existing item intact (" + rig.Out("d/y") + ")."};
    // Under Move the kept y stays at the source, so the source folder d cannot be removed, and an
    // error event follows.
    if (type == ActionType::Move) {
      // The kept file stays at the source, and with it its folder.
      EXPECT_EQ(ReadText(rig.Src("d/y")), "new");
      EXPECT_FALSE(Exists(rig.Src("d/x")));
      EXPECT_FALSE(Exists(rig.Src("d/sub")));
      events.push_back("Error removing source item (" + rig.Src("d") + ") after copy.");
    }
    EXPECT_EQ(rig.Events(), events);
  }
}

TEST(ActionEngine, EmptyResultSetSucceeds) {
  ActionRig rig;
  // An empty item list succeeds for both action types.
  EXPECT_TRUE(rig.Run(ActionType::Copy, {}));
  EXPECT_TRUE(rig.Run(ActionType::Move, {}));
}

// Times, attributes and permission bits go with the copy; a move within a
// file system is a rename whose item bar jumps to full.
TEST(ActionEngine, CopyKeepsTimesAndModeAndMoveRenames) {
  ActionRig rig;
  std::string file = rig.dir.WriteFile("src/f", "content");
  // A mode that differs from usual defaults, so the check shows the permission bits were carried
  // over.
  chmod(file.c_str(), 0640);
  // Values with their low digits set, so the lastWrite comparison catches a copy that loses
  // precision.
  FileTimes times{0, 1500000000123456789LL, 1400000000000000000LL};
  ASSERT_TRUE(FileSystem::WriteTimes(file, times));
  EXPECT_TRUE(rig.Run(ActionType::Copy, {"f"}));
  FileTimes copied;
  ASSERT_TRUE(FileSystem::ReadTimes(rig.Out("f"), copied));
  EXPECT_EQ(copied.lastWrite, times.lastWrite);
  struct stat st;
  ASSERT_EQ(stat(rig.Out("f").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  // Removes the copy so the move that follows meets no clash.
  FileSystem::RemoveFile(rig.Out("f"));
  ino_t inode = 0;
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  // The inode is recorded because a rename keeps it, while a copy would create a new one.
  inode = st.st_ino;
  uint64_t last = 0;
  // Keeps the last byte count reported; 7 is the length of "content", so the item's progress ends
  // full even though nothing was copied.
  rig.progress.onBytes = [&last](uint64_t done) { last = done; };
  EXPECT_TRUE(rig.Run(ActionType::Move, {"f"}));
  ASSERT_EQ(stat(rig.Out("f").c_str(), &st), 0);
  EXPECT_EQ(st.st_ino, inode);
  EXPECT_EQ(last, 7u);
}

}  // namespace
}  // namespace ostrel
