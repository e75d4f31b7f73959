/*
 * Breaks the summary into lines that fit the label's width and sets the label's height to those
 * lines. SetSummary keeps the unbroken text in summary_, and both it and every resize rebuild the
 * shown text from that copy, so a label that grows wider joins its lines again.
 */
#include "mainwindow/SummaryLabel.h"

#include <QRegularExpression>

namespace ostrel {

namespace {

// The summary's parts, each with the separator that follows it.
QStringList Parts(const QString& text) {
  // A split after each "; " and before each " (". For example, "3 files; 2 MB (9 MB once written)"
  // gives "3 files; ", "2 MB" and " (9 MB once written)".
  static const QRegularExpression breaks("(?<=; )|(?= \\()");
  return text.split(breaks, Qt::SkipEmptyParts);
}

}  // namespace

SummaryLabel::SummaryLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // The width is ignored, so the layout decides it rather than the text, and the label can shrink
  // and break its text again.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  setFixedHeight(fontMetrics().lineSpacing());
}

void SummaryLabel::SetSummary(const QString& text) {
  summary_ = text;
  Rebreak();
}

void SummaryLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Rebreak();
}

void SummaryLabel::Rebreak() {
  const QFontMetrics metrics = fontMetrics();
  const int room = contentsRect().width();
  QStringList lines;
  QString line;
  for (const QString& part : Parts(summary_)) {
    const QString joined = line + part;
    // A line's first part is always taken, so a part wider than the label still gets a line of its
    // own.
    if (!line.isEmpty() && metrics.horizontalAdvance(joined.trimmed()) > room) {
      lines << line.trimmed();
      // The part's trailing space is kept so that the next part joins it with its separator.
      line = part.trimmed() + (part.endsWith(' ') ? " " : "");
    } else {
      line = joined;
    }
  }
  if (!line.isEmpty()) lines << line.trimmed();
  const QString broken = lines.join('\n');
  // setText runs only when the broken text changed.
  if (broken != text()) setText(broken);
  // At least one line tall, even for an empty summary.
  const int height = std::max<int>(1, lines.size()) * metrics.lineSpacing();
  if (height != maximumHeight()) setFixedHeight(height);
}

}  // namespace ostrel
