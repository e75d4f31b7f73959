/*
 * Drives each of the program's windows into a realistic state and checks two things for each one:
 * that the HTML manual shows a picture of it and names its title. When OSTREL_SCREENSHOT_DIR is
 * set, it also saves that picture. A temporary configuration is prepared once with nine candidate
 * files, and every test that builds an app or an AppConfig reads that same Ostrel.cfg.
 * ModalResponder and WhenShown let the test act on windows that run their own modal loops inside a
 * button click. The last test checks the other direction: every picture named in the manual must
 * be named somewhere in this source.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "actions/ui/CDialogActionResults.h"
#include "actions/ui/CDialogCopyMoveProgress.h"
#include "actions/ui/CDialogOverwriteFileFile.h"
#include "actions/ui/CDialogPartialSuccessRemoval.h"
#include "actions/ui/CDialogRenameItem.h"
#include "actions/ui/CPSActionOptions.h"
#include "app/Ostrel3App.h"
#include "app/ui/CDialogStats.h"
#include "app/ui/CMainFrame.h"
#include "burn/ui/CDialogBurn.h"
#include "candidates/MeasurementCaches.h"
#include "candidates/ui/CDialogCandidateOptions.h"
#include "candidates/ui/CDialogSetGroup.h"
#include "config/ui/CDialogNewConfigProfile.h"
#include "config/ui/CDialogSelectProfile.h"
#include "mainwindow/ChildView.h"
#include "platform/LibBurnLibrary.h"
#include "search/ui/CDialogAddPreset.h"
#include "search/ui/CDialogCalcOptions.h"
#include "search/ui/CDialogCalcProgressMulti.h"
#include "search/ui/CDialogExcludeCandidates.h"
#include "search/ui/CDialogFewestProgress.h"
#include "support/ScriptedBoxes.h"
#include "support/TempDir.h"

namespace ostrel {

namespace {

// Decimal megabytes, so 2'310 * kMB is 2,310,000,000 bytes, and the product is computed in
// int64_t.
constexpr int64_t kMB = 1000 * 1000;

QString ReadManual() {
  QFile file(OSTREL_MANUAL_SOURCE);
  // An empty string here makes the QVERIFY in initTestCase fail.
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// Answers what Compute All and Burn ask: the exclusion question, the
// results window and any message box, each with its default.
class ModalResponder : public QObject {
 public:
  // A QTimer polls every 20 ms. Its timeouts are delivered by whatever modal event loop is
  // running, so the polling keeps answering while a dialog's exec() blocks the caller. It stops
  // when the responder is destroyed.
  ModalResponder() {
    connect(&timer_, &QTimer::timeout, this, [] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* exclude = qobject_cast<CDialogExcludeCandidates*>(modal)) {
        exclude->accept();
      } else if (auto* results = qobject_cast<CDialogActionResults*>(modal)) {
        results->accept();
      } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        // Clicking the default button takes whatever answer the box offers by default.
        box->defaultButton()->click();
      }
    });
    timer_.start(20);
  }

 private:
  QTimer timer_;
};

// Calls back when a window of type W is first shown, before it runs.
template <typename W>
class WhenShown : public QObject {
 public:
  explicit WhenShown(std::function<void(W&)> shown) : shown_(std::move(shown)) {
    // The filter is installed on the application, so it sees events for every object, not just one
    // window.
    qApp->installEventFilter(this);
  }
  ~WhenShown() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = qobject_cast<W*>(watched);
    // seen_ keeps the callback to the first Show of each window. A window that is hidden and shown
    // again does not fire it twice.
    if (window != nullptr && event->type() == QEvent::Show && !seen_.contains(window)) {
      seen_ << window;
      shown_(*window);
    }
    // Returning false lets the Show event go on to the window unchanged.
    return false;
  }

 private:
  std::function<void(W&)> shown_;
  QList<QObject*> seen_;
};

}  // namespace

// Opens every window of the program in a state a user meets, checks that
// the manual shows and names it, and saves its picture for the manual when
// OSTREL_SCREENSHOT_DIR names a folder (the build makes the manual's
// images so). The manual is also checked to name every menu command.
class ManualScreenshotsTest : public QObject {
  Q_OBJECT

 private:
  test::TempDir dir;
  test::ScriptedBoxes boxes;
  QString manual;
  QString shots;

  std::string ConfigPath() const { return dir / "Ostrel.cfg"; }

  // Sizes of a folder of videos and one of backups for DVDs (4.7 GB).
  void PrepareCandidates() {
    // The caches are cleared first so that sizes from an earlier run cannot leak into these
    // candidates.
    ClearMeasurementCaches();
    AppConfig config(ConfigPath());
    ConfigProfile& p = config.GetCurrentProfile();
    p.Calc().SetMediaSize(4'700'000'000);
    p.Calc().SetMediaSizeType(30);
    p.Actions().SetDestPath("/media/stick/Disc##");
    // The nine files total 15,505 MB, which is more than three 4,700 MB media. Compute All
    // therefore has to split them across several result sets.
    CandidateVector list;
    const std::pair<const char*, int64_t> files[] = {
        {"Videos/Holiday 2024.mkv", 2'310 * kMB}, {"Videos/Wedding.mkv", 3'905 * kMB},
        {"Videos/Concert.mkv", 1'420 * kMB},      {"Videos/Garden.mp4", 640 * kMB},
        {"Videos/Birthday.mp4", 1'250 * kMB},     {"Backups/photos-2023.tar", 2'980 * kMB},
        {"Backups/mail.tar", 715 * kMB},          {"Backups/documents.tar", 410 * kMB},
        {"Backups/projects.tar", 1'875 * kMB}};
    for (const auto& [name, size] : files) {
      list.push_back(std::make_unique<Candidate>(dir.MakeSparse(name, size)));
    }
    // Holiday 2024.mkv and Garden.mp4 share group 1, so the main window shows a group as well as
    // single files.
    list[0]->SetGroup(1);
    list[3]->SetGroup(1);
    config.StoreCurrentCandidates(std::move(list));
  }

  static void ComputeAll(CMainFrame& frame) {
    // The responder is built before the click, so it is already polling when Compute All opens its
    // questions and results.
    ModalResponder responder;
    frame.View().Button("Compute All")->click();
  }

  void Shoot(QWidget& window, const QString& name) {
    window.show();
    // Events are processed so the window is laid out and painted before grab() takes the picture.
    QApplication::processEvents();
    QPixmap picture = window.grab();
    QVERIFY(!picture.isNull());
    QVERIFY2(manual.contains("images/" + name + ".png"),
             qPrintable("the manual does not show " + name));
    // A title's numbers ("Burn Result Set 1 of 4") may differ in the manual.
    QString title = QRegularExpression::escape(window.windowTitle().toHtmlEscaped());
    title.replace(QRegularExpression("\\d+"), "\\d+");
    QVERIFY2(manual.contains(QRegularExpression(title)),
             qPrintable("the manual does not name " + window.windowTitle()));
    if (!shots.isEmpty()) QVERIFY(picture.save(shots + "/" + name + ".png"));
  }

 private slots:
  void initTestCase() {
    // The variable is set before any app object exists, so everything built later sees the test's
    // value.
    qputenv("OSTREL_STATS_URL", "http://127.0.0.1:1/");
    manual = ReadManual();
    QVERIFY(!manual.isEmpty());
    shots = qEnvironmentVariable("OSTREL_SCREENSHOT_DIR");
    if (!shots.isEmpty()) QVERIFY(QDir().mkpath(shots));
    // The configuration is written once here, and the later tests only read it.
    PrepareCandidates();
  }

  // The main window after Compute All, the first result set shown; every
  // menu command and main-view button is explained in the manual.
  void MainWindow() {
    Ostrel3App app(ConfigPath());
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    frame.resize(980, 720);
    ComputeAll(frame);
    // At least two result sets are required, so the picture shows more than one set.
    QVERIFY(app.ResultSets().Count() >= 2);
    Shoot(frame, "main-window");
    for (QAction* menu : frame.menuBar()->actions()) {
      for (QAction* item : menu->menu()->actions()) {
        // Mnemonic markers are dropped, so "&File" is looked up as "File". Separators have empty
        // text and are skipped.
        QString text = item->text().remove('&');
        if (!text.isEmpty()) QVERIFY2(manual.contains(text), qPrintable(text));
      }
    }
    for (QPushButton* button : frame.View().findChildren<QPushButton*>()) {
      QVERIFY2(manual.contains(button->text()), qPrintable(button->text()));
    }
  }

  void SearchWindows() {
    AppConfig config(ConfigPath());
    CDialogCalcOptions options(config, boxes, nullptr);
    Shoot(options, "calculation-options");
    CDialogAddPreset preset(config, boxes, nullptr);
    Shoot(preset, "add-size-preset");
    CDialogExcludeCandidates exclude(
        {{"/home/ann/Videos/Film.iso", "Too large", RowIcon::File, LeftOut::TooLarge, 1,
          7'950 * kMB, 0.0},
         {"Group 2", "Too large", RowIcon::Group, LeftOut::TooLarge, 3, 5'100 * kMB, 0.0}},
        nullptr);
    Shoot(exclude, "exclude-candidates");
    CDialogCalcProgressMulti progress(nullptr);
    progress.UpdateSummary(3, 99.98, 1.2);
    // The progress values sit just short of the 4,700,000,000-byte medium, which matches the media
    // size set in PrepareCandidates.
    progress.ShowProgress({false, 4'699'813'888, 4'700'000'000, 0.0, 0.0, 2.5, 184'211});
    Shoot(progress, "calculation-progress");
    CDialogFewestProgress fewest(nullptr);
    fewest.ShowFewestProgress(25, 24, 1.25);
    Shoot(fewest, "fewest-progress");
  }

  void CandidateWindows() {
    AppConfig config(ConfigPath());
    CDialogCandidateOptions options(config.GetCurrentProfile().Options(), boxes, nullptr);
    Shoot(options, "candidate-options");
    CDialogSetGroup group(nullptr);
    Shoot(group, "add-to-group");
  }

  void ActionWindows() {
    ActionSettings settings;
    settings.SetDestPath("/media/stick/Disc##");
    CPSActionOptions options(settings, boxes, nullptr);
    const char* pages[] = {"action-options-destination", "action-options-reports",
                           "action-options-removal"};
    // The pages are shot in tab order, and each index takes the name at the same position in
    // pages.
    for (int page = 0; page < options.Pages().count(); ++page) {
      options.Pages().setCurrentIndex(page);
      Shoot(options, pages[page]);
    }
    // The progress window is set up as three result sets totalling 13,500 MB. Disc01 takes 4,690
    // MB of that, and the current 2,310 MB item is 1,000 MB in.
    CDialogCopyMoveProgress progress(false, 3, 13'500 * kMB, nullptr);
    progress.StartResultSet(4'690 * kMB, "/media/stick/Disc01");
    progress.StartItem(2'310 * kMB, "/home/ann/Videos/Holiday 2024.mkv",
                       "/media/stick/Disc01/Holiday 2024.mkv");
    progress.ItemBytesDone(1'000 * kMB);
    Shoot(progress, "copy-progress");
    ConflictQuestion clash{ConflictKind::FileOntoFile, "/media/stick/Disc01/mail.tar", 702 * kMB,
                           "/home/ann/Backups/mail.tar", 715 * kMB, 1'733'912'400, 1'765'620'000};
    CDialogOverwriteFileFile overwrite(clash, nullptr);
    Shoot(overwrite, "overwrite");
    CDialogRenameItem rename("/home/ann/Backups/mail.tar", false, "/media/stick/Disc01/mail.tar",
                             false, nullptr);
    Shoot(rename, "rename-item");
    CDialogActionResults results(ActionType::Copy,
                                 {{"Result Set 1", ResultSetStatus::Success},
                                  {"Result Set 2", ResultSetStatus::Aborted},
                                  {"Result Set 3", ResultSetStatus::NotAttempted}},
                                 {}, nullptr);
    Shoot(results, "copy-results");
    CDialogPartialSuccessRemoval partial({true, true}, nullptr);
    Shoot(partial, "partial-success");
  }

  // The burn window over the Image Recorder, opened from the main window.
  void BurnWindow() {
    LibBurnLibrary probe;
    // The test skips rather than fails when the burning libraries cannot be loaded. The probe only
    // checks that loading works.
    if (!probe.Load()) QSKIP("libburn and libisofs are not installed");
    probe.Unload();
    Ostrel3App app(ConfigPath());
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    ComputeAll(frame);
    // One candidate is selected so that the Burn button has something to act on.
    frame.View().SelectionList().item(0)->setSelected(true);
    bool shot = false;
    // The watcher is installed before Burn is clicked, so it catches the burn window's first Show.
    WhenShown<CDialogBurn> watch([&](CDialogBurn& burn) {
      connect(&burn, &CDialogBurn::Ready, this, [&] {
        // Ready may be emitted more than once. The flag limits the test to one picture and one
        // Finish click.
        if (shot) return;
        shot = true;
        Shoot(burn, "burn");
        burn.ButtonNamed("Finish")->click();
      });
    });
    ModalResponder responder;
    frame.View().Button("Burn")->click();
    // This check only holds because the burn window ran and closed inside the click, as a modal
    // dialog does.
    QVERIFY(shot);
  }

  void ProfileAndStatsWindows() {
    CDialogNewConfigProfile add(nullptr);
    Shoot(add, "new-profile");
    CDialogSelectProfile select({"Default", "Music", "Backups"}, 0, nullptr);
    Shoot(select, "select-profile");
    AppConfig config(ConfigPath());
    CDialogStats stats(config, nullptr);
    Shoot(stats, "stats");
  }

  // Every picture the manual shows is one this test makes.
  void ManualShowsOnlyPicturesMadeHere() {
    QRegularExpression image("images/([a-z-]+)\\.png");
    QFile self(OSTREL_TEST_SOURCE);
    QVERIFY(self.open(QIODevice::ReadOnly));
    QString source = QString::fromUtf8(self.readAll());
    // Each image name in the manual, such as "copy-progress", must appear here as a quoted
    // literal. If it does not, no test makes that picture.
    for (const auto& match : image.globalMatch(manual)) {
      QVERIFY2(source.contains('"' + match.captured(1) + '"'), qPrintable(match.captured(1)));
    }
  }
};

}  // namespace ostrel

QTEST_MAIN(ostrel::ManualScreenshotsTest)
#include "ManualScreenshotsTest.moc"
