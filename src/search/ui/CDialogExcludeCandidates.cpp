/*
 * Builds a Yes/No dialog that lists the candidates or groups about to be left out of a
 * calculation, each with an icon for its kind, its name and the reason. The caller supplies the
 * rows. Yes accepts and No rejects, so the dialog's result tells the caller whether to go on.
 */
#include "search/ui/CDialogExcludeCandidates.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ostrel {

namespace {

// Maps a row's kind to a style icon; any kind other than File or Folder gets the detailed-view
// icon.
QIcon IconOf(RowIcon icon) {
  QStyle* style = QApplication::style();
  switch (icon) {
    case RowIcon::File:
      return style->standardIcon(QStyle::SP_FileIcon);
    case RowIcon::Folder:
      return style->standardIcon(QStyle::SP_DirIcon);
    default:
      return style->standardIcon(QStyle::SP_FileDialogDetailedView);
  }
}

}  // namespace

CDialogExcludeCandidates::CDialogExcludeCandidates(const std::vector<ExclusionRow>& rows,
                                                   QWidget* parent)
    : QDialog(parent), rows_(new QTreeWidget(this)) {
  setWindowTitle("Excluding Candidates...");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      new QLabel("The following candidates/groups will be excluded from this calculation:", this));
  rows_->setColumnCount(2);
  rows_->setHeaderLabels({"Candidate/Group", "Reason"});
  rows_->setRootIsDecorated(false);
  rows_->setSelectionBehavior(QAbstractItemView::SelectRows);
  // The reasons as wide as their texts, the names taking the rest with
  // both ends of a long path kept.
  rows_->header()->setStretchLastSection(false);
  // Stretching column 0 while column 1 fits its contents keeps the reasons fully readable;
  // together with middle elision, a long name loses its middle rather than its ends.
  rows_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  rows_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  rows_->setTextElideMode(Qt::ElideMiddle);
  for (const ExclusionRow& row : rows) {
    // decodeName converts the stored byte path with the local file-name encoding, so names that
    // are not valid UTF-8 still display; the reason text is read as UTF-8.
    auto* item = new QTreeWidgetItem({QFile::decodeName(QByteArray::fromStdString(row.candidate)),
                                      QString::fromStdString(row.reason)});
    item->setIcon(0, IconOf(row.icon));
    // The tooltip shows the whole name, because middle elision may hide part of it in the column.
    item->setToolTip(0, item->text(0));
    rows_->addTopLevelItem(item);
  }
  layout->addWidget(rows_);
  layout->addWidget(new QLabel(
      "Note: Use \"Expand to Fit Media\" or \"Expand All\" to include these items.", this));
  layout->addWidget(new QLabel("Do you wish to continue?", this));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Yes | QDialogButtonBox::No, this);
  // Yes is the default button, so Enter continues the calculation.
  buttons->button(QDialogButtonBox::Yes)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  // The size is derived from the font, so about 68 average characters and 20 lines fit at any font
  // size.
  resize(68 * fontMetrics().averageCharWidth(), 20 * fontMetrics().lineSpacing());
}

}  // namespace ostrel
