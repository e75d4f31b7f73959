/*
 * Shows a modal combo box of profile names and reports the chosen row, which indexes the same
 * vector the caller passed in. Names are decoded from local 8-bit file-name bytes for display
 * only; the caller keeps the original strings.
 */
#include "config/ui/CDialogSelectProfile.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ostrel {

CDialogSelectProfile::CDialogSelectProfile(const std::vector<std::string>& names, int current,
                                           QWidget* parent)
    : QDialog(parent), profiles_(new QComboBox(this)) {
  setWindowTitle("Select Configuration Profile");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Select the configuration profile to use.", this));
  for (const std::string& name : names) profiles_->addItem(QFile::decodeName(name.c_str()));
  // current is an index into names, so it follows the same order.
  profiles_->setCurrentIndex(current);
  layout->addWidget(profiles_);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton("Select", QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

// Returns -1 when names was empty.
int CDialogSelectProfile::Chosen() const { return profiles_->currentIndex(); }

}  // namespace ostrel
