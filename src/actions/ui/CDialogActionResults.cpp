/*
 * Builds the whole results window in its constructor. The heading and title follow the action
 * type, and each result set becomes one row whose status text comes from
 * ActionRemoval::StatusText. The lines in leftOut appear in a read-only, unwrapped text box, but
 * only when there are any. The starting size comes from font metrics, taller when that box is
 * present.
 */
#include "actions/ui/CDialogActionResults.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "actions/ActionRemoval.h"

namespace ostrel {

CDialogActionResults::CDialogActionResults(ActionType type,
                                           const std::vector<ActionResultRow>& rows,
                                           const std::vector<std::string>& leftOut, QWidget* parent)
    : QDialog(parent), heading_(new QLabel(this)), list_(new QTreeWidget(this)) {
  // With no default branch, a type outside these three leaves the title and heading empty.
  switch (type) {
    case ActionType::Copy:
      setWindowTitle("Copy Results");
      heading_->setText("Results of copy action:");
      break;
    case ActionType::Move:
      setWindowTitle("Move Results");
      heading_->setText("Results of move action:");
      break;
    case ActionType::Burn:
      setWindowTitle("Burn Results");
      heading_->setText("Results of burn action:");
      break;
  }
  // A flat list: no expand markers in the first column.
  list_->setRootIsDecorated(false);
  list_->setHeaderLabels({"Result Set", "Status"});
  // The status column as wide as its longest text, the name taking the rest.
  list_->header()->setStretchLastSection(false);
  list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  list_->headerItem()->setTextAlignment(1, Qt::AlignHCenter);
  for (const ActionResultRow& row : rows) {
    // Each item is parented to list_, which owns and deletes it.
    auto* item = new QTreeWidgetItem(
        list_, {QString::fromStdString(row.resultSet), ActionRemoval::StatusText(row.status)});
    item->setTextAlignment(1, Qt::AlignHCenter);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(list_);
  if (!leftOut.empty()) {
    layout->addWidget(new QLabel("Left out:", this));
    leftOut_ = new QPlainTextEdit(this);
    leftOut_->setReadOnly(true);
    leftOut_->setLineWrapMode(QPlainTextEdit::NoWrap);
    for (const std::string& line : leftOut)
      leftOut_->appendPlainText(QFile::decodeName(line.c_str()));
    layout->addWidget(leftOut_);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  const QFontMetrics metrics = fontMetrics();
  // 60 average characters wide; 16 lines tall, or 24 when the left-out box is shown.
  resize(60 * metrics.averageCharWidth(), (leftOut.empty() ? 16 : 24) * metrics.lineSpacing());
}

QString CDialogActionResults::HeadingText() const { return heading_->text(); }

}  // namespace ostrel
