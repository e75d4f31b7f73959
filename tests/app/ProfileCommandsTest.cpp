/*
 * Tests ProfileCommands' new-profile and select-profile commands on a full Ostrel3App whose config
 * lives in a temporary folder, with three file candidates added in the order c, a, b.
 * ScriptedProfiles answers the name and choice prompts from its fields, records each prompt in
 * asked, counts ReloadAll calls, and takes its message boxes from test::ScriptedBoxes. Names()
 * renders the candidate list as names with a star on used ones, the form most checks compare
 * against. The last test checks AppConfig::CanHoldName on its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>

#include "app/ProfileCommands.h"
#include "candidates/MeasurementCaches.h"
#include "platform/FileSystem.h"
#include "search/CandidateGroup.h"
#include "support/ScriptedBoxes.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

class ScriptedProfiles : public ProfileUi, public test::ScriptedBoxes {
 public:
  MessageBoxes& Messages() override { return *this; }
  std::optional<std::string> AskNewProfileName() override {
    asked.push_back("new");
    return name;
  }
  std::optional<int> AskProfile(const std::vector<std::string>& names, int current) override {
    asked.push_back("select " + std::to_string(current));
    listed = names;
    return choice;
  }
  void ReloadAll() override { ++reloads; }

  std::optional<std::string> name;
  std::optional<int> choice;
  std::vector<std::string> asked;
  std::vector<std::string> listed;
  int reloads = 0;
};

class Profiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The variable is set before the app is built, and TearDown resets the app before unsetting
    // it, so it stays set for the app's whole life.
    setenv("OSTREL_STATS_URL", "http://127.0.0.1:1/", 1);
    ClearMeasurementCaches();
    app = std::make_unique<Ostrel3App>(dir / "Ostrel.cfg");
    for (const char* name : {"c", "a", "b"}) {
      auto c = std::make_unique<Candidate>(dir.WriteFile(name, "x"));
      app->Candidates().Add(c);
    }
  }
  void TearDown() override {
    app.reset();
    unsetenv("OSTREL_STATS_URL");
  }
  // Builds one result set with a single group holding the first candidate, c, marked used in set
  // 0. In Names, c then reads "c*".
  void AddResultSet() {
    CandidateGroup group(false, 0);
    group.AddMember(app->Candidates().GetAt(0));
    auto set = std::make_unique<ResultSet>(100, 0.0, 0);
    set->AddGroup(group);
    group.SetUsed(true);
    group.SetResultSet(0);
    app->ResultSets().Add(std::move(set));
  }
  std::string Names() const {
    std::string names;
    for (Candidate* c : app->Candidates().GetCandidates()) {
      names += c->GetName() + (c->IsUsed() ? "* " : " ");
    }
    return names;
  }
  // A fresh ProfileCommands on each call, all over the same app and ui, so state lives only in
  // those two.
  ProfileCommands Commands() { return ProfileCommands(*app, ui); }

  test::TempDir dir;
  std::unique_ptr<Ostrel3App> app;
  ScriptedProfiles ui;
};

// A new profile starts from the defaults with no candidates; switching
// back restores the old one's candidates in order, minus vanished paths.
TEST_F(Profiles, NewProfileAndBackAgain) {
  // The change is made in Default; the new profile's different media size shows that it starts
  // from defaults, not from a copy.
  app->Config().GetCurrentProfile().Calc().SetMediaSize(12345);
  const std::string before = Names();
  ui.name = "Work";
  Commands().NewProfile();
  EXPECT_TRUE(ui.shown.empty());  // no result sets, no question
  EXPECT_EQ(app->Config().GetProfileNames(), (std::vector<std::string>{"Default", "Work"}));
  EXPECT_EQ(app->Config().GetCurrentProfileIndex(), 1);
  EXPECT_EQ(app->Candidates().Count(), 0u);
  EXPECT_NE(app->Config().GetCurrentProfile().Calc().GetMediaSize(), 12345);
  EXPECT_EQ(ui.reloads, 1);

  auto c = std::make_unique<Candidate>(dir.WriteFile("work-file", "w"));
  app->Candidates().Add(c);
  // Removing a from disk before switching back shows that vanished paths are dropped: Default
  // returns as "c b " where it was "c a b ".
  FileSystem::RemoveFile(dir / "a");
  ui.choice = 0;
  Commands().SelectProfile();
  // The prompt receives the current index, 1 for Work.
  EXPECT_EQ(ui.asked.back(), "select 1");
  EXPECT_EQ(ui.listed, (std::vector<std::string>{"Default", "Work"}));
  EXPECT_EQ(Names(), "c b ");
  EXPECT_EQ(before, "c a b ");
  EXPECT_EQ(app->Config().GetCurrentProfile().Calc().GetMediaSize(), 12345);
  ui.choice = 1;
  // Work's candidate returns, so leaving a profile stores its candidates with it.
  Commands().SelectProfile();
  EXPECT_EQ(Names(), "work-file ");
}

// With result sets the question comes first; they are removed and their
// candidates, stored with the profile, are no longer used.
TEST_F(Profiles, ResultSetsAreRemovedAfterTheQuestion) {
  AddResultSet();
  ui.name = "Other";
  // Declining means the name prompt is never reached (asked stays empty), so the question comes
  // before the name.
  ui.answers = {Answer::No};
  Commands().NewProfile();
  EXPECT_EQ(ui.shown, (std::vector<std::string>{
                          "Remove Result Sets?: Adding a new configuration profile will remove "
                          "all current result sets.\nDo you wish to continue?"}));
  EXPECT_TRUE(ui.asked.empty());
  EXPECT_EQ(app->ResultSets().Count(), 1);
  ui.answers = {Answer::Yes};
  Commands().NewProfile();
  EXPECT_EQ(app->ResultSets().Count(), 0);
  ui.choice = 0;
  ui.shown.clear();
  // With the result sets gone there is no question, and c comes back without its star.
  Commands().SelectProfile();
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(Names(), "c a b ");
}

// Every way out changes nothing: Cancel, an empty name, the current
// profile chosen, the question declined.
TEST_F(Profiles, EveryCancelChangesNothing) {
  AddResultSet();
  struct Case {
    bool select;
    std::optional<std::string> name;
    std::optional<int> choice;
    Answer answer;
  } cases[] = {{false, std::nullopt, {}, Answer::Yes},
               {false, std::string(), {}, Answer::Yes},
               {true, {}, std::nullopt, Answer::Yes},
               {true, {}, 0, Answer::Yes},
               {true, {}, 0, Answer::No}};
  for (const Case& c : cases) {
    ui.name = c.name;
    ui.choice = c.choice;
    ui.answers = {c.answer};
    c.select ? Commands().SelectProfile() : Commands().NewProfile();
    EXPECT_EQ(app->ResultSets().Count(), 1);
    EXPECT_EQ(Names(), "c* a b ");
    EXPECT_EQ(app->Config().GetProfileNames().size(), 1u);
    // No row triggers a reload, so none of them got as far as switching.
    EXPECT_EQ(ui.reloads, 0);
  }
}

// Two profiles of one name: the position chosen decides.
TEST_F(Profiles, SameNamesAreChosenByPosition) {
  ui.name = "Twin";
  Commands().NewProfile();
  auto c = std::make_unique<Candidate>(dir.WriteFile("first-twin", "1"));
  app->Candidates().Add(c);
  // A second profile also named Twin. Leaving the first Twin stores first-twin with it, and
  // choosing index 1 brings that one back.
  Commands().NewProfile();
  ui.choice = 1;
  Commands().SelectProfile();
  EXPECT_EQ(ui.listed, (std::vector<std::string>{"Default", "Twin", "Twin"}));
  EXPECT_EQ(Names(), "first-twin ");
}

TEST(ProfileNames, OnlyNamesTheFileGivesBack) {
  // A '<' inside a longer name is accepted, but alone it is refused, as are empty, '>', '/' and
  // '='.
  for (const char* good : {"Work", "a b", "a\"b", "a\\b", "x\ny", "é", "a<b"}) {
    EXPECT_TRUE(AppConfig::CanHoldName(good)) << good;
  }
  for (const char* bad : {"", "<", ">", "/", "="}) EXPECT_FALSE(AppConfig::CanHoldName(bad)) << bad;
}

}  // namespace
}  // namespace ostrel
