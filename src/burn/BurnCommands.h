#pragma once

#include "actions/ActionUi.h"
#include "burn/BurnDialogUi.h"
#include "common/MainViewUi.h"
#include "platform/BurnLibrary.h"

namespace ostrel {

// The Burn command: each selected result set in the burn dialog, one after
// the other whatever became of the one before; then the report, the
// results window and the removal (with Delete After Burn).
class BurnCommands {
 public:
  BurnCommands(ActionContext context, BurnLibrary& library, MainViewUi& view, ActionUi& ui,
               BurnDialogUi& window)
      : context_(context), library_(library), view_(view), ui_(ui), window_(window) {}

  void Burn();

  static const char kNotInstalledTitle[];
  static const char kNotInstalledText[];

 private:
  ActionContext context_;
  BurnLibrary& library_;
  MainViewUi& view_;
  ActionUi& ui_;
  BurnDialogUi& window_;
};

}  // namespace ostrel
