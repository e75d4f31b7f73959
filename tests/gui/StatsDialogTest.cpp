/*
 * Tests that the stats dialog computes its figures from the stored records, and that the
 * send-statistics checkbox is saved only when the dialog is accepted.
 */
#include <QCheckBox>
#include <QtTest>

#include "app/ui/CDialogStats.h"
#include "config/AppConfig.h"
#include "support/TempDir.h"

namespace ostrel {

class StatsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // The five figures; records of other exit types count but do not enter
  // the averages; OK stores the box, Cancel does not.
  void FiguresAndTheSendBox() {
    test::TempDir dir;
    AppConfig config(dir / "Ostrel.cfg");
    config.SetSendStats(true);
    std::vector<RSStats>& records = config.RSStatsRecords();
    records.push_back({0, 2, 3, 0, 0, 10000, 0.5, 1, 4});
    records.push_back({0, 1, 1000, 0, 0, 234, 0.5, 1, 7});
    // The third record is the other exit type. Its 5 still counts toward Combinations Tested:
    // 10000 + 234 + 5 = 10,239.
    records.push_back({10, 0, 0, 70, 80, 5, 0.1, 1, 8});
    {
      CDialogStats dialog(config, nullptr);
      QCOMPARE(dialog.windowTitle(), QString("Stats"));
      QCOMPARE(dialog.ValueText("Combinations Found:"), QString("3"));
      QCOMPARE(dialog.ValueText("Combinations Tested:"), QString("10,239"));
      QCOMPARE(dialog.ValueText("Avg. Fill Percentage (Data):"), QString("66.666667%"));
      QCOMPARE(dialog.ValueText("Avg. Fill Percentage (Audio):"), QString("--"));
      QVERIFY(dialog.SendBox().isChecked());
      dialog.SendBox().setChecked(false);
      dialog.reject();
    }
    QVERIFY(config.GetSendStats());
    CDialogStats dialog(config, nullptr);
    dialog.SendBox().setChecked(false);
    dialog.accept();
    QVERIFY(!config.GetSendStats());
  }
};

}  // namespace ostrel

QTEST_MAIN(ostrel::StatsDialogTest)
#include "StatsDialogTest.moc"
