#pragma once

#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QUrl>

namespace ostrel {

// The picker of Add Candidates: the system's file dialog (Qt's own, so that
// its views can be reached) where files and folders can be chosen
// together, several at once. The name box shows the selection as quoted
// paths; "Select" ends the dialog with the selection as it is. It opens in
// the folder it was last accepted in (at first the current directory). A
// location field (Ctrl+L) goes to a typed path; the side bar offers home,
// the desktop's standard folders and the mounted media.
class CFileFolderDialog : public QFileDialog {
  Q_OBJECT

 public:
  explicit CFileFolderDialog(QWidget* parent, bool multiple = true);

  // The selected entries of the folder shown, in list order.
  QStringList SelectedPaths() const { return paths_; }
  void accept() override;
  // Opens the folder of a typed path (relative to the one shown, ~ for
  // home); a file's folder with the file selected.
  void GoTo(const QString& typed);
  static QList<QUrl> Places();

 private:
  void TakeSelection();
  void EnterFolder();
  // Qt names the accept button "Open" while a folder is selected.
  void KeepSelectLabel();
  void AddLocationField();

  QStringList paths_;
  QLineEdit* location_ = nullptr;
};

}  // namespace ostrel
