#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/MessageBoxes.h"

namespace ostrel {

// What the profile commands need from the window: message boxes, the two
// profile dialogs and the refresh of the whole main view.
class ProfileUi {
 public:
  virtual ~ProfileUi() = default;
  virtual MessageBoxes& Messages() = 0;
  // "Add New Configuration Profile": the name typed, nothing on Cancel.
  virtual std::optional<std::string> AskNewProfileName() = 0;
  // "Select Configuration Profile": the position chosen, nothing on Cancel.
  virtual std::optional<int> AskProfile(const std::vector<std::string>& names, int current) = 0;
  virtual void ReloadAll() = 0;
};

}  // namespace ostrel
