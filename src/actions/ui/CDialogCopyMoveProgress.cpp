/*
 * Progress window of a Copy or Move, tracked on three Levels: 0 for the command, 1 for the current
 * result set, 2 for the current item. The engine calls StartResultSet once per set, which resets
 * level 1 and blanks the item. StartItem resets level 2, and ItemBytesDone takes the item's
 * cumulative byte count and adds only its growth to levels 0 and 1. Each report then redraws and
 * lets pending events run at most every 10 ms. Cancel and Escape only set cancel_, which the
 * engine polls through IsCancelRequested; questions are shown modally over this window with the
 * arrow cursor.
 */
#include "actions/ui/CDialogCopyMoveProgress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "actions/ui/CDialogOverwriteDirFile.h"
#include "actions/ui/CDialogOverwriteFileDir.h"
#include "actions/ui/CDialogOverwriteFileFile.h"
#include "actions/ui/CDialogRenameItem.h"
#include "common/Formatting.h"
#include "platform/Clock.h"

namespace ostrel {

namespace {

// Paths are raw bytes; decodeName reads them in the local 8-bit file name encoding.
QString Path(const std::string& path) { return QFile::decodeName(path.c_str()); }

// Truncating: 1535 bytes show as 1 KiB.
int Kib(uint64_t bytes) { return static_cast<int>(bytes / 1024); }

// A bar runs in KiB; one under 1 KiB runs from 0 to 1 (empty, then full),
// since a range of 0 to 0 would show a busy bar.
int BarTop(uint64_t total) { return total < 1024 ? 1 : Kib(total); }

// Under 1 KiB the bar is 0 or 1: total 500 reads 0 until done reaches 500, and total 0 always
// reads 0; above, done 3 MiB reads 3072.
int BarPosition(uint64_t done, uint64_t total) {
  return total < 1024 ? (total > 0 && done >= total ? 1 : 0) : Kib(done);
}

}  // namespace

// CustomizeWindowHint with only a title hint leaves the window without close or minimize buttons.
CDialogCopyMoveProgress::CDialogCopyMoveProgress(bool move, int count, uint64_t totalBytes,
                                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      count_(count),
      commandStart_(Clock::Seconds()),
      heading_(new QLabel(this)),
      verb_(new QLabel(move ? "Moving..." : "Copying...", this)),
      resultSet_(new QLabel(this)),
      source_(new QLabel(this)),
      target_(new QLabel(this)),
      cancelButton_(new QPushButton("Cancel", this)) {
  setWindowTitle(move ? "Moving Result Sets..." : "Copying Result Sets...");
  // Modeless so the copy keeps running while the window is up; repaints come from the event
  // pumping in ItemBytesDone and from Reported listeners.
  setModal(false);
  heading_->setText(QString("%1 Result Set%2").arg(count).arg(count > 1 ? "s" : ""));
  auto* layout = new QVBoxLayout(this);
  // Each level is a label above, the bar, then a row with the size text, which takes the spare
  // width, and the time text.
  auto addLevel = [this, layout](Level& level, QLabel* above) {
    layout->addWidget(above);
    level.bar = new QProgressBar(this);
    level.bar->setTextVisible(false);
    level.size = new QLabel(this);
    level.time = new QLabel(this);
    layout->addWidget(level.bar);
    auto* row = new QHBoxLayout;
    row->addWidget(level.size, 1);
    row->addWidget(level.time);
    layout->addLayout(row);
  };
  for (QLabel* label : {source_, target_}) {
    // Plain text so a path containing markup characters is shown as typed; the minimum width keeps
    // long paths from resizing the window on every item.
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(60 * label->fontMetrics().averageCharWidth());
  }
  addLevel(levels_[0], heading_);
  addLevel(levels_[1], resultSet_);
  layout->addWidget(verb_);
  layout->addWidget(source_);
  addLevel(levels_[2], target_);
  layout->addWidget(cancelButton_, 0, Qt::AlignHCenter);
  connect(cancelButton_, &QPushButton::clicked, this, [this] { cancel_ = true; });
  // Only the command level gets its total now; levels 1 and 2 get theirs from StartResultSet and
  // StartItem.
  levels_[0].total = totalBytes;
  levels_[0].bar->setRange(0, BarTop(totalBytes));
  levels_[0].bar->setValue(0);
}

void CDialogCopyMoveProgress::ShowCentredOn(const QPoint& centre) {
  adjustSize();
  move(centre.x() - width() / 2, centre.y() - height() / 2);
  show();
}

void CDialogCopyMoveProgress::StartResultSet(uint64_t bytes, const std::string&) {
  // Counts calls, so the label reads "Result Set 2 of 5" on the second call with count 5.
  ++resultSets_;
  resultSet_->setText(QString("Result Set %1 of %2").arg(resultSets_).arg(count_));
  levels_[1].total = bytes;
  levels_[1].done = 0;
  levels_[1].bar->setRange(0, BarTop(bytes));
  levels_[1].bar->setValue(0);
  // Clears the previous set's item, leaving only " to" in the source label until the first
  // StartItem.
  StartItem(0, "", "");
  RefreshAll();
}

void CDialogCopyMoveProgress::StartItem(uint64_t bytes, const std::string& source,
                                        const std::string& target) {
  levels_[2].total = bytes;
  levels_[2].done = 0;
  itemStart_ = Clock::Seconds();
  source_->setText(Path(source) + " to");
  target_->setText(Path(target));
  levels_[2].bar->setRange(0, BarTop(bytes));
  levels_[2].bar->setValue(0);
  Refresh(levels_[2], itemStart_);
}

void CDialogCopyMoveProgress::ItemBytesDone(uint64_t bytes) {
  // bytes is cumulative for the item, so only the growth counts: reports of 4096 then 10240 add
  // 4096 and 6144; a smaller report adds nothing.
  uint64_t step = bytes > levels_[2].done ? bytes - levels_[2].done : 0;
  levels_[0].done += step;
  levels_[1].done += step;
  levels_[2].done = bytes;
  RefreshAll();
  emit Reported();
  // An event round per small file would dominate copying many of them:
  // waiting events run at most every 10 ms, which keeps Cancel responsive.
  if (!pumped_.isValid() || pumped_.elapsed() >= 10) {
    QCoreApplication::processEvents();
    pumped_.start();
  }
}

void CDialogCopyMoveProgress::RefreshAll() {
  Refresh(levels_[0], commandStart_);
  Refresh(levels_[1], commandStart_);
  Refresh(levels_[2], itemStart_);
}

// The command and result-set times use the command's rate, the item's its
// own.
void CDialogCopyMoveProgress::Refresh(Level& level, double started) {
  level.bar->setValue(BarPosition(level.done, level.total));
  level.size->setText(QString::fromStdString(FormatByteSize(static_cast<int64_t>(level.done)) +
                                             " of " +
                                             FormatByteSize(static_cast<int64_t>(level.total))));
  // No estimate before any byte is done, which also avoids dividing by a zero rate.
  if (level.done == 0) {
    level.time->clear();
    return;
  }
  uint64_t rateBytes = &level == &levels_[2] ? level.done : levels_[0].done;
  double seconds = Clock::Seconds() - started;
  double rate = seconds > 0 ? static_cast<double>(rateBytes) / seconds : 0.0;
  // Clamped at 0 so a done count beyond the total cannot wrap to a huge value.
  uint64_t left = level.total > level.done ? level.total - level.done : 0;
  level.time->setText(
      FormatRemaining(rate > 0 ? static_cast<uint64_t>(static_cast<double>(left) / rate) : 0));
}

// 3725 gives s 5, m 2, h 1, so "1:02:05"; 125 gives "2:05", with minutes unpadded under an hour.
QString CDialogCopyMoveProgress::FormatRemaining(uint64_t r) {
  uint64_t s = r % 60;
  uint64_t m = ((r - s) % 3600) / 60;
  uint64_t h = r / 3600;
  if (h == 0) return QString("%1:%2").arg(m).arg(s, 2, 10, QChar('0'));
  return QString("%1:%2:%3").arg(h).arg(m, 2, 10, QChar('0')).arg(s, 2, 10, QChar('0'));
}

template <typename Dialog>
int CDialogCopyMoveProgress::AskWithArrow(Dialog& dialog) {
  // setOverrideCursor pushes and restoreOverrideCursor pops, so whatever cursor was active before
  // returns after the question.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  int result = dialog.exec();
  QApplication::restoreOverrideCursor();
  return result;
}

ConflictReply CDialogCopyMoveProgress::AskConflict(const ConflictQuestion& question) {
  std::unique_ptr<OverwriteDialog> dialog;
  switch (question.kind) {
    case ConflictKind::FolderOntoFile:
      dialog = std::make_unique<CDialogOverwriteDirFile>(question, this);
      break;
    case ConflictKind::FileOntoFile:
      dialog = std::make_unique<CDialogOverwriteFileFile>(question, this);
      break;
    case ConflictKind::FileOntoFolder:
      dialog = std::make_unique<CDialogOverwriteFileDir>(question, this);
      break;
  }
  AskWithArrow(*dialog);
  // The reply is read after exec whatever the exec result; how it is decided belongs to
  // OverwriteDialog.
  return dialog->Reply();
}

std::string CDialogCopyMoveProgress::AskNewName(const std::string& source, bool sourceIsFolder,
                                                const std::string& existing,
                                                bool existingIsFolder) {
  CDialogRenameItem dialog(source, sourceIsFolder, existing, existingIsFolder, this);
  // Cancel or closing gives an empty string, which an accepted dialog cannot return because accept
  // refuses empty names.
  return AskWithArrow(dialog) == QDialog::Accepted ? dialog.NewName() : std::string();
}

void CDialogCopyMoveProgress::ShowPathError(const std::string& folder) {
  QMessageBox box(
      QMessageBox::Warning, "Path Creation Error",
      "Path creation error creating directory " + Path(folder) + ".\nAborting operation.",
      QMessageBox::Ok, this);
  // Plain text so the folder path cannot be read as markup.
  box.setTextFormat(Qt::PlainText);
  AskWithArrow(box);
}

QString CDialogCopyMoveProgress::SizeText(int level) const { return levels_[level].size->text(); }
QString CDialogCopyMoveProgress::TimeText(int level) const { return levels_[level].time->text(); }
int CDialogCopyMoveProgress::BarValue(int level) const { return levels_[level].bar->value(); }
QString CDialogCopyMoveProgress::HeadingText() const { return heading_->text(); }
QString CDialogCopyMoveProgress::ResultSetText() const { return resultSet_->text(); }
QString CDialogCopyMoveProgress::SourceText() const { return source_->text(); }
QString CDialogCopyMoveProgress::TargetText() const { return target_->text(); }

// Escape does not close the window; Cancel is the way out.
void CDialogCopyMoveProgress::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    cancel_ = true;
    return;
  }
  QDialog::keyPressEvent(event);
}

// The window cannot be closed by the user; it lives until its owner destroys it.
void CDialogCopyMoveProgress::closeEvent(QCloseEvent* event) { event->ignore(); }

}  // namespace ostrel
