/*
 * Tests that write data and audio image files through the burn library: ISO images built from a
 * DiscLayout under each path retain type and checked with xorriso, CUE/BIN audio images built from
 * WAV and MP3 tracks, Joliet names under the C locale, and loading from an empty library folder.
 * Each image test opens device 0, passes a BurnJob to Burn together with an ImageCallbacks that
 * supplies the output path, and then reads the written file back. For ISO images the order is
 * PrepareIsoTrack, OpenDevice, Burn, then FreeIsoTrack and CloseDevice.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "burn/DiscLayout.h"
#include "candidates/MeasurementCaches.h"
#include "platform/CueBinImage.h"
#include "platform/FileSystem.h"
#include "platform/LibBurnLibrary.h"
#include "search/CandidateGroup.h"
#include "search/ResultSet.h"
#include "support/ActionFixtures.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

// Answers request 20 with the image path and records the log.
class ImageCallbacks : public BurnCallbacks {
 public:
  explicit ImageCallbacks(std::string image) : image_(std::move(image)) {}
  bool Idle() override { return false; }
  bool Progress(int) override { return false; }
  bool Aborted() override { return false; }
  void AddLogLine(const std::string& text) override { log += text + "\n"; }
  void SetPhase(const std::string&) override {}
  // Only request 20 is answered, with 1 and the image path; any other code returns 0 and leaves
  // path unchanged.
  int UserRequest(int code, std::string& path) override {
    if (code != 20) return 0;
    path = image_;
    return 1;
  }
  std::string log;

 private:
  std::string image_;
};

// Runs a shell command with stderr discarded and returns everything it printed, read in 4 KiB
// chunks until fread returns 0; gives an empty string if popen fails.
std::string Output(const std::string& command) {
  std::string text;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[4096];
  while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  pclose(pipe);
  return text;
}

// Returns the file's raw bytes, or an empty string when it cannot be opened.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A WAV file of 44.1 kHz 16-bit PCM with the given channels and frames.
std::string Wav(test::TempDir& dir, const std::string& name, int channels, uint32_t frames) {
  // Sample data bytes: for example, 44100 mono frames give 44100 * 2 * 1 = 88200.
  uint32_t data = frames * 2 * static_cast<uint32_t>(channels);
  auto le = [](uint32_t v, int n) {
    std::string b;
    for (int i = 0; i < n; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
    return b;
  };
  // A 44-byte header: the RIFF size is 36 + data, the byte rate is 44100 * 2 * channels and the
  // block align is 2 * channels.
  std::string wav = "RIFF" + le(36 + data, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) +
                    le(static_cast<uint32_t>(channels), 2) + le(44100, 4) +
                    le(44100 * 2 * static_cast<uint32_t>(channels), 4) +
                    le(2 * static_cast<uint32_t>(channels), 2) + le(16, 2) + "data" + le(data, 4);
  // Each sample is i * 37 mod 65536 in little-endian order, so neighbouring samples differ and the
  // widening check further down can tell left from right.
  for (uint32_t i = 0; i < data / 2; ++i) wav += le(i * 37 % 65536, 2);
  return dir.WriteFile(name, wav);
}

class LibBurnImage : public ::testing::Test {
 protected:
  // A missing library skips the test instead of failing it, and the measurement caches are cleared
  // before every test.
  void SetUp() override {
    if (!library.Load()) GTEST_SKIP() << "libburn and libisofs are not installed";
    ASSERT_EQ(library.Init(callbacks), 0);
    ClearMeasurementCaches();
  }
  void TearDown() override { library.Done(); }
  LibBurnLibrary library;
  // This callback object, with an empty path, is used only for Init; each Burn is given its own
  // ImageCallbacks carrying the target path.
  ImageCallbacks callbacks{""};
  test::TempDir dir;
};

// A data result set with each retain type: the image lists exactly the
// layout's files, they extract byte for byte, and the volume id carries
// the counter.
TEST_F(LibBurnImage, DataImagesFollowTheLayout) {
  if (!test::HasTool("xorriso")) GTEST_SKIP() << "xorriso is not installed";
  dir.WriteFile("src/a.txt", "alpha");
  dir.WriteFile("src/d/x.bin", std::string(70000, 'x'));
  dir.WriteFile("src/d/e/y", "why");
  std::vector<std::unique_ptr<Candidate>> owned;
  owned.push_back(std::make_unique<Candidate>(dir / "src/a.txt"));
  owned.push_back(std::make_unique<Candidate>(dir / "src/d"));
  // One file and one folder as candidates, so the layout must bring in the folder's nested files.
  auto set = test::MakeResultSet({owned[0].get(), owned[1].get()}, 1 << 30);
  std::string full = dir.Path() + "/src";
  struct Case {
    PathRetainType retain;
    std::string prefix;
  } cases[] = {
      {PathRetainType::None, ""}, {PathRetainType::Full, full}, {PathRetainType::Relative, ""}};
  library.Devices();
  // The counter starts at 3 and names both the image file and the volume id, so each case writes a
  // separate image that can be told apart from the others.
  int counter = 3;
  for (const Case& c : cases) {
    DiscLayout layout;
    layout.Build(*set, c.retain);
    std::string image = dir / ("RS" + std::to_string(counter) + ".iso");
    std::string volume = "Ostrel_RS#" + std::to_string(counter);
    ASSERT_TRUE(library.PrepareIsoTrack(layout.Root(), volume));
    ASSERT_TRUE(library.OpenDevice(0));
    ImageCallbacks answer(image);
    BurnJob job;
    // No write speeds are requested for the image.
    job.mediaType = BurnLibrary::kNoSpeeds;
    EXPECT_EQ(library.Burn(job, answer), 0) << answer.log;
    library.FreeIsoTrack();
    library.CloseDevice();
    std::string listing = Output("xorriso -indev '" + image + "' -find / -type f");
    std::vector<std::string> files;
    // xorriso prints each found path in single quotes; the capture group keeps the path without
    // them.
    std::regex quoted("'([^']+)'");
    for (std::sregex_iterator m(listing.begin(), listing.end(), quoted), end; m != end; ++m) {
      files.push_back((*m)[1]);
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> expected = {c.prefix + "/a.txt", c.prefix + "/d/e/y",
                                         c.prefix + "/d/x.bin"};
    EXPECT_EQ(files, expected) << listing;
    std::string out = dir / ("out" + std::to_string(counter));
    ASSERT_TRUE(test::RunCommand("xorriso -osirrox on -indev '" + image + "' -extract / '" + out +
                                 "' >/dev/null 2>&1"));
    // The extract folder mirrors the image, so every file is read at the case's prefix.
    EXPECT_EQ(ReadAll(out + c.prefix + "/d/x.bin"), std::string(70000, 'x'));
    EXPECT_EQ(ReadAll(out + c.prefix + "/a.txt"), "alpha");
    // The primary volume descriptor must carry the volume id passed to PrepareIsoTrack.
    EXPECT_NE(Output("xorriso -indev '" + image + "' -pvd_info").find("Volume Id    : " + volume),
              std::string::npos);
    ++counter;
  }
}

// An audio result set of a WAV (mono, widened) and an MP3 as CUE/BIN:
// track count, order and lengths match within one sector.
TEST_F(LibBurnImage, AudioImagesAsCueAndBin) {
  std::string mono = Wav(dir, "one.wav", 1, 44100);  // 1 s
  std::vector<AudioTrack> tracks = {{mono, 1.0}};
  bool mp3 = test::HasTool("lame");
  if (mp3) {
    std::string source = Wav(dir, "two-source.wav", 2, 88200);  // 2 s
    ASSERT_TRUE(test::RunCommand("lame --quiet -b 128 '" + source + "' '" + dir / "two.mp3" + "'"));
    tracks.push_back({dir / "two.mp3", 2.0});
  }
  ASSERT_TRUE(library.OpenDevice(0));
  ImageCallbacks answer(dir / "album.cue");
  BurnJob job;
  job.tracks = tracks;
  ASSERT_EQ(library.Burn(job, answer), 0) << answer.log;
  // The log must report both written files in order, the CUE before the BIN.
  EXPECT_NE(answer.log.find("Verifying... [Success]\n   Wrote " + dir / "album.cue" +
                            "\n   Wrote " + dir / "album.bin"),
            std::string::npos)
      << answer.log;
  std::string cue = ReadAll(dir / "album.cue");
  uint64_t binBytes = FileSystem::LookUp(dir / "album.bin").size;
  // The BIN holds only whole sectors.
  EXPECT_EQ(binBytes % CueBinImage::kSectorBytes, 0u);
  std::regex index(
      "TRACK (\\d\\d) AUDIO\\n(?:    PREGAP 00:02:00\\n)?    INDEX 01 (\\d\\d):(\\d\\d):(\\d\\d)");
  std::vector<uint64_t> starts;
  for (std::sregex_iterator m(cue.begin(), cue.end(), index), end; m != end; ++m) {
    EXPECT_EQ(std::stoi((*m)[1]), static_cast<int>(starts.size()) + 1);
    // INDEX times are minutes, seconds and frames at 75 frames per second, so 00:02:00 becomes
    // sector 150.
    starts.push_back((std::stoull((*m)[2]) * 60 + std::stoull((*m)[3])) * 75 +
                     std::stoull((*m)[4]));
  }
  ASSERT_EQ(starts.size(), tracks.size()) << cue;
  EXPECT_NE(cue.find("FILE \"album.bin\" BINARY"), std::string::npos);
  // The BIN's sector count marks the end of the last track, so every track's length is the
  // difference between two neighbouring starts.
  starts.push_back(binBytes / CueBinImage::kSectorBytes);
  for (size_t i = 0; i < tracks.size(); ++i) {
    // Slack for MP3 is two 1152-sample frames counted in 588-sample sectors, plus one: about 4.92
    // sectors.
    double sectors = static_cast<double>(starts[i + 1] - starts[i]);
    // MP3 encoders add up to about two frames of padding at each end.
    double slack = tracks[i].path.ends_with(".mp3") ? 2 * 1152.0 / 588 + 1 : 1;
    // A track under 4 s is padded with silence to 4 s, as a recorder pads it.
    EXPECT_NEAR(sectors, std::max(tracks[i].seconds * 75, 300.0), slack) << tracks[i].path;
  }
  // The mono file is widened: left and right carry the same sample.
  std::string bin = ReadAll(dir / "album.bin");
  // Two-byte samples: bytes 0-1 are the left channel and bytes 2-3 the right channel of the first
  // frame.
  EXPECT_EQ(bin.substr(0, 2), bin.substr(2, 2));
  EXPECT_EQ(bin.substr(4, 2), bin.substr(6, 2));

  // Another rate is refused before anything is written.
  std::string odd =
      dir.WriteFile("odd.wav", ReadAll(mono).replace(24, 2, std::string("\x80\xbb", 2)));
  ImageCallbacks refused(dir / "odd.cue");
  job.tracks = {{odd, 1.0}};
  // Burn returns 3 and creates neither the CUE nor the BIN.
  EXPECT_EQ(library.Burn(job, refused), 3);
  EXPECT_NE(refused.log.find("is not 16-bit PCM at 44.1 kHz"), std::string::npos) << refused.log;
  EXPECT_FALSE(FileSystem::LookUp(dir / "odd.bin").exists);
  EXPECT_FALSE(FileSystem::LookUp(dir / "odd.cue").exists);
}

// Joliet names are built from UTF-8 whatever the locale, so that a system
// that reads Joliet sees them whole.
TEST_F(LibBurnImage, JolietNamesAreWholeUnderAnyLocale) {
  if (!test::HasTool("xorriso")) GTEST_SKIP() << "xorriso is not installed";
  // The current locale is saved so that it can be restored once the image has been written under
  // "C".
  const std::string locale = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "C");
  const std::string name = "M\u00fcller \u2013 \u00c6r\u00f8 \u65e5\u672c.txt";
  DiscNode root;
  DiscLayout::AddFile(root, name, dir.WriteFile(name, "x"));
  ASSERT_TRUE(library.PrepareIsoTrack(root, "Ostrel_RS#1"));
  ASSERT_TRUE(library.OpenDevice(0));
  ImageCallbacks answer(dir / "names.iso");
  EXPECT_EQ(library.Burn(BurnJob{}, answer), 0) << answer.log;
  std::setlocale(LC_ALL, locale.c_str());
  // With norock, xorriso reads the Joliet tree, and a UTF-8 locale lets it print the names as they
  // are stored.
  std::string joliet = Output("LC_ALL=C.UTF-8 xorriso -read_fs norock -indev '" +
                              dir / "names.iso" + "' -find / -type f");
  EXPECT_NE(joliet.find("'/" + name + "'"), std::string::npos) << joliet;
}

TEST(LibBurnLoad, NotInstalledWhenTheFolderIsEmpty) {
  test::TempDir empty;
  // The third argument 1 overwrites any value already set; the variable is removed again
  // afterwards so that it does not redirect loading in later tests.
  setenv("OSTREL_BURN_LIBDIR", empty.Path().c_str(), 1);
  LibBurnLibrary library;
  EXPECT_FALSE(library.Load());
  unsetenv("OSTREL_BURN_LIBDIR");
}

}  // namespace
}  // namespace ostrel
