/*
 * Tests CandidateCommands' adding and expanding commands against a temporary folder holding
 * A/B/c.txt, AB/d.txt and x.txt. ScriptedWindow stands in for both the window and its message
 * boxes. It records each box as "title: text" and each window callback as a short event word, and
 * it answers boxes from a queue. Each test compares the candidate list, as paths relative to the
 * folder, with those records. SetUp clears the measurement caches before every test.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "app/CandidateCommands.h"
#include "candidates/MeasurementCaches.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

class ScriptedWindow : public CandidateCommandsUi, public MessageBoxes {
 public:
  // Returning itself means the boxes the commands show are recorded on the same object the test
  // inspects.
  MessageBoxes& Messages() override { return *this; }
  Answer Show(const std::string& title, const std::string& text, MessageIcon, MessageButtons,
              Answer) override {
    shown.push_back(title + ": " + text);
    // An empty queue answers Ok, so a test that expects no question need not script one.
    if (answers.empty()) return Answer::Ok;
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  void BeginAdding(int count) override { events.push_back("adding " + std::to_string(count)); }
  void EndAdding() override { events.push_back("added"); }
  void SetWaitCursor(bool wait) override { events.push_back(wait ? "wait" : "arrow"); }
  void RefreshCandidateView() override { events.push_back("refresh"); }

  std::deque<Answer> answers;
  std::vector<std::string> shown;
  std::vector<std::string> events;
};

class Adding : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMeasurementCaches();
    dir.WriteFile("A/B/c.txt", "1");
    dir.WriteFile("AB/d.txt", "22");
    dir.WriteFile("x.txt", "333");
  }
  std::set<std::string> Listed() const {
    std::set<std::string> names;
    // Cuts off the folder path and the slash after it, leaving names such as "A/B".
    for (Candidate* c : list.GetCandidates())
      names.insert(c->GetFullPath().substr(dir.Path().size() + 1));
    return names;
  }

  test::TempDir dir;
  CandidateList list;
  ConfigProfile profile;
  ScriptedWindow window;
  // Declared after list, profile and window, so those members are already constructed when
  // commands takes references to them.
  CandidateCommands commands{list, profile, window};
};

TEST_F(Adding, RefusedPathsAreToldTogether) {
  // Puts A/B in the list first, so that the next add has a candidate to collide with.
  commands.AddCandidates({dir / "A/B"});
  window.events.clear();
  // Of the five paths, A contains the existing A/B and A/B/c.txt lies inside it, so both are
  // refused. A/B is already present and counts as added, while x.txt and AB are new. AB is not
  // taken as inside A even though its name starts with A.
  commands.AddCandidates({dir / "x.txt", dir / "A", dir / "AB", dir / "A/B/c.txt", dir / "A/B"});
  EXPECT_EQ(Listed(), (std::set<std::string>{"A/B", "AB", "x.txt"}));
  // The count announced covers all five paths, refused ones included, and the view is refreshed
  // once for the whole batch.
  EXPECT_EQ(window.events, (std::vector<std::string>{"adding 5", "added", "refresh"}));
  ASSERT_EQ(window.shown.size(), 1u);
  // All refused paths go into one box, in the order they were given.
  EXPECT_EQ(window.shown[0],
            "Warning: The following file(s)/folder(s) could not be added:\n\n" + dir / "A" + "\n" +
                dir / "A/B/c.txt" +
                "\n\nPlease note that any new candidates added must not be\ncontained within a "
                "preexisting candidate, and no\npreexisting candidates may be within the new "
                "items\nbeing added.\n");
}

TEST_F(Adding, DuplicatesAndNothingAreQuiet) {
  commands.AddCandidates({dir / "x.txt"});
  window.events.clear();
  commands.AddCandidates({dir / "x.txt"});
  EXPECT_TRUE(window.shown.empty());
  EXPECT_EQ(window.events, (std::vector<std::string>{"adding 1", "added", "refresh"}))
      << "a duplicate counts as added";
  window.events.clear();
  commands.AddCandidates({});
  // An empty add still brackets with "adding 0"/"added" but skips the refresh, and the list keeps
  // its one candidate.
  EXPECT_EQ(window.events, (std::vector<std::string>{"adding 0", "added"}));
  EXPECT_EQ(list.Count(), 1u);
}

// A path that is gone (a folder double-clicked into its own name in a
// picker, a file deleted before the drop lands) never becomes a blank
// candidate; it is told apart from the refused ones.
TEST_F(Adding, PathsThatDoNotExistAreNotAdded) {
  // dir/A/A names a missing folder inside the existing A. It is listed with "gone", in the given
  // order, in a box separate from the refused-paths warning.
  commands.AddCandidates({dir / "gone", dir / "x.txt", dir / "A/A"});
  EXPECT_EQ(Listed(), (std::set<std::string>{"x.txt"}));
  ASSERT_EQ(window.shown.size(), 1u);
  EXPECT_EQ(window.shown[0],
            "Warning: The following file(s)/folder(s) do not exist and could not be added:\n\n" +
                dir / "gone" + "\n" + dir / "A/A" + "\n");
  window.events.clear();
  commands.AddCandidates({dir / "gone"});
  // With nothing added the refresh is skipped, just as for an empty add.
  EXPECT_EQ(window.events, (std::vector<std::string>{"adding 1", "added"})) << "no refill";
}

TEST_F(Adding, AutoExpandAllTakesPrecedence) {
  profile.Options().SetAutoExpandLarge(true);
  profile.Options().SetAutoExpandAll(true);
  // A holds 1 byte, far below this media size, so expand-large alone would leave it. A being
  // replaced by c.txt therefore comes from expand-all.
  profile.Calc().SetMediaSize(1000000);
  commands.AddCandidates({dir / "A"});
  EXPECT_EQ(Listed(), (std::set<std::string>{"A/B/c.txt"}));

  profile.Options().SetAutoExpandAll(false);
  // With expand-all off and a one-byte medium, expand-large splits AB (2 bytes) down to d.txt,
  // while the earlier A/B/c.txt stays as it is.
  profile.Calc().SetMediaSize(1);
  commands.AddCandidates({dir / "AB"});
  EXPECT_EQ(Listed(), (std::set<std::string>{"A/B/c.txt", "AB/d.txt"})) << "2 bytes do not fit 1";
  profile.Options().SetAutoExpandLarge(false);
  // With both options off, ApplyAutoExpand returns false.
  EXPECT_FALSE(commands.ApplyAutoExpand());
}

TEST_F(Adding, ExpandButtonsAsk) {
  commands.AddCandidates({dir / "A", dir / "AB"});
  profile.Calc().SetMediaSize(1);
  profile.Calc().SetMediaSizeType(0);
  // A No answer leaves the list unchanged, even though the question was shown.
  window.answers = {Answer::No};
  commands.ExpandToFitMedia();
  EXPECT_EQ(Listed(), (std::set<std::string>{"A", "AB"}));
  EXPECT_EQ(window.shown.back(),
            "Expand to Fit Media: This option will recursively expand large directories\nuntil "
            "all candidates will fit within the media size of\n1 bytes.\n\nDo you wish to "
            "proceed?");
  window.answers = {Answer::Yes};
  commands.ExpandToFitMedia();
  EXPECT_EQ(Listed(), (std::set<std::string>{"A", "AB/d.txt"})) << "A holds 1 byte and fits";

  window.answers = {Answer::Yes};
  // Expand all splits A as well, down to its only file, so no folder is left.
  commands.ExpandAll();
  EXPECT_EQ(Listed(), (std::set<std::string>{"A/B/c.txt", "AB/d.txt"}));
  EXPECT_EQ(window.shown.back().substr(0, 18), "Expand All Items: ");

  // Over an empty list neither command shows a question.
  CandidateList empty;
  CandidateCommands none(empty, profile, window);
  window.shown.clear();
  none.ExpandAll();
  none.ExpandToFitMedia();
  EXPECT_TRUE(window.shown.empty());
}

}  // namespace
}  // namespace ostrel
