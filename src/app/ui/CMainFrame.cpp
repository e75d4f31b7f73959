#include "app/ui/CMainFrame.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QUrl>

#include "app/AboutText.h"
#include "app/ManualLocation.h"
#include "app/ui/CDialogStats.h"
#include "config/ConfigLocation.h"
#include "config/ui/ProfileWindow.h"
#include "mainwindow/ChildView.h"
#include "mainwindow/MainWindowBusy.h"

namespace ostrel {

// Every size the build rendered into the resource.
QIcon CMainFrame::ProgramIcon() {
  QIcon icon;
  for (const QString& name : QDir(":/icons").entryList()) icon.addFile(":/icons/" + name);
  return icon;
}

// The frame and every dialog opened after it carry the program's icon.
CMainFrame::CMainFrame(Ostrel3App& app) : app_(app) {
  QApplication::setWindowIcon(ProgramIcon());
  setWindowIcon(QApplication::windowIcon());
  openUrl_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  setAcceptDrops(true);
  view_ = new ChildView(app_, this);
  setCentralWidget(view_);
  setFocusProxy(view_);
  connect(this, &CMainFrame::FilesDropped, view_, &ChildView::AddCandidates);
  BuildMenus();
  UpdateTitle();
  setMinimumSize(MinimumForFont());
}

void CMainFrame::UpdateTitle() {
  setWindowTitle(QString::fromStdString(app_.Config().GetCurrentProfile().GetName()) +
                 " - Ostrel3");
}

CMainFrame::~CMainFrame() { view_->SaveColumnWidths(); }

QAction* CMainFrame::MenuAction(const QString& text) const {
  for (QAction* menu : menuBar()->actions()) {
    for (QAction* item : menu->menu()->actions()) {
      if (item->text() == text) return item;
    }
  }
  return nullptr;
}

void CMainFrame::BuildMenus() {
  QMenu* options = menuBar()->addMenu("&Options");
  QAction* newProfile = options->addAction("&New Configuration Profile...");
  newProfile->setShortcut(QKeySequence("Ctrl+N"));
  connect(newProfile, &QAction::triggered, this, [this] {
    view_->Profiles().NewProfile();
    UpdateTitle();
  });
  connect(options->addAction("&Select Configuration Profile"), &QAction::triggered, this, [this] {
    view_->Profiles().SelectProfile();
    UpdateTitle();
  });
  options->addSeparator();
  QAction* calc = options->addAction("&Calculation Options...");
  calc->setShortcut(QKeySequence("Ctrl+C"));
  connect(calc, &QAction::triggered, view_, &ChildView::CalculationOptions);
  QAction* candidates = options->addAction("C&andidate Options...");
  candidates->setShortcut(QKeySequence("Ctrl+D"));
  connect(candidates, &QAction::triggered, view_, &ChildView::CandidateOptionsDialog);
  QAction* actions = options->addAction("Ac&tion Options...");
  actions->setShortcut(QKeySequence("Ctrl+T"));
  connect(actions, &QAction::triggered, view_, &ChildView::ActionOptions);
  options->addSeparator();
  QAction* stats = options->addAction("Statistics");
  stats->setShortcut(QKeySequence("Ctrl+S"));
  connect(stats, &QAction::triggered, this, [this] {
    CDialogStats dialog(app_.Config(), this);
    dialog.exec();
  });
  options->addSeparator();
  QAction* exit = options->addAction("E&xit");
  exit->setShortcuts({QKeySequence("Ctrl+X"), QKeySequence("Ctrl+Q")});
  connect(exit, &QAction::triggered, this, &QWidget::close);

  QMenu* compute = menuBar()->addMenu("&Compute");
  connect(compute->addAction("Compute &One"), &QAction::triggered, view_, &ChildView::ComputeOne);
  connect(compute->addAction("Compute &Next"), &QAction::triggered, view_, &ChildView::ComputeNext);
  connect(compute->addAction("Compute &All"), &QAction::triggered, view_, &ChildView::ComputeAll);
  connect(compute->addAction("Compute &Fewest Discs"), &QAction::triggered, view_,
          &ChildView::ComputeFewest);

  QMenu* help = menuBar()->addMenu("&Help");
  QAction* manual = help->addAction("Ostrel &Help");
  manual->setShortcuts({QKeySequence("F1"), QKeySequence("Shift+F1")});
  connect(manual, &QAction::triggered, this, &CMainFrame::Help);
  help->addSeparator();
  connect(help->addAction("&About Ostrel3..."), &QAction::triggered, this, &CMainFrame::About);
}

// The design size in this font: widths by the average character (5 pixels
// in the design font), heights by the line (13 pixels), and at least what
// the panels need to show every text whole; never smaller than the design,
// never larger than the screen.
QSize CMainFrame::MinimumForFont() const {
  const QFontMetrics metrics = fontMetrics();
  const double wide = std::max(1.0, metrics.averageCharWidth() / 5.0);
  const double tall = std::max(1.0, metrics.height() / 13.0);
  QSize size(static_cast<int>(kMinimumWidth * wide), static_cast<int>(kMinimumHeight * tall));
  size = size.expandedTo(view_->MinimumForContents() + QSize(0, menuBar()->sizeHint().height()));
  if (const QScreen* shown = screen()) size = size.boundedTo(shown->availableGeometry().size());
  return size.expandedTo(QSize(kMinimumWidth, kMinimumHeight));
}

// Width and height at least the minimum, the corner kept on the screen; the
// values used are stored back.
void CMainFrame::ShowAtPlacement() {
  AppConfig& c = app_.Config();
  QRect screen = this->screen()->geometry();
  const QSize least = MinimumForFont();
  int width = std::max(c.GetWindowWidth(), least.width());
  int height = std::max(c.GetWindowHeight(), least.height());
  int x = std::max(0, std::min(c.GetWindowPosX(), screen.width() - 100));
  int y = std::max(0, std::min(c.GetWindowPosY(), screen.height() - 100));
  c.SetWindowPosX(x);
  c.SetWindowPosY(y);
  c.SetWindowWidth(width);
  c.SetWindowHeight(height);
  const bool maximized = c.GetWindowMaximized();
  resize(width, height);
  move(x, y);
  show();
  // The stored sizes are the outer rectangle's, frame included; the frame
  // is known only once the window is shown.
  QSize frame = frameGeometry().size() - geometry().size();
  setMinimumSize(least.width() - frame.width(), least.height() - frame.height());
  resize(width - frame.width(), height - frame.height());
  move(x, y);
  if (maximized) showMaximized();
}

void CMainFrame::StorePlacement() {
  AppConfig& c = app_.Config();
  QRect outer = frameGeometry();
  c.SetWindowMaximized(isMaximized());
  if (outer.width() >= 1) c.SetWindowWidth(outer.width());
  if (outer.height() >= 1) c.SetWindowHeight(outer.height());
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (isVisible()) StorePlacement();
}

void CMainFrame::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isVisible()) {
    app_.Config().SetWindowMaximized(isMaximized());
  }
}

// Positions off the screen's top or left (a minimized or maximized
// window's) are not kept.
void CMainFrame::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (!isVisible()) return;
  QRect outer = frameGeometry();
  if (outer.left() >= 0) app_.Config().SetWindowPosX(outer.left());
  if (outer.top() >= 0) app_.Config().SetWindowPosY(outer.top());
}

// Files and folders given to the program (a launcher passes what was
// dropped on it) are added as candidates in their order, through the
// adding command and its containment rule.
void CMainFrame::AddFromCommandLine(const QStringList& arguments) {
  QStringList paths;
  for (const QString& argument : arguments) {
    if (!argument.startsWith('-')) paths << QFileInfo(argument).absoluteFilePath();
  }
  if (!paths.isEmpty()) view_->AddCandidates(paths);
}

void CMainFrame::About() {
  QMessageBox::about(this, "About Ostrel3", QString::fromStdString(AboutText(qVersion())));
}

// A missing manual is not reported.
// When nothing can show the manual, the user is told where it is.
void CMainFrame::Help() {
  std::string manual = ManualLocation::Find(ConfigLocation::ProgramFolder());
  if (manual.empty()) {
    QMessageBox::information(this, "Ostrel Help",
                             "The manual is not installed. It comes with the program as "
                             "share/ostrel/Ostrel3.html.");
    return;
  }
  QString path = QDir::cleanPath(QFile::decodeName(manual.c_str()));
  if (!openUrl_(QUrl::fromLocalFile(path))) {
    QMessageBox::information(this, "Ostrel Help",
                             "No program could open the manual. It is at\n" + path);
  }
}

// While a long operation runs the window takes no drops and stays open, as
// a disabled window would: a command started from inside the operation's
// progress reports would change the candidates under it. Nor does it take
// drops while a dialog waits for an answer (the exclusion question holds
// the measured candidates).
bool CMainFrame::TakesDrops() const {
  return !MainWindowBusy::IsBusy(this) && QApplication::activeModalWidget() == nullptr;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (!TakesDrops()) {
    event->ignore();
  } else if (event->mimeData()->hasUrls()) {
    event->acceptProposedAction();
  }
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* event) {
  if (!TakesDrops()) event->ignore();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (MainWindowBusy::IsBusy(this)) {
    event->ignore();
  } else {
    QMainWindow::closeEvent(event);
  }
}

void CMainFrame::dropEvent(QDropEvent* event) {
  if (!TakesDrops()) {
    event->ignore();
    return;
  }
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  if (!paths.isEmpty()) emit FilesDropped(paths);
  event->acceptProposedAction();
}

}  // namespace ostrel
