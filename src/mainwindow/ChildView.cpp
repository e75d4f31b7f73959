/*
 * Builds the main window's contents: two equal columns holding the calculation, candidate,
 * compute, results and action panels. It also serves as the interface through which command
 * objects ask questions, show progress and refresh the display. Value labels are kept in a map
 * keyed by their exact label text, and buttons are found by their caption, so labels and captions
 * double as lookup keys. Long operations open a progress display through ProgressChannel, whose
 * display slots this view fills on construction and empties on destruction. Profile data is read
 * from the current profile when it is used, so a profile switch followed by ReloadAll updates
 * every panel.
 */
#include "mainwindow/ChildView.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "actions/ui/ActionWindow.h"
#include "app/CandidateCommands.h"
#include "burn/ui/BurnWindow.h"
#include "candidates/ProgressChannel.h"
#include "candidates/ui/CDialogAddCandidateProgress.h"
#include "candidates/ui/CDialogCandidateOptions.h"
#include "candidates/ui/CDialogSizeProgress.h"
#include "candidates/ui/CFileFolderDialog.h"
#include "common/Formatting.h"
#include "config/ui/ProfileWindow.h"
#include "mainwindow/CDialogClearCandidates.h"
#include "mainwindow/CListCtrlCandidates.h"
#include "mainwindow/CListCtrlResultSet.h"
#include "mainwindow/MainWindowBusy.h"
#include "mainwindow/SummaryLabel.h"
#include "search/ComputeCommands.h"
#include "search/ui/CDialogCalcOptions.h"
#include "search/ui/CDialogCalcProgressMulti.h"
#include "search/ui/CDialogCalcProgressSingle.h"
#include "search/ui/CDialogExcludeCandidates.h"
#include "search/ui/CDialogFewestProgress.h"

namespace ostrel {

namespace {

// Treats the std::string as UTF-8, as QString::fromStdString does.
QString Q(const std::string& text) { return QString::fromStdString(text); }

QString Percent(double value) { return Q(FormatTrimmedDecimal(value, 10, true)) + "%"; }

// Group captions and labels use the heading font, everything else the body.
void UseBodyFont(QWidget* widget) {
  // Children of a Panel inherit its DemiBold font, so only the weight is reset and the family and
  // size stay inherited.
  QFont body = widget->font();
  body.setWeight(QFont::Normal);
  widget->setFont(body);
}

QGroupBox* Panel(const QString& title, QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  QFont heading = box->font();
  // UseBodyFont undoes this heading weight for the panel's contents.
  heading.setWeight(QFont::DemiBold);
  box->setFont(heading);
  return box;
}

}  // namespace

ChildView::ChildView(Ostrel3App& app, QWidget* parent)
    : QWidget(parent), app_(app), messages_(this), commands_(app, *this) {
  auto* columns = new QHBoxLayout(this);
  columns->setContentsMargins(10, 10, 10, 10);
  columns->setSpacing(10);
  // Two columns split at the middle, whatever their contents would like.
  auto* leftColumn = leftColumn_ = new QWidget(this);
  auto* rightColumn = rightColumn_ = new QWidget(this);
  for (QWidget* column : {leftColumn, rightColumn}) {
    // With Ignored, neither column's size hint affects its width; the stretch factor of 1 given to
    // each below produces the equal split.
    column->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  auto* left = new QVBoxLayout(leftColumn);
  left->setContentsMargins(0, 0, 0, 0);
  // The panels must be built before the windows below, because the size-progress dialog takes
  // candidates_ and the Update calls fill labels created here.
  left->addWidget(BuildCalcPanel());
  left->addWidget(BuildCandidatePanel(), 1);
  auto* right = new QVBoxLayout(rightColumn);
  right->setContentsMargins(0, 0, 0, 0);
  right->addWidget(BuildComputePanel());
  right->addWidget(BuildResultsPanel(), 1);
  right->addWidget(BuildActionsPanel());
  columns->addWidget(leftColumn, 1);
  columns->addWidget(rightColumn, 1);

  actions_ = std::make_unique<ActionWindow>(app_, *this, this, [this] { UpdateActionPanel(); });
  // BurnWindow is handed the action window, so actions_ must already exist.
  burn_ = std::make_unique<BurnWindow>(app_, *this, *actions_, this);
  profiles_ = std::make_unique<ProfileWindow>(app_, messages_, this, [this] { ReloadAll(); });
  sizeProgress_ = std::make_unique<CDialogSizeProgress>(candidates_);
  // ProgressChannel is shared by the whole program; its displays point at dialogs this view owns
  // and are cleared again in the destructor.
  ProgressChannel::Size().SetDisplay(sizeProgress_.get());
  addProgress_ = std::make_unique<CDialogAddCandidateProgress>(this);
  ProgressChannel::Add().SetDisplay(addProgress_.get());
  // Every refill re-evaluates the candidate buttons, the first refill below included.
  connect(candidates_, &CListCtrlCandidates::Refilled, this, &ChildView::UpdateCandidateButtons);
  connect(candidates_, &CListCtrlCandidates::ExpandSelectionToFitMedia, this,
          [this](const std::vector<size_t>& positions) {
            // A fresh CandidateCommands for each signal picks up the profile that is current at
            // that time.
            CandidateCommandsNow().ExpandSelectionToFitMedia(positions);
          });
  connect(candidates_, &CListCtrlCandidates::ExpandSelectionAll, this,
          [this](const std::vector<size_t>& positions) {
            CandidateCommandsNow().ExpandSelectionAll(positions);
          });
  // Fills every panel and list from the current profile at start-up; ReloadAll repeats this after
  // a profile change.
  UpdateCalcPanel();
  RefreshCandidateView();
  UpdateCandidatePanel();
  RefreshResultSetViews();
  UpdateActionPanel();
}

ChildView::~ChildView() {
  // Clears the shared channels before the dialogs they point to are destroyed with this view.
  ProgressChannel::Size().SetDisplay(nullptr);
  ProgressChannel::Add().SetDisplay(nullptr);
}

QLabel* ChildView::AddRow(QGridLayout* grid, int row, const QString& label) {
  auto* name = new QLabel(label);
  QFont heading = name->font();
  heading.setWeight(QFont::DemiBold);
  name->setFont(heading);
  name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* value = new QLabel;
  UseBodyFont(value);
  value->setTextFormat(Qt::PlainText);
  grid->addWidget(name, row, 0);
  grid->addWidget(value, row, 1);
  // The label text, colon included, is the key that the Update methods and ValueText use; a
  // repeated label replaces the earlier entry.
  values_[label] = value;
  return value;
}

QPushButton* ChildView::AddButton(const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  UseBodyFont(button);
  // Registered for lookup by caption. The three "Change..." buttons are connected directly, since
  // a lookup would only ever find the first.
  buttons_.push_back(button);
  return button;
}

QWidget* ChildView::BuildCalcPanel() {
  QGroupBox* box = Panel("Calculation Options", this);
  auto* grid = new QGridLayout(box);
  int row = 0;
  for (const char* label :
       {"Calculation Type:", "Media Size:", "Min Pct:", "Max Pct:", "Time Limit:"}) {
    AddRow(grid, row++, label);
  }
  QPushButton* change = AddButton("Change...", box);
  // The Change button spans both grid columns and is centred under the rows.
  grid->addWidget(change, row, 0, 1, 2, Qt::AlignHCenter);
  connect(change, &QPushButton::clicked, this, &ChildView::CalculationOptions);
  return box;
}

QWidget* ChildView::BuildCandidatePanel() {
  QGroupBox* box = Panel("Candidates", this);
  auto* layout = new QVBoxLayout(box);
  candidates_ = new CListCtrlCandidates(app_, messages_, box);
  UseBodyFont(candidates_);
  layout->addWidget(candidates_, 1);
  auto* buttons = new QGridLayout;
  const char* texts[] = {"Add Candidates", "Clear Candidates", "Expand to Fit Media", "Expand All",
                         "Refresh Sizes"};
  // Two buttons per row: index i goes to row i/2, column i%2, so "Refresh Sizes" (i = 4) sits
  // alone at row 2, column 0.
  for (int i = 0; i < 5; ++i) buttons->addWidget(AddButton(texts[i], box), i / 2, i % 2);
  layout->addLayout(buttons);
  auto* grid = new QGridLayout;
  int row = 0;
  for (const char* label : {"Auto-Expand:", "Timestamp:", "Archive Flag:"}) {
    AddRow(grid, row++, label);
  }
  QPushButton* change = AddButton("Change...", box);
  grid->addWidget(change, row, 0, 1, 2, Qt::AlignHCenter);
  connect(change, &QPushButton::clicked, this, &ChildView::CandidateOptionsDialog);
  layout->addLayout(grid);
  // Connected only after all five buttons exist, because Button finds them by caption.
  connect(Button("Clear Candidates"), &QPushButton::clicked, this,
          [this] { commands_.ClearCandidates(); });
  connect(Button("Add Candidates"), &QPushButton::clicked, this, &ChildView::PickCandidates);
  connect(Button("Expand to Fit Media"), &QPushButton::clicked, this, &ChildView::ExpandToFitMedia);
  connect(Button("Expand All"), &QPushButton::clicked, this, &ChildView::ExpandAll);
  connect(Button("Refresh Sizes"), &QPushButton::clicked, this, &ChildView::RefreshSizes);
  return box;
}

// Two rows of two: the four buttons keep their whole texts in half of a
// window at its smallest.
QWidget* ChildView::BuildComputePanel() {
  QGroupBox* box = Panel("Compute", this);
  auto* layout = new QGridLayout(box);
  const int charWidth = fontMetrics().averageCharWidth();
  const std::pair<const char*, int> computes[] = {
      {"Compute One", 15}, {"Compute Next", 16}, {"Compute All", 14}, {"Fewest Discs", 15}};
  int at = 0;
  for (const auto& [text, chars] : computes) {
    QPushButton* button = AddButton(text, box);
    // The width is at least the given number of average characters, or the button's own size hint
    // if that is wider. For example, "Compute Next" with a 7-pixel average character gets 16 × 7 =
    // 112 pixels.
    button->setMinimumWidth(std::max(chars * charWidth, button->sizeHint().width()));
    layout->addWidget(button, at / 2, at % 2);
    ++at;
  }
  connect(Button("Compute One"), &QPushButton::clicked, this, &ChildView::ComputeOne);
  connect(Button("Compute Next"), &QPushButton::clicked, this, &ChildView::ComputeNext);
  connect(Button("Compute All"), &QPushButton::clicked, this, &ChildView::ComputeAll);
  connect(Button("Fewest Discs"), &QPushButton::clicked, this, &ChildView::ComputeFewest);
  return box;
}

QWidget* ChildView::BuildResultsPanel() {
  QGroupBox* box = Panel("Results", this);
  auto* layout = new QVBoxLayout(box);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("Result Set:", box));
  selector_ = new QComboBox(box);
  UseBodyFont(selector_);
  // Room for "#12:  99.9900151%" whole.
  selector_->setMinimumContentsLength(18);
  top->addWidget(selector_, 1);
  top->addWidget(AddButton("Remove", box));
  top->addWidget(AddButton("Clear All", box));
  layout->addLayout(top);
  summary_ = new SummaryLabel(box);
  UseBodyFont(summary_);
  layout->addWidget(summary_);
  resultSet_ = new CListCtrlResultSet(app_, messages_, box);
  UseBodyFont(resultSet_);
  layout->addWidget(resultSet_, 1);
  // Picking a result set shows its summary and contents; RefreshResultSetViews blocks this signal
  // while it rebuilds the list.
  connect(selector_, &QComboBox::currentIndexChanged, this, &ChildView::ShowSelectedResultSet);
  connect(Button("Remove"), &QPushButton::clicked, this, [this] { commands_.RemoveResultSet(); });
  connect(Button("Clear All"), &QPushButton::clicked, this,
          [this] { commands_.ClearAllResultSets(); });
  return box;
}

QWidget* ChildView::BuildActionsPanel() {
  QGroupBox* box = Panel("Actions", this);
  auto* layout = new QVBoxLayout(box);
  auto* grid = new QGridLayout;
  int row = 0;
  for (const char* label : {"Destination Path:", "Destination Counter:", "Path Retain Type:",
                            "Report Filename:", "Append Report:", "Remove:"}) {
    AddRow(grid, row++, label);
  }
  QPushButton* change = AddButton("Change...", box);
  grid->addWidget(change, row, 0, 1, 2, Qt::AlignHCenter);
  connect(change, &QPushButton::clicked, this, &ChildView::ActionOptions);
  layout->addLayout(grid);
  auto* actions = new QHBoxLayout;
  for (const char* text : {"Move", "Copy", "Burn"}) actions->addWidget(AddButton(text, box));
  connect(Button("Move"), &QPushButton::clicked, this, [this] { actions_->Move(); });
  connect(Button("Copy"), &QPushButton::clicked, this, [this] { actions_->Copy(); });
  // Only the action window received UpdateActionPanel as its callback, so the panel is refreshed
  // here after each burn.
  connect(Button("Burn"), &QPushButton::clicked, this, [this] {
    burn_->Burn();
    UpdateActionPanel();
  });
  layout->addLayout(actions);
  selection_ = new QListWidget(box);
  UseBodyFont(selection_);
  // Extended selection lets several rows be chosen at once; GetSelectedResultSets reports them.
  selection_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // At most four text lines tall; further entries scroll.
  selection_->setMaximumHeight(4 * fontMetrics().height());
  layout->addWidget(selection_);
  return box;
}

QPushButton* ChildView::Button(const QString& text) const {
  // A linear search that returns the first button with that caption, or nullptr when none matches.
  for (QPushButton* b : buttons_) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

QString ChildView::ValueText(const QString& label) const {
  auto it = values_.find(label);
  // An unknown label gives an empty string.
  return it == values_.end() ? QString() : it->second->text();
}

QString ChildView::SummaryText() const { return summary_->Summary(); }

QSize ChildView::MinimumForContents() const {
  const QSize left = leftColumn_->minimumSizeHint();
  QSize right = rightColumn_->minimumSizeHint();
  // Room for a result set's summary broken into three lines.
  right.rheight() += 3 * summary_->fontMetrics().lineSpacing() - summary_->maximumHeight();
  const QMargins margins = layout()->contentsMargins();
  // Both columns get equal stretch, so the width must allow twice the wider column, plus the gap
  // and the margins.
  return QSize(2 * std::max(left.width(), right.width()) + layout()->spacing() + margins.left() +
                   margins.right(),
               std::max(left.height(), right.height()) + margins.top() + margins.bottom());
}

int ChildView::AskClearCandidates() {
  CDialogClearCandidates dialog(this);
  // Returns the dialog's exec code for the caller to interpret.
  return dialog.exec();
}

int ChildView::GetSelectorPosition() { return selector_->currentIndex(); }

std::vector<int> ChildView::GetSelectedResultSets() {
  std::vector<int> rows;
  for (int i = 0; i < selection_->count(); ++i) {
    // Rows are listed in result-set order, so each row number is a result-set index.
    if (selection_->item(i)->isSelected()) rows.push_back(i);
  }
  return rows;
}

void ChildView::RefreshCandidateView() { candidates_->Refill(); }

void ChildView::UpdateCandidateButtons() {
  // Add Candidates stays enabled at all times; the other four need at least one candidate.
  const bool any = app_.Candidates().Count() > 0;
  for (const char* text :
       {"Clear Candidates", "Expand to Fit Media", "Expand All", "Refresh Sizes"}) {
    Button(text)->setEnabled(any);
  }
}

void ChildView::RefreshResultSetViews() {
  // Blocks currentIndexChanged while the selector is cleared and refilled; the display is updated
  // once at the end instead.
  QSignalBlocker block(selector_);
  selector_->clear();
  selection_->clear();
  ResultSetList& sets = app_.ResultSets();
  const bool any = sets.Count() > 0;
  selector_->setEnabled(any);
  selection_->setEnabled(any);
  for (const char* text : {"Remove", "Clear All", "Move", "Copy", "Burn"}) {
    Button(text)->setEnabled(any);
  }
  for (int i = 0; i < sets.Count(); ++i) {
    // Numbers are shown from 1: index 0 becomes "#1:  " followed by its percentage filled.
    QString entry = QString("#%1:  ").arg(i + 1) +
                    Q(FormatTrimmedDecimal(sets.GetAt(i)->GetPercentFilled(), 6, true)) + "%";
    selector_->addItem(entry);
    selection_->addItem(entry);
  }
  // No set is selected after a rebuild, so ShowSelectedResultSet clears the summary and the result
  // view.
  selector_->setCurrentIndex(-1);
  ShowSelectedResultSet();
}

void ChildView::SelectResultSet(int index) {
  // An out-of-range index leaves the selector as it was; the display is refreshed either way.
  if (index >= 0 && index < app_.ResultSets().Count()) selector_->setCurrentIndex(index);
  ShowSelectedResultSet();
}

void ChildView::SetSelectedResultSets(const std::vector<int>& positions) {
  selection_->clearSelection();
  for (int p : positions) {
    // Positions beyond the current list are skipped.
    if (p >= 0 && p < selection_->count()) selection_->item(p)->setSelected(true);
  }
}

void ChildView::SetWaitCursor(bool wait) {
  if (wait) {
    // Qt stacks override cursors, so each call with true needs one matching call with false.
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void ChildView::ShowSelectedResultSet() {
  const int s = selector_->currentIndex();
  // Covers both an empty selector (-1) and an index left over after sets were removed.
  if (s < 0 || s >= app_.ResultSets().Count()) {
    summary_->SetSummary(QString());
    resultSet_->ShowResultSet(nullptr);
    return;
  }
  ResultSet* rs = app_.ResultSets().GetAt(s);
  summary_->SetSummary(Q(FormatResultSetSummary(*rs)));
  resultSet_->ShowResultSet(rs);
}

void ChildView::UpdateCalcPanel() {
  const CalcSettings& c = app_.Config().GetCurrentProfile().Calc();
  const bool audio = c.GetCalcType() == CalcType::Audio;
  values_["Calculation Type:"]->setText(audio ? "Audio" : "Data");
  values_["Media Size:"]->setText(Q(c.MediaSizeSummary()));
  values_["Min Pct:"]->setText(c.GetUsePcts() ? Percent(c.GetPctMin()) : "[Off]");
  values_["Max Pct:"]->setText(c.GetUsePcts() ? Percent(c.GetPctMax()) : "[Off]");
  values_["Time Limit:"]->setText(
      c.GetUseTimeLimit() ? Q(FormatTrimmedDecimal(c.GetTimeLimit(), 10, true)) + "s" : "[Off]");
}

void ChildView::UpdateCandidatePanel() {
  const CandidateOptions& o = app_.Config().GetCurrentProfile().Options();
  // "All" takes precedence over "To Fit Media" when both options are set.
  values_["Auto-Expand:"]->setText(o.GetAutoExpandAll()     ? "All"
                                   : o.GetAutoExpandLarge() ? "To Fit Media"
                                                            : "[Off]");
  values_["Timestamp:"]->setText(
      o.GetUseTimestamp() ? "On; " + Q(FormatLocalTimestamp(o.GetTimestamp())) : "[Off]");
  values_["Archive Flag:"]->setText(o.GetUseArchiveFlag() ? "On" : "[Off]");
}

void ChildView::UpdateActionPanel() {
  const ActionSettings& a = app_.Config().GetCurrentProfile().Actions();
  values_["Destination Path:"]->setText(
      a.GetDestPath().empty() ? "Not Specified" : QFile::decodeName(a.GetDestPath().c_str()));
  values_["Destination Counter:"]->setText(QString::number(a.GetDestCounter()));
  values_["Path Retain Type:"]->setText(a.GetPathRetainType() == PathRetainType::Full ? "Full"
                                        : a.GetPathRetainType() == PathRetainType::Relative
                                            ? "Relative"
                                            : "None");
  const bool report = !a.GetReportFilename().empty();
  values_["Report Filename:"]->setText(report ? QFile::decodeName(a.GetReportFilename().c_str())
                                              : "Disabled");
  // The append setting is shown only when a report file is named; otherwise the label reads "--".
  values_["Append Report:"]->setText(!report ? "--" : a.GetAppendReport() ? "On" : "[Off]");
  // Removing candidates outranks removing result sets, and delete-after-burn is appended, as in
  // "Result Sets/Delete After Burn".
  QString remove = a.GetRemoveCandidates()  ? "Candidates & Result Sets"
                   : a.GetRemoveResultSet() ? "Result Sets"
                                            : "None";
  if (a.GetDeleteAfterBurn()) remove += "/Delete After Burn";
  values_["Remove:"]->setText(remove);
}

bool ChildView::ConfirmExclusions(const std::vector<ExclusionRow>& rows) {
  CDialogExcludeCandidates dialog(rows, this);
  // True only when the user accepts the listed exclusions.
  return dialog.exec() == QDialog::Accepted;
}

void ChildView::BeginMeasuring(int count) { BeginLong(ProgressChannel::Size(), count); }

void ChildView::EndMeasuring() { EndLong(ProgressChannel::Size()); }

void ChildView::BeginAdding(int count) { BeginLong(ProgressChannel::Add(), count); }

void ChildView::EndAdding() { EndLong(ProgressChannel::Add()); }

void ChildView::BeginLong(ProgressChannel& progress, int count) {
  QPoint centre = MainWindowBusy::Centre(this);
  // The progress window opens centred on this view before the busy state begins; EndLong undoes
  // the two in reverse order.
  progress.Open(centre.x(), centre.y(), count);
  MainWindowBusy::Begin(this, Qt::WaitCursor);
}

void ChildView::EndLong(ProgressChannel& progress) {
  progress.Close();
  MainWindowBusy::End(this);
}

SearchMonitor& ChildView::OpenSingleProgress() {
  // Parented to the top-level window; the returned monitor stays valid until CloseSingleProgress
  // destroys it.
  single_ = std::make_unique<CDialogCalcProgressSingle>(window());
  single_->ShowCentredOn(MainWindowBusy::Centre(this));
  MainWindowBusy::Begin(this, Qt::BusyCursor);
  return *single_;
}

void ChildView::CloseSingleProgress() {
  // The busy state ends before the dialog is destroyed, the reverse of the opening order.
  MainWindowBusy::End(this);
  single_.reset();
}

MultiSearchMonitor& ChildView::OpenMultiProgress() {
  multi_ = std::make_unique<CDialogCalcProgressMulti>(window());
  multi_->ShowCentredOn(MainWindowBusy::Centre(this));
  MainWindowBusy::Begin(this, Qt::BusyCursor);
  return *multi_;
}

void ChildView::CloseMultiProgress() {
  MainWindowBusy::End(this);
  multi_.reset();
}

FewestMonitor& ChildView::OpenFewestProgress() {
  fewest_ = std::make_unique<CDialogFewestProgress>(window());
  fewest_->ShowCentredOn(MainWindowBusy::Centre(this));
  MainWindowBusy::Begin(this, Qt::BusyCursor);
  return *fewest_;
}

void ChildView::CloseFewestProgress() {
  MainWindowBusy::End(this);
  fewest_.reset();
}

QWidget* ChildView::ProgressWindow() const {
  // Checks single, then fewest, then multi, and returns the first one that is open, or nullptr
  // when none is.
  if (single_) return single_.get();
  if (fewest_) return fewest_.get();
  return multi_.get();
}

void ChildView::ShowResultSets(int selectPosition) {
  RefreshResultSetViews();
  // A negative position refreshes the lists without selecting a set.
  if (selectPosition >= 0) SelectResultSet(selectPosition);
}

void ChildView::ClearResultSetView() { RefreshResultSetViews(); }

void ChildView::RedrawCandidates() { candidates_->Redraw(); }

template <typename Command>
void ChildView::Compute(Command command) {
  // The context is assembled from the current profile on every call, so the command uses the
  // settings in force when the button was pressed.
  ConfigProfile& profile = app_.Config().GetCurrentProfile();
  ComputeContext context{app_.Candidates(),
                         app_.ResultSets(),
                         profile.Calc(),
                         profile.Options(),
                         app_.Config().GetExecutionCount(),
                         app_.Config().RSStatsRecords(),
                         std::nullopt};
  ComputeCommands commands(context, *this);
  (commands.*command)();
}

CandidateCommands ChildView::CandidateCommandsNow() {
  // Built on each call, so it is bound to whichever profile is current at that moment.
  return CandidateCommands(app_.Candidates(), app_.Config().GetCurrentProfile(), *this);
}

void ChildView::AddCandidates(const QStringList& paths) {
  std::vector<std::string> bytes;
  // Paths are converted back to local 8-bit file-name bytes, the form the candidate commands take.
  for (const QString& path : paths) bytes.push_back(QFile::encodeName(path).toStdString());
  CandidateCommandsNow().AddCandidates(bytes);
}

void ChildView::PickCandidates() {
  CFileFolderDialog picker(this);
  if (picker.exec() == QDialog::Accepted) AddCandidates(picker.SelectedPaths());
}

void ChildView::ExpandToFitMedia() { CandidateCommandsNow().ExpandToFitMedia(); }

void ChildView::RefreshSizes() {
  // The candidate buttons are updated afterwards, whether or not the refresh refilled the list.
  commands_.RefreshSizes();
  UpdateCandidateButtons();
}

// Whatever the outcome, the panel follows the options, the automatic
// expansion runs, and the list follows: refilled after an expansion, else
// redrawn so that its colours follow the filters.
void ChildView::CandidateOptionsDialog() {
  ConfigProfile& profile = app_.Config().GetCurrentProfile();
  CDialogCandidateOptions dialog(profile.Options(), messages_, this);
  dialog.exec();
  UpdateCandidatePanel();
  FollowOptions();
}

void ChildView::FollowOptions() {
  // A true result means an expansion happened and changed the rows, so the list is refilled and
  // measured again; otherwise recolouring is enough.
  if (CandidateCommandsNow().ApplyAutoExpand()) {
    RefreshCandidateView();
  } else {
    candidates_->Redraw();
  }
}

void ChildView::ExpandAll() { CandidateCommandsNow().ExpandAll(); }

void ChildView::ComputeOne() { Compute(&ComputeCommands::ComputeOne); }

void ChildView::ComputeNext() { Compute(&ComputeCommands::ComputeNext); }

void ChildView::ComputeAll() { Compute(&ComputeCommands::ComputeAll); }

void ChildView::ComputeFewest() { Compute(&ComputeCommands::ComputeFewest); }

// Whatever the outcome, the panel follows the settings and the list follows
// as after the candidate options.
void ChildView::CalculationOptions() {
  CDialogCalcOptions dialog(app_.Config(), messages_, this);
  dialog.exec();
  UpdateCalcPanel();
  FollowOptions();
}

void ChildView::ActionOptions() { actions_->Options(); }

void ChildView::ReloadAll() {
  UpdateCalcPanel();
  // Columns are rebuilt before the rows are refilled, so the new rows match the new set of
  // columns.
  candidates_->BuildColumns();
  RefreshCandidateView();
  UpdateCandidatePanel();
  RefreshResultSetViews();
  resultSet_->BuildColumns();
  UpdateActionPanel();
}

void ChildView::SaveColumnWidths() {
  // Stores the column widths of both lists, as the candidate list also does when it is destroyed.
  candidates_->SaveColumnWidths();
  resultSet_->SaveColumnWidths();
}

}  // namespace ostrel
