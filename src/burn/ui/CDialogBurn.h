#pragma once

#include <QDialog>

#include "burn/BurnDialogFlow.h"
#include "burn/BurnDialogUi.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace ostrel {

// "Burn Result Set": recorder, speed, simulation and eject, what will be
// written, the status log and the progress of the burn. It shows the
// flow's state and forwards every click to it.
class CDialogBurn : public QDialog, public BurnDialogUi {
  Q_OBJECT

 public:
  explicit CDialogBurn(QWidget* parent);

  void Run(BurnDialogFlow& flow) override;
  void Changed() override;
  void ProcessEvents() override;
  std::optional<std::string> AskImageFile(const std::string& prefill, bool audio) override;
  bool AskReplace(const std::vector<std::string>& files) override;
  std::string OverheadHint() const override;

  QPushButton* ButtonNamed(const QString& text) const;
  QComboBox& Devices() { return *devices_; }
  QComboBox& Speeds() { return *speeds_; }
  QCheckBox& VerifyBox() { return *verify_; }
  QPushButton& RefreshButton() { return *refresh_; }
  QTreeWidget& Contents() { return *contents_; }
  QString StatusText() const;
  QString InfoText() const;

 public slots:
  void reject() override;

 signals:
  // The window shows the flow; the user may act now.
  void Ready();

 private:
  void Render();
  void RenderContents();
  void Preview();
  void Move(int step);

  BurnDialogFlow* flow_ = nullptr;
  bool rendering_ = false;
  std::string shownLog_;
  QComboBox* devices_;
  QComboBox* speeds_;
  QCheckBox* simulate_;
  QCheckBox* eject_;
  QCheckBox* verify_;
  QPushButton* refresh_;
  QTreeWidget* contents_;
  QPushButton* up_;
  QPushButton* down_;
  QLabel* retainLabel_;
  QComboBox* retain_;
  QPushButton* preview_;
  QLabel* info_;
  QPlainTextEdit* status_;
  QProgressBar* progress_;
  QPushButton* burn_;
  QPushButton* abort_;
  QPushButton* close_;
};

}  // namespace ostrel
