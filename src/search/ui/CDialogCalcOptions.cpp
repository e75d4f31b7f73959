/*
 * Builds the calculation options dialog and keeps its widgets and the current profile's
 * CalcSettings in step. Each edit is written straight into the profile through Calc() or
 * Profile(), and RefreshMode or RefreshSuccess then rewrite the widgets from the stored settings,
 * so a field shows the value the profile kept. opened_ is copied before any widget exists and
 * reject copies it back; accept runs the settings' checks and can keep the dialog open. The preset
 * list is the stored presets followed by built-in ones, with shown_ in the same order so a list
 * index picks its preset.
 */
#include "search/ui/CDialogCalcOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/Formatting.h"
#include "search/ui/CDialogAddPreset.h"

namespace ostrel {

namespace {

QString Trimmed(double value) {
  return QString::fromStdString(FormatTrimmedDecimal(value, 10, true));
}

constexpr const char* kAudioQuestion =
    "In order to accurately calculate optimal\ncombinations, Ostrel uses the most precise\nmethod "
    "possible to calculate audio lengths\nfor MP3 files. Enabling this setting may\ncause the "
    "display to take a few seconds to\nrefresh if you have a large number of MP3\nfiles in your "
    "candidate list.\n\nDo you wish to continue?";

}  // namespace

// opened_ is copied from Calc() in the initializer, which works because config_ is declared, and
// so initialized, before it.
CDialogCalcOptions::CDialogCalcOptions(AppConfig& config, MessageBoxes& messages, QWidget* parent)
    : QDialog(parent), config_(config), messages_(messages), opened_(Calc()) {
  setWindowTitle("Calculation Options");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildMediaBox());
  layout->addWidget(BuildSuccessBox());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDialogCalcOptions::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDialogCalcOptions::reject);
  layout->addWidget(buttons);
  // FillPresets and both refreshes need every widget that the two boxes above create.
  FillPresets();
  RefreshMode();
  RefreshSuccess();
  firstAudioSwitch_ = Calc().GetCalcType() == CalcType::Data;
}

QWidget* CDialogCalcOptions::BuildMediaBox() {
  auto* box = new QGroupBox("Media Parameters", this);
  auto* grid = new QGridLayout(box);
  grid->addWidget(new QLabel("Select a calculation mode:", box), 0, 0, 1, 3);
  data_ = new QRadioButton("Data", box);
  audio_ = new QRadioButton("Audio", box);
  mediaSize_ = new QLineEdit(box);
  unit_ = new QComboBox(box);
  // List positions 0 to 3 stand for unit types 0, 10, 20 and 30: the handler below stores position
  // * 10 and RefreshMode shows type / 10.
  unit_->addItems({"bytes", "KB", "MB", "GB"});
  audioLength_ = new QLineEdit(box);
  presets_ = new QComboBox(box);
  select_ = new QPushButton("Select", box);
  add_ = new QPushButton("Add New Size Preset...", box);
  grid->addWidget(data_, 1, 0);
  grid->addWidget(new QLabel("Media Size:", box), 1, 1);
  grid->addWidget(mediaSize_, 1, 2);
  grid->addWidget(unit_, 1, 3);
  grid->addWidget(audio_, 2, 0);
  grid->addWidget(new QLabel("Audio Length:", box), 2, 1);
  grid->addWidget(audioLength_, 2, 2);
  grid->addWidget(new QLabel("minutes", box), 2, 3);
  grid->addWidget(new QLabel("Select a Predefined Size:", box), 3, 0, 1, 2);
  grid->addWidget(presets_, 3, 2);
  grid->addWidget(select_, 3, 3);
  grid->addWidget(add_, 4, 2, 1, 2);

  connect(data_, &QRadioButton::clicked, this, [this] {
    Calc().SetCalcType(static_cast<int>(CalcType::Data));
    RefreshMode();
  });
  connect(audio_, &QRadioButton::clicked, this, &CDialogCalcOptions::SwitchToAudio);
  connect(unit_, &QComboBox::activated, this, [this](int position) {
    // Choosing MB, position 2, stores type 20; RefreshMode then divides the byte size by 2^20 to
    // show it.
    Calc().SetMediaSizeType(position * 10);
    RefreshMode();
  });
  // Each keystroke is stored at once; when editing finishes, RefreshMode rewrites the field from
  // the stored size.
  connect(mediaSize_, &QLineEdit::textEdited, this, &CDialogCalcOptions::ReadMediaSize);
  connect(mediaSize_, &QLineEdit::editingFinished, this, [this] {
    ReadMediaSize();
    RefreshMode();
  });
  connect(audioLength_, &QLineEdit::textEdited, this, &CDialogCalcOptions::ReadAudioLength);
  connect(audioLength_, &QLineEdit::editingFinished, this, [this] {
    ReadAudioLength();
    RefreshMode();
  });
  connect(select_, &QPushButton::clicked, this, [this] {
    const int index = presets_->currentIndex();
    // currentIndex is -1 when nothing is chosen, as after FillPresets or a typed size, so the
    // index is checked against shown_ before use.
    if (index >= 0 && index < static_cast<int>(shown_.size())) {
      config_.ApplyPreset(shown_[static_cast<size_t>(index)]);
    }
    RefreshMode();
  });
  connect(add_, &QPushButton::clicked, this, [this] {
    CDialogAddPreset dialog(config_, messages_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    FillPresets();
    // The new preset is taken to be the last stored one, and it has the same index in the list
    // because FillPresets puts stored presets first.
    const int added = static_cast<int>(config_.GetPresets().size()) - 1;
    presets_->setCurrentIndex(added);
    config_.ApplyPreset(added);
    RefreshMode();
  });
  return box;
}

QWidget* CDialogCalcOptions::BuildSuccessBox() {
  auto* box = new QGroupBox("Success Parameters", this);
  auto* grid = new QGridLayout(box);
  usePcts_ = new QCheckBox("Use Percentages", box);
  pctMin_ = new QLineEdit(box);
  pctMax_ = new QLineEdit(box);
  useTimeLimit_ = new QCheckBox("Use Time Limit", box);
  timeLimit_ = new QLineEdit(box);
  grid->addWidget(usePcts_, 0, 0, 1, 3);
  grid->addWidget(new QLabel("Minimum:", box), 1, 0);
  grid->addWidget(pctMin_, 1, 1);
  grid->addWidget(new QLabel("%", box), 1, 2);
  grid->addWidget(new QLabel("Maximum:", box), 2, 0);
  grid->addWidget(pctMax_, 2, 1);
  grid->addWidget(new QLabel("%", box), 2, 2);
  grid->addWidget(useTimeLimit_, 3, 0, 1, 3);
  grid->addWidget(new QLabel("Calculate for:", box), 4, 0);
  grid->addWidget(timeLimit_, 4, 1);
  grid->addWidget(new QLabel("seconds", box), 4, 2);
  countFsOverhead_ = new QCheckBox("Count file-system overhead", box);
  countFsOverhead_->setToolTip(
      "Sizes as written: file-system blocks and records of the burned image in Data mode, "
      "whole CD sectors and the pregap in Audio mode, so that every result set fits its disc.");
  grid->addWidget(countFsOverhead_, 5, 0, 1, 3);
  connect(countFsOverhead_, &QCheckBox::clicked, this,
          [this](bool on) { Calc().SetCountFsOverhead(on); });

  connect(usePcts_, &QCheckBox::clicked, this, [this](bool on) {
    Calc().SetUsePcts(on);
    RefreshSuccess();
  });
  connect(useTimeLimit_, &QCheckBox::clicked, this, [this](bool on) {
    Calc().SetUseTimeLimit(on);
    RefreshSuccess();
  });
  // Each text field is paired with the profile setter it feeds, so one loop wires both signals;
  // Profile() is looked up on every call, so the current profile is always the one written.
  const std::pair<QLineEdit*, bool (ConfigProfile::*)(const std::string&)> edits[] = {
      {pctMin_, &ConfigProfile::SetPctMinText},
      {pctMax_, &ConfigProfile::SetPctMaxText},
      {timeLimit_, &ConfigProfile::SetTimeLimitText}};
  for (const auto& [edit, set] : edits) {
    connect(edit, &QLineEdit::textEdited, this,
            [this, set = set](const QString& text) { (Profile().*set)(text.toStdString()); });
    // Finishing an edit stores the text again and RefreshSuccess shows the value the profile kept.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit = edit, set = set] {
      (Profile().*set)(edit->text().toStdString());
      RefreshSuccess();
    });
  }
  return box;
}

// The presets of the configuration, then the discs the program knows
// beyond them (those of no preset's name), which are applied but never
// stored.
void CDialogCalcOptions::FillPresets() {
  presets_->clear();
  shown_ = config_.GetPresets();
  for (const SizePreset& more : AppConfig::MorePresets()) {
    // A built-in preset whose name matches a stored one is left out, so the stored one wins.
    bool named = std::any_of(shown_.begin(), shown_.end(),
                             [&](const SizePreset& p) { return p.GetName() == more.GetName(); });
    if (!named) shown_.push_back(more);
  }
  for (const SizePreset& preset : shown_)
    presets_->addItem(QString::fromStdString(preset.GetName()));
  // No preset starts selected, so Select does nothing until the user picks one.
  presets_->setCurrentIndex(-1);
}

void CDialogCalcOptions::RefreshMode() {
  // While this is set, ReadMediaSize and ReadAudioLength ignore calls, so the text written here is
  // not read back into the profile.
  refreshing_ = true;
  const CalcSettings& c = Calc();
  const bool data = c.GetCalcType() == CalcType::Data;
  // A type that is neither Data nor Audio leaves both buttons unchecked and all three fields
  // disabled.
  const bool audio = c.GetCalcType() == CalcType::Audio;
  data_->setChecked(data);
  audio_->setChecked(audio);
  mediaSize_->setEnabled(data);
  unit_->setEnabled(data);
  audioLength_->setEnabled(audio);
  // The size is shown in the chosen unit: 1,048,576 bytes with type 20 shows as 1.
  mediaSize_->setText(
      Trimmed(static_cast<double>(c.GetMediaSize()) / std::ldexp(1.0, c.GetMediaSizeType())));
  unit_->setCurrentIndex(c.GetMediaSizeType() / 10);
  audioLength_->setText(Trimmed(c.GetAudioLength()));
  refreshing_ = false;
}

void CDialogCalcOptions::RefreshSuccess() {
  const CalcSettings& c = Calc();
  usePcts_->setChecked(c.GetUsePcts());
  pctMin_->setEnabled(c.GetUsePcts());
  pctMax_->setEnabled(c.GetUsePcts());
  useTimeLimit_->setChecked(c.GetUseTimeLimit());
  timeLimit_->setEnabled(c.GetUseTimeLimit());
  pctMin_->setText(Trimmed(c.GetPctMin()));
  pctMax_->setText(Trimmed(c.GetPctMax()));
  timeLimit_->setText(Trimmed(c.GetTimeLimit()));
  countFsOverhead_->setChecked(c.GetCountFsOverhead());
}

// The audio question is asked once, and only when the dialog opened in
// Data mode; any answer but No goes on.
void CDialogCalcOptions::SwitchToAudio() {
  // The flag is cleared before asking, so even after a No the question is not asked again in this
  // dialog.
  if (firstAudioSwitch_) {
    firstAudioSwitch_ = false;
    if (messages_.Show("Warning", kAudioQuestion, MessageIcon::None, MessageButtons::YesNo,
                       Answer::Yes) == Answer::No) {
      // On No the settings were never changed, so only the buttons are set back to Data.
      data_->setChecked(true);
      audio_->setChecked(false);
      return;
    }
  }
  Calc().SetCalcType(static_cast<int>(CalcType::Audio));
  RefreshMode();
}

void CDialogCalcOptions::ReadMediaSize() {
  if (refreshing_) return;
  // When the profile takes the typed size, it no longer matches the chosen preset, so the preset
  // choice is cleared.
  if (Profile().SetMediaSizeText(mediaSize_->text().toStdString())) presets_->setCurrentIndex(-1);
}

void CDialogCalcOptions::ReadAudioLength() {
  if (refreshing_) return;
  if (Profile().SetAudioLengthText(audioLength_->text().toStdString())) {
    presets_->setCurrentIndex(-1);
  }
}

void CDialogCalcOptions::accept() {
  const CalcSettings& c = Calc();
  const std::string question = " Do you wish to continue?";
  // The checks read the stored settings in this order: a maximum below the minimum blocks OK
  // outright, and the other two block it only when the user answers No.
  if (c.HasMaxBelowMin()) {
    messages_.Show("Error", CalcSettings::kMaxBelowMinText, MessageIcon::Warning,
                   MessageButtons::Ok, Answer::Ok);
    return;
  }
  if (c.HasEqualPctsWithoutTimeLimit() &&
      messages_.Show("Warning", CalcSettings::kEqualPctsText + question, MessageIcon::Warning,
                     MessageButtons::YesNo, Answer::Yes) == Answer::No) {
    return;
  }
  if (c.HasNoLimit() &&
      messages_.Show("Warning", CalcSettings::kNoLimitText + question, MessageIcon::Warning,
                     MessageButtons::YesNo, Answer::Yes) == Answer::No) {
    return;
  }
  QDialog::accept();
}

void CDialogCalcOptions::reject() {
  // Every edit already went into the profile, so cancelling copies back the settings read when the
  // dialog opened.
  Calc() = opened_;
  QDialog::reject();
}

}  // namespace ostrel
