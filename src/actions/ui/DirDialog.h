#pragma once

#include <QFileDialog>
#include <string>

#include "common/MessageBoxes.h"

namespace ostrel {

// The folder picker: the file dialog showing folders only, "Folder:" for
// the typed name. A typed path is checked before the dialog closes: not an
// absolute path, a file, or a missing folder (offered to be created with
// its parents) each get their message, and the picker stays open.
class DirDialog : public QFileDialog {
  Q_OBJECT

 public:
  DirDialog(const QString& title, const QString& start, MessageBoxes& messages, QWidget* parent);
  QString Folder() const { return folder_; }
  // The checks on a chosen path; true when it is a folder (created on
  // request) the dialog may return.
  static bool Accepts(const std::string& path, MessageBoxes& messages);

 public slots:
  void accept() override;

 private:
  MessageBoxes& messages_;
  QString folder_;
};

}  // namespace ostrel
