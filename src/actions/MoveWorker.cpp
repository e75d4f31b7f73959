#include "actions/MoveWorker.h"

#include <cerrno>
#include <vector>

#include "platform/FileSystem.h"

namespace ostrel {

bool MoveWorker::Place(const std::string& source, const std::string& folder,
                       const std::string& target, const std::string& newName) {
  if (FileSystem::IsLink(source)) return MoveLink(source, folder, target, newName);
  FileStatus status = FileSystem::LookUp(source);
  if (!status.exists) return false;
  if (status.IsDirectory()) return MoveFolder(source, folder, target, newName);
  return MoveFile(source, folder, target, newName, status);
}

bool MoveWorker::ClashAt(const std::string& source, const std::string& folder,
                         const std::string& target, const std::string& newName,
                         const FileStatus& existing) {
  ConflictKind kind =
      existing.IsDirectory() ? ConflictKind::FileOntoFolder : ConflictKind::FileOntoFile;
  return Settle(kind, source, folder, target, newName);
}

bool MoveWorker::MoveFolder(const std::string& source, const std::string& folder,
                            const std::string& target, const std::string& newName) {
  Stamp stamp = ReadStamp(source);
  if (FileSystem::RenameNoReplace(source, target) == 0) {
    movedAny_ = true;
    ApplyStamp(stamp, target);
    return true;
  }
  FileStatus existing = FileSystem::LookUp(target);
  if (existing.exists && !existing.IsDirectory()) {
    return Settle(ConflictKind::FolderOntoFile, source, folder, target, newName);
  }
  if (!existing.exists && FileSystem::MakeFolder(target) != 0) {
    Report(ReportEvent::CreateTargetError, source, target);
    return false;
  }
  std::vector<Child> children;
  if (!FileSystem::LookUp(target).IsDirectory() || !ListChildren(source, children)) {
    Report(ReportEvent::WriteTargetError, source, target);
    return false;
  }
  for (const Child& child : children) {
    if (!ProcessItem(child.path, target + "/", "")) return false;
  }
  // Only an empty folder goes: what was kept or failed stays in it.
  if (FileSystem::RemoveFolder(source) != 0) {
    Report(ReportEvent::RemoveSourceError, source, target);
    return true;
  }
  movedAny_ = true;
  ApplyStamp(stamp, target);
  return true;
}

bool MoveWorker::MoveFile(const std::string& source, const std::string& folder,
                          const std::string& target, const std::string& newName,
                          const FileStatus& status) {
  session_.progress.StartItem(status.size, source, target);
  Stamp stamp = ReadStamp(source);
  if (FileSystem::RenameNoReplace(source, target) == 0) {
    session_.progress.ItemBytesDone(status.size);
    movedAny_ = true;
    ApplyStamp(stamp, target);
    return true;
  }
  FileStatus existing = FileSystem::LookUp(target);
  if (existing.exists) return ClashAt(source, folder, target, newName, existing);
  // Another file system: the copy is complete and on the disk before the
  // source is deleted.
  int error = FileSystem::CopyToNew(
      source, target, [this](uint64_t done) { return CopyProgress(done); }, true);
  if (error != 0) {
    if (error == ECANCELED || Cancelled()) return false;
    Report(ReportEvent::CreateTargetError, source, target);
    return false;
  }
  if (FileSystem::RemoveFile(source) != 0) {
    Report(ReportEvent::RemoveSourceError, source, target);
    return false;
  }
  movedAny_ = true;
  ApplyStamp(stamp, target);
  return true;
}

bool MoveWorker::MoveLink(const std::string& source, const std::string& folder,
                          const std::string& target, const std::string& newName) {
  int error = FileSystem::RenameNoReplace(source, target);
  if (error == EXDEV) {
    error = FileSystem::CopyLink(source, target);
    if (error == 0 && FileSystem::RemoveFile(source) != 0) {
      Report(ReportEvent::RemoveSourceError, source, target);
      return false;
    }
  }
  if (error == 0) {
    movedAny_ = true;
    return true;
  }
  if (error == EEXIST) return ClashAt(source, folder, target, newName, FileSystem::LookUp(target));
  Report(ReportEvent::CreateTargetError, source, target);
  return false;
}

}  // namespace ostrel
