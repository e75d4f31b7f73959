#pragma once

#include <QDialog>

#include "actions/ActionTypes.h"

namespace ostrel {

// What the three overwrite questions share: the new item and the one at
// its place, each with its size, and the seven answers. Escape answers
// Cancel: a key that closes a window must not overwrite anything.
class OverwriteDialog : public QDialog {
  Q_OBJECT

 public:
  ConflictReply Reply() const { return reply_; }
  QString SourceText() const;
  QString ExistingText() const;

 protected:
  // The three texts: above the new item, above the existing one, and the
  // question.
  OverwriteDialog(const QString& caption, const QString& first, const QString& second,
                  const QString& question, const ConflictQuestion& clash, QWidget* parent);
  void reject() override;

 private:
  void Answer(ConflictAnswer answer, bool toAll);

  ConflictReply reply_;
  QString source_;
  QString existing_;
};

}  // namespace ostrel
