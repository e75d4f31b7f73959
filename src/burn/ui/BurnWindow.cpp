/*
 * Keeps one burning library for the window's lifetime. On each Burn it opens a burn dialog over
 * the main window and runs the burn command with the application's action state.
 */
#include "burn/ui/BurnWindow.h"

#include <QWidget>

#include "burn/BurnCommands.h"
#include "burn/ui/CDialogBurn.h"
#include "platform/LibBurnLibrary.h"

namespace ostrel {

BurnWindow::BurnWindow(Ostrel3App& app, MainViewUi& view, ActionUi& actions, QWidget* mainView)
    : app_(app),
      view_(view),
      actions_(actions),
      mainView_(mainView),
      library_(std::make_unique<LibBurnLibrary>()) {}

BurnWindow::~BurnWindow() = default;

void BurnWindow::Burn() {
  CDialogBurn dialog(mainView_->window());
  BurnCommands(app_.ActionState(), *library_, view_, actions_, dialog).Burn();
}

}  // namespace ostrel
