#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>

#include "burn/DiscLayout.h"
#include "candidates/MeasurementCaches.h"
#include "platform/FaultInjection.h"
#include "platform/FileSystem.h"
#include "platform/LibBurnLibrary.h"
#include "platform/TempName.h"
#include "support/ActionRig.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

using test::ReadText;

// Records the log and the progress; answers the image question with a
// path and a code; runs the test's hooks when the library lets time pass.
class Callbacks : public BurnCallbacks {
 public:
  bool Idle() override {
    if (onIdle) onIdle();
    return false;
  }
  bool Progress(int percent) override {
    progress.push_back(percent);
    if (onProgress) onProgress(percent);
    return false;
  }
  bool Aborted() override { return false; }
  void AddLogLine(const std::string& text) override { log += text + "\n"; }
  void SetPhase(const std::string&) override {}
  int UserRequest(int code, std::string& path) override {
    if (code != 20) return 0;
    ++asked;
    path = image;
    return answer;
  }
  std::string log;
  std::vector<int> progress;
  std::function<void()> onIdle;
  std::function<void(int)> onProgress;
  std::string image;
  int answer = BurnCallbacks::kImageNew;
  int asked = 0;
};

// The library loaded from the stand-in's folder: device 1 is a recorder
// whose disc is the file disc.
class StandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    disc = dir / "disc";
    setenv("OSTREL_BURN_LIBDIR", OSTREL_STANDIN_DIR, 1);
    setenv("OSTREL_STANDIN_DISC", disc.c_str(), 1);
    unsetenv("OSTREL_STANDIN_MEDIA");
    unsetenv("OSTREL_STANDIN_SPACE");
    ClearMeasurementCaches();
  }
  void TearDown() override {
    library.Done();
    library.Unload();
    unsetenv("OSTREL_BURN_LIBDIR");
    unsetenv("OSTREL_STANDIN_DISC");
    unsetenv("OSTREL_STANDIN_MEDIA");
  }
  // Loads the library for a disc of the given kind.
  bool Start(const char* media = nullptr) {
    if (media != nullptr) setenv("OSTREL_STANDIN_MEDIA", media, 1);
    if (!library.Load() || library.Init(callbacks) != 0) return false;
    devices = library.Devices().value_or(std::vector<std::string>{});
    return devices.size() == 2;
  }
  // A layout of the files, each at the disc's root under its name.
  DiscNode Layout(const std::vector<std::string>& files) {
    DiscNode root;
    for (const std::string& file : files) {
      DiscLayout::AddFile(root, file.substr(file.rfind('/') + 1), file);
    }
    return root;
  }

  test::TempDir dir;
  std::string disc;
  LibBurnLibrary library;
  Callbacks callbacks;
  std::vector<std::string> devices;
};

// A data disc on the recorder: speeds from the drive, the files written,
// read back and compared, and the image carries MD5s a later check finds.
TEST_F(StandIn, DataDiscIsWrittenAndVerified) {
  ASSERT_TRUE(Start());
  EXPECT_EQ(devices[1], "Ostrel Stand-in (test)");
  std::string a = dir.WriteFile("src/a.txt", "alpha");
  std::string b = dir.WriteFile("src/b.bin", std::string(300000, 'b'));
  ASSERT_TRUE(library.OpenDevice(1));
  ASSERT_EQ(library.DiscInfo(), std::optional<uint32_t>(0x1a));
  std::optional<SpeedList> speeds = library.Speeds(0x1a);
  ASSERT_TRUE(speeds);
  EXPECT_EQ(speeds->speeds, (std::vector<int>{5540, 11080, 22160}));
  ASSERT_TRUE(library.PrepareIsoTrack(Layout({a, b}), "Ostrel_RS#1"));
  BurnJob job;
  job.speed = 5540;
  job.eject = false;
  EXPECT_EQ(library.Burn(job, callbacks), 0) << callbacks.log;
  EXPECT_NE(callbacks.log.find("Verifying... [Success]"), std::string::npos) << callbacks.log;
  EXPECT_EQ(callbacks.progress.back(), 100);
  library.FreeIsoTrack();
  library.CloseDevice();
  EXPECT_GT(FileSystem::LookUp(disc).size, 300000u);
  if (test::HasTool("xorriso")) {
    for (const char* check : {"-check_md5 FAILURE --", "-check_md5_r FAILURE / --"}) {
      EXPECT_TRUE(test::RunCommand("xorriso -md5 on -abort_on FAILURE -indev '" + disc + "' " +
                                   check + " >/dev/null 2>&1"))
          << check;
    }
    std::string out = dir / "out";
    ASSERT_TRUE(test::RunCommand("xorriso -osirrox on -indev '" + disc + "' -extract / '" + out +
                                 "' >/dev/null 2>&1"));
    EXPECT_EQ(ReadText(out + "/b.bin"), std::string(300000, 'b'));
  }
}

// A file whose bytes change after it was written is named by the
// verification, and the disc is no success.
TEST_F(StandIn, VerificationNamesAFileThatDiffers) {
  ASSERT_TRUE(Start());
  std::string a = dir.WriteFile("src/a.txt", "alpha");
  std::string b = dir.WriteFile("src/b.bin", std::string(10000, 'b'));
  ASSERT_TRUE(library.OpenDevice(1));
  ASSERT_TRUE(library.PrepareIsoTrack(Layout({a, b}), "Ostrel_RS#1"));
  callbacks.onProgress = [&](int percent) {
    if (percent == 100 && !callbacks.onIdle) {
      callbacks.onIdle = [] {};
      dir.WriteFile("src/b.bin", std::string(5000, 'b') + "X" + std::string(4999, 'b'));
    }
  };
  BurnJob job;
  job.eject = false;
  EXPECT_EQ(library.Burn(job, callbacks), 3);
  EXPECT_NE(
      callbacks.log.find("Verifying... [Failed]\n   " + b + ": differs from the disc at byte 5000"),
      std::string::npos)
      << callbacks.log;
}

// While the disc is written, nothing lets the drive or the track go: a
// click on the recorder selector or Refresh Speeds (the idle callback runs
// window events) finds the device busy, and the burn ends normally.
TEST_F(StandIn, ABusyDriveIsNeverLetGo) {
  ASSERT_TRUE(Start());
  std::string big = dir.MakeSparse("src/big", 200'000'000);
  ASSERT_TRUE(library.OpenDevice(1));
  ASSERT_TRUE(library.PrepareIsoTrack(Layout({big}), "Ostrel_RS#1"));
  int tries = 0;
  callbacks.onIdle = [&] {
    ++tries;
    library.CloseDevice();
    EXPECT_FALSE(library.OpenDevice(0));
    EXPECT_FALSE(library.OpenDevice(1));
    library.FreeIsoTrack();
    library.Done();
  };
  BurnJob job;
  job.verify = false;
  EXPECT_EQ(library.Burn(job, callbacks), 0) << callbacks.log;
  EXPECT_GT(tries, 0);
  // The disc was ejected (released) at the end; the device is usable again.
  callbacks.onIdle = nullptr;
  library.CloseDevice();
  EXPECT_TRUE(library.OpenDevice(1));
  EXPECT_EQ(FileSystem::LookUp(disc).size % 2048, 0u);
}

// A disc with an open session is refused with the reason; a blank or
// rewritable one is taken, and a drive that names no speeds offers none.
TEST_F(StandIn, DiscsTheRecorderTakes) {
  struct Case {
    const char* media;
    std::optional<uint32_t> profile;
    const char* says;
  } cases[] = {
      {"appendable", std::nullopt, "already holds data in an open session"},
      {"nospeeds", 0x1a, ""},
      {"cd", 0x09, ""},
  };
  for (const Case& c : cases) {
    LibBurnLibrary fresh;
    Callbacks log;
    setenv("OSTREL_STANDIN_MEDIA", c.media, 1);
    ASSERT_TRUE(fresh.Load());
    ASSERT_EQ(fresh.Init(log), 0);
    fresh.Devices();
    ASSERT_TRUE(fresh.OpenDevice(1));
    EXPECT_EQ(fresh.DiscInfo(), c.profile) << c.media;
    EXPECT_NE(log.log.find(c.says), std::string::npos) << c.media << ": " << log.log;
    if (std::string(c.media) == "nospeeds") {
      ASSERT_TRUE(fresh.Speeds(0x1a));
      EXPECT_TRUE(fresh.Speeds(0x1a)->speeds.empty());
    }
    fresh.Done();
  }
}

// WAV tracks as an audio disc: in the order given, each padded to whole
// sectors and at least 4 seconds, with the progress running once over the
// whole disc.
TEST_F(StandIn, AudioDiscTracksInOrderWithProgressOverTheDisc) {
  ASSERT_TRUE(Start("cd"));
  auto wav = [&](const std::string& name, uint32_t frames, char fill) {
    std::string data(frames * 4, fill);
    auto le = [](uint32_t v, int n) {
      std::string b;
      for (int i = 0; i < n; ++i) b += static_cast<char>((v >> (8 * i)) & 0xff);
      return b;
    };
    return dir.WriteFile(name, "RIFF" + le(36 + frames * 4, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) +
                                   le(2, 2) + le(44100, 4) + le(176400, 4) + le(4, 2) + le(16, 2) +
                                   "data" + le(frames * 4, 4) + data);
  };
  std::string one = wav("1.wav", 44100 * 5, 'a');   // 375 sectors
  std::string two = wav("2.wav", 44100, 'b');       // 75 sectors, padded to 300
  std::string three = wav("3.wav", 588 * 10, 'c');  // 10 sectors, padded to 300
  ASSERT_TRUE(library.OpenDevice(1));
  BurnJob job;
  job.tracks = {{one, 5.0}, {two, 1.0}, {three, 10.0 / 75}};
  job.eject = false;
  EXPECT_EQ(library.Burn(job, callbacks), 0) << callbacks.log;
  std::string written = ReadText(disc);
  ASSERT_EQ(written.size(), (375u + 300 + 300) * 2352);
  EXPECT_EQ(written.substr(0, 375 * 2352), std::string(375 * 2352, 'a'));
  EXPECT_EQ(written.substr(375 * 2352, 44100 * 4), std::string(44100 * 4, 'b'));
  EXPECT_EQ(written.substr(375 * 2352 + 44100 * 4, (300 - 75) * 2352),
            std::string((300 - 75) * 2352, '\0'));
  EXPECT_EQ(written.substr(675 * 2352, 10 * 2352), std::string(10 * 2352, 'c'));
  ASSERT_GE(callbacks.progress.size(), 10u);
  EXPECT_TRUE(std::is_sorted(callbacks.progress.begin(), callbacks.progress.end()));
  EXPECT_EQ(callbacks.progress.back(), 100);
  EXPECT_LT(callbacks.progress.front(), 20);
}

// libisofs starts writing the image as soon as the track is prepared, as
// far as its buffer of a few MB goes: a large file first keeps the files
// after it unread until the burn takes the data.
constexpr uint64_t kPastTheBuffer = 64 << 20;

// Progress in 64 bits: a BD-50 holds some 24 million sectors, and 100
// times that passes the range of an int.
TEST(DiscProgress, OverTheWholeDiscInSixtyFourBits) {
  struct Case {
    int track, sector, sectors;
    std::vector<int64_t> tracks;
    int percent;
  } cases[] = {
      {0, 24'000'000, 24'438'784, {}, 98}, {0, 0, 0, {}, 0},
      {0, 150, 375, {375, 300, 300}, 15},  {1, 150, 300, {375, 300, 300}, 53},
      {2, 300, 300, {375, 300, 300}, 100}, {7, 300, 300, {375, 300, 300}, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LibBurnLibrary::DiscPercent(c.track, c.sector, c.sectors, c.tracks), c.percent)
        << c.track << " " << c.sector;
  }
}

// A file that cannot be read when the image is written fails the disc
// with the file and the reason, and leaves no image: never zeros in its
// place.
TEST_F(StandIn, AFileThatCannotBeReadFailsTheDisc) {
  ASSERT_TRUE(Start());
  std::string first = dir.MakeSparse("a-first", kPastTheBuffer);
  struct Case {
    const char* what;
    std::function<void(const std::string&)> beforePrepare;
    std::function<void(const std::string&)> afterPrepare;
    const char* reason;
  } cases[] = {
      {"removed after the layout", [](const std::string& f) { unlink(f.c_str()); }, nullptr,
       "No such file or directory"},
      {"removed before the write", nullptr, [](const std::string& f) { unlink(f.c_str()); },
       "No such file or directory"},
      {"shrunk before the write", nullptr,
       [](const std::string& f) { ASSERT_EQ(truncate(f.c_str(), 10), 0); },
       "its size changed while the disc was written"},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string bad = dir.WriteFile("z-bad" + std::to_string(n), std::string(100000, 'x'));
    std::string image = dir / ("RS" + std::to_string(n++) + ".iso");
    if (c.beforePrepare) c.beforePrepare(bad);
    Callbacks& answer = callbacks;
    answer.log.clear();
    answer.image = image;
    bool prepared = library.PrepareIsoTrack(Layout({first, bad}), "Ostrel_RS#1");
    if (c.afterPrepare) c.afterPrepare(bad);
    int result = 3;
    if (prepared) {
      ASSERT_TRUE(library.OpenDevice(0));
      result = library.Burn(BurnJob{}, answer);
      library.CloseDevice();
      library.FreeIsoTrack();
    }
    EXPECT_EQ(prepared, c.beforePrepare == nullptr) << c.what;
    EXPECT_EQ(result, 3) << c.what;
    EXPECT_NE(answer.log.find("Cannot read " + bad + ": " + c.reason), std::string::npos)
        << c.what << "\n"
        << answer.log;
    EXPECT_EQ(answer.log.find("Filling with 0s"), std::string::npos) << answer.log;
    EXPECT_FALSE(FileSystem::LookUpEntry(image).exists) << c.what;
  }
  std::vector<std::string> names;
  FileSystem::ListNames(dir.Path(), names);
  for (const std::string& name : names) EXPECT_FALSE(TempName::IsTemp(name)) << name;
}

// A file its reader may not open (mode 000, burned by a user that is not
// root) fails the disc as well.
TEST_F(StandIn, AFileWithoutReadPermissionFailsTheDisc) {
  chmod(dir.Path().c_str(), 0777);
  std::string first = dir.MakeSparse("a-first", kPastTheBuffer);
  std::string locked = dir.WriteFile("z-locked", std::string(9000, 'l'));
  std::string image = dir / "RS01.iso";
  // The burning user owns the file, so that it can take its own right to
  // read it once the layout is built.
  if (geteuid() == 0 && chown(locked.c_str(), 65534, 65534) != 0) GTEST_SKIP();
  chmod(first.c_str(), 0666);
  std::optional<bool> refused = test::AsUnprivilegedUser([&] {
    LibBurnLibrary own;
    Callbacks answer;
    answer.image = image;
    if (!own.Load() || own.Init(answer) != 0) return false;
    own.Devices();
    if (!own.PrepareIsoTrack(Layout({first, locked}), "Ostrel_RS#1")) return false;
    chmod(locked.c_str(), 0);
    if (!own.OpenDevice(0)) return false;
    int result = own.Burn(BurnJob{}, answer);
    return result == 3 &&
           answer.log.find("Cannot read " + locked + ": Permission denied") != std::string::npos &&
           !FileSystem::LookUpEntry(image).exists;
  });
  if (!refused) GTEST_SKIP() << "cannot run as an unprivileged user";
  EXPECT_TRUE(*refused);
}

// An image file is written only where the answer allows: a new name, or
// replacing the file there when the user agreed; a simulation asks for no
// file and makes none.
TEST_F(StandIn, ImagesNeverReplaceAFileUnasked) {
  ASSERT_TRUE(Start());
  std::string a = dir.WriteFile("src/a.txt", "alpha");
  std::string image = dir.WriteFile("RS01.iso", "keep me");
  struct Case {
    bool simulate;
    int answer;
    int result;
    std::string left;
  } cases[] = {
      {true, BurnCallbacks::kImageReplace, 0, "keep me"},
      {false, BurnCallbacks::kImageNew, 3, "keep me"},
      {false, 0, 6, "keep me"},
      {false, BurnCallbacks::kImageReplace, 0, ""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(library.PrepareIsoTrack(Layout({a}), "Ostrel_RS#1"));
    ASSERT_TRUE(library.OpenDevice(0));
    Callbacks answer;
    answer.image = image;
    answer.answer = c.answer;
    BurnJob job;
    job.simulate = c.simulate;
    EXPECT_EQ(library.Burn(job, answer), c.result) << answer.log;
    EXPECT_EQ(answer.asked, c.simulate ? 0 : 1);
    library.CloseDevice();
    library.FreeIsoTrack();
    if (!c.left.empty()) EXPECT_EQ(ReadText(image), c.left);
  }
  EXPECT_GT(FileSystem::LookUp(image).size, 30000u);
  std::vector<std::string> names;
  FileSystem::ListNames(dir.Path(), names);
  for (const std::string& name : names) EXPECT_FALSE(TempName::IsTemp(name)) << name;
}

// An image that cannot be written says why: a folder where the image
// should go, a full disk, a failed flush; no file is left behind.
TEST_F(StandIn, AnImageThatCannotBeWrittenSaysWhy) {
  ASSERT_TRUE(Start());
  std::string a = dir.WriteFile("src/a.txt", "alpha");
  std::string folder = dir.MakeFolder("out/folder.iso");
  struct Case {
    std::string image;
    FaultOp op;
    int error;
    std::string says;
  } cases[] = {
      {folder, FaultOp::Write, 0, "Cannot write " + folder + ": Is a directory"},
      {dir / "out/full.iso", FaultOp::Create, ENOSPC,
       "Cannot write " + dir / "out/full.iso" + ": No space left on device"},
      {dir / "out/flush.iso", FaultOp::Sync, EIO,
       "Cannot write " + dir / "out/flush.iso" + ": Input/output error"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(library.PrepareIsoTrack(Layout({a}), "Ostrel_RS#1"));
    ASSERT_TRUE(library.OpenDevice(0));
    callbacks.log.clear();
    callbacks.image = c.image;
    callbacks.answer = BurnCallbacks::kImageReplace;
    if (c.error != 0) FaultInjection::FailEvery(c.op, c.error);
    EXPECT_EQ(library.Burn(BurnJob{}, callbacks), 3) << c.image;
    FaultInjection::Reset();
    EXPECT_NE(callbacks.log.find(c.says), std::string::npos) << callbacks.log;
    library.CloseDevice();
    library.FreeIsoTrack();
  }
  std::vector<std::string> names;
  FileSystem::ListNames(dir / "out", names);
  EXPECT_EQ(names, std::vector<std::string>{"folder.iso"});
}

// A killed burn leaves the image under its temporary name only: never a
// short file that looks like a complete image.
TEST_F(StandIn, AKilledImageWriteLeavesNoImage) {
  std::string big = dir.MakeSparse("src/big", 400'000'000);
  std::string image = dir / "RS01.iso";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LibBurnLibrary own;
    Callbacks answer;
    answer.image = image;
    if (own.Load() && own.Init(answer) == 0 && own.PrepareIsoTrack(Layout({big}), "RS") &&
        own.OpenDevice(0)) {
      own.Burn(BurnJob{}, answer);
    }
    _exit(0);
  }
  // Killed once the image is being written.
  bool writing = false;
  while (!writing) {
    std::vector<std::string> names;
    FileSystem::ListNames(dir.Path(), names);
    for (const std::string& name : names) {
      writing = writing || (TempName::IsTemp(name) && FileSystem::LookUp(dir / name).size > 0);
    }
    int status = 0;
    if (!writing && waitpid(child, &status, WNOHANG) == child) FAIL() << "the burn ended first";
    if (!writing) usleep(1000);
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_FALSE(FileSystem::LookUpEntry(image).exists);
  // The next burn of that image removes the leftover, and nothing else.
  std::string other = dir.WriteFile(TempName::For("other.iso"), "not ours");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(library.PrepareIsoTrack(Layout({dir.WriteFile("small", "s")}), "RS"));
  ASSERT_TRUE(library.OpenDevice(0));
  callbacks.image = image;
  ASSERT_EQ(library.Burn(BurnJob{}, callbacks), 0) << callbacks.log;
  std::vector<std::string> names;
  FileSystem::ListNames(dir.Path(), names);
  for (const std::string& name : names) EXPECT_FALSE(TempName::IsTempFor(name, "RS01.iso")) << name;
  EXPECT_TRUE(FileSystem::LookUp(other).exists);
  EXPECT_TRUE(FileSystem::LookUp(image).exists);
}

}  // namespace
}  // namespace ostrel
