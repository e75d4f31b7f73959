#pragma once

#include "app/Ostrel3App.h"
#include "app/ProfileUi.h"

namespace ostrel {

// New Configuration Profile and Select Configuration Profile: the live
// candidates go back to the profile they belong to, the result sets are
// removed, and the other profile's candidates and settings take over.
class ProfileCommands {
 public:
  ProfileCommands(Ostrel3App& app, ProfileUi& ui) : app_(app), ui_(ui) {}

  void NewProfile();
  void SelectProfile();

 private:
  // The confirmation asked only while result sets exist.
  bool ConfirmRemoval(const char* text);
  // Every result set removed (their candidates become unused), the live
  // list stored into the current profile.
  void LeaveProfile();
  // The current profile's candidates made live, the view rebuilt.
  void EnterProfile();

  Ostrel3App& app_;
  ProfileUi& ui_;
};

}  // namespace ostrel
