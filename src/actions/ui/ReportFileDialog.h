#pragma once

#include <QFileDialog>
#include <string>

#include "common/MessageBoxes.h"

namespace ostrel {

// The Reports page's Browse: an open-file dialog for text files that takes
// a name not there yet. A chosen path is checked before the dialog closes:
// its folder must exist, and a missing file is offered to be created (the
// report creates it); otherwise the dialog stays open.
class ReportFileDialog : public QFileDialog {
  Q_OBJECT

 public:
  ReportFileDialog(const QString& start, MessageBoxes& messages, QWidget* parent);
  QString File() const { return file_; }
  // The checks on a chosen path; true when the dialog may return it.
  static bool Accepts(const std::string& path, MessageBoxes& messages);

 public slots:
  void accept() override;

 private:
  MessageBoxes& messages_;
  QString file_;
};

}  // namespace ostrel
