/*
 * Connects the profile commands to Qt. Each menu command builds a short-lived ProfileCommands
 * bound to this object, which calls back here for modal dialogs, message boxes and the full
 * reload. An empty optional tells the command that the user cancelled.
 */
#include "config/ui/ProfileWindow.h"

#include <QWidget>

#include "app/ProfileCommands.h"
#include "config/ui/CDialogNewConfigProfile.h"
#include "config/ui/CDialogSelectProfile.h"

namespace ostrel {

ProfileWindow::ProfileWindow(Ostrel3App& app, MessageBoxes& messages, QWidget* mainView,
                             std::function<void()> reloadAll)
    : app_(app), messages_(messages), mainView_(mainView), reloadAll_(std::move(reloadAll)) {}

void ProfileWindow::NewProfile() { ProfileCommands(app_, *this).NewProfile(); }

void ProfileWindow::SelectProfile() { ProfileCommands(app_, *this).SelectProfile(); }

std::optional<std::string> ProfileWindow::AskNewProfileName() {
  CDialogNewConfigProfile dialog(mainView_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // An accepted dialog can still give an empty name, which the caller receives as it is.
  return dialog.Name();
}

std::optional<int> ProfileWindow::AskProfile(const std::vector<std::string>& names, int current) {
  CDialogSelectProfile dialog(names, current, mainView_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Chosen();
}

}  // namespace ostrel
