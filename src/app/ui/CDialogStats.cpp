/*
 * Shows the statistics summary as label and value rows with a send check box, and writes the check
 * box back to the configuration only when OK is pressed. Each value label is also kept in a map
 * under its row label, so ValueText can read it back.
 */
#include "app/ui/CDialogStats.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>

#include "app/UsageStats.h"
#include "config/AppConfig.h"

namespace ostrel {

CDialogStats::CDialogStats(AppConfig& config, QWidget* parent)
    : QDialog(parent), config_(config), send_(new QCheckBox("Send anonymous usage stats", this)) {
  setWindowTitle("Stats");
  StatsSummary summary = SummarizeStats(config.GetExecutionCount(), config.GetRSStats());
  auto* form = new QFormLayout(this);
  // The pairs refer to summary's strings, which live until the constructor ends; each QLabel gets
  // its own QString copy of the text.
  const std::pair<const char*, const std::string&> rows[] = {
      {"Executions:", summary.executions},
      {"Combinations Found:", summary.combinationsFound},
      {"Combinations Tested:", summary.combinationsTested},
      {"Avg. Fill Percentage (Data):", summary.averageDataFill},
      {"Avg. Fill Percentage (Audio):", summary.averageAudioFill}};
  for (const auto& [label, value] : rows) {
    auto* shown = new QLabel(QString::fromStdString(value), this);
    // The const char* key becomes a QString, so ValueText must be given the label with its colon.
    values_[label] = shown;
    form->addRow(label, shown);
  }
  send_->setChecked(config.GetSendStats());
  form->addRow(send_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // accepted goes to the override so that OK stores the check box; rejected goes straight to
  // QDialog::reject and stores nothing.
  connect(buttons, &QDialogButtonBox::accepted, this, &CDialogStats::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

QString CDialogStats::ValueText(const QString& label) const {
  auto it = values_.find(label);
  // An unknown label yields an empty string.
  return it == values_.end() ? QString() : it->second->text();
}

void CDialogStats::accept() {
  config_.SetSendStats(send_->isChecked());
  QDialog::accept();
}

}  // namespace ostrel
