/*
 * Specializes the shared item list for candidates. Refill rebuilds every row from the
 * application's candidate list and measures sizes under the size-progress window; Redraw only
 * recolours, and falls back to a refill when the model cannot. Group and removal commands reach
 * GroupCommands from the context menu or from keys, and GroupCommands calls back through the
 * CandidateListUi methods for the selection, messages and the group-number prompt. Row positions
 * equal candidate-list positions, so selections are read as sorted positions and are rebuilt by
 * candidate identity after commands that refill.
 */
#include "mainwindow/CListCtrlCandidates.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <unordered_set>

#include "candidates/ProgressChannel.h"
#include "candidates/ui/CDialogSetGroup.h"
#include "mainwindow/MainWindowBusy.h"

namespace ostrel {

CListCtrlCandidates::CListCtrlCandidates(Ostrel3App& app, MessageBoxes& messages, QWidget* parent)
    : ItemListView(app, messages, true, parent), groups_(app.Candidates(), *this) {}

bool CListCtrlCandidates::AskGroupNumber(int& value) {
  CDialogSetGroup dialog(this);
  // value is both input and output: the dialog starts at the caller's number and overwrites it
  // only on acceptance.
  dialog.SetValue(value);
  if (dialog.exec() != QDialog::Accepted) return false;
  value = dialog.GetValue();
  return true;
}

// Column widths are stored as the view goes away, so the next window starts with the same widths.
CListCtrlCandidates::~CListCtrlCandidates() { SaveColumnWidths(); }

void CListCtrlCandidates::Refill() {
  std::vector<Candidate*> candidates = app_.Candidates().GetCandidates();
  QPoint centre = MainWindowBusy::Centre(this);
  // The size-progress window opens centred on the list with the candidate count before the model
  // measures, and closes only afterwards. This way the progress display and the wait cursor cover
  // all the measuring.
  ProgressChannel::Size().Open(centre.x(), centre.y(), static_cast<int>(candidates.size()));
  MainWindowBusy::Begin(this, Qt::WaitCursor);
  model_->SetCandidates(candidates, app_.Config().GetCurrentProfile(), IsShown(40), IsShown(50));
  MainWindowBusy::End(this);
  ProgressChannel::Size().Close();
  // Emitted after the cursor and the progress window are restored, so listeners see the final
  // rows.
  emit Refilled();
}

void CListCtrlCandidates::Redraw() {
  if (!model_->Redraw(app_.Candidates().GetCandidates(), app_.Config().GetCurrentProfile())) {
    Refill();
  }
}

// Rows are a snapshot of the list; a row the list no longer has is not a
// position.
std::vector<size_t> CListCtrlCandidates::GetSelectedPositions() const {
  std::vector<size_t> positions;
  const size_t count = app_.Candidates().Count();
  for (const QModelIndex& index : selectionModel()->selectedRows()) {
    if (static_cast<size_t>(index.row()) < count)
      positions.push_back(static_cast<size_t>(index.row()));
  }
  // Sorted ascending whatever order the rows were selected in, so callers can walk the positions
  // in list order.
  std::sort(positions.begin(), positions.end());
  return positions;
}

// The Used column sorts by result-set index (key 90).
void CListCtrlCandidates::SortBy(ColumnId id) {
  app_.Candidates().SetSortKey(id == 80 ? 90 : id, true);
  // Rows are positions in list order, so the view must refill after the list is re-sorted.
  Refill();
}

QString CListCtrlCandidates::AudioWarning() const {
  return "In order to accurately calculate optimal\ncombinations, Ostrel uses the most precise\n"
         "method possible to calculate audio lengths\nfor MP3 files. Enabling this setting may\n"
         "cause the display to take a few seconds to\nrefresh if you have a large number of MP3\n"
         "files in your candidate list.\n\nDo you wish to continue?";
}

void CListCtrlCandidates::RemoveSelected() {
  // The rows are rebuilt afterwards, since removed candidates shift the positions of later ones.
  app_.RemoveCandidatesAt(GetSelectedPositions(), false);
  Refill();
}

void CListCtrlCandidates::contextMenuEvent(QContextMenuEvent* event) {
  std::vector<size_t> selected = GetSelectedPositions();
  // No menu appears for an empty selection.
  if (selected.empty()) return;
  bool allRequired = true;
  bool anyFolder = false;
  for (size_t p : selected) {
    Candidate* c = app_.Candidates().GetAt(p);
    // A single used candidate is enough to refuse the whole menu; focus returns to the list once
    // the message closes.
    if (c->IsUsed()) {
      messages_.Show("Candidate(s) In Use",
                     "One or more candidates you selected are already in use in a result "
                     "set.\nPlease remove the candidates from your selection, or remove the "
                     "result\nsets which contain them.\n",
                     MessageIcon::None, MessageButtons::Ok, Answer::Ok);
      setFocus();
      return;
    }
    // The Require item is shown checked only when every selected candidate is already required,
    // and the expand items are enabled when at least one is a folder.
    allRequired = allRequired && c->IsRequired();
    anyFolder = anyFolder || c->IsFolder();
  }
  QMenu menu(this);
  connect(menu.addAction("Add to &Group..."), &QAction::triggered, this,
          [this] { groups_.AddToGroup(); });
  connect(menu.addAction("Add to &Next Available Group"), &QAction::triggered, this,
          [this] { groups_.AddToNextAvailableGroup(); });
  connect(menu.addAction("&Remove from Group(s)"), &QAction::triggered, this,
          [this] { groups_.RemoveFromGroups(); });
  QAction* require = menu.addAction("R&equire in Next Calculation");
  require->setCheckable(true);
  require->setChecked(allRequired);
  connect(require, &QAction::triggered, this, [this] { groups_.ToggleRequired(); });
  QAction* fit = menu.addAction("Expand to Fit &Media Size");
  fit->setEnabled(anyFolder);
  // The positions are captured by value as they were when the menu opened.
  connect(fit, &QAction::triggered, this,
          [this, selected] { emit ExpandSelectionToFitMedia(selected); });
  QAction* all = menu.addAction("Expand &All");
  all->setEnabled(anyFolder);
  connect(all, &QAction::triggered, this, [this, selected] { emit ExpandSelectionAll(selected); });
  connect(menu.addAction("Rem&ove"), &QAction::triggered, this,
          &CListCtrlCandidates::RemoveSelected);
  // exec runs the menu modally; its actions and their connections go away with menu at the end of
  // this call.
  menu.exec(event->globalPos());
}

void CListCtrlCandidates::keyPressEvent(QKeyEvent* event) {
  // Ctrl+A works even with nothing selected; the other shortcuts below need a selection and
  // otherwise fall through to the base view.
  if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier)) {
    selectAll();
    return;
  }
  if (GetSelectedPositions().empty()) {
    ItemListView::keyPressEvent(event);
    return;
  }
  const int key = event->key();
  if (key == Qt::Key_G && (event->modifiers() & Qt::ControlModifier)) {
    KeepingSelection([this] { groups_.AddToNextAvailableGroup(); });
  } else if (key == Qt::Key_Delete) {
    RemoveSelected();
  } else if (key == Qt::Key_Space) {
    KeepingSelection([this] { groups_.ToggleRequired(); });
  } else if (key >= Qt::Key_0 && key <= Qt::Key_9 &&
             !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    // The digit keys set the group number directly: pressing 3 sets group 3 and 0 sets group 0.
    // With Ctrl or Alt held, the key goes to the base view instead.
    KeepingSelection([this, key] { groups_.SetGroupOfSelection(key - Qt::Key_0); });
  } else {
    ItemListView::keyPressEvent(event);
  }
}

void CListCtrlCandidates::KeepingSelection(const std::function<void()>& command) {
  // Candidates are tracked by pointer, not by position, because the command may refill and reorder
  // the rows.
  std::vector<Candidate*> before = app_.Candidates().GetCandidates();
  std::unordered_set<const Candidate*> chosen;
  for (size_t position : GetSelectedPositions()) chosen.insert(before[position]);
  // The current column is kept so the keyboard focus stays in the same column. With no current
  // index it is -1 and falls back to column 0.
  const int current = currentIndex().column();
  command();
  std::vector<Candidate*> after = app_.Candidates().GetCandidates();
  QItemSelection rows;
  int first = -1;
  for (size_t row = 0; row < after.size(); ++row) {
    if (chosen.count(after[row]) == 0) continue;
    // Each chosen candidate is reselected as a whole row, across all columns.
    rows.select(model_->index(static_cast<int>(row), 0),
                model_->index(static_cast<int>(row), model_->columnCount() - 1));
    if (first < 0) first = static_cast<int>(row);
  }
  // ClearAndSelect replaces any selection left by the command's refill.
  selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
  if (first >= 0) {
    // NoUpdate moves the current index to the first reselected row without disturbing the
    // selection just set.
    selectionModel()->setCurrentIndex(model_->index(first, std::max(current, 0)),
                                      QItemSelectionModel::NoUpdate);
  }
}

}  // namespace ostrel
