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
#include "support/ActionFixtures.h"
#include "support/TempDir.h"

namespace ostrel {

namespace {

// Drives the burn dialog when it is ready, and answers the modal windows
// it opens: the image file with the given path, the results with OK.
class Responder : public QObject {
 public:
  explicit Responder(QString image) : image_(std::move(image)) {
    timer_.setInterval(20);
    connect(&timer_, &QTimer::timeout, this, [this] { AnswerModal(); });
    timer_.start();
    qApp->installEventFilter(this);
  }
  ~Responder() override { qApp->removeEventFilter(this); }
  QStringList seen;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* burn = qobject_cast<CDialogBurn*>(watched);
    if (burn != nullptr && event->type() == QEvent::Show && !burn->property("driven").toBool()) {
      burn->setProperty("driven", true);
      connect(burn, &CDialogBurn::Ready, this, [this, burn] { Drive(*burn); });
    }
    return false;
  }

 private:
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
      seen << "image " + files->selectedFiles().value(0).section('/', -1);
      // The name field takes the whole path, as a user may type it.
      files->findChild<QLineEdit*>("fileNameEdit")->setText(image_);
      QMetaObject::invokeMethod(files, "accept");
    } else if (auto* preview = qobject_cast<CDialogPreviewLayout*>(modal)) {
      seen << "preview " + preview->Tree().topLevelItem(0)->text(0);
      preview->reject();
    } else if (auto* results = qobject_cast<CDialogActionResults*>(modal)) {
      seen << results->windowTitle() + " " + results->List().topLevelItem(0)->text(1);
      results->accept();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen << box->windowTitle();
      box->defaultButton()->click();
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
  void init() { setenv("OSTREL_STATS_URL", "http://127.0.0.1:1/", 1); }

  // From the main window's Burn button to an image file through the Image
  // Recorder, the results window and the counter.
  void BurnToAnImage() {
    LibBurnLibrary probe;
    if (!probe.Load()) QSKIP("libburn and libisofs are not installed");
    probe.Unload();
    ClearMeasurementCaches();
    std::string config = dir / "Ostrel.cfg";
    std::remove(config.c_str());
    std::string a = dir.WriteFile("src/a.txt", "alpha");
    Ostrel3App app(config);
    app.Config().GetCurrentProfile().Actions().SetPathRetainType(0);
    test::AddResultSet(app, {a}, 1 << 20);
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    frame.View().ReloadAll();
    QCOMPARE(frame.View().Button("Burn")->text(), QString("Burn"));
    frame.View().SelectionList().item(0)->setSelected(true);
    QString image = QString::fromStdString(dir / "disc.iso");
    Responder responder(image);
    frame.View().Button("Burn")->click();
    QCOMPARE(responder.seen,
             (QStringList{"Burn Result Set 1 of 1", "Image Recorder", "N/A", "speeds off",
                          "1 items; 5 of 1,048,576; Combo #0; 0s elapsed", "preview a.txt",
                          "image Ostrel_RS#1.iso", "burned", "Burn Results Success"}));
    QVERIFY(FileSystem::LookUp(dir / "disc.iso").size > 0);
    QCOMPARE(app.Config().GetCurrentProfile().Actions().GetDestCounter(), 2);
    QCOMPARE(frame.View().ValueText("Destination Counter:"), QString("2"));
    QVERIFY(frame.View().isEnabled());
  }
};

}  // namespace ostrel

QTEST_MAIN(ostrel::BurnWindowTest)
#include "BurnWindowTest.moc"
