#pragma once

#include <QDialog>

#include "actions/ActionSettings.h"
#include "common/MessageBoxes.h"

class QTabWidget;

namespace ostrel {

class CPPAODestination;
class CPPAOReports;
class CPPAORemoval;

// "Action Options": the three pages over copies of the profile's action
// settings. A page that refuses to be left keeps the sheet on it; OK
// writes all values back, Cancel none.
class CPSActionOptions : public QDialog {
  Q_OBJECT

 public:
  CPSActionOptions(ActionSettings& settings, MessageBoxes& messages, QWidget* parent);

  QTabWidget& Pages() { return *tabs_; }
  CPPAODestination& Destination() { return *destination_; }
  CPPAOReports& Reports() { return *reports_; }
  CPPAORemoval& Removal() { return *removal_; }

 public slots:
  void accept() override;

 private:
  void PageChanged(int index);

  ActionSettings& settings_;
  QTabWidget* tabs_;
  CPPAODestination* destination_;
  CPPAOReports* reports_;
  CPPAORemoval* removal_;
  int current_ = 0;
};

}  // namespace ostrel
