#pragma once

#include <QDialog>
#include <QString>
#include <map>

class QCheckBox;
class QLabel;

namespace ostrel {

class AppConfig;

// "Stats": the program's starts, the combinations it found and tested,
// the average fill of data and audio result sets, and whether usage
// statistics are sent. OK stores the check box, Cancel nothing.
class CDialogStats : public QDialog {
  Q_OBJECT

 public:
  CDialogStats(AppConfig& config, QWidget* parent);
  // The value shown beside a label ("Executions:").
  QString ValueText(const QString& label) const;
  QCheckBox& SendBox() { return *send_; }

 public slots:
  void accept() override;

 private:
  AppConfig& config_;
  QCheckBox* send_;
  std::map<QString, QLabel*> values_;
};

}  // namespace ostrel
