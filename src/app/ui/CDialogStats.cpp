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
  const std::pair<const char*, const std::string&> rows[] = {
      {"Executions:", summary.executions},
      {"Combinations Found:", summary.combinationsFound},
      {"Combinations Tested:", summary.combinationsTested},
      {"Avg. Fill Percentage (Data):", summary.averageDataFill},
      {"Avg. Fill Percentage (Audio):", summary.averageAudioFill}};
  for (const auto& [label, value] : rows) {
    form->addRow(label, new QLabel(QString::fromStdString(value), this));
  }
  send_->setChecked(config.GetSendStats());
  form->addRow(send_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDialogStats::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

QString CDialogStats::ValueText(const QString& label) const {
  auto* form = static_cast<QFormLayout*>(layout());
  for (int row = 0; row < form->rowCount(); ++row) {
    auto* name = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole) != nullptr
                                           ? form->itemAt(row, QFormLayout::LabelRole)->widget()
                                           : nullptr);
    if (name == nullptr || name->text() != label) continue;
    return qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::FieldRole)->widget())->text();
  }
  return QString();
}

void CDialogStats::accept() {
  config_.SetSendStats(send_->isChecked());
  QDialog::accept();
}

}  // namespace ostrel
