/*
 * Builds the shared body of the overwrite questions: the caller's texts with a block for each
 * item, then seven answer buttons. Every button goes through Answer, which records the answer and
 * whether it is meant for all later clashes, then accepts. Closing by Escape goes through reject
 * and records Cancel. SourceText and ExistingText give each item as its path plus a grouped byte
 * count.
 */
#include "actions/ui/OverwriteDialog.h"

#include <QDateTime>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Formatting.h"

namespace ostrel {

namespace {

QString WithSize(const std::string& path, uint64_t size) {
  return QString("%1 (%2 bytes)")
      .arg(QFile::decodeName(path.c_str()),
           QString::fromStdString(FormatGroupedInteger(static_cast<int64_t>(size))));
}

// An item as the question shows it: its path elided in the middle so that
// both ends stay visible (the whole path as a tooltip), and below it its
// size and when it was last changed, so that the two can be told apart.
QWidget* Item(const std::string& path, uint64_t size, int64_t modified, QWidget* parent) {
  auto* item = new QWidget(parent);
  auto* rows = new QVBoxLayout(item);
  rows->setContentsMargins(12, 0, 0, 0);
  const QString full = QFile::decodeName(path.c_str());
  auto* name = new QLabel(item);
  // The elision width is 70 average characters of the label's font. A longer path keeps its start
  // and end, with an ellipsis in the middle.
  const int width = name->fontMetrics().averageCharWidth() * 70;
  name->setText(name->fontMetrics().elidedText(full, Qt::ElideMiddle, width));
  name->setToolTip(full);
  name->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QString details =
      QString::fromStdString(FormatGroupedInteger(static_cast<int64_t>(size))) + " bytes";
  // A time of zero or less is treated as unknown and leaves the date out, so only the size shows.
  if (modified > 0) {
    details += ", modified " +
               QLocale().toString(QDateTime::fromSecsSinceEpoch(modified), QLocale::ShortFormat);
  }
  rows->addWidget(name);
  rows->addWidget(new QLabel(details, item));
  return item;
}

}  // namespace

OverwriteDialog::OverwriteDialog(const QString& caption, const QString& first,
                                 const QString& second, const QString& question,
                                 const ConflictQuestion& clash, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      source_(WithSize(clash.sourcePath, clash.sourceSize)),
      existing_(WithSize(clash.existingPath, clash.existingSize)) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(first, this));
  layout->addWidget(Item(clash.sourcePath, clash.sourceSize, clash.sourceModified, this));
  layout->addWidget(new QLabel(second, this));
  layout->addWidget(Item(clash.existingPath, clash.existingSize, clash.existingModified, this));
  layout->addWidget(new QLabel(question, this));
  auto* buttons = new QGridLayout;
  struct Button {
    const char* text;
    ConflictAnswer answer;
    bool toAll;
  } table[] = {
      {"&Yes", ConflictAnswer::Yes, false},      {"Y&es to All", ConflictAnswer::Yes, true},
      {"&No", ConflictAnswer::No, false},        {"N&o to All", ConflictAnswer::No, true},
      {"&Retry", ConflictAnswer::Retry, false},  {"Ren&ame", ConflictAnswer::Rename, false},
      {"&Cancel", ConflictAnswer::Cancel, false}};
  int i = 0;
  for (const Button& b : table) {
    auto* button = new QPushButton(b.text, this);
    // Auto-default is off for every button, so focus does not move the default and Enter presses
    // Retry.
    button->setAutoDefault(false);
    if (b.answer == ConflictAnswer::Retry) button->setDefault(true);
    connect(button, &QPushButton::clicked, this, [this, b] { Answer(b.answer, b.toAll); });
    // Buttons go four to a row: Yes, Yes to All, No and No to All on row 0, then Retry, Rename and
    // Cancel on row 1.
    buttons->addWidget(button, i / 4, i % 4);
    ++i;
  }
  layout->addLayout(buttons);
}

void OverwriteDialog::Answer(ConflictAnswer answer, bool toAll) {
  reply_ = {answer, toAll};
  accept();
}

void OverwriteDialog::reject() {
  reply_ = {ConflictAnswer::Cancel, false};
  QDialog::reject();
}

QString OverwriteDialog::SourceText() const { return source_; }
QString OverwriteDialog::ExistingText() const { return existing_; }

}  // namespace ostrel
