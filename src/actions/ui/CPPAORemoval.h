#pragma once

#include <QWidget>

#include "actions/ActionSettings.h"

class QCheckBox;
class QRadioButton;

namespace ostrel {

// "Removal": what leaves the lists after a successful action, and Delete
// After Burn.
class CPPAORemoval : public QWidget {
  Q_OBJECT

 public:
  CPPAORemoval(const ActionSettings& settings, QWidget* parent);
  void Store(ActionSettings& settings) const;

  QRadioButton& Button(int index) { return *buttons_[index]; }
  QCheckBox& DeleteAfterBurnBox() { return *deleteAfterBurn_; }

 private:
  QRadioButton* buttons_[3];
  QCheckBox* deleteAfterBurn_;
};

}  // namespace ostrel
