#include "actions/CopyWorker.h"

#include <algorithm>
#include <cerrno>

#include "platform/FileSystem.h"

namespace ostrel {

bool CopyWorker::ProcessItem(const std::string& source, const std::string& folder,
                             const std::string& newName) {
  if (Cancelled()) return false;
  FileStatus status = FileSystem::LookUp(source);
  std::string target = TargetOf(source, folder, newName);
  if (!status.exists) return false;
  if (status.IsDirectory()) {
    if (IsLoop(status)) return true;
    open_.emplace_back(status.device, status.inode);
    bool ok = CopyFolder(source, folder, target, newName);
    open_.pop_back();
    return ok;
  }
  return CopyFile(source, folder, target, newName, status);
}

bool CopyWorker::IsLoop(const FileStatus& status) const {
  return std::find(open_.begin(), open_.end(), std::make_pair(status.device, status.inode)) !=
         open_.end();
}

bool CopyWorker::CopyFolder(const std::string& source, const std::string& folder,
                            const std::string& target, const std::string& newName) {
  if (TargetInsideSource(source, folder, target)) return false;
  int error = FileSystem::MakeFolder(target);
  FileStatus existing = FileSystem::LookUp(target);
  if (error != 0 && !existing.IsDirectory()) {
    if (existing.exists) return Settle(ConflictKind::FolderOntoFile, source, folder, target, newName);
    Report(ReportEvent::WriteTargetError, source, target);
    return false;
  }
  Stamp stamp = ReadStamp(source);
  std::vector<Child> children;
  if (!ListChildren(source, children)) {
    Report(ReportEvent::WriteTargetError, source, target);
    return false;
  }
  for (const Child& child : children) {
    // A dangling link has nothing to copy.
    if (!child.exists && FileSystem::IsLink(child.path)) continue;
    if (!ProcessItem(child.path, target + "/", "")) return false;
  }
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
