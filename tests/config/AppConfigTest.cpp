/*
 * Tests AppConfig, which loads its settings file, stored as UTF-16 markup, when constructed and
 * leaves a file on disk for the next run. Each test gets its own temporary folder. WriteConfig
 * encodes hand-written markup the way the program stores it, and ReadText decodes the file back so
 * its text can be compared. Sessions run in inner blocks, so one config object is gone before the
 * file is read or another object loads it. Defaults, round trips, refused and damaged input, kept
 * copies of damaged files, profiles, presets and text setters are covered.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "candidates/MeasurementCaches.h"
#include "config/AppConfig.h"
#include "platform/FileSystem.h"
#include "platform/Utf16Text.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

// Reads the whole file as bytes and decodes it from UTF-16, so expectations can be written as
// plain text.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return Utf16Text::Decode(s.str());
}

class Config : public ::testing::Test {
 protected:
  std::string path() const { return dir / "Ostrel.cfg"; }
  void WriteConfig(const std::string& markup) const {
    dir.WriteFile("Ostrel.cfg", Utf16Text::Encode(markup));
  }
  test::TempDir dir;
};

TEST_F(Config, FirstRunWritesTheDefaults) {
  { AppConfig config(path()); }
  // The object above was created on a missing file and is already destroyed, so this is the
  // default file it left.
  std::string text = ReadText(path());
  for (const char* line : {
           "<Config>\n",
           "\n\t<WindowMaximized>\"No\"</WindowMaximized>\n",
           "\n\t<WindowPosX>\"10\"</WindowPosX>\n",
           "\n\t<CandidateColumnWidth type=\"10\">\"-10\"</CandidateColumnWidth>\n",
           "\n\t<ExecutionCount type=\"current\">\"0\"</ExecutionCount>\n",
           "\n\t<SizePreset name=\"700mb CD (80min)\">\n",
           "\n\t\t<MediaSize>\"734003200\"</MediaSize>\n",
           "\n\t\t<AudioLength>\"79.917000\"</AudioLength>\n",
           "\n\t<ConfigProfile name=\"Default\" selected=\"Yes\">\n",
           "\n\t\t<DestPath />\n",
           "\n</Config>\n",
       }) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
  // The client ID must be the first child and must hold 32 lowercase hex characters.
  EXPECT_TRUE(std::regex_search(text, std::regex("^<Config>\n\t<ID>\"[0-9a-f]{32}\"</ID>\n")));
  // Reduces each line to its tag name, with closing tags keeping their slash, so the next checks
  // compare element order only; rfind at position 0 is a prefix test.
  std::string order = std::regex_replace(text, std::regex("\t*<(/?[A-Za-z]+)[^\n]*\n"), "$1 ");
  EXPECT_EQ(order.rfind("Config ID WindowMaximized WindowPosX WindowPosY WindowWidth WindowHeight "
                        "CandidateColumnWidth ",
                        0),
            0u);
  EXPECT_NE(order.find("ExecutionCount SendStats SizePreset MediaSize MediaSizeType AudioLength "
                       "/SizePreset"),
            std::string::npos);
  EXPECT_NE(order.find("ConfigProfile CalcType MediaSize MediaSizeType AudioLength UsePcts PctMin "
                       "PctMax UseTimeLimit TimeLimit AutoExpandLarge AutoExpandAll UseTimestamp "
                       "Timestamp UpdateTimestamp UseArchiveFlag DestPath DestCounter "
                       "ReportFilename AppendReport PathRetainType RemoveCandidates "
                       "RemoveResultSet DeleteAfterBurn /ConfigProfile /Config "),
            std::string::npos)
      << order;
}

TEST_F(Config, EverythingSurvivesARestartByteForByte) {
  // Starts from empty measurement caches so nothing measured in earlier tests is attached to the
  // candidates made here.
  ClearMeasurementCaches();
  // A file name that is not valid UTF-8 and a folder name with quotes check that paths survive the
  // file's encoding and quoting.
  std::string odd = dir.WriteFile("caf\xe9-latin1.mp3", "x");  // not valid UTF-8
  std::string folder = dir.MakeFolder("Music \"live\"");
  std::string first;
  {
    AppConfig config(path());
    config.SetWindowMaximized(true);
    config.SetWindowPosX(123);
    config.SetWindowHeight(640);
    config.SetCandidateColumnWidth(20, 150);
    // A width of 0 reads back as -20 below, as in the width 0 hides case.
    config.SetResultSetColumnWidth(60, 0);
    config.IncrementExecutionCount();
    config.IncrementExecutionCount();
    // With three increments and the stats mark set after the second, the reload shows a current
    // count of 3 and a prior count of 2.
    config.MarkStatsSent();
    config.IncrementExecutionCount();
    config.SetSendStats(false);
    // The ten default presets plus this one give the 11 read back.
    config.AddPreset(SizePreset("BD-R", 25025314816, 30, 0.5));
    ConfigProfile& profile = config.GetCurrentProfile();
    // Calc type 10 reads back as CalcType::Audio.
    profile.Calc().SetCalcType(10);
    profile.Calc().SetPctMin(95.5);
    profile.Options().SetTimestamp(1700000000);
    profile.Actions().SetDestPath("/media/usb/Disc ###");
    profile.Actions().SetReportFilename("C:\\old\\report.txt");
    CandidateVector candidates;
    candidates.push_back(std::make_unique<Candidate>(odd));
    candidates.push_back(std::make_unique<Candidate>(folder));
    candidates.back()->SetGroup(4);
    config.StoreCurrentCandidates(std::move(candidates));
    ASSERT_TRUE(config.AddProfile("Second"));
    config.GetCurrentProfile().Calc().SetMediaSize(4700000000);
    // Switches back to the first profile, so it is saved as current and its candidates are the
    // ones checked on reload.
    config.SelectProfile(0);
    RSStats record;
    record.calcType = 10;
    record.actualAudioLength = 4790.125;
    // An iteration count above the 32-bit signed range must come back unchanged.
    record.iterationNum = 3000000000;
    config.RSStatsRecords().push_back(record);
  }
  first = ReadText(path());
  {
    AppConfig config(path());
    EXPECT_TRUE(config.GetWindowMaximized());
    EXPECT_EQ(config.GetWindowPosX(), 123);
    EXPECT_EQ(config.GetCandidateColumnWidth(20), 150);
    EXPECT_EQ(config.GetResultSetColumnWidth(60), -20);
    EXPECT_EQ(config.GetExecutionCount(), 3);
    EXPECT_EQ(config.GetPriorExecutionCount(), 2);
    EXPECT_FALSE(config.GetSendStats());
    EXPECT_EQ(config.GetPresets().size(), 11u);
    EXPECT_EQ(config.GetProfileNames(), (std::vector<std::string>{"Default", "Second"}));
    EXPECT_EQ(config.GetCurrentProfileIndex(), 0);
    const ConfigProfile& p = config.GetCurrentProfile();
    EXPECT_EQ(p.Calc().GetCalcType(), CalcType::Audio);
    EXPECT_EQ(p.Calc().GetPctMin(), 95.5);
    EXPECT_EQ(p.Options().GetTimestamp(), 1700000000);
    EXPECT_EQ(p.Actions().GetReportFilename(), "C:\\old\\report.txt");
    ASSERT_EQ(p.Candidates().size(), 2u);
    EXPECT_EQ(p.Candidates()[0]->GetFullPath(), odd);
    EXPECT_EQ(p.Candidates()[1]->GetGroup(), 4);
    ASSERT_EQ(config.GetRSStats().size(), 1u);
    EXPECT_EQ(config.GetRSStats()[0].iterationNum, 3000000000);
  }
  // The second session changed nothing, so its file must match the first byte for byte.
  EXPECT_EQ(ReadText(path()), first);
}

// Counting file-system overhead is written only while it is on, after the
// time limit, and read back.
// Counting the overhead and verifying burns are on by default and written
// only when turned off, so that a file that never touched them keeps its
// bytes.
TEST_F(Config, OverheadAndVerifyAreWrittenOnlyWhenOff) {
  {
    AppConfig config(path());
    EXPECT_TRUE(config.GetCurrentProfile().Calc().GetCountFsOverhead());
    EXPECT_TRUE(config.GetCurrentProfile().Actions().GetVerifyAfterBurn());
  }
  // The defaults session leaves a file with neither entry; it serves as the reference at the end
  // of the test.
  const std::string fresh = ReadText(path());
  EXPECT_EQ(fresh.find("CountFsOverhead"), std::string::npos) << fresh;
  EXPECT_EQ(fresh.find("VerifyAfterBurn"), std::string::npos) << fresh;
  {
    AppConfig config(path());
    config.GetCurrentProfile().Calc().SetCountFsOverhead(false);
    config.GetCurrentProfile().Actions().SetVerifyAfterBurn(false);
  }
  const std::string off = ReadText(path());
  // When off, each entry sits right after TimeLimit or DeleteAfterBurn inside the profile.
  EXPECT_NE(off.find("</TimeLimit>\n\t\t<CountFsOverhead>\"No\"</CountFsOverhead>\n"),
            std::string::npos)
      << off;
  EXPECT_NE(off.find("</DeleteAfterBurn>\n\t\t<VerifyAfterBurn>\"No\"</VerifyAfterBurn>\n"),
            std::string::npos)
      << off;
  {
    AppConfig config(path());
    EXPECT_FALSE(config.GetCurrentProfile().Calc().GetCountFsOverhead());
    EXPECT_FALSE(config.GetCurrentProfile().Actions().GetVerifyAfterBurn());
    config.GetCurrentProfile().Calc().SetCountFsOverhead(true);
    config.GetCurrentProfile().Actions().SetVerifyAfterBurn(true);
  }
  // Turning both back on drops the entries again, which restores the first file's exact text.
  EXPECT_EQ(ReadText(path()), fresh);
}

TEST_F(Config, RejectedValuesKeepTheirDefaults) {
  // Each case wraps one markup fragment in Config, loads it into a fresh AppConfig and tests the
  // resulting values; most cases show a value being refused and its default kept.
  struct Case {
    const char* what;
    std::string markup;
    std::function<bool(AppConfig&)> holds;
  } cases[] = {
      {"negative position", "<WindowPosX>\"-5\"</WindowPosX>",
       [](AppConfig& c) { return c.GetWindowPosX() == 10; }},
      {"zero width", "<WindowWidth>\"0\"</WindowWidth>",
       [](AppConfig& c) { return c.GetWindowWidth() == 700; }},
      {"later value wins", "<WindowPosY>\"5\"</WindowPosY><WindowPosY>\"7\"</WindowPosY>",
       [](AppConfig& c) { return c.GetWindowPosY() == 7; }},
      {"unknown column", "<CandidateColumnWidth type=\"90\">\"100\"</CandidateColumnWidth>",
       [](AppConfig& c) { return c.GetCandidateColumnWidth(90) == -20; }},
      {"width 0 hides", "<CandidateColumnWidth type=\"20\">\"0\"</CandidateColumnWidth>",
       [](AppConfig& c) { return c.GetCandidateColumnWidth(20) == -20; }},
      {"name keeps width 0", "<CandidateColumnWidth type=\"10\">\"0\"</CandidateColumnWidth>",
       [](AppConfig& c) { return c.GetCandidateColumnWidth(10) == 0; }},
      {"width -15", "<CandidateColumnWidth type=\"40\">\"-15\"</CandidateColumnWidth>",
       [](AppConfig& c) { return c.GetCandidateColumnWidth(40) == -10; }},
      {"no type", "<ResultSetColumnWidth>\"99\"</ResultSetColumnWidth>",
       [](AppConfig& c) { return c.GetResultSetColumnWidth(10) == -10; }},
      {"first matching type counts",
       "<ExecutionCount type=\"other\" type=\"prior\" type=\"current\">\"4\"</ExecutionCount>",
       [](AppConfig& c) { return c.GetPriorExecutionCount() == 4 && c.GetExecutionCount() == 0; }},
      {"int max fails", "<ExecutionCount type=\"current\">\"2147483647\"</ExecutionCount>",
       [](AppConfig& c) { return c.GetExecutionCount() == 0; }},
      {"PctMin 0", "<ConfigProfile name=\"P\"><PctMin>\"0.000000\"</PctMin></ConfigProfile>",
       [](AppConfig& c) { return c.GetCurrentProfile().Calc().GetPctMin() == 99.99; }},
      {"profile without children", "<ConfigProfile name=\"Bare\"></ConfigProfile>",
       [](AppConfig& c) {
         // A profile with no children still loads, and it takes default values.
         return c.GetProfileNames() == std::vector<std::string>{"Bare"} &&
                c.GetCurrentProfile().Calc().GetMediaSize() == 734003200;
       }},
      {"profile without name dropped", "<ConfigProfile><CalcType>\"10\"</CalcType></ConfigProfile>",
       [](AppConfig& c) {
         // The nameless profile is dropped, so Default is created with calc type Data and the 10
         // inside the dropped profile is ignored.
         return c.GetProfileNames() == std::vector<std::string>{"Default"} &&
                c.GetCurrentProfile().Calc().GetCalcType() == CalcType::Data;
       }},
      {"first selected is current",
       "<ConfigProfile name=\"A\"/><ConfigProfile name=\"B\" selected=\"Yes\"/>"
       "<ConfigProfile name=\"C\" selected=\"yes\"/>",
       [](AppConfig& c) { return c.GetCurrentProfileIndex() == 1; }},
      {"a single profile is current anyway", "<ConfigProfile name=\"A\" selected=\"No\"/>",
       [](AppConfig& c) { return c.GetCurrentProfileIndex() == 0; }},
      {"bad calc values",
       "<ConfigProfile name=\"P\"><CalcType>\"5\"</CalcType><MediaSizeType>\"15\"</MediaSizeType>"
       "<PathRetainType>\"30\"</PathRetainType><DestCounter>\"-1\"</DestCounter>"
       "<Timestamp>\"4294967295\"</Timestamp></ConfigProfile>",
       [](AppConfig& c) {
         // CalcType 5, MediaSizeType 15, PathRetainType 30 and DestCounter -1 are refused, so
         // their defaults Data, 20, Full and 1 stay.
         const ConfigProfile& p = c.GetCurrentProfile();
         // Timestamp 4294967295 leaves 0. In the next case only the low 32 bits count, and the
         // later 4294967297, which is 2^32 + 1, wins with 1.
         return p.Calc().GetCalcType() == CalcType::Data && p.Calc().GetMediaSizeType() == 20 &&
                p.Actions().GetPathRetainType() == PathRetainType::Full &&
                p.Actions().GetDestCounter() == 1 && p.Options().GetTimestamp() == 0;
       }},
      {"timestamp takes the low 32 bits",
       "<ConfigProfile name=\"P\"><Timestamp>\"4294967296000\"</Timestamp>"
       "<Timestamp>\"4294967297\"</Timestamp></ConfigProfile>",
       [](AppConfig& c) { return c.GetCurrentProfile().Options().GetTimestamp() == 1; }},
      {"candidate whose path vanished is dropped",
       "<ConfigProfile name=\"P\"><Candidate><FullName>\"/nonexistent/x\"</FullName>"
       "</Candidate></ConfigProfile>",
       [](AppConfig& c) { return c.GetCurrentProfile().Candidates().empty(); }},
      {"preset missing a part is dropped",
       "<SizePreset name=\"X\"><MediaSize>\"100\"</MediaSize><AudioLength>\"1.0\"</AudioLength>"
       "</SizePreset>",
       [](AppConfig& c) { return c.GetPresets().size() == 10u; }},
      {"preset keeps the first accepted value",
       "<SizePreset name=\"X\"><MediaSize>\"0\"</MediaSize><MediaSize>\"100\"</MediaSize>"
       "<MediaSize>\"200\"</MediaSize><MediaSizeType>\"0\"</MediaSizeType>"
       "<AudioLength>\"1.5\"</AudioLength></SizePreset>",
       [](AppConfig& c) {
         // MediaSize 0 is refused, 100 is taken and 200 is ignored. One valid preset in the file
         // replaces the ten defaults, while the case with only a dropped preset keeps all ten.
         return c.GetPresets().size() == 1u && c.GetPresets()[0].GetSize() == 100 &&
                c.GetPresets()[0].GetSizeType() == 0;
       }},
      {"statistics record",
       "<RSStats><IterationNum>\"3000000000\"</IterationNum>"
       "<TimeElapsed>\"0\"</TimeElapsed><ExitType>\"4\"</ExitType></RSStats>",
       [](AppConfig& c) {
         // The record keeps an iteration count above the 32-bit signed range and accepts an
         // elapsed time of 0.
         return c.GetRSStats().size() == 1u && c.GetRSStats()[0].iterationNum == 3000000000 &&
                c.GetRSStats()[0].exitType == 4 && c.GetRSStats()[0].timeElapsed == 0.0;
       }},
      {"client id is kept", "<ID>\"abc\"</ID>",
       [](AppConfig& c) { return c.GetClientId() == "abc"; }},
  };
  // Every case rewrites the same file and opens a new config, so no case sees values left by
  // another.
  for (const Case& c : cases) {
    WriteConfig("<Config>" + c.markup + "</Config>");
    AppConfig config(path());
    EXPECT_TRUE(c.holds(config)) << c.what;
  }
}

TEST_F(Config, EmptyOrDamagedFileStartsFromTheDefaults) {
  // An empty Config element is valid: the defaults load, a new 32-character client ID is made, and
  // no .bad copy appears.
  WriteConfig("<Config></Config>");
  {
    AppConfig config(path());
    EXPECT_EQ(config.GetProfileNames(), (std::vector<std::string>{"Default"}));
    EXPECT_EQ(config.GetPresets().size(), 10u);
    EXPECT_EQ(config.GetClientId().size(), 32u);
  }
  EXPECT_FALSE(FileSystem::LookUp(path() + ".bad").exists);

  // The missing closing tag makes the file unreadable as markup.
  WriteConfig("<Config><WindowPosX>\"55\"</WindowPosX>");
  std::string damaged = ReadText(path());
  {
    AppConfig config(path());
    EXPECT_EQ(config.GetWindowPosX(), 10);
    EXPECT_EQ(ReadText(path() + ".bad"), damaged) << "kept at once, before anything is written";
    EXPECT_EQ(config.LoadProblem(), "Ostrel.cfg could not be read and was kept as " + path() +
                                        ".bad; the defaults are used.");
  }
  // The damaged session left a default file behind, so this load succeeds and reports no problem.
  AppConfig reloaded(path());
  EXPECT_EQ(reloaded.GetProfileNames(), (std::vector<std::string>{"Default"}));
  EXPECT_EQ(reloaded.LoadProblem(), "");
}

// Every damaged file is kept, none overwrites an earlier one; a file that
// cannot even be copied is never overwritten.
TEST_F(Config, DamagedFilesAreKeptUnderNewNames) {
  // Three damaged files in a row are kept as .bad, .bad.2 and .bad.3, each under the first free
  // name.
  for (const char* markup : {"<Config>", "<Config><A>", "<Config><B>"}) {
    WriteConfig(markup);
    AppConfig config(path());
  }
  EXPECT_EQ(ReadText(path() + ".bad"), "<Config>");
  EXPECT_EQ(ReadText(path() + ".bad.2"), "<Config><A>");
  EXPECT_EQ(ReadText(path() + ".bad.3"), "<Config><B>");

  WriteConfig("<Config><C>");
  // The folder is opened to everyone and the file made write-only, so the unprivileged user can
  // reach the file but not read it; root would read it regardless of the mode bits.
  chmod(dir.Path().c_str(), 0777);
  chmod(path().c_str(), 0222);  // writable, not readable
  const std::string file = path();
  // AsUnprivilegedUser runs the block as another user and yields no value when no such user
  // exists. The expected message shows that a file that could not be read is left alone.
  std::optional<bool> told = test::AsUnprivilegedUser([&] {
    std::string problem;
    {
      AppConfig config(file);
      problem = config.LoadProblem();
    }
    return problem == "Ostrel.cfg could not be read; the defaults are used, and " + file +
                          " will not be overwritten.";
  });
  // The mode is restored before any skip, so the file can be read and cleaned up.
  chmod(path().c_str(), 0644);
  if (!told) GTEST_SKIP() << "no unprivileged user to be";
  EXPECT_TRUE(*told);
  // The unreadable file keeps its text, and no fourth copy was made.
  EXPECT_EQ(ReadText(path()), "<Config><C>");
  EXPECT_FALSE(FileSystem::LookUp(path() + ".bad.4").exists);
}

TEST_F(Config, UnreadableNamesAreRefusedAndValuesStayReadable) {
  {
    AppConfig config(path());
    // Empty and short punctuation names are refused. A name with a slash, spaces and angle
    // brackets is accepted and reads back intact.
    for (const char* bad : {"", "=", "/>", "<?", "!"}) EXPECT_FALSE(config.AddProfile(bad)) << bad;
    EXPECT_TRUE(config.AddProfile("a/b <c>"));
    EXPECT_FALSE(config.AddPreset(SizePreset("=", 1, 0, 1.0)));
    // A destination path of < reads back empty on reload, and the file is not treated as damaged.
    config.GetCurrentProfile().Actions().SetDestPath("<");
  }
  AppConfig config(path());
  EXPECT_EQ(config.GetProfileNames(), (std::vector<std::string>{"Default", "a/b <c>"}));
  EXPECT_EQ(config.GetCurrentProfile().Actions().GetDestPath(), "");
  EXPECT_FALSE(FileSystem::LookUp(path() + ".bad").exists);
}

TEST_F(Config, ProfilesAndPresets) {
  // Starts from empty measurement caches for the candidate created below.
  ClearMeasurementCaches();
  AppConfig config(path());
  config.GetCurrentProfile().Calc().SetMediaSize(1000);
  CandidateVector mine;
  mine.push_back(std::make_unique<Candidate>(dir.WriteFile("a", "1")));
  config.StoreCurrentCandidates(std::move(mine));
  // Adding a profile selects it and gives it all defaults, with no candidates.
  ASSERT_TRUE(config.AddProfile("Second"));
  EXPECT_EQ(config.GetCurrentProfileIndex(), 1);
  EXPECT_EQ(config.GetCurrentProfile().Calc().GetMediaSize(), 734003200) << "all defaults";
  EXPECT_TRUE(config.GetCurrentCandidates().empty());
  // With two profiles, only indexes 0 and 1 can be selected.
  EXPECT_FALSE(config.SelectProfile(2));
  EXPECT_FALSE(config.SelectProfile(-1));
  ASSERT_TRUE(config.SelectProfile(0));
  CandidateVector back = config.GetCurrentCandidates();
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0]->GetFullPath(), dir / "a");

  // With ten default presets, index 10 is out of range. Preset 2 sets size, size type and audio
  // length together.
  EXPECT_FALSE(config.ApplyPreset(10));
  ASSERT_TRUE(config.ApplyPreset(2));
  EXPECT_EQ(config.GetCurrentProfile().Calc().GetMediaSize(), 4700000000);
  EXPECT_EQ(config.GetCurrentProfile().Calc().GetMediaSizeType(), 30);
  EXPECT_EQ(config.GetCurrentProfile().Calc().GetAudioLength(), 511.41);
  // Stores the candidates taken out above back into the current profile.
  config.StoreCurrentCandidates(std::move(back));
}

TEST_F(Config, TypedTextSetters) {
  ConfigProfile p;
  // A bare profile keeps the default size type 20, so the text is read as megabytes: 700 × 1048576
  // = 734003200.
  EXPECT_TRUE(p.SetMediaSizeText("700"));
  EXPECT_EQ(p.Calc().GetMediaSize(), 734003200);
  p.Calc().SetMediaSizeType(30);
  // With type 30 the text is read as gigabytes: 0.68359375 × 1073741824 is the same 734003200.
  EXPECT_TRUE(p.SetMediaSizeText("0.68359375"));
  EXPECT_EQ(p.Calc().GetMediaSize(), 734003200);
  EXPECT_FALSE(p.SetMediaSizeText("0"));
  EXPECT_FALSE(p.SetMediaSizeText("abc"));
  EXPECT_FALSE(p.SetPctMinText("0"));
  // PctMin refuses 0 but accepts a leading space and a trailing percent sign.
  EXPECT_TRUE(p.SetPctMinText(" 99.5%"));
  EXPECT_EQ(p.Calc().GetPctMin(), 99.5);
  EXPECT_FALSE(p.SetTimeLimitText("-3"));
  // The counter takes the leading digits of 42abc, and 99999999999 is refused.
  EXPECT_TRUE(p.SetDestCounterText("42abc"));
  EXPECT_EQ(p.Actions().GetDestCounter(), 42);
  EXPECT_FALSE(p.SetDestCounterText("99999999999"));
}

}  // namespace
}  // namespace ostrel
