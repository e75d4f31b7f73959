#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <cstdint>

#include "actions/ActionProgress.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace ostrel {

// The modeless window of a Copy or Move command: the whole command, the
// current result set and the current item, each with a bar in KiB, done
// and total bytes and the time remaining; Cancel stops the running copy.
// It asks the engine's questions (overwrite, rename, path errors) over
// itself. Each progress report lets waiting window events run.
class CDialogCopyMoveProgress : public QDialog, public ActionProgress {
  Q_OBJECT

 public:
  CDialogCopyMoveProgress(bool move, int count, uint64_t totalBytes, QWidget* parent);

  void ShowCentredOn(const QPoint& centre);

  void StartResultSet(uint64_t bytes, const std::string& destination) override;
  void StartItem(uint64_t bytes, const std::string& source, const std::string& target) override;
  void ItemBytesDone(uint64_t bytes) override;
  bool IsCancelRequested() override { return cancel_; }
  // What was left out is listed in the results window at the end.
  void ItemSkipped(const std::string&, const std::string&) override {}
  ConflictReply AskConflict(const ConflictQuestion& question) override;
  std::string AskNewName(const std::string& source, bool sourceIsFolder,
                         const std::string& existing, bool existingIsFolder) override;
  void ShowPathError(const std::string& folder) override;

  // Seconds left as "h:mm:ss", or "m:ss" under an hour.
  static QString FormatRemaining(uint64_t seconds);
  // The label texts and bar values for tests: 0 command, 1 result set, 2 item.
  QString SizeText(int level) const;
  QString TimeText(int level) const;
  int BarValue(int level) const;
  QString HeadingText() const;
  QString ResultSetText() const;
  QString SourceText() const;
  QString TargetText() const;

 signals:
  // A progress report was shown; the window's events run right after it.
  void Reported();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Level {
    uint64_t total = 0;
    uint64_t done = 0;
    QProgressBar* bar = nullptr;
    QLabel* size = nullptr;
    QLabel* time = nullptr;
  };
  void Refresh(Level& level, double started);
  void RefreshAll();
  // The question windows want the arrow, not the busy cursor.
  template <typename Dialog>
  int AskWithArrow(Dialog& dialog);

  Level levels_[3];
  int resultSets_ = 0;
  int count_;
  double commandStart_;
  double itemStart_ = 0.0;
  bool cancel_ = false;
  QLabel* heading_;
  QLabel* verb_;
  QLabel* resultSet_;
  QLabel* source_;
  QLabel* target_;
  QPushButton* cancelButton_;
  QElapsedTimer pumped_;
};

}  // namespace ostrel
