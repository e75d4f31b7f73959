/*
 * Qt dialog that shows a BurnDialogFlow. The constructor lays out the controls and wires each to a
 * flow call, Run shows the dialog modally, and every Changed redraws the controls from the flow's
 * getters. Render sets the widgets under the rendering_ flag, so the signals those updates raise
 * are not sent back to the flow. The contents list is rebuilt only by RenderContents, at start and
 * after a track move.
 */
#include "burn/ui/CDialogBurn.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "burn/ui/CDialogPreviewLayout.h"

namespace ostrel {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QPushButton* Button(const QString& text, QWidget* parent) {
  // With autoDefault off, Enter does not press whichever button last had focus, such as Burn.
  auto* button = new QPushButton(text, parent);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

CDialogBurn::CDialogBurn(QWidget* parent)
    : QDialog(parent),
      devices_(new QComboBox(this)),
      speeds_(new QComboBox(this)),
      simulate_(new QCheckBox("Simulate", this)),
      eject_(new QCheckBox("Eject Disc", this)),
      verify_(new QCheckBox("Verify after burning", this)),
      refresh_(Button("Refresh Speeds", this)),
      contents_(new QTreeWidget(this)),
      up_(Button("Up", this)),
      down_(Button("Down", this)),
      retainLabel_(new QLabel("Path Retain Type:", this)),
      retain_(new QComboBox(this)),
      preview_(Button("Preview Disc Layout", this)),
      info_(new QLabel(this)),
      status_(new QPlainTextEdit(this)),
      progress_(new QProgressBar(this)),
      burn_(Button("Burn", this)),
      abort_(Button("Abort Burn", this)),
      close_(Button("Finish", this)) {
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("Recorder:", this), 0, 0);
  grid->addWidget(devices_, 0, 1, 1, 2);
  grid->addWidget(new QLabel("Speed:", this), 1, 0);
  grid->addWidget(speeds_, 1, 1);
  grid->addWidget(refresh_, 1, 2);
  auto* checks = new QHBoxLayout;
  checks->addWidget(simulate_);
  checks->addWidget(eject_);
  checks->addWidget(verify_);
  verify_->setToolTip(
      "Read the disc or image back after writing and compare every file with its source");
  checks->addStretch(1);
  grid->addLayout(checks, 2, 0, 1, 3);
  contents_->setRootIsDecorated(false);
  contents_->setSelectionBehavior(QAbstractItemView::SelectRows);
  contents_->setTextElideMode(Qt::ElideMiddle);
  grid->addWidget(contents_, 3, 0, 1, 3);
  auto* row = new QHBoxLayout;
  up_->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
  down_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  for (QWidget* w : std::initializer_list<QWidget*>{up_, down_, retainLabel_, retain_, preview_}) {
    row->addWidget(w);
  }
  row->addStretch(1);
  grid->addLayout(row, 4, 0, 1, 3);
  grid->addWidget(info_, 5, 0, 1, 3);
  status_->setReadOnly(true);
  grid->addWidget(status_, 6, 0, 1, 3);
  grid->addWidget(progress_, 7, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {burn_, abort_, close_}) buttons->addWidget(b);
  grid->addLayout(buttons, 8, 0, 1, 3);
  retain_->addItems({"None", "Full", "Relative"});
  progress_->setRange(0, 100);
  // Sized in font units: 88 average character widths by 34 lines.
  resize(88 * fontMetrics().averageCharWidth(), 34 * fontMetrics().lineSpacing());

  // The null check covers signals that arrive before Run or after it returns.
  connect(devices_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!rendering_ && flow_ != nullptr) flow_->SelectDevice(i);
  });
  connect(speeds_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!rendering_ && flow_ != nullptr) flow_->SelectSpeed(i);
  });
  connect(retain_, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (!rendering_ && flow_ != nullptr) flow_->SetRetainChoice(i);
  });
  connect(refresh_, &QPushButton::clicked, this, [this] { flow_->RefreshSpeeds(); });
  connect(simulate_, &QCheckBox::toggled, this, [this](bool on) {
    if (!rendering_) flow_->SetSimulate(on);
  });
  connect(eject_, &QCheckBox::toggled, this, [this](bool on) {
    if (!rendering_) flow_->SetEject(on);
  });
  connect(verify_, &QCheckBox::toggled, this, [this](bool on) {
    if (!rendering_) flow_->SetVerify(on);
  });
  connect(burn_, &QPushButton::clicked, this, [this] { flow_->Burn(); });
  connect(abort_, &QPushButton::clicked, this, [this] { flow_->Abort(); });
  // Escape and the close box go through reject below.
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
  connect(up_, &QPushButton::clicked, this, [this] { Move(-1); });
  connect(down_, &QPushButton::clicked, this, [this] { Move(1); });
  connect(preview_, &QPushButton::clicked, this, &CDialogBurn::Preview);
}

void CDialogBurn::Run(BurnDialogFlow& flow) {
  flow_ = &flow;
  // Contents are drawn once here; Render redraws only the controls, so the list keeps its
  // selection across Changed.
  RenderContents();
  Render();
  // With zero delay, Ready runs once exec has started the modal loop.
  QTimer::singleShot(0, this, &CDialogBurn::Ready);
  exec();
  // Cleared so Changed and the combo-box handlers ignore the flow after the dialog ends.
  flow_ = nullptr;
}

void CDialogBurn::Changed() {
  // Only while shown; before exec, Run renders on its own.
  if (flow_ != nullptr && isVisible()) Render();
}

void CDialogBurn::ProcessEvents() { QCoreApplication::processEvents(); }

// A running burn is not left by the close box or Escape; Abort ends it.
void CDialogBurn::reject() {
  // abort is enabled only while the flow is busy, as SetBusy sets it.
  if (flow_ != nullptr && flow_->ButtonStates().abort) return;
  QDialog::reject();
}

void CDialogBurn::Render() {
  rendering_ = true;
  const BurnDialogFlow& f = *flow_;
  setWindowTitle(Text(f.Title()));
  QStringList devices;
  for (const std::string& name : f.DeviceNames()) devices << Text(name);
  // Refilled on every render; without rendering_, each clear and setCurrentIndex would call
  // SelectDevice or SelectSpeed.
  devices_->clear();
  devices_->addItems(devices);
  devices_->setCurrentIndex(f.SelectedDevice());
  speeds_->clear();
  for (const std::string& entry : f.SpeedEntries()) speeds_->addItem(Text(entry));
  speeds_->setCurrentIndex(f.SelectedSpeedEntry());
  const BurnDialogFlow::Buttons& b = f.ButtonStates();
  speeds_->setEnabled(f.SpeedsEnabled() && b.speed);
  devices_->setEnabled(b.device);
  refresh_->setEnabled(b.refresh);
  simulate_->setChecked(f.Simulate());
  simulate_->setEnabled(b.options);
  eject_->setChecked(f.EjectChecked());
  eject_->setEnabled(f.EjectEnabled() && b.options);
  verify_->setChecked(f.Verify());
  verify_->setEnabled(b.options);
  retain_->setCurrentIndex(f.RetainChoice());
  up_->setEnabled(b.tracks);
  down_->setEnabled(b.tracks);
  close_->setEnabled(b.close);
  retain_->setEnabled(b.retain);
  preview_->setEnabled(b.preview);
  burn_->setEnabled(b.burn);
  abort_->setEnabled(b.abort);
  close_->setText(Text(f.CloseText()));
  info_->setText(Text(f.Info()));
  // Replaced only when the log changed, so progress updates keep the view. Carriage returns are
  // stripped and the view scrolls to the end.
  if (shownLog_ != f.Log()) {
    shownLog_ = f.Log();
    status_->setPlainText(Text(shownLog_).remove('\r'));
    status_->verticalScrollBar()->setValue(status_->verticalScrollBar()->maximum());
  }
  progress_->setValue(f.ProgressValue());
  rendering_ = false;
}

void CDialogBurn::RenderContents() {
  const BurnDialogFlow& f = *flow_;
  const bool audio = f.IsAudio();
  contents_->clear();
  if (audio) {
    contents_->setHeaderLabels({"Original Name", "Track #", "Duration"});
  } else {
    contents_->setHeaderLabels({"Original Name", "Size"});
  }
  // The numbers as wide as their texts, the names taking the rest.
  QHeaderView* header = contents_->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < contents_->columnCount(); ++column) {
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  for (const BurnDialogFlow::Row& row : f.Rows()) {
    auto* item = new QTreeWidgetItem(
        contents_, {QFile::decodeName(row.path.c_str()), Text(row.second), Text(row.third)});
    item->setToolTip(0, item->text(0));
    item->setTextAlignment(1, Qt::AlignRight);
    item->setTextAlignment(2, Qt::AlignRight);
    if (!audio) {
      item->setIcon(0,
                    style()->standardIcon(row.folder ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
    }
  }
  // Track moves are shown for audio; the retain type and the preview for data.
  up_->setVisible(audio);
  down_->setVisible(audio);
  retainLabel_->setVisible(!audio);
  retain_->setVisible(!audio);
  preview_->setVisible(!audio);
}

void CDialogBurn::Move(int step) {
  // Without a current item the row is -1, which MoveTrack refuses.
  int row = contents_->currentIndex().row();
  if (!flow_->MoveTrack(row, step)) return;
  RenderContents();
  // RenderContents cleared the list, so the moved track is selected again at its new row.
  contents_->setCurrentItem(contents_->topLevelItem(row + step));
}

void CDialogBurn::Preview() {
  // Shows the flow's current layout, which follows the last retain choice.
  CDialogPreviewLayout preview(flow_->Layout(), this);
  preview.exec();
}

// The flow asks about existing files itself, for audio about both the CUE
// sheet and the BIN file.
std::optional<std::string> CDialogBurn::AskImageFile(const std::string& prefill, bool audio) {
  QFileDialog dialog(
      this, "Save Image As", QString(),
      audio ? "CUE/BIN Images (*.cue);;All Files (*)" : "Image Files (*.iso);;All Files (*)");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.selectFile(QFile::decodeName(prefill.c_str()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // Encoded back to a local 8-bit path for the flow and the library.
  return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

bool CDialogBurn::AskReplace(const std::vector<std::string>& files) {
  QString names;
  for (const std::string& file : files) names += QFile::decodeName(file.c_str()) + "\n";
  // No is the default, so Enter keeps the existing files.
  return QMessageBox::question(
             this, "Replace Image",
             names + (files.size() == 1 ? "already exists. Do you want to replace it?"
                                        : "already exist. Do you want to replace them?"),
             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

std::string CDialogBurn::OverheadHint() const {
  return "Turn on \"Count file-system overhead\" in the Calculation Options to compute result "
         "sets that fit once written.";
}

QPushButton* CDialogBurn::ButtonNamed(const QString& text) const {
  // The first button whose visible text matches, or null; the close button's text changes between
  // "Next Disc" and "Finish".
  for (QPushButton* b : findChildren<QPushButton*>()) {
    if (b->text() == text) return b;
  }
  return nullptr;
}

QString CDialogBurn::StatusText() const { return status_->toPlainText(); }

QString CDialogBurn::InfoText() const { return info_->text(); }

}  // namespace ostrel
