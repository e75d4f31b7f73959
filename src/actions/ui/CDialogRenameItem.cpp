/*
 * Asks for a new name for an item that clashes. It shows the source and existing paths read-only
 * and an editable name that starts as the existing item's last name. accept is overridden so
 * Rename closes the dialog only when NewItemName::Problem finds nothing. Otherwise the reason
 * appears under the field and the name is selected for retyping. NewName turns the typed text back
 * into file system bytes.
 */
#include "actions/ui/CDialogRenameItem.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "actions/NewItemName.h"
#include "candidates/ItemPath.h"

namespace ostrel {

namespace {

// A read-only path field, at least 60 average characters wide so long paths stay legible.
QLineEdit* ReadOnly(const std::string& path, QWidget* parent) {
  auto* field = new QLineEdit(QFile::decodeName(path.c_str()), parent);
  field->setReadOnly(true);
  field->setMinimumWidth(60 * field->fontMetrics().averageCharWidth());
  return field;
}

}  // namespace

CDialogRenameItem::CDialogRenameItem(const std::string& source, bool sourceIsFolder,
                                     const std::string& existing, bool existingIsFolder,
                                     QWidget* parent)
    : QDialog(parent),
      name_(new QLineEdit(QFile::decodeName(ItemPath(existing).GetName().c_str()), this)),
      problem_(new QLabel(this)) {
  setWindowTitle("Rename Item");
  auto* form = new QFormLayout(this);
  form->addRow(sourceIsFolder ? "Source Directory:" : "Source File:", ReadOnly(source, this));
  form->addRow(existingIsFolder ? "Destination Directory:" : "Destination File:",
               ReadOnly(existing, this));
  form->addRow("New Name:", name_);
  problem_->setTextFormat(Qt::PlainText);
  problem_->setWordWrap(true);
  // Hidden until the first refusal; ProblemText reports nothing while it is hidden.
  problem_->hide();
  form->addRow(problem_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText("Rename");
  // accepted goes to the overridden accept, so both the Rename button and Enter pass through the
  // check.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

void CDialogRenameItem::accept() {
  // The encoded bytes are checked, so the 255 limit counts bytes: a character taking several bytes
  // counts several times.
  std::string problem = NewItemName::Problem(NewName());
  if (problem.empty()) {
    QDialog::accept();
    return;
  }
  problem_->setText(QString::fromStdString(problem));
  problem_->show();
  name_->setFocus();
  name_->selectAll();
}

QString CDialogRenameItem::ProblemText() const {
  return problem_->isHidden() ? QString() : problem_->text();
}

std::string CDialogRenameItem::NewName() const {
  return QFile::encodeName(name_->text()).toStdString();
}

}  // namespace ostrel
