#pragma once

#include <QWidget>

#include "actions/ActionSettings.h"
#include "common/MessageBoxes.h"

class QCheckBox;
class QLineEdit;

namespace ostrel {

// "Reports": the report file name with Browse, and whether to append.
class CPPAOReports : public QWidget {
  Q_OBJECT

 public:
  CPPAOReports(const ActionSettings& settings, MessageBoxes& messages, QWidget* parent);
  void Store(ActionSettings& settings) const;

  QLineEdit& NameField() { return *name_; }
  QCheckBox& AppendBox() { return *append_; }

 private:
  void Browse();

  MessageBoxes& messages_;
  QLineEdit* name_;
  QCheckBox* append_;
};

}  // namespace ostrel
