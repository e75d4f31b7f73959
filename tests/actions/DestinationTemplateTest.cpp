/*
 * Checks DestinationTemplate's three static helpers and its precondition check against tables of
 * inputs and expected results. Validity and Expansion feed path templates, counters and selection
 * counts straight in. PlacementByRetainType builds candidates over a temporary folder and compares
 * the folder each retain type gives under a fixed root. PreconditionsInOrder reuses one settings
 * object, report and scripted UI across calls, clearing the recorded messages before each call so
 * that only that call's warnings are compared.
 */
#include <gtest/gtest.h>

#include "actions/ActionReport.h"
#include "actions/DestinationTemplate.h"
#include "candidates/FileItem.h"
#include "candidates/FsItem.h"
#include "support/ActionFixtures.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

// The rows show the rule. A template may hold at most one unbroken run of '#', and only in its
// last component. A trailing slash after that component still counts, as in "/#/". "/a#b/c" fails
// for its '#' in a middle component, "/Set#x#" and "/a#/b#" fail for a second run, and "" fails
// outright.
TEST(DestinationTemplate, Validity) {
  struct Case {
    const char* path;
    bool valid;
  } cases[] = {
      {"/to_burn/ResultSet##", true},
      {"/Set#x#", false},
      {"/a#b/c", false},
      {"/Burn", true},
      {"", false},
      {"/Out##/Sub", false},
      {"/Out/RS##/", true},
      {"##", true},
      {"/a/##b##", false},
      {"/a/b#", true},
      {"/#/", true},
      {"/a#/b#", false},
  };
  for (const Case& c : cases) {
    // Streaming the path names the failing row, since the loop reports no case number of its own.
    EXPECT_EQ(DestinationTemplate::IsValidDestinationTemplate(c.path), c.valid) << c.path;
  }
}

// Traced from the rows, the run of '#' is a minimum width. So 7 under "##" becomes 07, while 123
// keeps all three digits, and the 38-character run pads 5 to that width. Text after the run stays,
// so "Set##x/" with 0 gives Set00x/. A template without '#' gets an Ostrel_ResultSet_ subfolder
// with a two-digit counter in the rows selecting 2 or 3 sets, and none for a single set. Every
// result ends in one slash.
TEST(DestinationTemplate, Expansion) {
  struct Case {
    const char* path;
    int32_t counter;
    size_t selected;
    const char* expected;
  } cases[] = {
      {"/Burn/Set##", 7, 1, "/Burn/Set07/"},
      {"/Burn/Set##", 123, 1, "/Burn/Set123/"},
      {"/Burn/Set#", 12, 1, "/Burn/Set12/"},
      {"/Burn/Set##x/", 0, 2, "/Burn/Set00x/"},
      {"/Burn", 4, 3, "/Burn/Ostrel_ResultSet_04/"},
      {"/Burn", 4, 1, "/Burn/"},
      {"/Burn/", 2147483647, 2, "/Burn/Ostrel_ResultSet_2147483647/"},
      {"/Out/RS######################################", 5, 1,
       "/Out/RS00000000000000000000000000000000000005/"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DestinationTemplate::ExpandDestination(c.path, c.counter, c.selected), c.expected)
        << c.path << " " << c.counter;
  }
}

TEST(DestinationTemplate, PlacementByRetainType) {
  test::TempDir dir;
  std::string file = dir.WriteFile("Music/A/x.mp3", "x");
  // One file under two roots. Between deep's root (Music) and the file lies the folder A, while
  // top's root is the file's own folder. That is why Relative placement gives "A/" for one and
  // nothing for the other.
  Candidate deep(FsItem::Create(file), dir / "Music", false, 0);
  Candidate top(FsItem::Create(file), dir / "Music/A", false, 0);
  const std::string root = "/out/RS01/";
  // Full placement keeps the file's whole folder path: the temporary folder's absolute path
  // without its leading slash, then Music/A/, appended below the root.
  const std::string full = root + dir.Path().substr(1) + "/Music/A/";
  struct Case {
    const Candidate& candidate;
    PathRetainType retain;
    std::string expected;
  } cases[] = {
      {deep, PathRetainType::None, root},
      {deep, PathRetainType::Full, full},
      {deep, PathRetainType::Relative, root + "A/"},
      {top, PathRetainType::Relative, root},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DestinationTemplate::DestinationFolderFor(c.candidate, root, c.retain), c.expected);
  }
  // An item directly below the root goes straight into the folder. Only
  // its path counts: nothing outside the test's folder is read.
  Candidate atRoot(std::make_unique<FileItem>("/ostrel-test-at-the-root"), "/", false, 0);
  // A file whose folder is "/" adds no folders under Full, and the missing trailing slash on
  // "/out" is supplied.
  EXPECT_EQ(DestinationTemplate::DestinationFolderFor(atRoot, "/out", PathRetainType::Full),
            "/out/");
}

// The three checks in order; each failure is one warning and stops there.
TEST(DestinationTemplate, PreconditionsInOrder) {
  test::TempDir dir;
  test::ScriptedActionUi ui;
  ActionSettings settings;
  ActionReport report;
  // Each check starts from an empty message list and closes the report after the call, so every
  // call begins with the report closed and ui.shown holds only that call's warnings.
  auto check = [&](size_t selected, bool destination) {
    ui.shown.clear();
    bool ok =
        DestinationTemplate::CheckActionPreconditions(selected, destination, settings, report, ui);
    report.Close();
    return ok;
  };
  // Zero selected sets fails first, before the destination is considered at all.
  EXPECT_FALSE(check(0, true));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0],
            "Select a Result Set: Please select one or more result sets to use. To select "
            "multiple\nresult sets, hold [Ctrl] while clicking on an item.");
  EXPECT_FALSE(check(1, true));
  EXPECT_EQ(ui.shown, (std::vector<std::string>{
                          "Specify Valid Destination Path: Please specify a valid destination "
                          "path before proceeding\nwith an action on a result set."}));
  // With destination false the default settings pass, although the previous call showed that their
  // destination path is not valid.
  EXPECT_TRUE(check(1, false));
  // A valid template under the temporary folder passes the destination check, so the report file
  // in a folder that does not exist is what fails next.
  settings.SetDestPath(dir / "Out##");
  settings.SetReportFilename(dir / "missing/report.txt");
  EXPECT_FALSE(check(1, true));
  EXPECT_EQ(ui.shown, (std::vector<std::string>{
                          "Specify Valid Report Filename: Please specify a valid report filename "
                          "before proceeding,\nor make sure the file is not in use. Use a blank "
                          "filename\nto disable reporting."}));
  // A report file in an existing folder passes, and a passing call shows nothing.
  settings.SetReportFilename(dir / "report.txt");
  EXPECT_TRUE(check(1, true));
  EXPECT_TRUE(ui.shown.empty());
}

}  // namespace
}  // namespace ostrel
