/*
 * Provides a folder picker and the checks on its result. accept takes the selected or shown path,
 * encodes it to local file-name bytes and passes it to Accepts. Accepts warns through
 * MessageBoxes, may create the folder, and decides whether the dialog closes; only after that is
 * folder_ set. CreateFailureText turns a failed creation into a message chosen by the file system
 * type of the nearest existing ancestor.
 */
#include "actions/ui/DirDialog.h"

#include <sys/vfs.h>

#include <QFile>

#include "platform/FileSystem.h"

namespace ostrel {

namespace {

constexpr long kIso9660 = 0x9660;
constexpr long kUdf = 0x15013346;
constexpr long kNfs = 0x6969;
constexpr long kSmb = 0x517B;
constexpr long kCifs = 0xFF534D42;
constexpr long kSmb2 = 0xFE534D42;

// Why a folder could not be made, told by the file system that refused.
const char* CreateFailureText(const std::string& path, int error) {
  std::string existing = path;
  struct statfs fs {};
  // statfs fails on a path that does not exist, so the path is cut back one component at a time
  // until it succeeds. For example, /mnt/disc/new/sub becomes /mnt/disc/new, then /mnt/disc, and
  // that file system's type is read.
  while (!existing.empty() && statfs(existing.c_str(), &fs) != 0) {
    size_t slash = existing.rfind('/');
    existing = slash == 0 ? "/" : existing.substr(0, slash == std::string::npos ? 0 : slash);
  }
  long type = static_cast<long>(fs.f_type);
  if (type == kIso9660 || type == kUdf) {
    return "You cannot create this folder\nas the CD ROM medium is read-only.";
  }
  if (type == kNfs || type == kSmb || type == kCifs || type == kSmb2) {
    return "You do not have permission to create\nthis folder on the network.";
  }
  // Read-only media and network shares are reported first. Otherwise the error number from the
  // failed creation picks between write protection and missing permission.
  if (error == EROFS) return "You cannot create this folder.\nThe medium may be write-protected.";
  return "You do not have permission\nto create this folder.";
}

}  // namespace

DirDialog::DirDialog(const QString& title, const QString& start, MessageBoxes& messages,
                     QWidget* parent)
    : QFileDialog(parent, title, start), messages_(messages) {
  setOption(QFileDialog::DontUseNativeDialog);
  setOption(QFileDialog::ShowDirsOnly);
  setFileMode(QFileDialog::Directory);
  setAcceptMode(QFileDialog::AcceptOpen);
  setNameFilter("Show Folders Only");
  setLabelText(QFileDialog::FileName, "Folder:");
  setLabelText(QFileDialog::Accept, "Select");
}

bool DirDialog::Accepts(const std::string& path, MessageBoxes& messages) {
  auto warn = [&](const std::string& text) {
    messages.Show("Select the Destination Path", text, MessageIcon::Warning, MessageButtons::Ok,
                  Answer::Ok);
    return false;
  };
  if (path.empty() || path.front() != '/') return warn(path + "\nThis is not a valid folder.");
  FileStatus status = FileSystem::LookUp(path);
  if (status.IsDirectory()) return true;
  if (status.exists) return warn(path + "\nThis is a file not a directory.");
  Answer create = messages.Show("Select the Destination Path",
                                path + "\nThis folder does not exist.\n\nDo you want to create it?",
                                MessageIcon::Question, MessageButtons::YesNo, Answer::Yes);
  if (create != Answer::Yes) return false;
  if (FileSystem::MakeFolders(path)) return true;
  return warn(CreateFailureText(path, errno));
}

void DirDialog::accept() {
  QStringList chosen = selectedFiles();
  // With nothing selected, the folder the dialog currently shows is used.
  QString path = chosen.isEmpty() ? directory().absolutePath() : chosen.first();
  if (!Accepts(QFile::encodeName(path).toStdString(), messages_)) return;
  folder_ = path;
  QDialog::accept();
}

}  // namespace ostrel
