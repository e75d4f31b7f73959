/*
 * Tests BurnDialogFlow, the logic behind the burn dialog, and the BurnCommands Burn command, with
 * the burning library and the dialog window both scripted. ScriptedLibrary returns configured
 * answers, hands out speed lists from a queue, records calls by name and each BurnJob, and can run
 * a test callback inside Burn to act as the library calling back. ScriptedWindow runs one queued
 * script per dialog run and counts event pumps, with an optional hook inside them. The fixture
 * builds a data set of src/a.txt and folder src/d for a 1000-byte medium, with the report open.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "burn/BurnCommands.h"
#include "burn/BurnDialogFlow.h"
#include "candidates/MeasurementCaches.h"
#include "platform/FileSystem.h"
#include "platform/Utf16Text.h"
#include "search/CandidateGroup.h"
#include "support/ActionRig.h"
#include "support/CommandRig.h"
#include "support/SearchFixtures.h"

namespace ostrel {
namespace {

// A burning library that answers from the test's script and records the
// calls it got.
class ScriptedLibrary : public BurnLibrary {
 public:
  bool Load() override {
    calls.push_back("load");
    return available;
  }
  void Unload() override { calls.push_back("unload"); }
  // These are the numbers the opening log prints as libburn 1.5.4 and libisofs 1.5.6.
  bool Versions(int burn[3], int isofs[3]) override {
    burn[0] = 1, burn[1] = 5, burn[2] = 4;
    isofs[0] = 1, isofs[1] = 5, isofs[2] = 6;
    return true;
  }
  int Init(BurnCallbacks&) override { return init; }
  std::optional<std::vector<std::string>> Devices() override { return devices; }
  bool OpenDevice(size_t index) override {
    calls.push_back("open " + std::to_string(index));
    return openOk;
  }
  void CloseDevice() override { calls.push_back("close"); }
  std::optional<uint32_t> DiscInfo() override { return media; }
  // While more than one list is queued, each call takes the front one; after that the last list is
  // returned again and again, and an empty queue means no list. Open uses the first entry, and
  // later entries serve re-reads such as the one before a burn.
  std::optional<SpeedList> Speeds(uint32_t) override {
    if (speeds.size() > 1) {
      std::optional<SpeedList> next = speeds.front();
      speeds.pop_front();
      return next;
    }
    return speeds.empty() ? std::nullopt : speeds.front();
  }
  bool PrepareIsoTrack(const DiscNode& root, const std::string& volumeId) override {
    tree = root;
    volume = volumeId;
    return prepareOk;
  }
  int64_t TrackBytes() override { return trackBytes; }
  std::optional<int64_t> FreeBytes() override { return freeBytes; }
  void FreeIsoTrack() override { calls.push_back("free track"); }
  int Burn(const BurnJob& job, BurnCallbacks& callbacks) override {
    calls.push_back("burn");
    jobs.push_back(job);
    if (duringBurn) duringBurn(callbacks);
    // With no scripted result Burn returns 0, which the flow logs as "Burn Success!".
    if (results.empty()) return 0;
    int result = results.front();
    results.pop_front();
    return result;
  }
  std::vector<std::string> WaitDiscTexts() override { return {"Insert a disc"}; }
  void Done() override { calls.push_back("done"); }

  bool available = true;
  int init = 0;
  // The trailing spaces of "Rec A  " reach the log unchanged.
  std::optional<std::vector<std::string>> devices = std::vector<std::string>{"Rec A  ", "Rec B"};
  bool openOk = true;
  std::optional<uint32_t> media = 0x10;
  std::deque<std::optional<SpeedList>> speeds = {SpeedList{176, {1764, 3528}}};
  bool prepareOk = true;
  int64_t trackBytes = 100;
  std::optional<int64_t> freeBytes;
  std::deque<int> results;
  std::function<void(BurnCallbacks&)> duringBurn;
  std::vector<std::string> calls;
  std::vector<BurnJob> jobs;
  DiscNode tree;
  std::string volume;
};

// The dialog's window, scripted: each run does what the test says.
class ScriptedWindow : public BurnDialogUi {
 public:
  // Each dialog run takes the next script; with none queued the run returns at once, as a dialog
  // closed without any action.
  void Run(BurnDialogFlow& flow) override {
    if (scripts.empty()) return;
    auto script = scripts.front();
    scripts.pop_front();
    script(flow);
  }
  void Changed() override { ++changes; }
  void ProcessEvents() override {
    ++pumps;
    // onEvents lets a test act in the middle of an event pump, the way a click reaches the flow
    // during a burn.
    if (onEvents) onEvents();
  }
  std::optional<std::string> AskImageFile(const std::string& prefill, bool) override {
    prefills.push_back(prefill);
    return image;
  }
  bool AskReplace(const std::vector<std::string>& files) override {
    replaceAsked.push_back(files);
    return replace;
  }
  std::string OverheadHint() const override { return "Count the overhead."; }
  std::vector<std::vector<std::string>> replaceAsked;
  bool replace = false;
  std::deque<std::function<void(BurnDialogFlow&)>> scripts;
  std::function<void()> onEvents;
  std::optional<std::string> image;
  std::vector<std::string> prefills;
  int changes = 0;
  int pumps = 0;
};

// One data result set of two files and a folder below src/.
class BurnFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearMeasurementCaches();
    // Every file holds the 4 bytes "data", so a.txt counts 4 and folder d, holding x and e/y,
    // counts 8. Info later shows 12 of 1000.
    for (const char* name : {"src/a.txt", "src/d/x", "src/d/e/y"}) dir.WriteFile(name, "data");
    for (const char* path : {"src/a.txt", "src/d"}) {
      owned.push_back(std::make_unique<Candidate>(dir / path));
    }
    set = test::MakeResultSet({owned[0].get(), owned[1].get()}, 1000);
    report.Open(dir / "report.txt", false);
    report.SetActionCode(ActionType::Burn);
  }
  BurnDialogFlow Flow() { return BurnDialogFlow(library, window, report, settings); }

  test::TempDir dir;
  std::vector<std::unique_ptr<Candidate>> owned;
  std::unique_ptr<ResultSet> set;
  ScriptedLibrary library;
  ScriptedWindow window;
  ActionReport report;
  ActionSettings settings;
};

TEST_F(BurnFlow, OpeningStartsTheLibraryAndListsDevicesAndSpeeds) {
  BurnDialogFlow flow = Flow();
  // The second argument numbers the set in the volume and image names, and the third and fourth
  // give the title its "1 of 3".
  flow.Open(*set, 7, 1, 3);
  EXPECT_EQ(flow.Title(), "Burn Result Set 1 of 3");
  EXPECT_EQ(flow.Log(),
            "Opening libburn... [Success]\r\n"
            "Retrieving version information... [Success]\r\n"
            "   libburn version 1.5.4, libisofs version 1.5.6\r\n"
            "Initializing... [Success]\r\n"
            "Retrieving devices... \r\n"
            "   Rec A  \r\n"
            "   Rec B\r\n"
            "Determining available speeds for Rec B... [Success]\r\n");
  // The last device is chosen, and its speeds are listed fastest first with the fastest selected.
  // The labels match each speed divided by the list's 176: 3528 / 176 gives 20, 1764 / 176 gives
  // 10.
  EXPECT_EQ(flow.SelectedDevice(), 1);
  EXPECT_EQ(flow.SpeedEntries(), (std::vector<std::string>{"[20x] 3528 KB/s", "[10x] 1764 KB/s"}));
  EXPECT_EQ(flow.SelectedSpeed(), 3528);
  flow.SelectSpeed(1);
  EXPECT_EQ(flow.SelectedSpeed(), 1764);
  // The close button reads "Next Disc" until the last set, where it reads "Finish".
  EXPECT_EQ(flow.CloseText(), "Next Disc");
  EXPECT_EQ(flow.Info(), "2 items; 12 of 1000; Combo #0; 0s elapsed");
  ASSERT_EQ(flow.Rows().size(), 2u);
  EXPECT_EQ(flow.Rows()[1].path, dir / "src/d");
  EXPECT_EQ(flow.Rows()[1].second, "8");
  EXPECT_TRUE(flow.Rows()[1].folder);
  EXPECT_TRUE(flow.EjectChecked());
  // Eject is checked but cannot be changed until simulation is switched on.
  EXPECT_FALSE(flow.EjectEnabled());
  EXPECT_FALSE(flow.ButtonStates().abort);
  flow.Close();
  // Closing unloads the library, so the second Open starts from scratch.
  EXPECT_EQ(library.calls.back(), "unload");
  flow.Open(*set, 7, 3, 3);
  EXPECT_EQ(flow.CloseText(), "Finish");
}

// Each failure to start leaves the dialog usable with what it knows.
TEST_F(BurnFlow, StartFailures) {
  struct Case {
    std::function<void(ScriptedLibrary&)> setUp;
    std::string logEnd;
  } cases[] = {
      {[](ScriptedLibrary& l) { l.available = false; }, "Opening libburn... [Failure]\r\n"},
      {[](ScriptedLibrary& l) { l.init = 1; }, "Initializing... Invalid arguments.\r\n"},
      {[](ScriptedLibrary& l) { l.init = 9; }, "Initializing... Unknown error.\r\n"},
      {[](ScriptedLibrary& l) { l.devices = std::nullopt; }, "   No available devices!\r\n"},
      {[](ScriptedLibrary& l) { l.media = std::nullopt; },
       "Determining available speeds for Rec B... [Unknown/invalid media inserted]\r\n"},
  };
  for (const Case& c : cases) {
    // A fresh library for each case, so that one failure's settings do not carry into the next.
    ScriptedLibrary fresh;
    c.setUp(fresh);
    BurnDialogFlow flow(fresh, window, report, settings);
    flow.Open(*set, 1, 1, 1);
    // Checked first because a shorter log would make the subtraction below wrap and substr throw.
    EXPECT_GE(flow.Log().size(), c.logEnd.size());
    EXPECT_EQ(flow.Log().substr(flow.Log().size() - c.logEnd.size()), c.logEnd);
    // However the start fails, no speed is selected.
    EXPECT_EQ(flow.SelectedSpeed(), -1);
  }
}

// Every result code, by its message; only a real burn's 0 is a success,
// and a simulation followed by a real burn in one dialog succeeds.
TEST_F(BurnFlow, EveryResultCode) {
  // Indexed by result code, 0 to 7.
  const char* texts[] = {"Burn Success!",
                         "Unknown CD format.",
                         "Invalid drive.",
                         "Burn failed.",
                         "Burn error: Function not allowed.",
                         "Burn error: Drive not allowed.",
                         "Burn halted: User abort.",
                         "Burn error: Bad message file."};
  for (int result = 0; result < 8; ++result) {
    ScriptedLibrary fresh;
    fresh.results = {result};
    BurnDialogFlow flow(fresh, window, report, settings);
    flow.Open(*set, 1, 1, 1);
    flow.Burn();
    // Each result message is followed by a blank line.
    std::string end = std::string("\r\n") + texts[result] + "\r\n\r\n";
    EXPECT_EQ(flow.Log().substr(flow.Log().size() - end.size()), end);
    EXPECT_EQ(flow.Succeeded(), result == 0);
    // After any result, Burn is available again and Abort is not.
    EXPECT_TRUE(flow.ButtonStates().burn);
    EXPECT_FALSE(flow.ButtonStates().abort);
  }
  BurnDialogFlow flow = Flow();
  flow.Open(*set, 1, 1, 1);
  // Simulation is what makes the eject option changeable.
  flow.SetSimulate(true);
  EXPECT_TRUE(flow.EjectEnabled());
  flow.SetEject(false);
  flow.Burn();
  EXPECT_NE(flow.Log().find("\r\nSimulation Success!\r\n\r\n"), std::string::npos);
  // A simulation that worked is not counted as success; the real burn after it, in the same
  // dialog, is.
  EXPECT_FALSE(flow.Succeeded());
  EXPECT_TRUE(library.jobs.back().simulate);
  EXPECT_FALSE(library.jobs.back().eject);
  flow.SetSimulate(false);
  flow.Burn();
  EXPECT_TRUE(flow.Succeeded());
  EXPECT_FALSE(library.jobs.back().simulate);
  EXPECT_TRUE(library.jobs.back().eject);
  EXPECT_EQ(library.jobs.back().speed, 3528);
  // The volume id carries the set number passed to Open, here 1.
  EXPECT_EQ(library.volume, "Ostrel_RS#1");
}

// A disc changed between the speed list and the burn stops the burn.
TEST_F(BurnFlow, SpeedListChangedBeforeTheBurn) {
  struct Case {
    std::optional<SpeedList> atBurn;
    const char* message;
  } cases[] = {{SpeedList{176, {1764, 3528, 7056}}, "Please select a burn speed from above.\r\n"},
               {SpeedList{176, {}}, "Please enter a blank disc and click Refresh Speeds.\r\n"},
               {std::nullopt, "Please enter a blank disc and click Refresh Speeds.\r\n"}};
  for (const Case& c : cases) {
    ScriptedLibrary fresh;
    // Open reads the first list and the burn re-reads the second; the third copy keeps answering
    // any read after that.
    fresh.speeds = {SpeedList{176, {1764, 3528}}, c.atBurn, c.atBurn};
    BurnDialogFlow flow(fresh, window, report, settings);
    flow.Open(*set, 1, 1, 1);
    flow.Burn();
    EXPECT_TRUE(fresh.jobs.empty());
    std::string end = c.message;
    EXPECT_EQ(flow.Log().substr(flow.Log().size() - end.size()), end);
    // The device is closed after each refused burn.
    EXPECT_EQ(fresh.calls.back(), "close");
  }
  // The same number of speeds keeps the chosen one.
  ScriptedLibrary same;
  same.speeds = {SpeedList{176, {1764, 3528}}, SpeedList{150, {1500, 3000}}};
  BurnDialogFlow flow(same, window, report, settings);
  flow.Open(*set, 1, 1, 1);
  flow.SelectSpeed(1);
  flow.Burn();
  ASSERT_EQ(same.jobs.size(), 1u);
  // Index 1 selected 1764 in the first list. The new list also has two speeds, so the position is
  // kept and the job gets 1500, the slower of the new pair.
  EXPECT_EQ(same.jobs[0].speed, 1500);
}

// Abort while the library works: the callbacks report it and the library
// ends with its abort result.
TEST_F(BurnFlow, AbortDuringTheBurn) {
  BurnDialogFlow flow = Flow();
  flow.Open(*set, 1, 1, 1);
  // Idle pumps the window events, and this hook turns that pump into a click on Abort.
  window.onEvents = [&flow] { flow.Abort(); };
  library.duringBurn = [](BurnCallbacks& callbacks) {
    // Progress returns false before the abort and true after it, and the value 41 is kept even
    // once aborted.
    EXPECT_FALSE(callbacks.Progress(40));
    EXPECT_TRUE(callbacks.Idle());
    EXPECT_TRUE(callbacks.Aborted());
    EXPECT_TRUE(callbacks.Progress(41));
    callbacks.AddLogLine("Writing");
  };
  // 6 is the code logged as "Burn halted: User abort.".
  library.results = {6};
  flow.Burn();
  EXPECT_EQ(flow.ProgressValue(), 41);
  EXPECT_NE(flow.Log().find("Aborting burn...\r\nWriting\r\n\r\nBurn halted: User abort."),
            std::string::npos)
      << flow.Log();
  EXPECT_FALSE(flow.Succeeded());
}

// The image recorder: no speeds, and request 20 asks for the image file.
TEST_F(BurnFlow, ImageRecorderAsksForTheFile) {
  // kNoSpeeds with no speed lists makes the recorder write an image file rather than a disc.
  library.media = BurnLibrary::kNoSpeeds;
  library.speeds.clear();
  for (std::optional<std::string> answer :
       {std::optional<std::string>("/x/img.iso"), std::optional<std::string>()}) {
    BurnDialogFlow flow = Flow();
    flow.Open(*set, 12, 1, 1);
    EXPECT_EQ(flow.SpeedEntries(), std::vector<std::string>{"N/A"});
    EXPECT_FALSE(flow.SpeedsEnabled());
    EXPECT_EQ(flow.SelectedSpeed(), -1);
    window.image = answer;
    int reply = -1;
    std::string path;
    // Request 20 from inside the burn: a chosen file gives 1 and fills path, Cancel gives 0 and
    // leaves it empty.
    library.duringBurn = [&](BurnCallbacks& callbacks) { reply = callbacks.UserRequest(20, path); };
    flow.Burn();
    // The file name is prefilled from the set number given to Open, 12.
    EXPECT_EQ(window.prefills.back(), "Ostrel_RS#12.iso");
    EXPECT_EQ(reply, answer ? 1 : 0);
    EXPECT_EQ(path, answer.value_or(""));
  }
  std::string unused;
  BurnDialogFlow flow = Flow();
  flow.Open(*set, 1, 1, 1);
  // Other request codes get fixed replies, 99 among them answered 0. Answering one of them puts
  // WaitDiscTexts' line into the log.
  const std::pair<int, int> answers[] = {{2, 5},  {7, 5},  {12, 5}, {6, 3},
                                         {13, 1}, {15, 0}, {99, 0}};
  for (auto [code, answer] : answers) EXPECT_EQ(flow.UserRequest(code, unused), answer) << code;
  EXPECT_NE(flow.Log().find("Insert a disc\r\n"), std::string::npos);
}

// The disc tree by retain type; changing it is stored in the profile.
TEST_F(BurnFlow, LayoutFollowsTheRetainType) {
  BurnDialogFlow flow = Flow();
  // With retain type 0 each candidate sits at the top of the disc.
  settings.SetPathRetainType(0);
  flow.Open(*set, 1, 1, 1);
  // Renders the tree depth first, each node as its full path on the disc, with a trailing slash
  // for folders.
  auto names = [](const DiscNode& node) {
    std::string text;
    std::function<void(const DiscNode&, const std::string&)> walk = [&](const DiscNode& n,
                                                                        const std::string& at) {
      for (const DiscNode& c : n.children) {
        text += at + c.name + (c.folder ? "/ " : " ");
        walk(c, at + c.name + "/");
      }
    };
    walk(node, "");
    return text;
  };
  EXPECT_EQ(names(flow.Layout()), "a.txt d/ d/x d/e/ d/e/y ");
  flow.SetRetainChoice(1);
  EXPECT_EQ(settings.GetPathRetainType(), PathRetainType::Full);
  std::string full = dir.Path().substr(1) + "/src/";
  // Full mirrors the temporary folder's absolute path, so its first component is the first entry.
  EXPECT_EQ(names(flow.Layout()).find(full.substr(0, full.find('/')) + "/ "), 0u);
  EXPECT_NE(names(flow.Layout()).find(full + "a.txt "), std::string::npos);
  flow.SetRetainChoice(2);
  EXPECT_EQ(names(flow.Layout()), "a.txt d/ d/x d/e/ d/e/y ");
  DiscNode root;
  // Empty parts from leading, doubled and trailing slashes are ignored and missing folders are
  // created. The second file therefore joins the same a/b.
  DiscLayout::AddFile(root, "//a//b/c.txt/", "/src/c.txt");
  DiscLayout::AddFile(root, "a/b/d.txt", "/src/d.txt");
  EXPECT_EQ(names(root), "a/ a/b/ a/b/c.txt a/b/d.txt ");
}

// Audio result sets: tracks from files and folders in order, Up and Down,
// and the track lines in the report at every Burn.
TEST_F(BurnFlow, AudioTracksAndTheirReportLines) {
  test::CandidateFactory factory(dir);
  // The length is in milliseconds, as 2000 shows up as "2" and "0:00:02.00" in the rows.
  Candidate* one = factory.Playing("one.wav", 2000);
  Candidate* two = factory.Playing("album/two.wav", 1000);
  factory.Playing("album/three.wav", 3000);
  owned.push_back(std::make_unique<Candidate>(dir / "album"));
  (void)two;
  // An audio set built by hand: one group per candidate, one.wav first and then the album folder,
  // whose two files follow as tracks.
  auto audio = std::make_unique<ResultSet>(0, 4800.0, 10);
  for (Candidate* c : {one, owned.back().get()}) {
    CandidateGroup group(false, 0);
    group.AddMember(c);
    audio->AddGroup(group);
  }
  BurnDialogFlow flow = Flow();
  flow.Open(*audio, 4, 1, 1);
  ASSERT_EQ(flow.Tracks().size(), 3u);
  EXPECT_EQ(flow.Tracks()[0].path, dir / "one.wav");
  EXPECT_TRUE(flow.MoveTrack(0, 1));
  EXPECT_FALSE(flow.MoveTrack(2, 1));
  // After the move, one.wav stands in the second row.
  EXPECT_EQ(flow.Rows()[1].path, dir / "one.wav");
  EXPECT_EQ(flow.Rows()[1].second, "2");
  EXPECT_EQ(flow.Rows()[1].third, "0:00:02.00");
  // The section is begun before the burns so that their track lines land in it. Both Burns write
  // the line with the new position, #2, which is why it is searched for twice.
  report.BeginSection(*audio, 4, "");
  flow.Burn();
  flow.Burn();
  ASSERT_EQ(library.jobs.size(), 2u);
  EXPECT_EQ(library.jobs[0].tracks.size(), 3u);
  report.EndSection();
  report.Write();
  report.Close();
  // The report is written as UTF-16 and decoded before searching.
  std::string text = Utf16Text::Decode(test::ReadText(dir / "report.txt"));
  std::string line = "\tAdding " + dir / "one.wav" + " (0:00:02.00) as track #2\r\n";
  size_t first = text.find(line);
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_NE(text.find(line, first + 1), std::string::npos);
}

// While a burn runs, nothing that could change the device, the speed, the
// layout or the options reaches the library: the window events the idle
// callback runs may hold any click.
TEST_F(BurnFlow, NothingChangesTheDeviceWhileBurning) {
  BurnDialogFlow flow = Flow();
  flow.Open(*set, 1, 1, 1);
  const std::vector<std::string> speeds = flow.SpeedEntries();
  BurnDialogFlow::Buttons during;
  size_t calls = 0;
  // Every command is tried during the burn; the unchanged call count proves that none of them
  // reached the library.
  library.duringBurn = [&](BurnCallbacks&) {
    during = flow.ButtonStates();
    calls = library.calls.size();
    flow.SelectDevice(0);
    flow.RefreshSpeeds();
    flow.SelectSpeed(1);
    flow.SetRetainChoice(2);
    flow.SetSimulate(true);
    flow.SetVerify(false);
    EXPECT_FALSE(flow.MoveTrack(0, 1));
    flow.Burn();
    EXPECT_EQ(library.calls.size(), calls);
  };
  flow.Burn();
  EXPECT_FALSE(during.close || during.retain || during.preview || during.burn || during.device ||
               during.speed || during.refresh || during.options || during.tracks);
  EXPECT_TRUE(during.abort);
  // Afterwards device, speeds, speed entry, retain choice, simulation and verify are exactly as
  // before the burn.
  EXPECT_EQ(flow.SelectedDevice(), 1);
  EXPECT_EQ(flow.SpeedEntries(), speeds);
  EXPECT_EQ(flow.SelectedSpeedEntry(), 0);
  EXPECT_EQ(flow.RetainChoice(), 1);
  EXPECT_FALSE(flow.Simulate());
  EXPECT_TRUE(settings.GetVerifyAfterBurn());
  EXPECT_EQ(library.jobs.size(), 1u);
  EXPECT_TRUE(library.jobs[0].verify);
  const BurnDialogFlow::Buttons after = flow.ButtonStates();
  EXPECT_TRUE(after.close && after.device && after.refresh && after.options && !after.abort);
  // Once the burn is over, the same setter takes effect and is stored in the settings.
  flow.SetVerify(false);
  EXPECT_FALSE(settings.GetVerifyAfterBurn());
  flow.Burn();
  EXPECT_FALSE(library.jobs.back().verify);
}

// The image file: a new name is taken as it is; an existing file only
// when the user agrees to replace it; one of the files being burned never.
TEST_F(BurnFlow, TheImageQuestion) {
  library.media = BurnLibrary::kNoSpeeds;
  library.speeds.clear();
  const std::string existing = dir.WriteFile("old.iso", "old");
  struct Case {
    std::string path;
    bool replace;
    int reply;
    std::vector<std::string> asked;
    const char* says;
  } cases[] = {
      {dir / "new.iso", false, BurnCallbacks::kImageNew, {}, ""},
      {existing, false, 0, {existing}, ""},
      {existing, true, BurnCallbacks::kImageReplace, {existing}, ""},
      {dir / "src/d/x", true, 0, {}, "is one of the files being burned"},
  };
  for (const Case& c : cases) {
    BurnDialogFlow flow = Flow();
    flow.Open(*set, 3, 1, 1);
    window.image = c.path;
    window.replace = c.replace;
    window.replaceAsked.clear();
    std::string path;
    EXPECT_EQ(flow.UserRequest(20, path), c.reply) << c.path;
    EXPECT_EQ(window.prefills.back(), "Ostrel_RS#3.iso");
    // path is filled only when the reply accepts a file.
    EXPECT_EQ(path, c.reply != 0 ? c.path : "");
    EXPECT_EQ(window.replaceAsked, c.asked.empty()
                                       ? std::vector<std::vector<std::string>>{}
                                       : std::vector<std::vector<std::string>>{c.asked});
    EXPECT_NE(flow.Log().find(c.says), std::string::npos) << flow.Log();
  }
  // Asking writes nothing, so the existing file keeps its content.
  EXPECT_EQ(test::ReadText(existing), "old");
}

// Sizes are checked before the file is asked for or a byte written, with
// grouped numbers; a recorder's free space counts as well.
TEST_F(BurnFlow, SizesAreCheckedBeforeAnythingIsWritten) {
  struct Case {
    uint32_t media;
    int64_t track;
    std::optional<int64_t> space;
    const char* says;
  } cases[] = {
      {BurnLibrary::kNoSpeeds, 1048576, std::nullopt,
       "The image of 1,048,576 bytes is larger than the medium's 1000 bytes; nothing was "
       "written. Count the overhead."},
      {0x10, 2097152, 1048576,
       "The image of 2,097,152 bytes does not fit the disc's free space of 1,048,576 bytes; "
       "nothing was written."},
  };
  for (const Case& c : cases) {
    ScriptedLibrary fresh;
    fresh.media = c.media;
    // kNoSpeeds means no speed lists, as for the image recorder.
    if (c.media & BurnLibrary::kNoSpeeds) fresh.speeds.clear();
    fresh.trackBytes = c.track;
    fresh.freeBytes = c.space;
    BurnDialogFlow flow(fresh, window, report, settings);
    flow.Open(*set, 1, 1, 1);
    flow.Burn();
    EXPECT_TRUE(fresh.jobs.empty());
    EXPECT_NE(flow.Log().find(c.says), std::string::npos) << flow.Log();
  }
  // A set computed with the overhead counted gets no advice to count it.
  set->AddWritten(900, 0.0);
  ScriptedLibrary counted;
  counted.media = BurnLibrary::kNoSpeeds;
  counted.speeds.clear();
  counted.trackBytes = 1048576;
  BurnDialogFlow flow(counted, window, report, settings);
  flow.Open(*set, 1, 1, 1);
  flow.Burn();
  // The message ends right after "written." with no hint added.
  EXPECT_NE(flow.Log().find("1000 bytes; nothing was written.\r\n"), std::string::npos)
      << flow.Log();
}

// A recorder that names no speeds for its disc writes at its maximum.
TEST_F(BurnFlow, ARecorderWithoutSpeedsWritesAtItsMaximum) {
  // A speed list whose speed entries are empty.
  library.speeds = {SpeedList{1385, {}}};
  BurnDialogFlow flow = Flow();
  flow.Open(*set, 1, 1, 1);
  EXPECT_EQ(flow.SpeedEntries(), std::vector<std::string>{"N/A"});
  EXPECT_FALSE(flow.SpeedsEnabled());
  flow.Burn();
  ASSERT_EQ(library.jobs.size(), 1u);
  // -1 is passed for the recorder's maximum speed.
  EXPECT_EQ(library.jobs[0].speed, -1);
  EXPECT_NE(flow.Log().find("Burn Success!"), std::string::npos) << flow.Log();
}

// A library message in the middle of a step's line starts its own line.
TEST_F(BurnFlow, LibraryMessagesHaveLinesOfTheirOwn) {
  library.duringBurn = [](BurnCallbacks& callbacks) {
    callbacks.AddLogLine("   libburn: SCSI error");
  };
  BurnDialogFlow flow = Flow();
  flow.Open(*set, 1, 1, 1);
  flow.Burn();
  EXPECT_NE(flow.Log().find("[Success]\r\n   libburn: SCSI error\r\n"), std::string::npos)
      << flow.Log();
}

// Two items of one name in the disc layout: the second gets a free name,
// in the layout and in the report.
TEST_F(BurnFlow, TwoItemsOfOneNameGetFreeNames) {
  dir.WriteFile("one/readme.txt", "1");
  dir.WriteFile("two/readme.txt", "2");
  // three/readme.txt is a folder, yet it clashes by name too, and its number goes before ".txt"
  // just as for the files.
  dir.WriteFile("three/readme.txt/inner", "3");
  std::vector<Candidate*> members;
  for (const char* path : {"one/readme.txt", "two/readme.txt", "three/readme.txt"}) {
    owned.push_back(std::make_unique<Candidate>(dir / path));
    members.push_back(owned.back().get());
  }
  auto same = test::MakeResultSet(members, 1000);
  settings.SetPathRetainType(0);
  BurnDialogFlow flow = Flow();
  // The section is begun before Open so that the rename line reaches the report.
  report.BeginSection(*same, 1, "");
  flow.Open(*same, 1, 1, 1);
  std::vector<std::string> names;
  for (const DiscNode& child : flow.Layout().children) names.push_back(child.name);
  EXPECT_EQ(names, (std::vector<std::string>{"readme.txt", "readme (2).txt", "readme (3).txt"}));
  flow.Burn();
  report.EndSection();
  report.Write();
  report.Close();
  std::string text = Utf16Text::Decode(test::ReadText(dir / "report.txt"));
  EXPECT_NE(
      text.find("Destination exists; renaming as readme (2).txt (" + dir / "two/readme.txt" + ")"),
      std::string::npos)
      << text;
}

// A folder's files become tracks in name order, whatever order the folder
// lists them in.
TEST_F(BurnFlow, AFoldersTracksGoInNameOrder) {
  test::CandidateFactory factory(dir);
  for (int i = 12; i >= 1; --i) {
    char name[32];
    // Written from 12 down to 1; the zero padding makes name order match number order.
    std::snprintf(name, sizeof name, "album/%02d track.wav", i);
    factory.Playing(name, 1000);
  }
  owned.push_back(std::make_unique<Candidate>(dir / "album"));
  auto audio = test::MakeResultSet({owned.back().get()}, 1000);
  auto tracks = std::make_unique<ResultSet>(0, 4800.0, 10);
  CandidateGroup group(false, 0);
  group.AddMember(owned.back().get());
  tracks->AddGroup(group);
  BurnDialogFlow flow = Flow();
  flow.Open(*tracks, 1, 1, 1);
  ASSERT_EQ(flow.Tracks().size(), 12u);
  for (size_t i = 0; i < 12; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/album/%02zu track.wav", i + 1);
    EXPECT_EQ(flow.Tracks()[i].path, dir.Path() + name);
  }
}

// The Burn command: each set in the dialog whatever became of the one
// before, the counter only for burned sets, and End of Burn.
TEST(BurnCommand, BurnsEverySetAndEndsAsTheSettingsSay) {
  struct Case {
    bool deleteAfterBurn;
    RemovalChoice partialAnswer;
    Answer deleteAnswer;
    const char* candidates;
    bool filesDeleted;
  } cases[] = {
      {false, {false, false}, Answer::No, "0.1:0 1.1:1 2.1:2 unused:-1 ", false},
      {true, {true, true}, Answer::No, "1.1:0 unused:-1 ", false},
      {true, {true, true}, Answer::Yes, "1.1:0 unused:-1 ", true},
      {true, {true, false}, Answer::Yes, "0.1:-1 1.1:0 2.1:-1 unused:-1 ", false},
      {true, {false, false}, Answer::Yes, "0.1:0 1.1:1 2.1:2 unused:-1 ", false},
  };
  for (const Case& c : cases) {
    test::CommandRig rig({{10}, {20}, {30}});
    rig.Settings().SetDeleteAfterBurn(c.deleteAfterBurn);
    ScriptedLibrary library;
    ScriptedWindow window;
    auto burn = [](BurnDialogFlow& flow) { flow.Burn(); };
    // The first and third sets are burned and the second dialog is closed untouched.
    window.scripts = {burn, [](BurnDialogFlow&) {}, burn};
    rig.ui.partialAnswers = {c.partialAnswer};
    rig.ui.answers = {c.deleteAnswer};
    BurnCommands(rig.app->ActionState(), library, rig.ui, rig.ui, window).Burn();
    // The second set's line ends differently from the two burned ones.
    EXPECT_EQ(rig.ui.results,
              (std::vector<std::string>{"#1: 1% (10 bytes) 0", "#2: 2% (20 bytes) 2",
                                        "#3: 3% (30 bytes) 0"}));
    EXPECT_EQ(rig.Settings().GetDestCounter(), 3);
    // The partial-removal question is asked once, and only when delete-after-burn is on.
    EXPECT_EQ(rig.ui.partialProposals.size(), c.deleteAfterBurn ? 1u : 0u);
    if (c.deleteAfterBurn) {
      EXPECT_EQ(rig.Candidates(), c.candidates);
    } else {
      EXPECT_EQ(rig.app->ResultSets().Count(), 3);
    }
    // Only the third row deletes source files: both removal choices taken and the delete question
    // answered Yes.
    EXPECT_EQ(FileSystem::LookUp(rig.dir / "src/0.1").exists, !c.filesDeleted);
    EXPECT_EQ(FileSystem::LookUp(rig.dir / "src/1.1").exists, true);
  }
}

TEST(BurnCommand, NotInstalled) {
  test::CommandRig rig(std::vector<std::vector<size_t>>{{10}});
  ScriptedLibrary library;
  library.available = false;
  ScriptedWindow window;
  BurnCommands(rig.app->ActionState(), library, rig.ui, rig.ui, window).Burn();
  // The only thing shown is the not-installed box, and nothing is logged.
  EXPECT_EQ(rig.ui.shown, std::vector<std::string>{std::string(BurnCommands::kNotInstalledTitle) +
                                                   ": " + BurnCommands::kNotInstalledText});
  EXPECT_TRUE(rig.ui.log.empty());
}

}  // namespace
}  // namespace ostrel
