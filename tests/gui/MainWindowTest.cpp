/*
 * Qt Test suite that drives the main window, its candidate and result-set lists, and several
 * dialogs against a configuration file written fresh before each test. The init slot rebuilds that
 * file through Prepare, and each test then opens an Ostrel3App on it and builds a CMainFrame over
 * the app. Tests that need a second session destroy the first app and frame inside a block, which
 * writes the file, and then open a new pair on the same path. Helpers read the saved file back as
 * text, collect a column's display strings, and count how often the size-progress dialog is shown.
 */
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <fstream>
#include <sstream>

#include "actions/ui/CDialogActionResults.h"
#include "actions/ui/CDialogCopyMoveProgress.h"
#include "actions/ui/CDialogDeleteProgress.h"
#include "actions/ui/CDialogRenameItem.h"
#include "app/Ostrel3App.h"
#include "app/ui/CMainFrame.h"
#include "candidates/MeasurementCaches.h"
#include "candidates/ui/CDialogAddCandidateProgress.h"
#include "candidates/ui/CDialogSetGroup.h"
#include "candidates/ui/CDialogSizeProgress.h"
#include "mainwindow/CListCtrlCandidates.h"
#include "mainwindow/CListCtrlResultSet.h"
#include "mainwindow/ChildView.h"
#include "platform/Utf16Text.h"
#include "search/ui/CDialogCalcProgressSingle.h"
#include "search/ui/CDialogExcludeCandidates.h"
#include "search/ui/CDialogFewestProgress.h"
#include "support/ActionFixtures.h"
#include "support/TempDir.h"

namespace ostrel {

namespace {

// Reads the whole file as raw bytes and passes them through Utf16Text::Decode, so tests can search
// the saved configuration with plain std::string finds.
std::string ReadConfig(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return Utf16Text::Decode(s.str());
}

// Collects the display text of one column, top row first, in the order the view's model currently
// holds the rows; after a header sort this is the sorted order.
QStringList Column(ItemListView& view, int column) {
  QStringList texts;
  for (int row = 0; row < view.model()->rowCount(); ++row) {
    texts << view.model()->index(row, column).data().toString();
  }
  return texts;
}

// Counts how often the size-progress window shows: once per measurement.
struct ShowCounter : QObject {
  // Installed on the application object, so it sees Show events for every widget in the process,
  // not only for children of one window.
  ShowCounter() { qApp->installEventFilter(this); }
  ~ShowCounter() override { qApp->removeEventFilter(this); }
  // Counts only Show events whose target is a CDialogSizeProgress, and returns false so the event
  // still reaches the dialog.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<CDialogSizeProgress*>(watched) != nullptr) {
      ++count;
    }
    return false;
  }
  int count = 0;
};

}  // namespace

// The window over a prepared configuration: a 1000-byte medium, candidates
// of 100 to 2000 bytes, two in group 3, one required, one used.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // Temporary folder holding both the configuration file and the sparse candidate files that
  // Prepare creates.
  test::TempDir dir;
  std::string path() const { return dir / "Ostrel.cfg"; }

  // Caches are cleared and the old file is removed first, so no measurement or setting from the
  // previous test leaks in. The AppConfig writes the file when it goes out of scope at the end of
  // this method.
  void Prepare() {
    ClearMeasurementCaches();
    std::remove(path().c_str());
    AppConfig config(path());
    ConfigProfile& p = config.GetCurrentProfile();
    p.Calc().SetMediaSize(1000);
    p.Calc().SetMediaSizeType(0);
    p.Calc().SetUsePcts(false);
    p.Actions().SetRemoveCandidates(true);
    p.Actions().SetDeleteAfterBurn(true);
    CandidateVector list;
    // With a 1000-byte medium, only huge.iso at 2000 bytes is larger than the medium; the others
    // range from 100 to 500 bytes.
    const std::pair<const char*, int> files[] = {{"beta.bin", 300},
                                                 {"Alpha.bin", 100},
                                                 {"huge.iso", 2000},
                                                 {"gamma.bin", 500},
                                                 {"delta.bin", 200}};
    for (const auto& [name, size] : files) {
      list.push_back(std::make_unique<Candidate>(dir.MakeSparse(name, size)));
    }
    // Indices follow the files array: 0 is beta.bin and 3 is gamma.bin, both put in group 3, and 1
    // is Alpha.bin, which is marked required.
    list[0]->SetGroup(3);
    list[3]->SetGroup(3);
    list[1]->SetRequired(true);
    config.StoreCurrentCandidates(std::move(list));
  }

 private slots:
  void init() {
    // Set before Prepare, so every app built in a test reads this stats address, a loopback host
    // on port 1.
    qputenv("OSTREL_STATS_URL", "http://127.0.0.1:1/");
    Prepare();
  }

  // Paths given on the command line become candidates in their order;
  // options are not paths, and relative paths are taken from the folder.
  void CommandLinePathsAreAdded() {
    Ostrel3App app(path());
    CMainFrame frame(app);
    // Both files go into the cli subfolder; z.txt is later passed by bare name and a.txt by its
    // full path.
    std::string z = dir.WriteFile("cli/z.txt", "z");
    std::string a = dir.WriteFile("cli/a.txt", "a");
    QString home = QDir::currentPath();
    // The current folder is switched to cli so the bare "z.txt" resolves there, then switched back
    // before any assertion can return early.
    QDir::setCurrent(QString::fromStdString(dir / "cli"));
    size_t before = app.Candidates().Count();
    // Three arguments give two new candidates: "-style" is an option and is skipped, "z.txt" is
    // resolved against the current folder, and the absolute path of a.txt is used as it is.
    frame.AddFromCommandLine({"-style", "z.txt", QString::fromStdString(a)});
    QDir::setCurrent(home);
    QCOMPARE(app.Candidates().Count(), before + 2);
    QVERIFY(app.Candidates().FindByPath(z) != nullptr);
    QVERIFY(app.Candidates().FindByPath(a) != nullptr);
  }

  void ShowsPanelsAndRows() {
    Ostrel3App app(path());
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    ChildView& view = frame.View();
    // Each label's value text follows the settings from Prepare; for example, percentages were
    // turned off, so "Min Pct:" reads "[Off]", and the media size shows as "1000 bytes".
    QCOMPARE(view.ValueText("Calculation Type:"), QString("Data"));
    QCOMPARE(view.ValueText("Media Size:"), QString("1000 bytes"));
    QCOMPARE(view.ValueText("Min Pct:"), QString("[Off]"));
    QCOMPARE(view.ValueText("Time Limit:"), QString("[Off]"));
    QCOMPARE(view.ValueText("Auto-Expand:"), QString("[Off]"));
    QCOMPARE(view.ValueText("Destination Path:"), QString("Not Specified"));
    QCOMPARE(view.ValueText("Report Filename:"), QString("Disabled"));
    QCOMPARE(view.ValueText("Append Report:"), QString("--"));
    QCOMPARE(view.ValueText("Remove:"), QString("Candidates & Result Sets/Delete After Burn"));

    CListCtrlCandidates& list = view.CandidateListView();
    // Rows keep the order in which Prepare stored the candidates, since no sort has been applied
    // yet.
    QCOMPARE(Column(list, 0),
             QStringList({"beta.bin", "Alpha.bin", "huge.iso", "gamma.bin", "delta.bin"}));
    QCOMPARE(Column(list, 3), QStringList({"300", "100", "2000", "500", "200"}));
    // Column 5 shows group numbers and column 6 shows the required flag; an ungrouped or
    // unrequired row shows an empty string.
    QCOMPARE(Column(list, 5), QStringList({"3", "", "", "3", ""}));
    QCOMPARE(Column(list, 6), QStringList({"", "Yes", "", "", ""}));
    QVERIFY(list.isColumnHidden(1));
    QVERIFY(!list.isColumnHidden(3));

    QAbstractItemModel& m = *list.model();
    // Row 2, huge.iso, is larger than the 1000-byte medium and is drawn in (160, 64, 64); row 1,
    // which fits, is drawn in black.
    QCOMPARE(m.index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(160, 64, 64));
    QCOMPARE(m.index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    // Row 0, in group 3, has a (175, 250, 125) background, while row 1, required but in no group,
    // stays white.
    QCOMPARE(m.index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(175, 250, 125));
    QCOMPARE(m.index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));

    // No result sets exist yet, so both the Remove button and the result-set selector start
    // disabled.
    QVERIFY2(!view.Button("Remove")->isEnabled(), "no result sets");
    QVERIFY(!view.Selector().isEnabled());
    QVERIFY(view.Button("Clear Candidates")->isEnabled());
    QVERIFY(frame.MenuAction("&Calculation Options...") != nullptr);
    QCOMPARE(frame.MenuAction("&Calculation Options...")->shortcut(), QKeySequence("Ctrl+C"));
    // The menu bar is expected to carry exactly three top-level menus.
    QCOMPARE(frame.menuBar()->actions().size(), 3);
  }

  // Linux habits: the title names the profile, Ctrl+Q quits beside
  // Ctrl+X, and Help says where the manual is when nothing can open it.
  void TitleQuitAndHelp() {
    Ostrel3App app(path());
    CMainFrame frame(app);
    QCOMPARE(frame.windowTitle(), QString("Default - Ostrel3"));
    // The title is not updated by renaming the profile alone; the test calls UpdateTitle
    // explicitly before checking it.
    app.Config().GetCurrentProfile().SetName("Music CD");
    frame.UpdateTitle();
    QCOMPARE(frame.windowTitle(), QString("Music CD - Ostrel3"));
    QCOMPARE(frame.MenuAction("E&xit")->shortcuts(),
             (QList<QKeySequence>{QKeySequence("Ctrl+X"), QKeySequence("Ctrl+Q")}));
    QUrl asked;
    // The opener records the URL it was asked to open and returns false, so the frame behaves as
    // if no program could open the manual.
    frame.SetUrlOpener([&asked](const QUrl& url) {
      asked = url;
      return false;
    });
    QString told;
    // Queued before the modal box opens, this runs inside the box's own event loop, reads its text
    // and accepts it, so trigger() returns.
    QTimer::singleShot(0, [&told] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      told = box->text();
      box->accept();
    });
    frame.MenuAction("Ostrel &Help")->trigger();
    // An empty URL means the opener was never called, which the test takes as the manual not being
    // installed; otherwise the message must name the local path the opener was given.
    if (asked.isEmpty()) {
      QVERIFY2(told.startsWith("The manual is not installed."), qPrintable(told));
    } else {
      QCOMPARE(told, "No program could open the manual. It is at\n" + asked.toLocalFile());
    }
  }

  // A candidate drawn dark red says why in its tooltip.
  void RedRowsSayWhy() {
    {
      Ostrel3App app(path());
      CMainFrame frame(app);
      frame.ShowAtPlacement();
      QAbstractItemModel& m = *frame.View().CandidateListView().model();
      QCOMPARE(m.index(2, 0).data(Qt::ToolTipRole).toString(),
               QString("huge.iso\nLarger than the medium: it is left out of the next "
                       "calculation."));
      QCOMPARE(m.index(1, 0).data(Qt::ToolTipRole).toString(), QString("Alpha.bin"));
      // The calculation type is changed inside the first session, so it is written to the file
      // when that session's app is destroyed.
      app.Config().GetCurrentProfile().Calc().SetCalcType(10);
    }
    // A second session reads the changed type. Alpha.bin in row 1, black before, is now expected
    // red, with a tooltip that mentions no playing time.
    Ostrel3App app(path());
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    QAbstractItemModel& m = *frame.View().CandidateListView().model();
    QCOMPARE(m.index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(160, 64, 64));
    QVERIFY(m.index(1, 0).data(Qt::ToolTipRole).toString().contains("No playing time"));
  }

  // After an options dialog the list is redrawn from what it measured, its
  // colours following the new settings; only an automatic expansion makes
  // it measure again.
  void OptionsDialogsRedrawUnlessTheyExpand() {
    Ostrel3App app(path());
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    ShowCounter measuring;
    QAbstractItemModel& m = *frame.View().CandidateListView().model();
    // Lowering the medium to 250 bytes makes gamma.bin (500 bytes) too large, while delta.bin (200
    // bytes) still fits; the inline comment says Cancel does not undo this change.
    app.Config().GetCurrentProfile().Calc().SetMediaSize(250);  // kept by Cancel
    // Closes the options dialog as soon as its modal loop starts, which the test treats as Cancel.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    frame.View().CalculationOptions();
    // Zero shows of the size-progress dialog means the list was recoloured from stored sizes
    // without measuring again.
    QCOMPARE(measuring.count, 0);
    QCOMPARE(m.index(3, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(160, 64, 64));
    QCOMPARE(m.index(4, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));

    // With automatic expansion switched on, closing the candidate options dialog is expected to
    // measure exactly once.
    app.Config().GetCurrentProfile().Options().SetAutoExpandAll(true);
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    frame.View().CandidateOptionsDialog();
    QCOMPARE(measuring.count, 1);
  }

  void SortsByHeaderClicksBothWays() {
    Ostrel3App app(path());
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    CListCtrlCandidates& list = frame.View().CandidateListView();
    // Sizes sort as numbers, not as text: ascending puts 2000 last, whereas a text sort would
    // place "2000" between "200" and "300".
    list.horizontalHeader()->sectionClicked(3);
    QCOMPARE(Column(list, 3), QStringList({"100", "200", "300", "500", "2000"}));
    // A second click on the same header reverses the order.
    list.horizontalHeader()->sectionClicked(3);
    QCOMPARE(Column(list, 3), QStringList({"2000", "500", "300", "200", "100"}));
    // Names sort without regard to case: "Alpha.bin" comes before "beta.bin".
    list.horizontalHeader()->sectionClicked(0);
    QCOMPARE(Column(list, 0),
             QStringList({"Alpha.bin", "beta.bin", "delta.bin", "gamma.bin", "huge.iso"}));
  }

  void HiddenColumnsSurviveARestart() {
    {
      Ostrel3App app(path());
      CMainFrame frame(app);
      frame.ShowAtPlacement();
      CListCtrlCandidates& list = frame.View().CandidateListView();
      // Column ids differ from view columns: toggling id 40 hides view column 3, and toggling id
      // 20 shows view column 1, which starts hidden.
      list.ToggleColumn(40);
      QVERIFY(list.isColumnHidden(3));
      list.ToggleColumn(20);
      QVERIFY(!list.isColumnHidden(1));
      // Showing id 20 leaves its stored width at kDefaultColumnWidth.
      QCOMPARE(app.Config().GetCandidateColumnWidth(20), kDefaultColumnWidth);
      // Set inside the first session, so the width is saved when that session's app is destroyed.
      list.setColumnWidth(0, 77);
    }
    Ostrel3App app(path());
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    CListCtrlCandidates& list = frame.View().CandidateListView();
    QVERIFY(list.isColumnHidden(3));
    QVERIFY(!list.isColumnHidden(1));
    // After the restart, the stored width for the hidden id 40 is expected to be -20.
    QCOMPARE(app.Config().GetCandidateColumnWidth(40), -20);
    QCOMPARE(list.columnWidth(0), 77);  // a stored width is not scaled
  }

  // The default widths were made for an 8-point font; in the desktop's
  // font no header and no size is cut on a fresh start.
  void DefaultWidthsFollowTheFont() {
    // Removed first so the block below builds a configuration without the five candidates from
    // Prepare.
    std::remove(path().c_str());
    {
      AppConfig config(path());
      CandidateVector list;
      // 26,826,720,256 bytes gives the longest size text this test checks, "26,826,720,256",
      // fourteen characters with the separators.
      list.push_back(std::make_unique<Candidate>(dir.MakeSparse("dvd.iso", 26826720256)));
      config.StoreCurrentCandidates(std::move(list));
      // Every column id in both lists is stored with a width of -10 before the app starts.
      for (ColumnId id : AppConfig::CandidateColumnIds()) config.SetCandidateColumnWidth(id, -10);
      for (ColumnId id : AppConfig::ResultSetColumnIds()) config.SetResultSetColumnWidth(id, -10);
    }
    Ostrel3App app(path());
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    ItemListView* views[] = {&frame.View().CandidateListView(), &frame.View().ResultSetView()};
    for (ItemListView* view : views) {
      for (int column = 0; column < view->model()->columnCount(); ++column) {
        // A column narrower than its header's size hint would cut the header text; the failure
        // message names that header.
        QVERIFY2(view->columnWidth(column) >= view->horizontalHeader()->sectionSizeHint(column),
                 qPrintable(view->model()->headerData(column, Qt::Horizontal).toString()));
      }
    }
    CListCtrlCandidates& list = frame.View().CandidateListView();
    QCOMPARE(Column(list, 3), QStringList({"26,826,720,256"}));
    // Focus margin plus one on each side of the text: if PM_FocusFrameHMargin is 2, the size
    // column needs its text width plus 6 pixels.
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
    QVERIFY(list.columnWidth(3) >=
            list.fontMetrics().horizontalAdvance("26,826,720,256") + 2 * margin);
    // Scales 80 units by average character width over 5, which is 16 characters; at 7 pixels per
    // character that is at least 112 pixels.
    QVERIFY(list.columnWidth(1) >= 80 * list.fontMetrics().averageCharWidth() / 5);
  }

  void AudioLengthColumnAsksFirst() {
    Ostrel3App app(path());
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    CListCtrlCandidates& list = frame.View().CandidateListView();
    // The first pass answers No, so column 4 stays hidden; the second pass answers Yes, which
    // shows it.
    for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
      // Runs inside the warning box's modal loop, checks its title and text, then clicks the
      // chosen button so ToggleColumn can return.
      QTimer::singleShot(0, [answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        QCOMPARE(box->windowTitle(), QString("Warning"));
        QVERIFY(box->text().startsWith("In order to accurately calculate optimal\ncombinations"));
        box->button(answer)->click();
      });
      list.ToggleColumn(50);
      QCOMPARE(list.isColumnHidden(4), answer == QMessageBox::No);
    }
    // The sparse files hold no audio, so every length shows as zero.
    QCOMPARE(Column(list, 4),
             QStringList({"0:00:00.00", "0:00:00.00", "0:00:00.00", "0:00:00.00", "0:00:00.00"}));
    list.ToggleColumn(50);
    QVERIFY2(list.isColumnHidden(4), "hiding does not ask");
  }

  void PlacementKeepsTheMinimumAndTheScreen() {
    {
      AppConfig config(path());
      // Both values are out of range: a width of 500 is below the minimum, and x 5000 lies beyond
      // any usual screen.
      config.SetWindowWidth(500);
      config.SetWindowPosX(5000);
    }
    Ostrel3App app(path());
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    const QRect screen = frame.screen()->geometry();
    // The least size is the design's 700 x 550 scaled to the font and the
    // panels' texts.
    const QSize least = frame.MinimumForFont();
    // The minimum depends on the font but never falls below 700 by 550.
    QVERIFY(least.width() >= 700 && least.height() >= 550);
    // The stored 500 is raised to the least width, and that raised width is also written back to
    // the configuration.
    QCOMPARE(frame.frameGeometry().width(), least.width());
    QCOMPARE(app.Config().GetWindowWidth(), least.width());
    // The window is placed with its left edge 100 pixels from the screen's right edge, for example
    // x 1820 on a 1920-wide screen, and that x is stored too.
    QCOMPARE(frame.x(), screen.width() - 100);
    QCOMPARE(app.Config().GetWindowPosX(), screen.width() - 100);
    // The minimum size applies to the client area, so adding the frame's extra width and height
    // gives the least outer size.
    QCOMPARE(frame.minimumSize() + (frame.frameGeometry().size() - frame.size()), least);
  }

  void ANormalExitWritesTheFile() {
    int outerWidth = 0;
    {
      Ostrel3App app(path());
      CMainFrame frame(app);
      frame.ShowAtPlacement();
      // The configuration stores the outer frame width, not the client width, so that is the value
      // compared.
      frame.resize(812, 640);
      outerWidth = frame.frameGeometry().width();
      // Retries until the resize has reached the configuration, because the width is only recorded
      // when resize events are handled.
      QTRY_COMPARE(app.Config().GetWindowWidth(), outerWidth);
    }
    // Read only after the block ends, since the file is written when the app is destroyed.
    std::string text = ReadConfig(path());
    std::string width = "<WindowWidth>\"" + std::to_string(outerWidth) + "\"</WindowWidth>";
    QVERIFY(text.find(width) != std::string::npos);
    // Each start of the app counts as one execution; this file had none before, so the count is 1.
    QVERIFY(text.find("<ExecutionCount type=\"current\">\"1\"</ExecutionCount>") !=
            std::string::npos);
    QVERIFY(text.find("huge.iso") != std::string::npos);
  }

  void ResultSetsFillTheSelectorAndTheList() {
    Ostrel3App app(path());
    CandidateGroup group(false, 0);
    // Row 4 is delta.bin at 200 bytes; on a 1000-byte medium it fills 20 percent, which gives the
    // "#1:  20%" label.
    group.AddMember(app.Candidates().GetAt(4));
    auto rs = std::make_unique<ResultSet>(1000, 0.0, 0);
    rs->AddGroup(group);
    group.SetUsed(true);
    // Marking the group used and tying it to result set 0 makes delta.bin's row read "RS #1" and
    // be drawn in grey.
    group.SetResultSet(0);
    app.ResultSets().Add(std::move(rs));
    // Built after the result set is added, so the selector and selection list are filled at
    // construction.
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    ChildView& view = frame.View();
    QCOMPARE(view.Selector().count(), 1);
    QCOMPARE(view.Selector().itemText(0), QString("#1:  20%"));
    QCOMPARE(view.SelectionList().item(0)->text(), QString("#1:  20%"));
    view.SelectResultSet(0);
    QCOMPARE(view.SummaryText(), QString("1 items; 200 of 1000; Combo #0; 0s elapsed"));
    QCOMPARE(Column(view.ResultSetView(), 0), QStringList({"delta.bin"}));
    QCOMPARE(Column(view.CandidateListView(), 7), QStringList({"", "", "", "", "RS #1"}));
    QCOMPARE(view.CandidateListView().model()->index(4, 0).data(Qt::ForegroundRole).value<QColor>(),
             QColor(96, 96, 96));
  }

  // Rows are a snapshot; a row the list no longer has (the list changed
  // before the refill) is no position to act on.
  void StaleRowsAreNoPositions() {
    Ostrel3App app(path());
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    CListCtrlCandidates& list = frame.View().CandidateListView();
    // All five rows are selected before the candidate list shrinks beneath them.
    list.selectAll();
    // Removing positions 0, 1 and 2 leaves two candidates, but the view keeps its five-row
    // snapshot until it is refilled.
    app.Candidates().RemoveUnusedAt({0, 1, 2});
    QCOMPARE(list.model()->rowCount(), 5);
    // Only selected rows that are still valid positions in the shrunken list are returned, here 0
    // and 1.
    QCOMPARE(list.GetSelectedPositions(), (std::vector<size_t>{0, 1}));
    // Closes the context menu once its popup loop runs. The test asserts nothing after this; it
    // only needs the menu to open over stale rows and return.
    QTimer::singleShot(0, [] {
      if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), list.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(list.viewport(), &menu);
  }

  void NumberKeysAndTheSpaceBar() {
    Ostrel3App app(path());
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    CListCtrlCandidates& list = frame.View().CandidateListView();
    auto select = [&list](std::initializer_list<int> rows) {
      list.clearSelection();
      for (int row : rows) {
        list.selectionModel()->select(list.model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
      }
    };
    select({1, 2});
    // Key 3 puts rows 1 and 2 in group 3, joining rows 0 and 3, and clears row 1's required flag.
    QTest::keyClick(&list, Qt::Key_3);
    QCOMPARE(Column(list, 5), QStringList({"3", "3", "3", "3", ""}));
    QCOMPARE(Column(list, 6), QStringList({"", "", "", "", ""}));  // group 3 clears required
    select({1, 4});
    // Space marks rows 1 and 4 required and takes row 1 out of its group.
    QTest::keyClick(&list, Qt::Key_Space);
    QCOMPARE(Column(list, 6), QStringList({"", "Yes", "", "", "Yes"}));
    QCOMPARE(Column(list, 5), QStringList({"3", "", "3", "3", ""}));
    select({4});
    // A keypad digit sets the group just as a top-row digit does; row 4 gets group 7 and, by the
    // final check, has lost its required flag.
    QTest::keyClick(&list, Qt::Key_7, Qt::KeypadModifier);
    QCOMPARE(Column(list, 5), QStringList({"3", "", "3", "3", "7"}));
    select({0, 2, 3});
    // Ctrl+G is expected to put rows 0, 2 and 3 in group 1.
    QTest::keyClick(&list, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(Column(list, 5), QStringList({"1", "", "1", "1", "7"}));
    // The rows stay selected: a second key acts on the same ones.
    QTest::keyClick(&list, Qt::Key_5);
    QCOMPARE(Column(list, 5), QStringList({"5", "", "5", "5", "7"}));
    QTest::keyClick(&list, Qt::Key_Space);
    QCOMPARE(Column(list, 6), QStringList({"Yes", "Yes", "Yes", "Yes", ""}));
    QCOMPARE(list.selectionModel()->selectedRows().size(), 3);
  }

  // At the first-start size every button, label and selector shows its
  // whole text, with no result set and with a long one, in the test font
  // and in a larger desktop font.
  void EveryTextFitsAtTheFirstStartSize_data() {
    // Each data row runs the whole test again with the application font multiplied by this factor.
    QTest::addColumn<double>("scale");
    QTest::newRow("test font") << 1.0;
    QTest::newRow("larger font") << 1.25;
  }

  void EveryTextFitsAtTheFirstStartSize() {
    QFETCH(double, scale);
    const QFont normal = QApplication::font();
    QFont font = normal;
    font.setPointSizeF(normal.pointSizeF() * scale);
    QApplication::setFont(font);
    // Restores the original font even when a QCOMPARE returns early, so later tests see the normal
    // font.
    auto restore = qScopeGuard([&normal] { QApplication::setFont(normal); });
    std::remove(path().c_str());
    Ostrel3App app(path());
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    // Lists every visible button, label or selector that falls outside its parent's rect, or is
    // smaller than its size hint or than the text it shows; an empty list means nothing is cut.
    auto cut = [&frame] {
      QStringList cutOff;
      for (QWidget* w : frame.findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        const bool control = qobject_cast<QPushButton*>(w) || qobject_cast<QLabel*>(w) ||
                             qobject_cast<QComboBox*>(w);
        // Labels with word wrap, and empty labels, are skipped by the size check below, but not by
        // this bounds check.
        if (control && !w->parentWidget()->rect().contains(w->geometry())) {
          cutOff << "outside its panel: " + w->objectName() + w->property("text").toString();
        }
        if (auto* b = qobject_cast<QPushButton*>(w);
            b &&
            (b->width() < b->sizeHint().width() || b->height() < b->minimumSizeHint().height())) {
          cutOff << "button " + b->text();
        } else if (auto* l = qobject_cast<QLabel*>(w);
                   l && !l->wordWrap() && !l->text().isEmpty() &&
                   (l->width() < l->fontMetrics().size(0, l->text()).width() ||
                    l->height() < l->fontMetrics().size(0, l->text()).height())) {
          cutOff << "label " + l->text();
        } else if (auto* c = qobject_cast<QComboBox*>(w); c && c->width() < c->sizeHint().width()) {
          cutOff << "selector " + c->currentText();
        }
      }
      return cutOff;
    };
    QApplication::processEvents();
    // Setting this environment variable saves an image of the window for inspection; the test does
    // not depend on it.
    if (const char* shots = std::getenv("OSTREL_LAYOUT_SHOT")) frame.grab().save(shots);
    QCOMPARE(cut().join(" | "), QString());
    // Huge values make the widest texts: a 4,699,530,711-byte file on a 4,700,000,000-byte medium,
    // an iteration count of 123,456,789,012 and 1234.567 seconds elapsed.
    test::AddResultSet(app, {dir.MakeSparse("a", 4'699'530'711)}, 4'700'000'000);
    ResultSet& longest = *app.ResultSets().GetAt(0);
    longest.AddWritten(4'699'912'345, 0);
    longest.SetIterationNum(123'456'789'012);
    longest.SetTimeElapsed(1234.567);
    // The frame does not pick up the new result set on its own; ReloadAll and selecting index 0
    // put its texts on screen before the second check.
    frame.View().ReloadAll();
    frame.View().Selector().setCurrentIndex(0);
    QApplication::processEvents();
    if (const char* shots = std::getenv("OSTREL_LAYOUT_SHOT2")) frame.grab().save(shots);
    QCOMPARE(cut().join(" | "), QString());
  }

  // The lists show a few rows at the least size and take the height the
  // window gains; the panels around them keep theirs.
  void ListsTakeTheSpaceTheWindowGains() {
    std::remove(path().c_str());
    Ostrel3App app(path());
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    QApplication::processEvents();
    QTableView& candidates = frame.View().CandidateListView();
    QTableView& results = frame.View().ResultSetView();
    // One default row height is used for both lists; each viewport must fit at least five rows at
    // the least size.
    const int row = results.verticalHeader()->defaultSectionSize();
    for (QTableView* list : {&candidates, &results}) {
      QVERIFY(list->viewport()->height() >= 5 * row);
    }
    const int before[] = {candidates.height(), results.height()};
    // Each list must grow by the whole 200 added pixels of height, while the panels around them
    // keep their heights.
    frame.resize(frame.width() + 300, frame.height() + 200);
    QApplication::processEvents();
    QCOMPARE(candidates.height(), before[0] + 200);
    QCOMPARE(results.height(), before[1] + 200);
  }

  // Dialogs are sized by the font, not in pixels: with a font twice as
  // large each one is at least half again as wide.
  void DialogsGrowWithTheFont() {
    using Make = std::function<std::unique_ptr<QWidget>()>;
    const std::pair<const char*, Make> dialogs[] = {
        {"size progress", [] { return std::make_unique<CDialogSizeProgress>(); }},
        {"add progress", [] { return std::make_unique<CDialogAddCandidateProgress>(nullptr); }},
        {"delete progress", [] { return std::make_unique<CDialogDeleteProgress>(); }},
        {"copy progress",
         [] { return std::make_unique<CDialogCopyMoveProgress>(false, 1, 10, nullptr); }},
        {"calculation progress",
         [] { return std::make_unique<CDialogCalcProgressSingle>(nullptr); }},
        {"fewest progress", [] { return std::make_unique<CDialogFewestProgress>(nullptr); }},
        {"exclusions",
         [] {
           // Each dialog is built with empty data, so its width comes from its layout and font
           // alone.
           return std::make_unique<CDialogExcludeCandidates>(std::vector<ExclusionRow>{}, nullptr);
         }},
        {"results",
         [] {
           return std::make_unique<CDialogActionResults>(ActionType::Copy,
                                                         std::vector<ActionResultRow>{},
                                                         std::vector<std::string>{}, nullptr);
         }},
        {"rename",
         [] { return std::make_unique<CDialogRenameItem>("/a/b", false, "/c/b", false, nullptr); }},
    };
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSizeF(normal.pointSizeF() * 2);
    // The font is set before the dialog is made, so the dialog is built and laid out in that font;
    // it is destroyed when the lambda returns.
    auto widthIn = [](const QFont& font, const Make& make) {
      QApplication::setFont(font);
      std::unique_ptr<QWidget> dialog = make();
      dialog->show();
      QApplication::processEvents();
      return dialog->width();
    };
    for (const auto& [name, make] : dialogs) {
      const int small = widthIn(normal, make);
      const int big = widthIn(large, make);
      // The normal font is restored before the check, so a failure does not leave the large font
      // set.
      QApplication::setFont(normal);
      // Doubling the font must give at least one and a half times the width: a dialog 400 pixels
      // wide at normal size must reach 600.
      QVERIFY2(big * 2 >= small * 3,
               qPrintable(QString("%1: %2 then %3").arg(name).arg(small).arg(big)));
    }
  }

  // Tab and Shift+Tab leave the lists for the next control.
  void TabLeavesTheLists() {
    Ostrel3App app(path());
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    // Focus is only given to a widget in the active window, so the frame is made active first.
    QApplication::setActiveWindow(&frame);
    for (QTableView* list : std::initializer_list<QTableView*>{&frame.View().CandidateListView(),
                                                               &frame.View().ResultSetView()}) {
      list->setFocus();
      list->setCurrentIndex(list->model()->index(0, 0));
      // With tab navigation between cells turned off, Tab moves focus out of the list instead of
      // to the next cell.
      QVERIFY(!list->tabKeyNavigation());
      QTest::keyClick(list, Qt::Key_Tab);
      QVERIFY(!list->hasFocus());
    }
  }

  void GroupDialogTakesNumbersOnly() {
    CDialogSetGroup dialog(nullptr);
    // A negative value is shown as an empty field.
    dialog.SetValue(-4);
    QCOMPARE(dialog.Edit().text(), QString());
    // The x is rejected while typing, so "1x2" gives 12.
    QTest::keyClicks(&dialog.Edit(), "1x2");
    QCOMPARE(dialog.GetValue(), 12);
    // Stepping 12 down by 20 stops at 0, which is shown as an empty field just like -4.
    dialog.StepBy(-20);
    QCOMPARE(dialog.GetValue(), 0);
    QCOMPARE(dialog.Edit().text(), QString());
    dialog.StepBy(1);
    QCOMPARE(dialog.Edit().text(), QString("1"));
  }

  // The frame and the dialogs opened after it carry the program's icon.
  void WindowsCarryTheProgramIcon() {
    Ostrel3App app(path());
    CMainFrame frame(app);
    QList<QSize> sizes = frame.windowIcon().availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(256, 256)));
    // The dialog is given the frame as its parent and is expected to show the same icon sizes as
    // the frame.
    CDialogSetGroup dialog(&frame);
    QCOMPARE(dialog.windowIcon().availableSizes(), sizes);
    QVERIFY(!dialog.windowIcon().pixmap(32, 32).isNull());
  }

  void Screenshot() {
    Ostrel3App app(path());
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    QPixmap shot = frame.grab();
    QCOMPARE(shot.size(), frame.size());
    // OSTREL_SCREENSHOT holds the path where the image of the window is saved.
    QVERIFY(shot.save(OSTREL_SCREENSHOT));
    QVERIFY(frame.View().Button("Compute One") != nullptr);
  }

  void FirstStartWithoutAFile() {
    // With no file at all, the app starts with no candidates and writes a new default file on
    // exit.
    std::remove(path().c_str());
    {
      Ostrel3App app(path());
      CMainFrame frame(app);
      frame.ShowAtPlacement();
      QCOMPARE(app.Candidates().Count(), size_t{0});
      QVERIFY(!frame.View().Button("Clear Candidates")->isEnabled());
    }
    std::string text = ReadConfig(path());
    // The tab indents and the newlines are part of each searched string, so the written layout is
    // checked along with the values.
    QVERIFY(text.find("\t<ExecutionCount type=\"current\">\"1\"</ExecutionCount>\n") !=
            std::string::npos);
    QVERIFY(text.find("\t<ConfigProfile name=\"Default\" selected=\"Yes\">\n") !=
            std::string::npos);
    QVERIFY(text.find("\t\t<AudioLength>\"79.917000\"</AudioLength>\n") != std::string::npos);
  }
};

}  // namespace ostrel

// Creates the QApplication and runs each private slot as a test, calling init before every one.
QTEST_MAIN(ostrel::MainWindowTest)
#include "MainWindowTest.moc"
