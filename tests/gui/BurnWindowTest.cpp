#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include "actions/ui/CDialogActionResults.h"
#include "app/Ostrel3App.h"
#include "app/ui/CMainFrame.h"
#include "burn/ui/CDialogBurn.h"
#include "burn/ui/CDialogPreviewLayout.h"
#include "candidates/MeasurementCaches.h"
#include "mainwindow/ChildView.h"
#include "platform/FileSystem.h"
#include "platform/LibBurnLibrary.h"
#include "search/ResultSet.h"
#include "support/ActionFixtures.h"
#include "support/TempDir.h"

namespace ostrel {

namespace {

// Drives the burn dialog when it is ready, and answers the modal windows
// it opens: the image file with the given path, the results with OK.
class Responder : public QObject {
 public:
  // The timer keeps firing inside the nested event loops of modal dialogs, so polling
  // activeModalWidget reaches each dialog while it blocks its opener.
  explicit Responder(QString image) : image_(std::move(image)) {
    timer_.setInterval(20);
    connect(&timer_, &QTimer::timeout, this, [this] { AnswerModal(); });
    timer_.start();
    // Filtering every application object lets the responder notice a CDialogBurn being shown
    // without holding a pointer to it beforehand.
    qApp->installEventFilter(this);
  }
  ~Responder() override { qApp->removeEventFilter(this); }
  QStringList seen;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* burn = qobject_cast<CDialogBurn*>(watched);
    // The "driven" property makes sure a dialog shown more than once gets only one Ready
    // connection, so it is driven once.
    if (burn != nullptr && event->type() == QEvent::Show && !burn->property("driven").toBool()) {
      burn->setProperty("driven", true);
      connect(burn, &CDialogBurn::Ready, this, [this, burn] { Drive(*burn); });
    }
    return false;
  }

 private:
  // Each click runs to completion before returning: Preview opens its modal, which the timer
  // rejects, and Burn leads to the file dialog and the replace question before "burned" or the
  // status text is recorded.
  void Drive(CDialogBurn& burn) {
    seen << burn.windowTitle() << burn.Devices().itemText(0) << burn.Speeds().currentText()
         << (burn.Speeds().isEnabled() ? "speeds on" : "speeds off") << burn.InfoText();
    burn.ButtonNamed("Preview Disc Layout")->click();
    burn.ButtonNamed("Burn")->click();
    seen << (burn.StatusText().contains("\nBurn Success!\n") ? "burned" : burn.StatusText());
    burn.ButtonNamed("Finish")->click();
  }
  void AnswerModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* files = qobject_cast<QFileDialog*>(modal)) {
      // Records the proposed image name, the last path component of the first selected file, or an
      // empty name if nothing is selected.
      seen << "image " + files->selectedFiles().value(0).section('/', -1);
      // The name field takes the whole path, as a user may type it.
      files->findChild<QLineEdit*>("fileNameEdit")->setText(image_);
      QMetaObject::invokeMethod(files, "accept");
    } else if (auto* preview = qobject_cast<CDialogPreviewLayout*>(modal)) {
      // Only the first top-level entry of the layout tree is recorded; here it is the single file
      // in the result set.
      seen << "preview " + preview->Tree().topLevelItem(0)->text(0);
      preview->reject();
    } else if (auto* results = qobject_cast<CDialogActionResults*>(modal)) {
      seen << results->windowTitle() + " " + results->List().topLevelItem(0)->text(1);
      results->accept();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen << box->windowTitle();
      // The image's replace question is answered Yes; it defaults to No.
      if (box->windowTitle() == "Replace Image") {
        seen << box->text().section('\n', 0, 0).section('/', -1);
        QVERIFY(box->defaultButton() == box->button(QMessageBox::No));
        box->button(QMessageBox::Yes)->click();
      } else {
        box->defaultButton()->click();
      }
    }
  }
  QString image_;
  QTimer timer_;
};

}  // namespace

class BurnWindowTest : public QObject {
  Q_OBJECT

 private:
  test::TempDir dir;

 private slots:
  // Every Ostrel3App built in this test reads this stats address, because init runs before each
  // test slot.
  void init() { qputenv("OSTREL_STATS_URL", "http://127.0.0.1:1/"); }

  // From the main window's Burn button to an image file through the Image
  // Recorder, the results window and the counter.
  void BurnToAnImage() {
    // Loading only checks that the burn libraries can be found, and the test is skipped if they
    // cannot; the probe is unloaded straight away.
    LibBurnLibrary probe;
    if (!probe.Load()) QSKIP("libburn and libisofs are not installed");
    probe.Unload();
    ClearMeasurementCaches();
    std::string config = dir / "Ostrel.cfg";
    // Removing any earlier Ostrel.cfg makes the app start from a fresh profile.
    std::remove(config.c_str());
    std::string a = dir.WriteFile("src/a.txt", "alpha");
    Ostrel3App app(config);
    app.Config().GetCurrentProfile().Actions().SetPathRetainType(0);
    // A 1 << 20 byte set holding the 5-byte "alpha" file gives the expected info line "5 of
    // 1,048,576".
    test::AddResultSet(app, {a}, 1 << 20);
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    frame.View().ReloadAll();
    QCOMPARE(frame.View().Button("Burn")->text(), QString("Burn"));
    frame.View().SelectionList().item(0)->setSelected(true);
    // An existing disc.iso is what makes the Replace Image question appear, and it is answered
    // Yes.
    QString image = QString::fromStdString(dir.WriteFile("disc.iso", "an older image"));
    Responder responder(image);
    frame.View().Button("Burn")->click();
    QCOMPARE(responder.seen,
             (QStringList{"Burn Result Set 1 of 1", "Image Recorder", "N/A", "speeds off",
                          "1 items; 5 of 1,048,576; Combo #0; 0s elapsed", "preview a.txt",
                          "image Ostrel_RS#1.iso", "Replace Image", "disc.iso", "burned",
                          "Burn Results Success"}));
    // The old 14-byte content was replaced by a real image larger than 30000 bytes.
    QVERIFY(FileSystem::LookUp(dir / "disc.iso").size > 30000);
    QCOMPARE(app.Config().GetCurrentProfile().Actions().GetDestCounter(), 2);
    QCOMPARE(frame.View().ValueText("Destination Counter:"), QString("2"));
    QVERIFY(frame.View().isEnabled());
  }

  // While a disc is written only Abort can be pressed: the recorder, the
  // speeds, Refresh Speeds and the options wait, and come back after.
  void ControlsWaitWhileBurning() {
    qputenv("OSTREL_BURN_LIBDIR", OSTREL_STANDIN_DIR);
    qputenv("OSTREL_STANDIN_DISC", (dir / "standin-disc").c_str());
    LibBurnLibrary library;
    if (!library.Load()) QSKIP("libburn and libisofs are not installed");
    library.Unload();
    ClearMeasurementCaches();
    // A sparse 300,000,000-byte file keeps the burn running long enough for the 1 ms poll to catch
    // it in progress.
    std::string big = dir.MakeSparse("big/file", 300'000'000);
    std::vector<std::unique_ptr<Candidate>> owned;
    owned.push_back(std::make_unique<Candidate>(big));
    auto set = test::MakeResultSet({owned[0].get()}, int64_t{1} << 30);
    ActionReport report;
    ActionSettings settings;
    CDialogBurn dialog(nullptr);
    BurnDialogFlow flow(library, dialog, report, settings);
    flow.Open(*set, 1, 1, 1);
    QStringList during;
    auto look = [&] {
      const std::vector<QWidget*> widgets = {
          &dialog.Devices(),           &dialog.Speeds(),           &dialog.RefreshButton(),
          &dialog.VerifyBox(),         dialog.ButtonNamed("Burn"), dialog.ButtonNamed("Abort Burn"),
          dialog.ButtonNamed("Finish")};
      for (QWidget* w : widgets) {
        during << (w->isEnabled() ? "on" : "off");
      }
    };
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
      // Records the enabled states only once, at the first poll that finds the flow busy; later
      // polls leave the list alone.
      if (flow.Busy() && during.isEmpty()) look();
    });
    poll.start(1);
    connect(&dialog, &CDialogBurn::Ready, [&] {
      QCOMPARE(dialog.Devices().currentText(), QString("Ostrel Stand-in (test)"));
      QVERIFY(dialog.VerifyBox().isChecked());
      // The click returns only after burning and verifying, so the status and the re-enabled
      // controls can be checked right after it.
      dialog.ButtonNamed("Burn")->click();
      QVERIFY(dialog.StatusText().contains("Verifying... [Success]"));
      QVERIFY(dialog.Devices().isEnabled() && dialog.RefreshButton().isEnabled());
      dialog.ButtonNamed("Finish")->click();
    });
    dialog.Run(flow);
    flow.Close();
    qunsetenv("OSTREL_BURN_LIBDIR");
    qunsetenv("OSTREL_STANDIN_DISC");
    // The order follows the widget list: devices, speeds, Refresh, verify box, Burn, Abort Burn,
    // Finish; only Abort is on.
    QCOMPARE(during, (QStringList{"off", "off", "off", "off", "off", "on", "off"}));
  }
};

}  // namespace ostrel

QTEST_MAIN(ostrel::BurnWindowTest)
#include "BurnWindowTest.moc"
