/*
 * Switches the program between configuration profiles. Both commands keep one order: confirm while
 * result sets exist, then ask the user, then LeaveProfile stores the live candidates into the old
 * profile. Next the configuration changes profile, and EnterProfile loads the current profile's
 * candidates and reloads the view. Cancelling either question returns before LeaveProfile, so
 * nothing changes.
 */
#include "app/ProfileCommands.h"

#include "platform/FileSystem.h"

namespace ostrel {

bool ProfileCommands::ConfirmRemoval(const char* text) {
  // With no result sets nothing would be lost, so no question is asked.
  if (app_.ResultSets().Count() == 0) return true;
  return ui_.Messages().Show("Remove Result Sets?", text, MessageIcon::Question,
                             MessageButtons::YesNo, Answer::Yes) == Answer::Yes;
}

void ProfileCommands::LeaveProfile() {
  while (app_.ResultSets().Count() > 0) app_.RemoveResultSetAt(0, false, false);
  app_.Config().StoreCurrentCandidates(app_.Candidates().Detach());
}

// The profile's candidates were handed over, not read again: one look-up
// each tells which paths vanished meanwhile.
void ProfileCommands::EnterProfile() {
  CandidateVector candidates = app_.Config().GetCurrentCandidates();
  std::erase_if(candidates, [](const std::unique_ptr<Candidate>& c) {
    // Candidates whose file or folder no longer exists are dropped before they become live.
    return !FileSystem::LookUp(c->GetFullPath()).exists;
  });
  app_.Candidates().AddExisting(std::move(candidates));
  ui_.ReloadAll();
}

void ProfileCommands::NewProfile() {
  if (!ConfirmRemoval("Adding a new configuration profile will remove all current result "
                      "sets.\nDo you wish to continue?")) {
    return;
  }
  std::optional<std::string> name = ui_.AskNewProfileName();
  if (!name || name->empty()) return;
  LeaveProfile();
  // EnterProfile runs even when adding fails, so the detached list is refilled from whichever
  // profile the configuration reports as current.
  if (!app_.Config().AddProfile(*name)) {
    ui_.Messages().Show("Error Adding Profile", "Unknown error adding configuration profile.",
                        MessageIcon::None, MessageButtons::Ok, Answer::Ok);
  }
  EnterProfile();
}

void ProfileCommands::SelectProfile() {
  if (!ConfirmRemoval("Selecting a new configuration profile will remove all current result "
                      "sets.\nDo you wish to continue?")) {
    return;
  }
  AppConfig& config = app_.Config();
  std::optional<int> chosen =
      ui_.AskProfile(config.GetProfileNames(), config.GetCurrentProfileIndex());
  // Picking the profile already current is treated like Cancel, so the result sets are kept.
  if (!chosen || *chosen == config.GetCurrentProfileIndex()) return;
  LeaveProfile();
  if (!config.SelectProfile(*chosen)) {
    ui_.Messages().Show("Error Changing Profile", "Unknown error changing configuration profile.",
                        MessageIcon::None, MessageButtons::Ok, Answer::Ok);
  }
  EnterProfile();
}

}  // namespace ostrel
