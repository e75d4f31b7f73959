/*
 * Implements the progress window of a fewest-discs search as a FewestMonitor. The search calls
 * ShowFewestProgress with the best disc count, the lower bound and the elapsed time, and polls the
 * stop and use-best queries. ShowCentredOn clears the labels and shows the window without making
 * it modal, so the caller's loop keeps running. Each report pumps pending events, and that is when
 * button clicks reach request_. Escape is swallowed so that only the buttons can end the search.
 */
#include "search/ui/CDialogFewestProgress.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Formatting.h"

namespace ostrel {

CDialogFewestProgress::CDialogFewestProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      best_(new QLabel(this)),
      bound_(new QLabel(this)),
      elapsed_(new QLabel(this)) {
  setWindowTitle("Calculating...");
  // The window is not modal because the search runs in the caller's own loop, not inside exec().
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Discs in best packing:", this), 0, 0, Qt::AlignRight);
  grid->addWidget(best_, 0, 1);
  grid->addWidget(new QLabel("Lower bound:", this), 1, 0, Qt::AlignRight);
  grid->addWidget(bound_, 1, 1);
  grid->addWidget(new QLabel("Time Elapsed:", this), 2, 0, Qt::AlignRight);
  grid->addWidget(elapsed_, 2, 1);
  // A minimum width of about 24 characters keeps the grid from widening as the numbers grow.
  best_->setMinimumWidth(24 * fontMetrics().averageCharWidth());
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  auto* useBest = new QPushButton("Use Best", this);
  useBest->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  connect(useBest, &QPushButton::clicked, this, [this] { request_ = Request::UseBest; });
  connect(cancel, &QPushButton::clicked, this, [this] { request_ = Request::Cancel; });
  buttons->addWidget(useBest);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
}

void CDialogFewestProgress::ShowCentredOn(const QPoint& centre) {
  // Clears any texts left by an earlier run, so adjustSize measures an empty window.
  for (QLabel* label : {best_, bound_, elapsed_}) label->clear();
  adjustSize();
  // Centres the window on the point; for example, centre (500,400) with a 200x100 window gives a
  // top-left corner of (400,350).
  move(centre.x() - width() / 2, centre.y() - height() / 2);
  show();
}

void CDialogFewestProgress::ShowFewestProgress(int bestDiscs, int lowerBound,
                                               double elapsedSeconds) {
  best_->setText(QString::number(bestDiscs));
  bound_->setText(QString::number(lowerBound));
  elapsed_->setText(QString::fromStdString(FormatTrimmedDecimal(elapsedSeconds, 3, true)) +
                    " seconds");
  // The signal goes out after the labels are updated, so listeners see the new texts.
  emit Reported();
  // Runs pending events, so clicks made since the last report set request_ before the search polls
  // again.
  QCoreApplication::processEvents();
}

// Escape would close the window under a running search; only its buttons
// end it.
void CDialogFewestProgress::keyPressEvent(QKeyEvent* event) {
  // Only Escape is dropped; every other key gets the default dialog handling.
  if (event->key() != Qt::Key_Escape) QDialog::keyPressEvent(event);
}

QString CDialogFewestProgress::BestText() const { return best_->text(); }
QString CDialogFewestProgress::BoundText() const { return bound_->text(); }
QString CDialogFewestProgress::ElapsedText() const { return elapsed_->text(); }

}  // namespace ostrel
