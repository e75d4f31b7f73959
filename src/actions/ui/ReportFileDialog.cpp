/*
 * Offers an open-file dialog that accepts new names and checks the chosen path before closing.
 * accept encodes the first selected path to local file-name bytes and passes it to Accepts. file_
 * is set and the dialog accepted only when Accepts returns true; otherwise the dialog stays open.
 */
#include "actions/ui/ReportFileDialog.h"

#include <QFile>

#include "candidates/ItemPath.h"
#include "platform/FileSystem.h"

namespace ostrel {

namespace {

constexpr const char* kTitle = "Report File";

}  // namespace

ReportFileDialog::ReportFileDialog(const QString& start, MessageBoxes& messages, QWidget* parent)
    : QFileDialog(parent, QString(), start), messages_(messages) {
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(QFileDialog::AcceptOpen);
  setFileMode(QFileDialog::AnyFile);
  // The dialog appends .txt to a typed name that has no suffix.
  setDefaultSuffix("txt");
  setNameFilter("Text Files (*.txt)");
  if (!start.isEmpty()) selectFile(start);
}

bool ReportFileDialog::Accepts(const std::string& path, MessageBoxes& messages) {
  auto warn = [&](const std::string& text) {
    messages.Show(kTitle, text, MessageIcon::Warning, MessageButtons::Ok, Answer::Ok);
    return false;
  };
  if (path.empty() || path.front() != '/') return warn(path + "\nThis is not a valid file name.");
  FileStatus status = FileSystem::LookUp(path);
  if (status.IsDirectory()) return warn(path + "\nThis is a folder, not a file.");
  // An existing path that is not a folder is taken at once, without a question. Only a new name
  // needs its folder checked and a confirmation.
  if (status.exists) return true;
  std::string folder = ItemPath(path).GetPath();
  if (!FileSystem::LookUp(folder).IsDirectory()) {
    return warn(path + "\nThe folder does not exist.\nCheck the path and try again.");
  }
  return messages.Show(kTitle, path + "\nThis file does not exist.\n\nDo you want to create it?",
                       MessageIcon::Question, MessageButtons::YesNo, Answer::Yes) == Answer::Yes;
}

void ReportFileDialog::accept() {
  QStringList chosen = selectedFiles();
  if (chosen.isEmpty()) return;
  if (!Accepts(QFile::encodeName(chosen.first()).toStdString(), messages_)) return;
  file_ = chosen.first();
  QDialog::accept();
}

}  // namespace ostrel
