#pragma once

#include <QDialog>
#include <vector>

#include "actions/ActionUi.h"

class QLabel;
class QTreeWidget;

namespace ostrel {

// The end of every action: each result set it was given and how it came
// out (Success, Aborted, Not Attempted).
class CDialogActionResults : public QDialog {
  Q_OBJECT

 public:
  CDialogActionResults(ActionType type, const std::vector<ActionResultRow>& rows, QWidget* parent);
  QString HeadingText() const;
  QTreeWidget& List() { return *list_; }

 private:
  QLabel* heading_;
  QTreeWidget* list_;
};

}  // namespace ostrel
