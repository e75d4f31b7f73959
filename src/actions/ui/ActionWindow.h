#pragma once

#include <functional>
#include <memory>

#include "actions/ActionUi.h"
#include "app/Ostrel3App.h"
#include "common/MainViewUi.h"

class QWidget;

namespace ostrel {

class CDialogCopyMoveProgress;
class CDialogDeleteProgress;

// The window side of the action commands: Copy, Move and the action
// options, with their progress, results and question windows over the main
// window. The main view owns it and forwards its buttons and menu commands.
class ActionWindow : public ActionUi {
 public:
  // onSettingsChanged runs after the options sheet and after each command
  // (the action panel follows the settings and the counter).
  ActionWindow(Ostrel3App& app, MainViewUi& view, QWidget* mainView,
               std::function<void()> onSettingsChanged);
  ~ActionWindow() override;

  void Copy();
  void Move();
  void Options();
  // The progress window of the running command, if any.
  CDialogCopyMoveProgress* Progress() const { return progress_.get(); }

  void BeginAction() override;
  void EndAction() override;
  ActionProgress& OpenProgress(ActionType type, int count, uint64_t totalBytes) override;
  void CloseProgress() override;
  void ShowResults(ActionType type, const std::vector<ActionResultRow>& rows,
                   const std::vector<std::string>& leftOut) override;
  RemovalChoice AskPartialSuccess(RemovalChoice proposed) override;
  void OpenDeleteProgress() override;
  void CloseDeleteProgress() override;

 private:
  Ostrel3App& app_;
  MainViewUi& view_;
  QWidget* mainView_;
  std::function<void()> onSettingsChanged_;
  std::unique_ptr<CDialogCopyMoveProgress> progress_;
  std::unique_ptr<CDialogDeleteProgress> deleteProgress_;
};

}  // namespace ostrel
