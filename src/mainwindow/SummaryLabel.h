#pragma once

#include <QLabel>

namespace ostrel {

// The result set's summary line. When the line is wider than the label it
// is broken after its "; " parts (and before a "(... once written)"), so
// every number stays whole; the label grows by the lines it needs.
class SummaryLabel : public QLabel {
 public:
  explicit SummaryLabel(QWidget* parent);

  void SetSummary(const QString& text);
  const QString& Summary() const { return summary_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Rebreak();

  QString summary_;
};

}  // namespace ostrel
