#pragma once

#include <functional>

#include "app/Ostrel3App.h"
#include "app/ProfileUi.h"

class QWidget;

namespace ostrel {

// The window side of the profile commands, owned by the main view, which
// forwards the two Options menu commands to it.
class ProfileWindow : public ProfileUi {
 public:
  ProfileWindow(Ostrel3App& app, MessageBoxes& messages, QWidget* mainView,
                std::function<void()> reloadAll);

  void NewProfile();
  void SelectProfile();

  MessageBoxes& Messages() override { return messages_; }
  std::optional<std::string> AskNewProfileName() override;
  std::optional<int> AskProfile(const std::vector<std::string>& names, int current) override;
  void ReloadAll() override { reloadAll_(); }

 private:
  Ostrel3App& app_;
  MessageBoxes& messages_;
  QWidget* mainView_;
  std::function<void()> reloadAll_;
};

}  // namespace ostrel
