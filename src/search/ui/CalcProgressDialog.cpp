/*
 * Implements the base progress window of a fill search: a bar, the best total found out of its
 * upper limit, a percentage, the elapsed time and the number of combinations tried. Derived
 * dialogs reach its vertical layout through Layout() to add rows and buttons around these. The
 * search calls Report once per update. Report formats audio totals as durations and data totals as
 * grouped byte counts, computes the fill percentage, then pumps events. The bar does not measure
 * completion; it cycles as a sign of activity.
 */
#include "search/ui/CalcProgressDialog.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "common/Formatting.h"

namespace ostrel {

namespace {

// A short helper that converts the std::string results of the formatting functions.
QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CalcProgressDialog::CalcProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      layout_(new QVBoxLayout(this)),
      bar_(new QProgressBar(this)),
      best_(new QLabel(this)),
      percent_(new QLabel(this)),
      elapsed_(new QLabel(this)),
      steps_(new QLabel(this)) {
  setWindowTitle("Calculating...");
  setModal(false);
  bar_->setRange(0, 100);
  bar_->setTextVisible(false);
  layout_->addWidget(bar_);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Best found:", this), 0, 0, Qt::AlignRight);
  grid->addWidget(best_, 0, 1);
  // The percentage row has no caption; it sits directly under the best-found value.
  grid->addWidget(percent_, 1, 1);
  grid->addWidget(new QLabel("Time Elapsed:", this), 2, 0, Qt::AlignRight);
  grid->addWidget(elapsed_, 2, 1);
  grid->addWidget(new QLabel("Combinations Tried:", this), 3, 0, Qt::AlignRight);
  grid->addWidget(steps_, 3, 1);
  // A minimum width of about 40 characters leaves room for "best of upper (written once written)"
  // without the window resizing.
  best_->setMinimumWidth(40 * fontMetrics().averageCharWidth());
  layout_->addLayout(grid);
}

void CalcProgressDialog::ClearProgress() {
  bar_->setValue(0);
  for (QLabel* label : {best_, percent_, elapsed_, steps_}) label->clear();
}

void CalcProgressDialog::ShowCentredOn(const QPoint& centre) {
  // Clears values left from an earlier run before sizing and centring.
  ClearProgress();
  adjustSize();
  move(centre.x() - width() / 2, centre.y() - height() / 2);
  show();
}

void CalcProgressDialog::Report(const SearchProgress& p) {
  QString best, upper;
  double percent;
  if (p.audio) {
    best = Q(FormatDuration(p.bestSeconds));
    upper = Q(FormatDuration(p.upperSeconds));
    // Works in seconds; for example, a best of 3000 s out of an upper of 4800 s gives 62.5.
    percent = p.bestSeconds / p.upperSeconds * 100.0;
    // The written amount is appended only when positive, so the " once written" note appears only
    // once something counts as written.
    if (p.writtenSeconds > 0)
      upper += Q(" (" + FormatDuration(p.writtenSeconds) + " once written)");
  } else {
    best = Q(FormatGroupedInteger(p.bestBytes));
    upper = Q(FormatGroupedInteger(p.upperBytes));
    // Both operands are converted to double before dividing, so 350 of 700 bytes gives 50 rather
    // than a truncated integer result.
    percent = static_cast<double>(p.bestBytes) * 100.0 / static_cast<double>(p.upperBytes);
    if (p.writtenBytes > 0)
      upper += Q(" (" + FormatGroupedInteger(p.writtenBytes) + " once written)");
  }
  // The bar has no real total: it advances one step per report and wraps from 100 back to 0.
  bar_->setValue(bar_->value() == 100 ? 0 : bar_->value() + 1);
  best_->setText(best + " of " + upper);
  // The percentage is trimmed to at most 10 decimals.
  percent_->setText(Q(FormatTrimmedDecimal(percent, 10, true)) + "%");
  elapsed_->setText(Q(FormatTrimmedDecimal(p.elapsedSeconds, 3, true)) + " seconds");
  steps_->setText(Q(FormatGroupedInteger(p.steps)));
  emit Reported();
  // Pending events run here, which is the only time the buttons of a derived dialog can be pressed
  // while the search runs.
  QCoreApplication::processEvents();
}

// Escape would close the window under a running search; only its buttons
// end it.
void CalcProgressDialog::keyPressEvent(QKeyEvent* event) {
  // Every key except Escape gets the default dialog handling.
  if (event->key() != Qt::Key_Escape) QDialog::keyPressEvent(event);
}

QString CalcProgressDialog::BestText() const { return best_->text(); }
QString CalcProgressDialog::PercentText() const { return percent_->text(); }
QString CalcProgressDialog::ElapsedText() const { return elapsed_->text(); }
QString CalcProgressDialog::StepsText() const { return steps_->text(); }

}  // namespace ostrel
