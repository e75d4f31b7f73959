/*
 * Extends the base calculation progress dialog for searches that find several combinations in
 * turn. It adds a summary of how many combinations were found, their mean fill percentage and mean
 * time, and a line naming the combination now being calculated. The constructor inserts that
 * summary and line above the base's bar and grid, and appends three buttons that only record a
 * request in request_. UpdateSummary is meant to be called between combinations: it rewrites the
 * summary and then clears the base's per-combination progress.
 */
#include "search/ui/CDialogCalcProgressMulti.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Formatting.h"

namespace ostrel {

CDialogCalcProgressMulti::CDialogCalcProgressMulti(QWidget* parent)
    : CalcProgressDialog(parent),
      found_(new QLabel(this)),
      meanPercent_(new QLabel(this)),
      meanTime_(new QLabel(this)),
      calculating_(new QLabel(this)) {
  auto* summary = new QGridLayout;
  summary->addWidget(new QLabel("Combinations Found:", this), 0, 0, Qt::AlignRight);
  summary->addWidget(found_, 0, 1);
  summary->addWidget(new QLabel("Avg. Percentage Filled:", this), 1, 0, Qt::AlignRight);
  summary->addWidget(meanPercent_, 1, 1);
  summary->addWidget(new QLabel("Avg. Time Elapsed:", this), 2, 0, Qt::AlignRight);
  summary->addWidget(meanTime_, 2, 1);
  // Indexes 0 and 1 place the summary and the calculating line before the bar and grid that the
  // base constructor already added to Layout().
  Layout()->insertLayout(0, summary);
  Layout()->insertWidget(1, calculating_);
  auto* buttons = new QHBoxLayout;
  auto* next = new QPushButton("Use Best, Continue", this);
  next->setDefault(true);
  auto* stop = new QPushButton("Use Best, Stop", this);
  auto* cancel = new QPushButton("Cancel", this);
  // Each button only sets request_ and nothing here closes the dialog, so whatever drives the
  // search has to read the request.
  connect(next, &QPushButton::clicked, this, [this] { request_ = Request::Continue; });
  connect(stop, &QPushButton::clicked, this, [this] { request_ = Request::Stop; });
  connect(cancel, &QPushButton::clicked, this, [this] { request_ = Request::Cancel; });
  for (QPushButton* b : {next, stop, cancel}) buttons->addWidget(b);
  Layout()->addLayout(buttons);
}

void CDialogCalcProgressMulti::UpdateSummary(int count, double meanPercent, double meanSeconds) {
  found_->setText(QString::number(count));
  // With no combination found there is nothing to average, so dashes are shown; for example, count
  // 0 gives "--" in both mean rows.
  meanPercent_->setText(
      count > 0 ? QString::fromStdString(FormatTrimmedDecimal(meanPercent, 6, true)) + "%" : "--");
  meanTime_->setText(
      count > 0 ? QString::fromStdString(FormatTrimmedDecimal(meanSeconds, 3, true)) + " seconds"
                : "--");
  // The line names the next combination, so after 2 found it reads "Calculating combination
  // #3...".
  calculating_->setText(QString("Calculating combination #%1...").arg(count + 1));
  // Resets the bar and the base's labels so the new combination starts from empty progress.
  ClearProgress();
}

QString CDialogCalcProgressMulti::SummaryText(int row) const {
  const QLabel* labels[] = {found_, meanPercent_, meanTime_, calculating_};
  // Row indexes follow this array: 0 found, 1 mean percent, 2 mean time, 3 calculating line. The
  // array is indexed directly, so row must lie in 0..3.
  return labels[row]->text();
}

}  // namespace ostrel
