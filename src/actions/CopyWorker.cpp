#include "actions/CopyWorker.h"

#include <algorithm>
#include <cerrno>

#include "platform/FileSystem.h"

namespace ostrel {

bool CopyWorker::Place(const std::string& source, const std::string& folder,
                       const std::string& target, const std::string& newName) {
  FileStatus status = FileSystem::LookUp(source);
  if (!status.exists) return false;
  if (status.IsDirectory())
    return IsLoop(status) || CopyFolder(source, folder, target, newName, status);
  return CopyFile(source, folder, target, newName, status);
}

bool CopyWorker::IsLoop(const FileStatus& status) const {
  return std::find(open_.begin(), open_.end(), std::make_pair(status.device, status.inode)) !=
         open_.end();
}

bool CopyWorker::CopyFolder(const std::string& source, const std::string& folder,
                            const std::string& target, const std::string& newName,
                            const FileStatus& status) {
  int error = FileSystem::MakeFolder(target);
  FileStatus existing = FileSystem::LookUp(target);
  if (error != 0 && !existing.IsDirectory()) {
    if (existing.exists)
      return Settle(ConflictKind::FolderOntoFile, source, folder, target, newName);
    Report(ReportEvent::WriteTargetError, source, target);
    return false;
  }
  Stamp stamp = ReadStamp(source);
  std::vector<Child> children;
  if (!ListChildren(source, children)) {
    Report(ReportEvent::WriteTargetError, source, target);
    return false;
  }
  open_.emplace_back(status.device, status.inode);
  bool ok = true;
  for (size_t i = 0; ok && i < children.size(); ++i) {
    // A dangling link has nothing to copy.
    if (!children[i].exists && FileSystem::IsLink(children[i].path)) continue;
    ok = ProcessItem(children[i].path, target + "/", "");
  }
  open_.pop_back();
  if (!ok) return false;
  // Attributes last: a read-only folder would refuse its children.
  ApplyStamp(stamp, target);
  return true;
}

bool CopyWorker::CopyFile(const std::string& source, const std::string& folder,
                          const std::string& target, const std::string& newName,
                          const FileStatus& status) {
  session_.progress.StartItem(status.size, source, target);
  Stamp stamp = ReadStamp(source);
  int error = FileSystem::CopyToNew(
      source, target, [this](uint64_t done) { return CopyProgress(done); }, false);
  if (error == 0) {
    ApplyStamp(stamp, target);
    return true;
  }
  if (error == ECANCELED || Cancelled()) return false;
  FileStatus existing = FileSystem::LookUp(target);
  if (!existing.exists) {
    Report(ReportEvent::WriteTargetError, source, target);
    return false;
  }
  ConflictKind kind =
      existing.IsDirectory() ? ConflictKind::FileOntoFolder : ConflictKind::FileOntoFile;
  return Settle(kind, source, folder, target, newName);
}

}  // namespace ostrel
