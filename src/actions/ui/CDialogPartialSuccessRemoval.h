#pragma once

#include <QDialog>

#include "actions/ActionTypes.h"

class QRadioButton;

namespace ostrel {

// "Partial Success": what to remove of the result sets that succeeded
// before an error or a cancel; opens on the proposed choice.
class CDialogPartialSuccessRemoval : public QDialog {
  Q_OBJECT

 public:
  CDialogPartialSuccessRemoval(RemovalChoice proposed, QWidget* parent);
  RemovalChoice Choice() const;
  QRadioButton& Button(int index) { return *buttons_[index]; }

 private:
  QRadioButton* buttons_[3];
};

}  // namespace ostrel
