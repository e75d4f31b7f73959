/*
 * Exercises the action windows through Qt Test: copy and delete progress, overwrite questions,
 * rename, results, partial-success and option sheets, and the report-file and folder path checks.
 * Most cases build one window with a null parent and read it back through its accessors. The path
 * checks answer their message boxes through ScriptedBoxes, whose shown list records each message
 * in call order. The last case runs a whole Copy from the main window, where a Responder polls the
 * active modal widget on a timer and answers each window as it opens, since each modal loop would
 * otherwise wait for a user.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QScrollBar>
#include <QtTest>
#include <deque>
#include <fstream>

#include "actions/ui/ActionWindow.h"
#include "actions/ui/CDialogActionResults.h"
#include "actions/ui/CDialogCopyMoveProgress.h"
#include "actions/ui/CDialogDeleteProgress.h"
#include "actions/ui/CDialogOverwriteDirFile.h"
#include "actions/ui/CDialogOverwriteFileDir.h"
#include "actions/ui/CDialogOverwriteFileFile.h"
#include "actions/ui/CDialogPartialSuccessRemoval.h"
#include "actions/ui/CDialogRenameItem.h"
#include "actions/ui/CPPAODestination.h"
#include "actions/ui/CPPAORemoval.h"
#include "actions/ui/CPPAOReports.h"
#include "actions/ui/CPSActionOptions.h"
#include "actions/ui/DirDialog.h"
#include "actions/ui/ReportFileDialog.h"
#include "app/Ostrel3App.h"
#include "app/ui/CMainFrame.h"
#include "candidates/MeasurementCaches.h"
#include "mainwindow/ChildView.h"
#include "platform/FileSystem.h"
#include "support/ActionFixtures.h"
#include "support/ScriptedBoxes.h"
#include "support/TempDir.h"

namespace ostrel {

namespace {

using Boxes = test::ScriptedBoxes;

// Gathers the text of every QLabel under the widget, so a test can look for a caption without
// knowing which label holds it.
QStringList Labels(QWidget& widget) {
  QStringList texts;
  for (QLabel* label : widget.findChildren<QLabel*>()) texts << label->text();
  return texts;
}

// Matches the whole text, mnemonic ampersand included, and returns null when no button matches;
// callers click the result without a check, so the button must exist.
QPushButton* ButtonText(QWidget& widget, const QString& text) {
  for (QPushButton* b : widget.findChildren<QPushButton*>()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

// Answers the modal windows of a command as they come: overwrite
// questions with the given button, the results window with OK (keeping
// its rows), anything else by its default or reject.
class Responder : public QObject {
 public:
  // Polls every 20 ms from construction; the modal windows' own event loops keep the timer firing
  // while a command waits on them.
  Responder() {
    timer_.setInterval(20);
    connect(&timer_, &QTimer::timeout, this, [this] { Answer(); });
    timer_.start();
  }
  // Text of the button clicked in each overwrite window, ampersand included; No unless a test sets
  // another.
  QString overwriteButton = "&No";
  // Each answered window in order; a results row is logged as the title, first column and second
  // column joined by spaces.
  QStringList seen;
  // The cursor while the results window was open.
  Qt::CursorShape resultsCursor = Qt::BlankCursor;

 private:
  // The specific window types are tried before the plain QDialog branch, which would otherwise
  // catch any dialog and only reject it; a tick with no modal window open does nothing.
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* overwrite = qobject_cast<OverwriteDialog*>(modal)) {
      seen << overwrite->windowTitle();
      ButtonText(*overwrite, overwriteButton)->click();
    } else if (auto* results = qobject_cast<CDialogActionResults*>(modal)) {
      // The cursor is read only when an override is set; otherwise resultsCursor keeps
      // BlankCursor.
      if (QApplication::overrideCursor() != nullptr) {
        resultsCursor = QApplication::overrideCursor()->shape();
      }
      // Rows are read before accept closes the window, giving entries such as "Copy Results #1:
      // 10% (10 bytes) Success".
      for (int i = 0; i < results->List().topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = results->List().topLevelItem(i);
        seen << results->windowTitle() + " " + row->text(0) + " " + row->text(1);
      }
      results->accept();
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen << box->windowTitle();
      // Assumes every message box shown has a default button.
      box->defaultButton()->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      // The "dialog " prefix sets these apart from message boxes; rejecting means nothing they
      // hold is stored.
      seen << "dialog " + dialog->windowTitle();
      dialog->reject();
    }
  }
  // Owned by the responder, so polling stops when the responder is destroyed at the end of its
  // test.
  QTimer timer_;
};

}  // namespace

// Qt Test runs each private slot as a test case and calls init before every one.
class ActionWindowsTest : public QObject {
  Q_OBJECT

 private:
  // One folder serves every case in this object, so each case writes under its own subpaths.
  test::TempDir dir;

 private slots:
  // Sets OSTREL_STATS_URL to a loopback address on port 1 before each case, keeping the statistics
  // address off any outside host.
  void init() { qputenv("OSTREL_STATS_URL", "http://127.0.0.1:1/"); }

  // Headings, the first result set, the three bars in KiB and the time
  // labels, empty before the first bytes.
  void ProgressWindowShowsThreeLevels() {
    // 10 << 20 is 10 MiB in all; the bool picks Moving over Copying, and a count of 1 gives the
    // singular "Result Set".
    CDialogCopyMoveProgress one(false, 1, 10 << 20, nullptr);
    QCOMPARE(one.windowTitle(), QString("Copying Result Sets..."));
    QCOMPARE(one.HeadingText(), QString("1 Result Set"));
    CDialogCopyMoveProgress three(true, 3, 10 << 20, nullptr);
    QCOMPARE(three.windowTitle(), QString("Moving Result Sets..."));
    QCOMPARE(three.HeadingText(), QString("3 Result Sets"));
    // Before any item starts, the source line reads only " to" and none of the three time labels
    // shows anything.
    three.StartResultSet(4 << 20, "/c/");
    QCOMPARE(three.ResultSetText(), QString("Result Set 1 of 3"));
    QCOMPARE(three.SourceText(), QString(" to"));
    for (int level = 0; level < 3; ++level) QVERIFY(three.TimeText(level).isEmpty());
    three.StartItem(2 << 20, "/a/b", "/c/b");
    // One of the item's 2 MiB done is 1024 KiB, and all three bars show that same value.
    three.ItemBytesDone(1 << 20);
    QCOMPARE(three.SourceText(), QString("/a/b to"));
    QCOMPARE(three.TargetText(), QString("/c/b"));
    QCOMPARE(three.BarValue(0), 1024);
    QCOMPARE(three.BarValue(1), 1024);
    QCOMPARE(three.BarValue(2), 1024);
    // Level 2 ends with the item's 2 MiB total, so it is the per-item bar.
    QVERIFY(three.SizeText(2).endsWith(" of 2.00mb"));
    QVERIFY(!three.TimeText(0).isEmpty());
    QVERIFY(!three.IsCancelRequested());
    // Cancel only sets the request flag read back by IsCancelRequested.
    ButtonText(three, "Cancel")->click();
    QVERIFY(three.IsCancelRequested());
  }

  // A bar of an item under 1 KiB is empty, then full; never a busy bar.
  void SmallItemsFillTheirBar() {
    // 500 bytes is under 1 KiB, so each bar gets a range of one step: 0 before any bytes, 1 once
    // all 500 are done.
    CDialogCopyMoveProgress window(false, 1, 500, nullptr);
    window.StartResultSet(500, "/c/");
    window.StartItem(500, "/a/small", "/c/small");
    for (int level = 0; level < 3; ++level) QCOMPARE(window.BarValue(level), 0);
    window.ItemBytesDone(500);
    for (int level = 0; level < 3; ++level) QCOMPARE(window.BarValue(level), 1);
  }

  // One step per deleted file, wrapping at the top; the label names the file.
  void DeleteProgressWindow() {
    CDialogDeleteProgress window(nullptr);
    QCOMPARE(window.windowTitle(), QString("Deleting Candidates..."));
    // The last argument is where Step wraps: with 2, two steps reach 2 and a third returns to 0.
    window.Open(100, 100, 2);
    // The label keeps only the file name, a.mp3, without its folder.
    window.Report("/music/a.mp3", MeasureKind::Size);
    QCOMPARE(window.NameText(), QString("a.mp3"));
    window.Step();
    window.Step();
    QCOMPARE(window.Position(), 2);
    window.Step();
    QCOMPARE(window.Position(), 0);
    window.Close();
    QVERIFY(!window.isVisible());
  }

  void TimeRemainingFormat() {
    // Hours appear only from 3600 seconds: 5400 gives 1:30:00 and 36005 gives 10:00:05, while 3599
    // gives 59:59 and 59 gives 0:59 with unpadded minutes.
    QCOMPARE(CDialogCopyMoveProgress::FormatRemaining(5400), QString("1:30:00"));
    QCOMPARE(CDialogCopyMoveProgress::FormatRemaining(59), QString("0:59"));
    QCOMPARE(CDialogCopyMoveProgress::FormatRemaining(3599), QString("59:59"));
    QCOMPARE(CDialogCopyMoveProgress::FormatRemaining(36005), QString("10:00:05"));
  }

  // Captions, texts, the sizes, Retry as the default, each button's answer
  // and Escape as Cancel.
  void OverwriteDialogs() {
    // Fields as used here: kind, existing path and size, then source path and size; 12345 is shown
    // as 12,345.
    ConflictQuestion clash{ConflictKind::FileOntoFile, "/out/a", 12345, "/src/a", 7};
    // All three take the same FileOntoFile question, yet their captions differ, so the window
    // class, not the kind, picks the wording.
    CDialogOverwriteDirFile dirFile(clash, nullptr);
    CDialogOverwriteFileFile fileFile(clash, nullptr);
    CDialogOverwriteFileDir fileDir(clash, nullptr);
    QCOMPARE(dirFile.windowTitle(), QString("Overwrite File?"));
    QCOMPARE(fileDir.windowTitle(), QString("Overwrite Directory?"));
    QVERIFY(Labels(dirFile).contains("The new location of the directory "));
    QVERIFY(Labels(fileFile).contains("The new location of the file"));
    QVERIFY(Labels(fileDir).contains("coincides with the existing directory"));
    QVERIFY(Labels(fileDir).contains("Do you wish to overwrite the existing directory?"));
    QCOMPARE(fileFile.SourceText(), QString("/src/a (7 bytes)"));
    QCOMPARE(fileFile.ExistingText(), QString("/out/a (12,345 bytes)"));
    // Retry is the default button, so Enter retries instead of overwriting.
    QVERIFY(ButtonText(fileFile, "&Retry")->isDefault());
    struct Case {
      const char* button;
      ConflictAnswer answer;
      bool toAll;
    } cases[] = {
        {"&Yes", ConflictAnswer::Yes, false},      {"Y&es to All", ConflictAnswer::Yes, true},
        {"&No", ConflictAnswer::No, false},        {"N&o to All", ConflictAnswer::No, true},
        {"&Retry", ConflictAnswer::Retry, false},  {"Ren&ame", ConflictAnswer::Rename, false},
        {"&Cancel", ConflictAnswer::Cancel, false}};
    // A fresh dialog per button, so each Reply comes from a single click; only the two "to All"
    // buttons set toAll.
    for (const Case& c : cases) {
      CDialogOverwriteFileFile dialog(clash, nullptr);
      ButtonText(dialog, c.button)->click();
      QCOMPARE(dialog.Reply().answer, c.answer);
      QCOMPARE(dialog.Reply().toAll, c.toAll);
    }
    CDialogOverwriteFileFile escaped(clash, nullptr);
    escaped.show();
    // Escape gives the same Cancel answer as the Cancel button.
    QTest::keyClick(&escaped, Qt::Key_Escape);
    QCOMPARE(escaped.Reply().answer, ConflictAnswer::Cancel);
  }

  // The two items can be told apart: long paths keep both ends (the whole
  // path as a tooltip), with each item's size and time.
  void OverwriteQuestionShowsBothItems() {
    // Over 300 characters, so the label has to shorten the path.
    const std::string deep = "/media/stick/" + std::string(300, 'd') + "/holiday.jpg";
    // The two extra fields are differing modification times, used to check that the date texts
    // differ.
    ConflictQuestion clash{
        ConflictKind::FileOntoFile, deep, 12345, "/src/holiday.jpg", 7, 1700000000, 1600000000};
    CDialogOverwriteFileFile dialog(clash, nullptr);
    QLabel* existing = nullptr;
    QStringList details;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
      // The existing item's label is found by its tooltip, which holds the whole path.
      if (label->toolTip() == QString::fromStdString(deep)) existing = label;
      if (label->text().contains(" bytes, modified ")) details << label->text();
    }
    QVERIFY(existing != nullptr);
    QVERIFY(existing->text().startsWith("/media/stick/"));
    QVERIFY(existing->text().endsWith("/holiday.jpg"));
    // Under 120 characters while keeping both the start and the file name, so the middle is what
    // is dropped.
    QVERIFY(existing->text().size() < 120);
    // The source detail comes first with 7 bytes, then the existing item with 12,345.
    QCOMPARE(details.size(), 2);
    QVERIFY(details[0].startsWith("7 bytes, modified "));
    QVERIFY(details[1].startsWith("12,345 bytes, modified "));
    QVERIFY(details[0].section("modified ", 1) != details[1].section("modified ", 1));
  }

  // A name that is no name of its own is refused where it is typed, saying
  // why; a good one closes the window.
  void RenameDialogRefusesWhatIsNoName() {
    CDialogRenameItem dialog("/src/a", false, "/out/a", false, nullptr);
    // Dot names, names with a separator and the empty name are each refused; one dialog is reused,
    // so a refusal must leave it open for the next try.
    for (const char* bad : {"..", ".", "../../x", "sub/x", ""}) {
      dialog.NameField().setText(bad);
      dialog.accept();
      QVERIFY(dialog.result() != QDialog::Accepted);
      // The bad name is the failure message, naming the one that got through.
      QVERIFY2(!dialog.ProblemText().isEmpty(), bad);
    }
    // Spaces and parentheses are allowed, and NewName returns the text as typed.
    dialog.NameField().setText("a (2)");
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.NewName(), std::string("a (2)"));
  }

  // The Reports page's Browse takes a file whose folder exists, asking
  // before it names a file that is not there yet.
  void ReportFileChecks() {
    // WriteFile also creates the reports folder, which the later checks rely on.
    std::string file = dir.WriteFile("reports/r.txt", "x");
    Boxes boxes;
    // An existing file passes without any message, so it adds nothing to shown.
    QVERIFY(ReportFileDialog::Accepts(file, boxes));
    QVERIFY(!ReportFileDialog::Accepts(dir / "reports", boxes));
    QVERIFY(!ReportFileDialog::Accepts(dir / "missing/r.txt", boxes));
    // One answer is consumed per question: No refuses the missing file, Yes takes it.
    boxes.answers = {Answer::No};
    QVERIFY(!ReportFileDialog::Accepts(dir / "reports/new.txt", boxes));
    boxes.answers = {Answer::Yes};
    QVERIFY(ReportFileDialog::Accepts(dir / "reports/new.txt", boxes));
    // Accepting a missing report file does not create it, unlike the folder picker below, which
    // creates the folder.
    QVERIFY(!FileSystem::LookUp(dir / "reports/new.txt").exists);
    // One message per refusal or question in call order; the new-file question appears twice, once
    // for each answer.
    std::vector<std::string> expected = {
        "Report File: " + dir / "reports" + "\nThis is a folder, not a file.",
        "Report File: " + dir / "missing/r.txt" +
            "\nThe folder does not exist.\nCheck the path and try again.",
        "Report File: " + dir / "reports/new.txt" +
            "\nThis file does not exist.\n\nDo you want to create it?",
        "Report File: " + dir / "reports/new.txt" +
            "\nThis file does not exist.\n\nDo you want to create it?"};
    QCOMPARE(boxes.shown, expected);
  }

  void RenameDialog() {
    // The field starts with only the destination's file name, and NewName reads whatever the field
    // holds now.
    CDialogRenameItem file("/src/a.txt", false, "/out/b.txt", false, nullptr);
    QCOMPARE(file.windowTitle(), QString("Rename Item"));
    QVERIFY(Labels(file).contains("Source File:"));
    QVERIFY(Labels(file).contains("Destination File:"));
    QCOMPARE(file.NameField().text(), QString("b.txt"));
    file.NameField().setText("c.txt");
    QCOMPARE(file.NewName(), std::string("c.txt"));
    // The two true flags switch both labels from File to Directory.
    CDialogRenameItem folder("/src/d", true, "/out/d", true, nullptr);
    QVERIFY(Labels(folder).contains("Source Directory:"));
    QVERIFY(Labels(folder).contains("Destination Directory:"));
  }

  void ResultsDialog() {
    struct Case {
      ActionType type;
      const char* caption;
      const char* heading;
    } cases[] = {{ActionType::Copy, "Copy Results", "Results of copy action:"},
                 {ActionType::Move, "Move Results", "Results of move action:"},
                 {ActionType::Burn, "Burn Results", "Results of burn action:"}};
    // Row texts are shown as given; only the status is turned into words, "Not Attempted" with a
    // space.
    std::vector<ActionResultRow> rows = {{"#1: 99.5% (995 bytes)", ResultSetStatus::Success},
                                         {"#2: 50% (0:01:00.00)", ResultSetStatus::Aborted},
                                         {"#3: 1% (10 bytes)", ResultSetStatus::NotAttempted}};
    for (const Case& c : cases) {
      // An empty skip list creates no left-out box at all, so LeftOut is null.
      CDialogActionResults dialog(c.type, rows, {}, nullptr);
      QVERIFY(dialog.LeftOut() == nullptr);
      QCOMPARE(dialog.windowTitle(), QString(c.caption));
      QCOMPARE(dialog.HeadingText(), QString(c.heading));
      QCOMPARE(dialog.List().topLevelItemCount(), 3);
      QCOMPARE(dialog.List().topLevelItem(1)->text(0), QString("#2: 50% (0:01:00.00)"));
      QCOMPARE(dialog.List().topLevelItem(0)->text(1), QString("Success"));
      QCOMPARE(dialog.List().topLevelItem(1)->text(1), QString("Aborted"));
      QCOMPARE(dialog.List().topLevelItem(2)->text(1), QString("Not Attempted"));
      // Both columns show their texts whole, without a scroll bar.
      dialog.show();
      // Layout settles only once shown and events have run; then the horizontal scroll range must
      // be 0 and the status column as wide as its longest word.
      QApplication::processEvents();
      QCOMPARE(dialog.List().horizontalScrollBar()->maximum(), 0);
      QVERIFY(dialog.List().columnWidth(1) >=
              dialog.List().fontMetrics().horizontalAdvance("Not Attempted"));
    }
    // A single skipped item is enough to create the box, holding the lines as plain text.
    CDialogActionResults withSkips(ActionType::Copy, rows, {"/src/pipe: a special file"}, nullptr);
    QVERIFY(withSkips.LeftOut() != nullptr);
    QCOMPARE(withSkips.LeftOut()->toPlainText(), QString("/src/pipe: a special file"));
  }

  void PartialSuccessDialog() {
    // {false,false} checks button 0, {true,false} button 1 and {true,true} button 2, and Choice
    // reads back the same pair.
    for (auto [proposed, checked] : {std::pair{RemovalChoice{false, false}, 0},
                                     {RemovalChoice{true, false}, 1},
                                     {RemovalChoice{true, true}, 2}}) {
      CDialogPartialSuccessRemoval dialog(proposed, nullptr);
      QCOMPARE(dialog.windowTitle(), QString("Partial Success"));
      QVERIFY(dialog.Button(checked).isChecked());
      QCOMPARE(dialog.Choice(), proposed);
    }
    CDialogPartialSuccessRemoval dialog({true, true}, nullptr);
    // Button 0 clears both flags whatever was proposed.
    dialog.Button(0).click();
    QCOMPARE(dialog.Choice(), (RemovalChoice{false, false}));
  }

  // The sheet refuses to leave the destination page with a bad template or
  // counter, stores trimmed values on OK and nothing on Cancel.
  void OptionsSheet() {
    ActionSettings settings;
    // Removing the result set alone shows as Removal button 1 when the sheet opens.
    settings.SetRemoveResultSet(true);
    Boxes boxes;
    {
      // The sheet lives in its own scope, so it is gone before the stored settings are checked
      // below.
      CPSActionOptions sheet(settings, boxes, nullptr);
      QCOMPARE(sheet.windowTitle(), QString("Action Options"));
      QVERIFY(sheet.Removal().Button(1).isChecked());
      QCOMPARE(sheet.Destination().RetainBox().currentText(), QString("Full"));
      // A padded path with # signs before its last folder, which the destination page refuses.
      sheet.Destination().PathField().setText("  /out##/sub ");
      // Leaving page 0 is refused: the index stays 0, one message is shown and the field now holds
      // the trimmed text.
      sheet.Pages().setCurrentIndex(1);
      QCOMPARE(sheet.Pages().currentIndex(), 0);
      QCOMPARE(boxes.shown.size(), size_t{1});
      QVERIFY(boxes.shown[0].rfind("Invalid Destination Path: Please enter a valid destination "
                                   "path. Please note:\r\n\r\n- Any # signs",
                                   0) == 0);
      QCOMPARE(sheet.Destination().PathField().text(), QString("/out##/sub"));
      sheet.Destination().PathField().setText("  /out/RS## ");
      // 0 is outside 1 to 1000000000, so accept shows a second message and the sheet stays open.
      sheet.Destination().CounterField().setText("0");
      sheet.accept();
      QCOMPARE(boxes.shown.size(), size_t{2});
      QCOMPARE(boxes.shown[1],
               std::string("Action Options: Please enter an integer between 1 and 1000000000."));
      sheet.Destination().CounterField().setText("42");
      // Retain index 2 is stored as PathRetainType::Relative.
      sheet.Destination().RetainBox().setCurrentIndex(2);
      sheet.Pages().setCurrentIndex(2);
      QCOMPARE(sheet.Pages().currentIndex(), 2);
      // Button 2 sets both removal flags, read back after the scope.
      sheet.Removal().Button(2).click();
      sheet.Removal().DeleteAfterBurnBox().setChecked(true);
      sheet.Reports().NameField().setText("/tmp/r.txt");
      sheet.Reports().AppendBox().setChecked(false);
      sheet.accept();
      QCOMPARE(sheet.result(), int(QDialog::Accepted));
    }
    QCOMPARE(settings.GetDestPath(), std::string("/out/RS##"));
    QCOMPARE(settings.GetDestCounter(), 42);
    QCOMPARE(settings.GetPathRetainType(), PathRetainType::Relative);
    QVERIFY(settings.GetRemoveCandidates() && settings.GetRemoveResultSet());
    QVERIFY(settings.GetDeleteAfterBurn());
    QCOMPARE(settings.GetReportFilename(), std::string("/tmp/r.txt"));
    QVERIFY(!settings.GetAppendReport());
    {
      // A second sheet shows the stored values, and reject leaves the stored path as it was.
      CPSActionOptions sheet(settings, boxes, nullptr);
      QCOMPARE(sheet.Destination().CounterField().text(), QString("42"));
      QVERIFY(sheet.Removal().Button(2).isChecked());
      sheet.Destination().PathField().setText("/elsewhere");
      sheet.reject();
    }
    QCOMPARE(settings.GetDestPath(), std::string("/out/RS##"));
  }

  // The folder picker's checks on a typed path.
  void FolderPickerChecks() {
    std::string file = dir.WriteFile("afile", "x");
    Boxes boxes;
    // A relative path and an existing file are refused without asking anything.
    QVERIFY(!DirDialog::Accepts("relative/path", boxes));
    QVERIFY(!DirDialog::Accepts(file, boxes));
    boxes.answers = {Answer::No};
    // Declining creation leaves even the parent "new" absent.
    QVERIFY(!DirDialog::Accepts(dir / "new/deeper", boxes));
    QVERIFY(!FileSystem::LookUp(dir / "new").exists);
    boxes.answers = {Answer::Yes};
    // Yes creates the whole chain, new and new/deeper.
    QVERIFY(DirDialog::Accepts(dir / "new/deeper", boxes));
    QVERIFY(FileSystem::LookUp(dir / "new/deeper").IsDirectory());
    boxes.answers = {Answer::Yes};
    // Creating below a file fails even after Yes, ending with the permission message.
    QVERIFY(!DirDialog::Accepts(file + "/below", boxes));
    // An existing folder passes with no message.
    QVERIFY(DirDialog::Accepts(dir.Path(), boxes));
    // Every message carries the "Select the Destination Path: " caption, in call order.
    std::vector<std::string> expected = {
        "Select the Destination Path: relative/path\nThis is not a valid folder.",
        "Select the Destination Path: " + file + "\nThis is a file not a directory.",
        "Select the Destination Path: " + dir / "new/deeper" +
            "\nThis folder does not exist.\n\nDo you want to create it?",
        "Select the Destination Path: " + dir / "new/deeper" +
            "\nThis folder does not exist.\n\nDo you want to create it?",
        "Select the Destination Path: " + file + "/below" +
            "\nThis folder does not exist.\n\nDo you want to create it?",
        "Select the Destination Path: You do not have permission\nto create this folder."};
    QCOMPARE(boxes.shown, expected);
  }

  // From the main window: Copy with a clash answered Yes to All in the
  // real overwrite window, the results window, and Ctrl+T's sheet.
  void CopyFromTheMainWindow() {
    // Empty measurement caches and no config file, so earlier cases leave nothing behind.
    ClearMeasurementCaches();
    std::string config = dir / "Ostrel.cfg";
    std::remove(config.c_str());
    std::string a = dir.WriteFile("src/a", "new a");
    std::string b = dir.WriteFile("src/b", "new b");
    // This existing file is the single clash the copy meets.
    dir.WriteFile("out/RS01/a", "old");
    Ostrel3App app(config);
    ActionSettings& settings = app.Config().GetCurrentProfile().Actions();
    // ## takes the destination counter padded to two digits: here 1, giving RS01, and it reads 2
    // after the copy.
    settings.SetDestPath(dir / "out/RS##");
    settings.SetPathRetainType(0);
    // One result set holding the two source files.
    test::AddResultSet(app, {a, b}, 100);
    CMainFrame frame(app);
    frame.ShowAtPlacement();
    frame.View().ReloadAll();
    frame.View().SelectionList().item(0)->setSelected(true);
    // Created before the click, because the click runs the whole command, modal windows included,
    // before it returns.
    Responder responder;
    responder.overwriteButton = "Y&es to All";
    frame.View().Button("Copy")->click();
    // Only a clashes, so exactly one overwrite question, then the results window with its one row.
    QCOMPARE(responder.seen,
             (QStringList{"Overwrite File?", "Copy Results #1: 10% (10 bytes) Success"}));
    // The results window must open with the arrow cursor in place, not a busy one.
    QCOMPARE(responder.resultsCursor, Qt::ArrowCursor);
    std::ifstream copied(dir / "out/RS01/a");
    std::string content((std::istreambuf_iterator<char>(copied)), std::istreambuf_iterator<char>());
    QCOMPARE(content, std::string("new a"));
    // One successful copy advances the counter once, and the main view shows the new value.
    QCOMPARE(settings.GetDestCounter(), 2);
    QCOMPARE(frame.View().ValueText("Destination Counter:"), QString("2"));
    QVERIFY(frame.View().isEnabled());
    // Afterwards the view is enabled again and no progress window remains.
    QVERIFY(frame.View().Actions().Progress() == nullptr);

    responder.seen.clear();
    // The sheet opens modally; the responder rejects it, so it is logged as "dialog Action
    // Options".
    frame.View().ActionOptions();
    QCOMPARE(responder.seen, QStringList{"dialog Action Options"});
  }
};

}  // namespace ostrel

// QTEST_MAIN creates the QApplication the widgets need, then runs the slots.
QTEST_MAIN(ostrel::ActionWindowsTest)
#include "ActionWindowsTest.moc"
