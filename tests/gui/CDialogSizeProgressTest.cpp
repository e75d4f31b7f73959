/*
 * Tests the size-measuring progress window fed through the shared ProgressChannel, and
 * QtMessageBoxes mapping its arguments onto a QMessageBox and its answer back. The channel shows
 * the window, centres it on the given point and sets the maximum, updates the kind and path texts
 * as measurements report, and hides the window on Close. Message boxes are answered from
 * zero-delay timers, which fire once the box's modal loop has started.
 */
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "app/ui/QtMessageBoxes.h"
#include "candidates/FolderItem.h"
#include "candidates/MeasurementCaches.h"
#include "candidates/ProgressChannel.h"
#include "candidates/ui/CDialogSizeProgress.h"
#include "support/TempDir.h"

namespace ostrel {

class CDialogSizeProgressTest : public QObject {
  Q_OBJECT

 private slots:
  void ShowsWhatIsMeasured() {
    test::TempDir dir;
    std::string file = dir.WriteFile("tree/a.wav", "x");
    FolderItem tree(dir / "tree");
    ClearMeasurementCaches();
    CDialogSizeProgress window;
    ProgressChannel& channel = ProgressChannel::Size();
    // The channel is shared across the program, so the window is attached here and detached before
    // it is destroyed at the end of the test.
    channel.SetDisplay(&window);

    // An interval no machine's pause can pass, then none: the test does not
    // depend on how fast it runs.
    window.SetShowInterval(3600 * 1000);
    channel.Open(400, 300, 2);
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QString("Updating Candidate Sizes..."));
    QCOMPARE(window.Maximum(), 2);
    // Open(400, 300, 2) centres the window on (400, 300) and sets the maximum to 2.
    QCOMPARE(window.pos() + QPoint(window.width() / 2, window.height() / 2), QPoint(400, 300));

    tree.GetSize();
    QCOMPARE(window.KindText(), QString("Calculating size of..."));
    // The first report is shown at once even though the interval has not passed.
    QCOMPARE(window.PathText(), QString::fromStdString(dir / "tree"));
    window.SetShowInterval(0);
    channel.Step();
    // The path shown follows the reports at most 50 times a second.
    QCOMPARE(window.PathText(), QString::fromStdString(file));
    tree.GetAudioLength();
    QCOMPARE(window.KindText(), QString("Calculating audio length of..."));
    channel.Step();
    channel.Step();
    QCOMPARE(window.Position(), 2);

    channel.Close();
    QVERIFY(!window.isVisible());
    // Detaching keeps the shared channel from pointing at this stack window after it is destroyed.
    channel.SetDisplay(nullptr);
  }

  void MessageBoxesAnswerWithTheirButtons() {
    QWidget owner;
    QtMessageBoxes boxes(&owner);
    // Runs inside the box's modal loop; pressing the default button must yield the default answer
    // given to Show.
    auto pressDefault = [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      QCOMPARE(box->windowTitle(), QString("Remove Result Set"));
      QCOMPARE(box->text(), QString("Remove?"));
      QCOMPARE(box->icon(), QMessageBox::Warning);
      QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box->defaultButton()->click();
    };
    QTimer::singleShot(0, pressDefault);
    QCOMPARE(boxes.Show("Remove Result Set", "Remove?", MessageIcon::Warning,
                        MessageButtons::YesNoCancel, Answer::Cancel),
             Answer::Cancel);
    QTimer::singleShot(0, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      box->button(QMessageBox::Yes)->click();
    });
    QCOMPARE(boxes.Show("Q", "?", MessageIcon::None, MessageButtons::YesNo, Answer::No),
             Answer::Yes);
    QTimer::singleShot(0, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box != nullptr);
      // Markup in the text must be shown literally, not rendered as rich text.
      QCOMPARE(box->textFormat(), Qt::PlainText);
      box->defaultButton()->click();
    });
    boxes.Show("Warning", "/home/u/<b>bold</b>", MessageIcon::Warning, MessageButtons::Ok,
               Answer::Ok);
  }
};

}  // namespace ostrel

QTEST_MAIN(ostrel::CDialogSizeProgressTest)
#include "CDialogSizeProgressTest.moc"
