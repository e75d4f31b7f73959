#pragma once

#include <string>

#include "actions/ActionTypes.h"
#include "actions/ActionUi.h"
#include "common/MainViewUi.h"

namespace ostrel {

// The Copy and Move commands: each selected result set goes into its own
// folder made from the destination template, one after the other, until
// one fails or the user cancels; then the report, the results window and
// the removal follow.
class ActionCommands {
 public:
  ActionCommands(ActionContext context, MainViewUi& view, ActionUi& ui)
      : context_(context), view_(view), ui_(ui) {}

  void Copy() { Run(ActionType::Copy); }
  void Move() { Run(ActionType::Move); }

 private:
  void Run(ActionType type);
  // "Move Error", with what failed and why as its second paragraph.
  void ShowFailure(const std::string& failure);

  ActionContext context_;
  MainViewUi& view_;
  ActionUi& ui_;
};

}  // namespace ostrel
