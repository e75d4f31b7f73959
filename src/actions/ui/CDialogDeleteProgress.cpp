/*
 * Display for the shared delete ProgressChannel, created once and only hidden between runs. Open
 * sets the bar's range, clears the name and shows the window centred on the given point. Each
 * Report shows the last name of the path and lets pending events run so the window repaints during
 * deleting. Step advances the bar by one.
 */
#include "actions/ui/CDialogDeleteProgress.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "candidates/ItemPath.h"

namespace ostrel {

CDialogDeleteProgress::CDialogDeleteProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      bar_(new QProgressBar(this)),
      name_(new QLabel(this)) {
  setWindowTitle("Deleting Candidates...");
  setModal(false);
  name_->setTextFormat(Qt::PlainText);
  name_->setMinimumWidth(52 * fontMetrics().averageCharWidth());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(bar_);
  layout->addWidget(name_);
}

void CDialogDeleteProgress::Open(int centreX, int centreY, int count) {
  bar_->setRange(0, count);
  bar_->setValue(0);
  name_->clear();
  // Sizing first, so the width and height used for centring are those of the laid-out window.
  adjustSize();
  move(centreX - width() / 2, centreY - height() / 2);
  show();
}

void CDialogDeleteProgress::Report(const std::string& path, MeasureKind) {
  // The kind is not shown; events run on every report, with no throttle.
  name_->setText(QFile::decodeName(ItemPath(path).GetName().c_str()));
  QCoreApplication::processEvents();
}

void CDialogDeleteProgress::Step() {
  // With range 0 to 100, the value after 100 is 0, so the bar cycles instead of stopping full.
  bar_->setValue(bar_->value() + 1 > bar_->maximum() ? 0 : bar_->value() + 1);
}

// Hidden, not destroyed, so the next Open reuses this window.
void CDialogDeleteProgress::Close() { hide(); }

QString CDialogDeleteProgress::NameText() const { return name_->text(); }

int CDialogDeleteProgress::Position() const { return bar_->value(); }

}  // namespace ostrel
