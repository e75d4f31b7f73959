/*
 * Hosts the Destination, Reports and Removal pages in tabs over one ActionSettings reference.
 * current_ remembers the open page so that leaving Destination can be checked through its Leave.
 * OK first repeats that check, then has each page Store into the settings before closing. Cancel
 * goes straight to reject and stores nothing.
 */
#include "actions/ui/CPSActionOptions.h"

#include <QDialogButtonBox>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "actions/ui/CPPAODestination.h"
#include "actions/ui/CPPAORemoval.h"
#include "actions/ui/CPPAOReports.h"

namespace ostrel {

CPSActionOptions::CPSActionOptions(ActionSettings& settings, MessageBoxes& messages,
                                   QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      tabs_(new QTabWidget(this)),
      destination_(new CPPAODestination(settings, messages, tabs_)),
      reports_(new CPPAOReports(settings, messages, tabs_)),
      removal_(new CPPAORemoval(settings, tabs_)) {
  setWindowTitle("Action Options");
  tabs_->addTab(destination_, "Destination");
  tabs_->addTab(reports_, "Reports");
  tabs_->addTab(removal_, "Removal");
  connect(tabs_, &QTabWidget::currentChanged, this, &CPSActionOptions::PageChanged);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPSActionOptions::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// Only the destination page has checks; leaving it is refused until its
// values pass them.
void CPSActionOptions::PageChanged(int index) {
  if (current_ == 0 && index != 0 && !destination_->Leave()) {
    // The switch back is made with the tab widget's signals blocked, so PageChanged does not run
    // again for it and current_ stays 0.
    QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(0);
    return;
  }
  current_ = index;
}

void CPSActionOptions::accept() {
  // Other pages need no check here, because Destination was already checked when it was left.
  if (current_ == 0 && !destination_->Leave()) return;
  destination_->Store(settings_);
  reports_->Store(settings_);
  removal_->Store(settings_);
  QDialog::accept();
}

}  // namespace ostrel
