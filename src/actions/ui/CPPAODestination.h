#pragma once

#include <QWidget>

#include "actions/ActionSettings.h"
#include "common/MessageBoxes.h"

class QComboBox;
class QLineEdit;

namespace ostrel {

// "Destination": the destination template with Browse, the counter and the
// path retain type.
class CPPAODestination : public QWidget {
  Q_OBJECT

 public:
  CPPAODestination(const ActionSettings& settings, MessageBoxes& messages, QWidget* parent);
  // Trims the path; refuses to be left with a template that is not empty
  // and not valid, or a counter outside 1 to 1000000000.
  bool Leave();
  void Store(ActionSettings& settings) const;

  QLineEdit& PathField() { return *path_; }
  QLineEdit& CounterField() { return *counter_; }
  QComboBox& RetainBox() { return *retain_; }

 private:
  void Browse();

  MessageBoxes& messages_;
  QLineEdit* path_;
  QLineEdit* counter_;
  QComboBox* retain_;
};

}  // namespace ostrel
