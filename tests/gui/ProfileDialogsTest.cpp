/*
 * Tests the two profile dialogs: adding a profile, where a name the configuration file cannot
 * store is refused with a message, and selecting one of a list of profiles by position.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "config/ui/CDialogNewConfigProfile.h"
#include "config/ui/CDialogSelectProfile.h"

namespace ostrel {

class ProfileDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // A name Ostrel.cfg could not give back is refused where it is typed.
  void NewProfileDialogRefusesNamesTheFileCannotKeep() {
    CDialogNewConfigProfile dialog(nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Add New Configuration Profile"));
    QVERIFY(dialog.NameField().text().isEmpty());
    QString seen;
    // The zero-delay shot runs inside the message box's modal loop, which accept() starts. If no
    // box is open, seen stays empty and the comparison below fails.
    QTimer::singleShot(0, &dialog, [&seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      seen = box->windowTitle() + ": " + box->text();
      box->accept();
    });
    dialog.NameField().setText("<");
    dialog.accept();
    QCOMPARE(seen, QString("Invalid Profile Name: Ostrel.cfg cannot keep the name \"<\" as it is "
                           "typed. Please choose another name."));
    // After the refusal the dialog still has QDialog's initial result, Rejected, and it stays open
    // for another try.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    dialog.NameField().setText("Work");
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Name(), std::string("Work"));
  }

  void SelectDialogListsEveryProfileInOrder() {
    // Duplicate names are kept as separate entries. Chosen() gives an index rather than a name, so
    // the two "Twin" entries can be told apart.
    CDialogSelectProfile dialog({"Default", "Twin", "Twin"}, 2, nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Select Configuration Profile"));
    QCOMPARE(dialog.Profiles().count(), 3);
    QCOMPARE(dialog.Profiles().itemText(1), QString("Twin"));
    QCOMPARE(dialog.Chosen(), 2);
    dialog.Profiles().setCurrentIndex(1);
    QCOMPARE(dialog.Chosen(), 1);
  }
};

}  // namespace ostrel

QTEST_MAIN(ostrel::ProfileDialogsTest)
#include "ProfileDialogsTest.moc"
