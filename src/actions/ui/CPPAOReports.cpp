/*
 * Builds the Reports page: a report file name field with a Browse button and an Append check box,
 * filled from the settings and written back by Store. Browse hands the field's text to
 * ReportFileDialog and takes its file only when the dialog is accepted.
 */
#include "actions/ui/CPPAOReports.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "actions/ui/ReportFileDialog.h"

namespace ostrel {

CPPAOReports::CPPAOReports(const ActionSettings& settings, MessageBoxes& messages, QWidget* parent)
    : QWidget(parent),
      messages_(messages),
      name_(new QLineEdit(QFile::decodeName(settings.GetReportFilename().c_str()), this)),
      append_(new QCheckBox("Append to Existing File", this)) {
  auto* grid = new QGridLayout(this);
  auto* help = new QLabel(
      "Enter the filename for reports created when result sets are acted\n"
      "upon. To disable this feature, leave this field blank.",
      this);
  help->setTextFormat(Qt::PlainText);
  grid->addWidget(help, 0, 0, 1, 2);
  grid->addWidget(name_, 1, 0);
  auto* browse = new QPushButton("Browse...", this);
  grid->addWidget(browse, 1, 1);
  connect(browse, &QPushButton::clicked, this, &CPPAOReports::Browse);
  append_->setChecked(settings.GetAppendReport());
  grid->addWidget(append_, 2, 0, 1, 2);
  grid->setRowStretch(3, 1);
}

// A file that does not exist yet is offered to be created (the report
// creates it); its folder must exist.
void CPPAOReports::Browse() {
  ReportFileDialog dialog(name_->text(), messages_, this);
  // A cancelled dialog leaves the field as it was.
  if (dialog.exec() == QDialog::Accepted) name_->setText(dialog.File());
}

void CPPAOReports::Store(ActionSettings& settings) const {
  settings.SetReportFilename(QFile::encodeName(name_->text()).toStdString());
  settings.SetAppendReport(append_->isChecked());
}

}  // namespace ostrel
