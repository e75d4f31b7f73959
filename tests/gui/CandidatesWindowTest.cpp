/*
 * Tests how candidates are added from the main window and the dialogs around them. It covers
 * dropping files and folders on the frame, the combined file-and-folder picker (selection order,
 * double-click, typed paths and the side bar), and the candidate options dialog's timestamp
 * threshold and help text layout. It also checks the add-progress window wrapping its position
 * past the maximum. Each test starts with the measurement caches cleared and no Ostrel.cfg, so
 * apps built in it begin with a fresh profile.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimeEdit>
#include <QtTest>
#include <ctime>
#include <map>

#include "app/Ostrel3App.h"
#include "app/ui/CMainFrame.h"
#include "candidates/MeasurementCaches.h"
#include "candidates/ProgressChannel.h"
#include "candidates/ui/CDialogAddCandidateProgress.h"
#include "candidates/ui/CDialogCandidateOptions.h"
#include "candidates/ui/CFileFolderDialog.h"
#include "mainwindow/CListCtrlCandidates.h"
#include "mainwindow/ChildView.h"
#include "support/TempDir.h"

namespace ostrel {

class CandidatesWindowTest : public QObject {
  Q_OBJECT

 private:
  test::TempDir dir;

 private slots:
  void init() {
    // Every Ostrel3App built in this test reads this stats address, because init runs before each
    // test slot.
    qputenv("OSTREL_STATS_URL", "http://127.0.0.1:1/");
    ClearMeasurementCaches();
    std::remove((dir / "Ostrel.cfg").c_str());
  }

  void DroppedFilesAreAdded() {
    std::string a = dir.WriteFile("drop/a.txt", "1");
    std::string b = dir.WriteFile("drop/sub/b.txt", "22");
    Ostrel3App app(dir / "Ostrel.cfg");
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(a)),
                  QUrl::fromLocalFile(QString::fromStdString(dir / "drop/sub")),
                  QUrl("http://example.invalid/x")});
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Delivered to the frame itself: outside a real drag the application
    // would not pass a drop on.
    static_cast<QObject&>(frame).event(&drop);
    QCOMPARE(app.Candidates().Count(), size_t{2});
    QCOMPARE(frame.View().CandidateListView().model()->rowCount(), 2);
    QVERIFY(frame.View().Button("Expand All")->isEnabled());
  }

  // Files and folders together, in list order whatever order they were
  // clicked in, the accept button always "Select", no file-type box.
  void PickerReturnsFilesAndFolders() {
    dir.WriteFile("pick/song.mp3", "x");
    dir.WriteFile("pick/Album/track.mp3", "t");
    dir.WriteFile("pick/other.txt", "y");
    CFileFolderDialog picker(nullptr);
    QCOMPARE(picker.windowTitle(), QString("Select Files or Folders"));
    picker.setDirectory(QString::fromStdString(dir / "pick"));
    picker.show();
    auto* list = picker.findChild<QListView*>("listView");
    QVERIFY(list != nullptr);
    // The folder is listed asynchronously, so the row count is retried until all three entries
    // appear.
    QTRY_COMPARE(list->model()->rowCount(list->rootIndex()), 3);
    std::map<QString, QModelIndex> rows;
    for (int row = 0; row < 3; ++row) {
      QModelIndex index = list->model()->index(row, 0, list->rootIndex());
      rows[index.data().toString()] = index;
    }
    // Clicked last row first.
    QStringList inListOrder = {"Album", "song.mp3"};
    // The expected order depends on how the view sorts, so it is read from the actual rows.
    if (rows["song.mp3"].row() < rows["Album"].row()) inListOrder.swapItemsAt(0, 1);
    for (const QString& name : {inListOrder[1], inListOrder[0]}) {
      // Selecting the later row first shows that SelectedPaths follows list order, not the order
      // of the clicks.
      list->selectionModel()->select(rows[name],
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    auto* accept = picker.findChild<QDialogButtonBox*>("buttonBox")->buttons().first();
    QCOMPARE(accept->text(), QString("Select"));
    QVERIFY(accept->isEnabled());
    QVERIFY(!picker.findChild<QComboBox*>("fileTypeCombo")->isVisible());
    QCOMPARE(picker.SelectedPaths(),
             QStringList({QString::fromStdString(dir / "pick/") + inListOrder[0],
                          QString::fromStdString(dir / "pick/") + inListOrder[1]}));
    auto* name = picker.findChild<QLineEdit*>("fileNameEdit");
    // The name field lists each selection in quotes and is disabled so it cannot be edited.
    QVERIFY(name->text().contains("\"" + QString::fromStdString(dir / "pick/Album") + "\" "));
    QVERIFY(!name->isEnabled());

    // A double-click enters the folder with nothing selected in it.
    list->selectionModel()->clearSelection();
    list->selectionModel()->select(rows["Album"],
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Emitting activated stands in for a double-click; the picker enters the folder and clears the
    // selection.
    emit list->activated(rows["Album"]);  // what the view does on a double-click
    QTRY_COMPARE(picker.directory().absolutePath(), QString::fromStdString(dir / "pick/Album"));
    QCOMPARE(picker.SelectedPaths(), QStringList());
    QCOMPARE(name->text(), QString());
    picker.accept();

    CFileFolderDialog next(nullptr);
    // A new picker opens in the folder the last one ended in, so this state is kept across
    // instances.
    QCOMPARE(next.directory().absolutePath(), QString::fromStdString(dir / "pick/Album"));
  }

  // A typed path (Ctrl+L reaches the field) opens its folder, or a file's
  // folder with the file selected; the side bar offers home and the root.
  void PickerGoesToATypedPath() {
    dir.WriteFile("typed/inner/deep.txt", "d");
    CFileFolderDialog picker(nullptr);
    picker.setDirectory(QString::fromStdString(dir.Path()));
    picker.show();
    auto* location = picker.findChild<QLineEdit*>("locationEdit");
    QVERIFY(location != nullptr);
    // Ctrl+L focuses the location field; the relative path typed there is resolved against the
    // current directory.
    QTest::keyClick(&picker, Qt::Key_L, Qt::ControlModifier);
    QTest::keyClicks(location, "typed/inner");
    QTest::keyClick(location, Qt::Key_Return);
    QCOMPARE(picker.directory().absolutePath(), QString::fromStdString(dir / "typed/inner"));
    picker.GoTo(QString::fromStdString(dir / "typed/inner/deep.txt"));
    QCOMPARE(picker.directory().absolutePath(), QString::fromStdString(dir / "typed/inner"));
    // The file is selected only after the folder has been listed, hence the retrying compare.
    QTRY_COMPARE(picker.SelectedPaths(),
                 QStringList({QString::fromStdString(dir / "typed/inner/deep.txt")}));
    picker.GoTo("no such place");
    QVERIFY(location->toolTip().startsWith("No such file or folder: "));
    QVERIFY(picker.sidebarUrls().contains(QUrl::fromLocalFile(QDir::homePath())));
    QVERIFY(picker.sidebarUrls().contains(QUrl::fromLocalFile("/")));
  }

  void CandidateOptionsStoreAndRestoreTheThreshold() {
    test::TempDir here;
    struct Boxes : MessageBoxes {
      Answer Show(const std::string& title, const std::string& text, MessageIcon, MessageButtons,
                  Answer) override {
        shown << QString::fromStdString(title + ": " + text);
        return Answer::Ok;
      }
      QStringList shown;
    } boxes;
    CandidateOptions options;
    options.SetTimestamp(1700000000);
    {
      CDialogCandidateOptions dialog(options, boxes, nullptr);
      // The help keeps its line breaks: its boxes are as wide as their
      // longest line in this font, so nothing wraps mid-sentence, and as
      // high as their lines, so nothing scrolls.
      dialog.show();
      // Processing events lets the dialog lay out its help boxes before their sizes and scroll
      // ranges are read.
      QApplication::processEvents();
      for (QPlainTextEdit* help : dialog.findChildren<QPlainTextEdit*>()) {
        QCOMPARE(help->lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(help->width() > help->fontMetrics().horizontalAdvance(
                                    "This option will automatically expand directories larger "
                                    "than the current"));
        QCOMPARE(help->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(help->verticalScrollBar()->maximum(), 0);
      }
      QVERIFY(!dialog.Date().isEnabled());
      dialog.UseTimestamp().setChecked(true);
      QVERIFY(dialog.Date().isEnabled());
      dialog.AutoExpandAll().setChecked(true);
      // Auto-Expand All disables the separate large-folder option.
      QVERIFY(!dialog.AutoExpandLarge().isEnabled());
      // Moving the time one minute forward turns the stored 1700000000 into 1700000060.
      dialog.Time().setTime(dialog.Time().time().addSecs(60));
      dialog.accept();
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QCOMPARE(options.GetTimestamp(), 1700000060);
    QVERIFY(options.GetUseTimestamp());
    QVERIFY(options.GetAutoExpandAll());
    {
      CDialogCandidateOptions dialog(options, boxes, nullptr);
      dialog.UseTimestamp().setChecked(false);
      dialog.accept();
    }
    QCOMPARE(options.GetTimestamp(), 1700000060);  // turning the filter off keeps it
    CDialogCandidateOptions again(options, boxes, nullptr);
    time_t t = 1700000060;
    struct tm local;
    localtime_r(&t, &local);
    // The dialog shows the stored timestamp in local time, so the expected time is built with
    // localtime_r.
    QCOMPARE(again.Time().time(), QTime(local.tm_hour, local.tm_min, local.tm_sec));
  }

  void NegativeThresholdIsRefused() {
    const char* oldTz = std::getenv("TZ");
    std::string saved = oldTz ? oldTz : "";
    // CET-1 is one hour east of UTC, so 1970-01-01 00:00 local time is -3600 seconds, a negative
    // timestamp.
    qputenv("TZ", "CET-1");
    tzset();
    struct Boxes : MessageBoxes {
      Answer Show(const std::string& title, const std::string&, MessageIcon, MessageButtons,
                  Answer) override {
        shown << QString::fromStdString(title);
        return Answer::Ok;
      }
      QStringList shown;
    } boxes;
    CandidateOptions options;
    CDialogCandidateOptions dialog(options, boxes, nullptr);
    dialog.UseTimestamp().setChecked(true);
    dialog.Date().setDate(QDate(1970, 1, 1));
    dialog.Time().setTime(QTime(0, 0, 0));
    dialog.accept();
    QCOMPARE(boxes.shown, QStringList({"Timestamp Error"}));
    // A refused timestamp keeps the dialog open and leaves the option unset.
    QVERIFY(dialog.result() != QDialog::Accepted);
    QVERIFY(!options.GetUseTimestamp());
    // Restores the earlier TZ and calls tzset again so later tests use the original zone.
    if (oldTz) {
      qputenv("TZ", saved.c_str());
    } else {
      qunsetenv("TZ");
    }
    tzset();
  }

  void AddProgressWrapsAround() {
    CDialogAddCandidateProgress window(nullptr);
    ProgressChannel::Add().SetDisplay(&window);
    ProgressChannel::Add().Open(300, 300, 2);
    QCOMPARE(window.windowTitle(), QString("Adding Candidates..."));
    ProgressChannel::Add().Report("/some/path");
    QCOMPARE(window.PathText(), QString("/some/path"));
    for (int i = 0; i < 2; ++i) ProgressChannel::Add().Step();
    QCOMPARE(window.Position(), 2);
    ProgressChannel::Add().Step();
    // With a maximum of 2, the third step wraps the position back to 0.
    QCOMPARE(window.Position(), 0);
    ProgressChannel::Add().Close();
    ProgressChannel::Add().SetDisplay(nullptr);
  }
};

}  // namespace ostrel

QTEST_MAIN(ostrel::CandidatesWindowTest)
#include "CandidatesWindowTest.moc"
