#include <gtest/gtest.h>

#include "actions/ActionReport.h"
#include "platform/FileSystem.h"
#include "platform/Utf16Text.h"
#include "search/ResultSet.h"
#include "support/ActionRig.h"
#include "support/CommandRig.h"

namespace ostrel {
namespace {

using test::CommandRig;
using test::ReadText;

// The report of a command over sets {10, 20} and {30}, placed with retain
// type None.
std::string Expected(CommandRig& rig, const char* verb, const char* header, bool both) {
  auto item = [&](int set, int i, size_t bytes, const char* folder) {
    return std::string("\t") + verb + " " + rig.dir / ("src/" + rig.File(set, i)) + " (" +
           std::to_string(bytes) + " bytes) to " + rig.dir / "out/" + folder + "/" +
           rig.File(set, i) + "\r\n";
  };
  const std::string line = "\r\n----------------------------------------\r\n\r\n";
  std::string text = std::string(header) + " result set #1 to " + rig.dir / "out/RS01/" +
                     "\r\nSize: 30 of 1000 (3%)\r\n2 items.\r\n\r\n" + item(0, 0, 10, "RS01") +
                     item(0, 1, 20, "RS01") + line;
  if (both) {
    text += std::string(header) + " result set #2 to " + rig.dir / "out/RS02/" +
            "\r\nSize: 30 of 1000 (3%)\r\n1 items.\r\n\r\n" + item(1, 0, 30, "RS02") + line;
  }
  return text;
}

void UseReport(CommandRig& rig, bool append) {
  rig.Settings().SetPathRetainType(0);
  rig.Settings().SetReportFilename(rig.dir / "report.txt");
  rig.Settings().SetAppendReport(append);
}

// Copy and Move reports, byte for byte: UTF-16LE without a byte-order
// mark, CR LF, tabs; appended after the old bytes or replacing them.
TEST(ActionReportBytes, CopyAndMoveAppendAndReplace) {
  struct Case {
    bool move;
    bool append;
  } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (const Case& c : cases) {
    CommandRig rig({{10, 20}, {30}});
    UseReport(rig, c.append);
    rig.dir.WriteFile("report.txt", std::string("o\0l\0d\0", 6));
    c.move ? rig.Move() : rig.Copy();
    std::string expected = Utf16Text::Encode(
        Expected(rig, c.move ? "Moving" : "Copying", c.move ? "Moving" : "Copying", true));
    if (c.append) expected = std::string("o\0l\0d\0", 6) + expected;
    EXPECT_EQ(ReadText(rig.dir / "report.txt"), expected) << c.move << c.append;
  }
}

// An aborted result set leaves no trace, while the sets done before it
// are written (a Move writes its report whatever happened).
TEST(ActionReportBytes, AnAbortedSetLeavesNoTrace) {
  CommandRig rig({{10, 20}, {30}});
  UseReport(rig, false);
  FileSystem::RemoveFile(rig.dir / "src/1.1");
  rig.Move();
  EXPECT_EQ(ReadText(rig.dir / "report.txt"),
            Utf16Text::Encode(Expected(rig, "Moving", "Moving", false)));
}

// Event lines sit below their item line, indented by two tabs.
TEST(ActionReportBytes, EventLinesFollowTheirItem) {
  CommandRig rig(std::vector<std::vector<size_t>>{{10}});
  UseReport(rig, false);
  rig.dir.WriteFile("out/RS01/0.1", "old");
  rig.ui.progress.answers = {{ConflictAnswer::No, false}};
  rig.Copy();
  std::string text = Utf16Text::Decode(ReadText(rig.dir / "report.txt"));
  std::string item =
      "\tCopying " + rig.dir / "src/0.1" + " (10 bytes) to " + rig.dir / "out/RS01/0.1" + "\r\n";
  EXPECT_NE(text.find(item + "\t\tLeft existing item intact (" + rig.dir / "out/RS01/0.1" +
                      ").\r\n\r\n---"),
            std::string::npos)
      << text;
}

// Headers and size lines by action and calculation type; nothing happens
// while no file is open, and a second open is refused.
TEST(ActionReportBytes, HeadersSizeLinesAndClosedReports) {
  test::TempDir dir;
  ResultSet audio(0, 4800.5, 10);
  ActionReport report;
  EXPECT_FALSE(report.BeginSection(audio, 3, "/x/"));
  ASSERT_TRUE(report.Open(dir / "r.txt", true));
  EXPECT_FALSE(report.Open(dir / "r.txt", true));
  report.SetActionCode(ActionType::Burn);
  report.BeginSection(audio, 3, "/x/");
  report.AudioTrackLine("/m/a.mp3", 1, 61.5);
  report.EndSection();
  report.Write();
  report.Close();
  EXPECT_EQ(Utf16Text::Decode(ReadText(dir / "r.txt")),
            "Burning result set #3\r\nAudio Length: 0seconds of 4800.5 (0%)\r\n0 items.\r\n\r\n"
            "\tAdding /m/a.mp3 (0:01:01.50) as track #1\r\n\r\n"
            "----------------------------------------\r\n\r\n");
}

}  // namespace
}  // namespace ostrel
