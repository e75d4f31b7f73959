/*
 * Extends Qt's non-native file dialog so that files and folders can be picked together. The
 * constructor finds the dialog's list and detail views by object name, sets their selection mode
 * and connects their selection changes to TakeSelection. TakeSelection rebuilds paths_ and the
 * name box from what is selected, and KeepSelectLabel then restores the accept button. Entering a
 * folder clears the selection. The last accepted folder lives in a static that every instance
 * shares, and the constructor adds a location field and side-bar places.
 */
#include "candidates/ui/CFileFolderDialog.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTreeView>
#include <QUrl>
#include <algorithm>

namespace ostrel {

namespace {

// A function-local static: one folder for the whole program, empty until the first accept.
QString& LastFolder() {
  static QString folder;
  return folder;
}

bool IsEntryView(const QAbstractItemView* view) {
  // These are the names Qt's own dialog gives its list and detail views; any other item view in
  // the dialog is left alone.
  return view->objectName() == "listView" || view->objectName() == "treeView";
}

}  // namespace

CFileFolderDialog::CFileFolderDialog(QWidget* parent, bool multiple) : QFileDialog(parent) {
  setOption(QFileDialog::DontUseNativeDialog);
  setFileMode(multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  setWindowTitle(multiple ? "Select Files or Folders" : "Select File or Folder");
  setLabelText(QFileDialog::Accept, "Select");
  setLabelText(QFileDialog::FileName, "Item &name(s):");
  // A remembered folder that no longer exists falls back to the current directory.
  if (LastFolder().isEmpty() || !QFileInfo(LastFolder()).isDir()) {
    QFileInfo current(QDir::currentPath());
    setDirectory(current.isDir() ? current.absoluteFilePath() : current.absolutePath());
  } else {
    setDirectory(LastFolder());
  }
  for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
    if (!IsEntryView(view)) continue;
    view->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection
                                    : QAbstractItemView::SingleSelection);
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CFileFolderDialog::TakeSelection);
  }
  connect(this, &QFileDialog::directoryEntered, this, &CFileFolderDialog::EnterFolder);
  // No filter is given, so there is no file type to choose.
  if (auto* types = findChild<QComboBox*>("fileTypeCombo")) types->hide();
  if (auto* label = findChild<QLabel*>("fileTypeLabel")) label->hide();
  // The name box only displays the selection that TakeSelection builds; typing into it is
  // disabled.
  if (auto* name = findChild<QLineEdit*>("fileNameEdit")) name->setEnabled(false);
  AddLocationField();
  setSidebarUrls(Places());
  // Whole sizes and dates: the detail columns as wide as what they show.
  if (auto* details = findChild<QTreeView*>("treeView")) {
    details->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    details->header()->setStretchLastSection(false);
  }
}

// Home, the desktop's standard folders and the mounted media, each once.
QList<QUrl> CFileFolderDialog::Places() {
  QList<QUrl> places;
  auto add = [&places](const QString& folder) {
    QUrl url = QUrl::fromLocalFile(folder);
    // Empty locations, paths that are not folders and duplicates are skipped, so a desktop folder
    // that equals home appears once.
    if (!folder.isEmpty() && QFileInfo(folder).isDir() && !places.contains(url)) places << url;
  };
  add(QDir::homePath());
  for (QStandardPaths::StandardLocation where :
       {QStandardPaths::DesktopLocation, QStandardPaths::DocumentsLocation,
        QStandardPaths::DownloadLocation, QStandardPaths::MusicLocation,
        QStandardPaths::PicturesLocation, QStandardPaths::MoviesLocation}) {
    add(QStandardPaths::writableLocation(where));
  }
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    const QString root = volume.rootPath();
    // Only ready volumes under the usual removable-media mount points are offered.
    if (volume.isValid() && volume.isReady() &&
        (root.startsWith("/media/") || root.startsWith("/run/media/") ||
         root.startsWith("/mnt/"))) {
      add(root);
    }
  }
  add(QDir::rootPath());
  return places;
}

// A path typed into the location field (Ctrl+L goes there) opens its
// folder, or the folder of a file with the file selected.
void CFileFolderDialog::AddLocationField() {
  location_ = new QLineEdit(this);
  location_->setObjectName("locationEdit");
  location_->setPlaceholderText("Type a folder's path and press Enter (Ctrl+L)");
  // The field is placed only when the dialog's layout is a grid. It takes a new row below the
  // existing ones and spans every column after its label.
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    auto* label = new QLabel("&Location:", this);
    label->setBuddy(location_);
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(location_, row, 1, 1, grid->columnCount() - 1);
  }
  auto* shortcut = new QShortcut(QKeySequence("Ctrl+L"), this);
  connect(shortcut, &QShortcut::activated, this, [this] {
    location_->setFocus();
    location_->selectAll();
  });
  connect(location_, &QLineEdit::returnPressed, this, [this] { GoTo(location_->text()); });
}

void CFileFolderDialog::GoTo(const QString& typed) {
  QString path = typed.trimmed();
  // A leading ~ becomes the home path: "~/Music" becomes home followed by "/Music".
  if (path.startsWith("~")) path.replace(0, 1, QDir::homePath());
  // An absolute path is kept as it is; a relative one is resolved against the folder shown.
  QFileInfo target(QDir(directory()).absoluteFilePath(path));
  if (target.isDir()) {
    setDirectory(target.absoluteFilePath());
  } else if (target.exists()) {
    setDirectory(target.absolutePath());
    selectFile(target.absoluteFilePath());
  } else {
    // A path that does not exist leaves the typed text in place and gives the reason in the
    // tooltip.
    location_->setToolTip("No such file or folder: " + target.absoluteFilePath());
    return;
  }
  location_->setToolTip(QString());
  location_->clear();
}

// Another folder shows nothing selected yet; what was selected in the one
// left (a folder double-clicked to enter it) is not part of the new one.
void CFileFolderDialog::EnterFolder() {
  for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
    if (IsEntryView(view)) view->selectionModel()->clearSelection();
  }
  TakeSelection();
}

// The selection of the view shown, in its list order, below the folder
// shown; each entry by the path the model gives it.
void CFileFolderDialog::TakeSelection() {
  paths_.clear();
  QString shown;
  for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
    // Qt's dialog holds both a list view and a detail view, and only the one shown is read.
    if (!IsEntryView(view) || !view->isVisible()) continue;
    QModelIndexList rows = view->selectionModel()->selectedRows();
    // Sorting by row puts the paths in list order, whatever order they were clicked in.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& index : rows) {
      // Rows whose parent is not the view's root are skipped, so only entries directly in the
      // folder shown are taken.
      if (index.parent() != view->rootIndex()) continue;
      QString path = index.data(QFileSystemModel::FilePathRole).toString();
      paths_ << path;
      // Each path is quoted and followed by a space, as in "/a" "/b" .
      shown += "\"" + path + "\" ";
    }
  }
  if (auto* name = findChild<QLineEdit*>("fileNameEdit")) name->setText(shown);
  KeepSelectLabel();
}

void CFileFolderDialog::KeepSelectLabel() {
  auto* box = findChild<QDialogButtonBox*>("buttonBox");
  if (box == nullptr) return;
  for (QAbstractButton* button : box->buttons()) {
    if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) {
      button->setText("Select");
      button->setEnabled(true);
    }
  }
}

void CFileFolderDialog::accept() {
  // Stored before the dialog closes, so the next dialog of any instance opens here.
  LastFolder() = directory().absolutePath();
  QDialog::accept();
}

}  // namespace ostrel
