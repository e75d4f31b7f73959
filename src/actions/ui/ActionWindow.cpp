/*
 * Implements ActionUi with Qt windows over the main view. Copy and Move each build a short-lived
 * ActionCommands from the app's action state, the view and this object. The command then calls
 * back into BeginAction, OpenProgress, the question methods, ShowResults and EndAction. The delete
 * progress window is made once and is registered as the display of the shared delete
 * ProgressChannel for this object's whole lifetime. The copy/move progress window exists only
 * between OpenProgress and CloseProgress.
 */
#include "actions/ui/ActionWindow.h"

#include <QApplication>
#include <QWidget>

#include "actions/ActionCommands.h"
#include "actions/ui/CDialogActionResults.h"
#include "actions/ui/CDialogCopyMoveProgress.h"
#include "actions/ui/CDialogDeleteProgress.h"
#include "actions/ui/CDialogPartialSuccessRemoval.h"
#include "actions/ui/CPSActionOptions.h"
#include "candidates/ProgressChannel.h"
#include "mainwindow/MainWindowBusy.h"

namespace ostrel {

ActionWindow::ActionWindow(Ostrel3App& app, MainViewUi& view, QWidget* mainView,
                           std::function<void()> onSettingsChanged)
    : app_(app),
      view_(view),
      mainView_(mainView),
      onSettingsChanged_(std::move(onSettingsChanged)),
      deleteProgress_(std::make_unique<CDialogDeleteProgress>(mainView->window())) {
  // From here until the destructor, reports on the delete channel go to this window.
  ProgressChannel::Delete().SetDisplay(deleteProgress_.get());
}

// The channel is cleared in the destructor body, before the members and so deleteProgress_ are
// destroyed, so it never holds a dangling display.
ActionWindow::~ActionWindow() { ProgressChannel::Delete().SetDisplay(nullptr); }

// The counter moves on with every result set done; the panel follows.
void ActionWindow::Copy() {
  // A fresh ActionCommands for each command, so no command state survives between runs.
  ActionCommands(app_.ActionState(), view_, *this).Copy();
  onSettingsChanged_();
}

void ActionWindow::Move() {
  ActionCommands(app_.ActionState(), view_, *this).Move();
  onSettingsChanged_();
}

// Whatever the outcome, the panel shows the profile's settings.
void ActionWindow::Options() {
  CPSActionOptions sheet(app_.Config().GetCurrentProfile().Actions(), view_.Messages(), mainView_);
  sheet.exec();
  onSettingsChanged_();
}

void ActionWindow::BeginAction() { MainWindowBusy::Begin(mainView_, Qt::BusyCursor); }

void ActionWindow::EndAction() { MainWindowBusy::End(mainView_); }

// Any earlier window is replaced and destroyed; the returned reference is valid only until
// CloseProgress or the next OpenProgress.
ActionProgress& ActionWindow::OpenProgress(ActionType type, int count, uint64_t totalBytes) {
  progress_ = std::make_unique<CDialogCopyMoveProgress>(type == ActionType::Move, count, totalBytes,
                                                        mainView_->window());
  progress_->ShowCentredOn(MainWindowBusy::Centre(mainView_));
  return *progress_;
}

// The arrow is back before the results window; the busy state ends with
// the command.
void ActionWindow::CloseProgress() {
  progress_.reset();
  // changeOverrideCursor swaps the topmost override cursor instead of pushing one, so no matching
  // restore is owed here.
  QApplication::changeOverrideCursor(Qt::ArrowCursor);
}

void ActionWindow::ShowResults(ActionType type, const std::vector<ActionResultRow>& rows,
                               const std::vector<std::string>& leftOut) {
  CDialogActionResults dialog(type, rows, leftOut, mainView_->window());
  dialog.exec();
}

// The dialog has only an OK button, and Choice is read however it closed; closing the window
// returns whatever is checked, at first the proposed choice.
RemovalChoice ActionWindow::AskPartialSuccess(RemovalChoice proposed) {
  CDialogPartialSuccessRemoval dialog(proposed, mainView_->window());
  dialog.exec();
  return dialog.Choice();
}

void ActionWindow::OpenDeleteProgress() {
  QPoint centre = MainWindowBusy::Centre(mainView_);
  ProgressChannel::Delete().Open(centre.x(), centre.y(), 100);
}

void ActionWindow::CloseDeleteProgress() { ProgressChannel::Delete().Close(); }

}  // namespace ostrel
