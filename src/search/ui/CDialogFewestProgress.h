#pragma once

#include <QDialog>

#include "search/FewestMonitor.h"

class QLabel;

namespace ostrel {

// The progress window of Compute Fewest Discs: the discs of the best
// packing so far, the lower bound on them and the time spent. "Use Best"
// ends the search with the best packing, "Cancel" with none. Each report
// lets waiting window events run, which is when the buttons are pressed.
class CDialogFewestProgress : public QDialog, public FewestMonitor {
  Q_OBJECT

 public:
  explicit CDialogFewestProgress(QWidget* parent);

  // Shown centred on the point with the texts empty.
  void ShowCentredOn(const QPoint& centre);
  void ShowFewestProgress(int bestDiscs, int lowerBound, double elapsedSeconds) override;
  bool IsStopRequested() override { return request_ != Request::None; }
  bool IsUseBestRequested() override { return request_ == Request::UseBest; }

  QString BestText() const;
  QString BoundText() const;
  QString ElapsedText() const;

 signals:
  // A report was shown; the window's events run right after it.
  void Reported();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Request { None, UseBest, Cancel };

  Request request_ = Request::None;
  QLabel* best_;
  QLabel* bound_;
  QLabel* elapsed_;
};

}  // namespace ostrel
