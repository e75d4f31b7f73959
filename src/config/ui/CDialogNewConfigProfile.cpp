/*
 * Shows a modal name prompt that stays open until the typed name is either empty or one the
 * configuration can hold, and warns otherwise. Acceptance by the Create button goes through the
 * overridden accept, so the check runs before the dialog closes; Cancel closes it directly.
 */
#include "config/ui/CDialogNewConfigProfile.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/AppConfig.h"

namespace ostrel {

CDialogNewConfigProfile::CDialogNewConfigProfile(QWidget* parent)
    : QDialog(parent), name_(new QLineEdit(this)) {
  setWindowTitle("Add New Configuration Profile");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Enter a name for the new configuration profile.", this));
  layout->addWidget(name_);
  auto* buttons = new QDialogButtonBox(this);
  // As the default button, Create is also pressed by Enter in the name field.
  buttons->addButton("Create", QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDialogNewConfigProfile::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

std::string CDialogNewConfigProfile::Name() const {
  // Converts to the local 8-bit file-name encoding, the same bytes that CDialogSelectProfile
  // decodes with QFile::decodeName.
  return QFile::encodeName(name_->text()).toStdString();
}

// An empty name closes the dialog (the command then ends); any other name
// must survive Ostrel.cfg.
void CDialogNewConfigProfile::accept() {
  if (!Name().empty() && !AppConfig::CanHoldName(Name())) {
    QMessageBox box(QMessageBox::Warning, "Invalid Profile Name",
                    "Ostrel.cfg cannot keep the name \"" + name_->text() +
                        "\" as it is typed. Please choose another name.",
                    QMessageBox::Ok, this);
    // Plain text keeps any markup in the typed name from being rendered.
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // Returning without accepting leaves the dialog open, with the text kept for editing.
    return;
  }
  QDialog::accept();
}

}  // namespace ostrel
