#pragma once

#include <memory>

#include "actions/ActionUi.h"
#include "app/Ostrel3App.h"
#include "common/MainViewUi.h"

class QWidget;

namespace ostrel {

class BurnLibrary;

// The window side of the Burn command: the burn dialog over the burning
// library, with the action windows (results, partial success, delete
// progress) of the action commands. The main view owns it and forwards
// its Burn button.
class BurnWindow {
 public:
  BurnWindow(Ostrel3App& app, MainViewUi& view, ActionUi& actions, QWidget* mainView);
  ~BurnWindow();

  void Burn();

 private:
  Ostrel3App& app_;
  MainViewUi& view_;
  ActionUi& actions_;
  QWidget* mainView_;
  std::unique_ptr<BurnLibrary> library_;
};

}  // namespace ostrel
