#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "actions/ActionUi.h"

class QLabel;
class QPlainTextEdit;
class QTreeWidget;

namespace ostrel {

// The end of every action: each result set it was given and how it came
// out (Success, Aborted, Not Attempted), and below them, when there are
// any, the items left out (special files, links not followed) with why.
class CDialogActionResults : public QDialog {
  Q_OBJECT

 public:
  CDialogActionResults(ActionType type, const std::vector<ActionResultRow>& rows,
                       const std::vector<std::string>& leftOut, QWidget* parent);
  QString HeadingText() const;
  QTreeWidget& List() { return *list_; }
  // The items left out, one per line; nullptr when there were none.
  QPlainTextEdit* LeftOut() const { return leftOut_; }

 private:
  QLabel* heading_;
  QTreeWidget* list_;
  QPlainTextEdit* leftOut_ = nullptr;
};

}  // namespace ostrel
