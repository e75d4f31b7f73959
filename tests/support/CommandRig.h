#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actions/ActionCommands.h"
#include "app/Ostrel3App.h"
#include "support/ActionFixtures.h"
#include "support/TempDir.h"

namespace ostrel::test {

// The Copy and Move commands over a program state of their own: result
// sets of files below src/ (set k holds the files named k.1, k.2, ...),
// one unused candidate, the destination out/RS## and a scripted window.
class CommandRig {
 public:
  // sizes[k] are the file sizes of result set k.
  explicit CommandRig(const std::vector<std::vector<size_t>>& sizes);
  ~CommandRig();

  ActionSettings& Settings();
  void Copy() { ActionCommands(app->ActionState(), ui, ui).Copy(); }
  void Move() { ActionCommands(app->ActionState(), ui, ui).Move(); }
  // "name:result set" for every candidate, in list order.
  std::string Candidates() const;
  std::string File(int set, int item) const;

  TempDir dir;
  std::unique_ptr<Ostrel3App> app;
  ScriptedActionUi ui;
};

}  // namespace ostrel::test
