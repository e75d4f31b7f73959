/*
 * Drives a table view over an ItemTableModel whose columns are fixed by id, with the widths read
 * from and written back to the configuration of either the candidate list or the result-set list.
 * A column and its id map as id = (column + 1) * 10, so id 40 is column 3. BuildColumns applies
 * the stored widths, SaveColumnWidths records the current ones, and ToggleColumn saves, changes
 * one stored width, rebuilds and then asks the subclass to Refill. Header clicks and the header
 * menu lead to SortBy and ToggleColumn.
 */
#include "mainwindow/ItemListView.h"

#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

// Menu labels carry an ampersand before the access key; any id not listed falls to Used.
const char* MenuText(ColumnId id) {
  switch (id) {
    case 10:
      return "&Name";
    case 20:
      return "&Path";
    case 30:
      return "&Relative Path";
    case 40:
      return "&Size";
    case 50:
      return "&Audio Length";
    case 60:
      return "&Group";
    case 70:
      return "R&equired";
    default:
      return "&Used";
  }
}

}  // namespace

ItemListView::ItemListView(Ostrel3App& app, MessageBoxes& messages, bool candidates,
                           QWidget* parent)
    : QTableView(parent),
      app_(app),
      messages_(messages),
      candidates_(candidates),
      ids_(candidates ? AppConfig::CandidateColumnIds() : AppConfig::ResultSetColumnIds()) {
  // The model gets one column per id; the rest of this code addresses a column as id / 10 - 1.
  model_ = new ItemTableModel(static_cast<int>(ids_.size()), this);
  setModel(model_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Tab and Shift+Tab move between the window's controls; the arrow keys
  // move inside the list.
  setTabKeyNavigation(false);
  setShowGrid(false);
  setWordWrap(false);
  setIconSize(QSize(12, 12));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  verticalHeader()->hide();
  // Row height is the font height plus 4 pixels, the height minimumSizeHint counts rows by.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
  // Section 0 sorts by id 10, section 3 by id 40.
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { SortBy((section + 1) * 10); });
  connect(horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
          &ItemListView::ShowHeaderMenu);
  BuildColumns();
}

ItemListView::~ItemListView() = default;

QSize ItemListView::minimumSizeHint() const {
  constexpr int kLeastRows = 5;
  // The width comes from QTableView; the height fits the header, five rows and the frame on both
  // sides.
  const int frame = 2 * frameWidth();
  return QSize(QTableView::minimumSizeHint().width(),
               horizontalHeader()->sizeHint().height() +
                   kLeastRows * verticalHeader()->defaultSectionSize() + frame);
}

int ItemListView::StoredWidth(ColumnId id) const {
  AppConfig& c = app_.Config();
  return candidates_ ? c.GetCandidateColumnWidth(id) : c.GetResultSetColumnWidth(id);
}

void ItemListView::StoreWidth(ColumnId id, int width) {
  AppConfig& c = app_.Config();
  if (candidates_) {
    c.SetCandidateColumnWidth(id, width);
  } else {
    c.SetResultSetColumnWidth(id, width);
  }
}

bool ItemListView::IsShown(ColumnId id) const {
  // Name (id 10) counts as shown whatever width is stored, so it can never be hidden.
  return id == 10 || StoredWidth(id) != kHiddenColumn;
}

void ItemListView::BuildColumns() {
  for (ColumnId id : ids_) {
    int column = id / 10 - 1;
    int width = StoredWidth(id);
    setColumnHidden(column, !IsShown(id));
    // A stored width that is negative but not the hidden marker is replaced by the width
    // DefaultWidth works out for this font.
    if (IsShown(id)) setColumnWidth(column, width < 0 ? DefaultWidth(id) : width);
  }
}

// The design widths are for an 8-point font whose characters are 5 pixels
// wide on average; they are scaled to this view's font, and never cut a
// header or, in Size and Audio Length, a value up to 999 GB or 99 hours.
int ItemListView::DefaultWidth(ColumnId id) const {
  constexpr double kDesignCharWidth = 5.0;
  const QFontMetrics metrics = fontMetrics();
  // With a design width of 75 and a font averaging 7 pixels per character, this gives lround(75 *
  // 7 / 5) = 105.
  int width = static_cast<int>(std::lround(ItemTableModel::DefaultWidth(id) *
                                           metrics.averageCharWidth() / kDesignCharWidth));
  // The header section's own hint is a floor, so the title is never cut.
  width = std::max(width, horizontalHeader()->sectionSizeHint(id / 10 - 1));
  const char* widest = id == 40 ? "999,999,999,999" : id == 50 ? "99:59:59.99" : nullptr;
  if (widest != nullptr) {
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // The sample text plus the focus margin and one pixel on each side, plus two more pixels.
    width = std::max(width, metrics.horizontalAdvance(widest) + 2 * margin + 2);
  }
  return width;
}

void ItemListView::SaveColumnWidths() {
  for (ColumnId id : ids_) {
    int column = id / 10 - 1;
    // A hidden column stores the hidden marker, not the width the view still keeps for it.
    StoreWidth(id, isColumnHidden(column) ? kHiddenColumn : columnWidth(column));
  }
}

void ItemListView::ShowHeaderMenu(const QPoint& at) {
  QMenu menu(this);
  for (ColumnId id : ids_) {
    QAction* action = menu.addAction(MenuText(id));
    action->setCheckable(true);
    action->setChecked(IsShown(id));
    // Name's entry stays checked and disabled, in line with IsShown.
    action->setEnabled(id != 10);
    connect(action, &QAction::triggered, this, [this, id] { ToggleColumn(id); });
  }
  menu.exec(horizontalHeader()->mapToGlobal(at));
}

void ItemListView::ToggleColumn(ColumnId id) {
  const bool showing = !IsShown(id);
  // Showing Audio Length asks first, and any answer but Yes leaves it hidden; hiding it asks
  // nothing.
  if (id == 50 && showing &&
      messages_.Show("Warning", AudioWarning().toStdString(), MessageIcon::None,
                     MessageButtons::YesNo, Answer::Yes) != Answer::Yes) {
    return;
  }
  // Saving first keeps widths the user dragged, since BuildColumns reapplies the stored width of
  // every column.
  SaveColumnWidths();
  // A newly shown column stores the default marker, so BuildColumns sizes it by DefaultWidth.
  StoreWidth(id, showing ? kDefaultColumnWidth : kHiddenColumn);
  BuildColumns();
  Refill();
}

}  // namespace ostrel
