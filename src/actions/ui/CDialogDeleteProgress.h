#pragma once

#include <QDialog>

#include "candidates/ProgressDisplay.h"

class QLabel;
class QProgressBar;

namespace ostrel {

// "Deleting Candidates...": the modeless window while the files of burned
// candidates are deleted. The bar moves on by one per file and wraps to 0
// at its top; the label names the file being deleted.
class CDialogDeleteProgress : public QDialog, public ProgressDisplay {
  Q_OBJECT

 public:
  explicit CDialogDeleteProgress(QWidget* parent = nullptr);

  void Open(int centreX, int centreY, int count) override;
  void Report(const std::string& path, MeasureKind kind) override;
  void Step() override;
  void Close() override;

  QString NameText() const;
  int Position() const;

 private:
  QProgressBar* bar_;
  QLabel* name_;
};

}  // namespace ostrel
