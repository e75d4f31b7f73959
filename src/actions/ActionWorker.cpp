#include "actions/ActionWorker.h"

#include <cerrno>

#include "actions/DestinationTemplate.h"
#include "candidates/FsItem.h"
#include "platform/DirectoryReader.h"
#include "platform/DosAttributes.h"
#include "platform/FileSystem.h"
#include "search/ResultSet.h"

namespace ostrel {

ActionWorker::ActionWorker(const ResultSet* resultSet, std::string root, PathRetainType retain,
                           ActionSession& session)
    : session_(session), resultSet_(resultSet), root_(std::move(root)), retain_(retain) {}

bool ActionWorker::RunResultSet() {
  if (resultSet_ == nullptr) return false;
  for (ResultSetItem* item : resultSet_->GetItems()) {
    std::string folder = DestinationTemplate::DestinationFolderFor(*item, root_, retain_);
    if (!EnsureFolder(folder)) {
      session_.progress.ShowPathError(folder);
      return false;
    }
    session_.report.ItemLine(item->GetFullPath(), folder + item->GetName(), item->GetSize());
    // A folder cannot go into itself: copying would never end, and moving
    // is refused by the kernel anyway. Inside the candidate every target
    // lies below this folder, so one check per candidate covers its tree.
    if (item->IsFolder() && FileSystem::Contains(item->GetFullPath(), folder)) {
      Report(ReportEvent::CreateTargetError, item->GetFullPath(), folder + item->GetName());
      return false;
    }
    if (!ProcessItem(item->GetFullPath(), folder, "")) return false;
  }
  return true;
}

bool ActionWorker::CreateFolderPath(std::string path) {
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty()) return false;
  int error = FileSystem::MakeFolder(path);
  if (error == 0) return true;
  if (error == EEXIST) return FileSystem::LookUp(path).IsDirectory();
  size_t slash = path.rfind('/');
  if (slash == std::string::npos || slash == 0) return false;
  if (!CreateFolderPath(path.substr(0, slash))) return false;
  error = FileSystem::MakeFolder(path);
  return error == 0 || (error == EEXIST && FileSystem::LookUp(path).IsDirectory());
}

bool ActionWorker::EnsureFolder(const std::string& path) {
  return FileSystem::LookUp(path).IsDirectory() || CreateFolderPath(path);
}

void ActionWorker::Report(ReportEvent code, const std::string& source, const std::string& target) {
  session_.report.EventLine(source, target, code);
}

bool ActionWorker::ProcessItem(const std::string& source, const std::string& folder,
                               const std::string& newName) {
  if (Cancelled()) return false;
  if (newName.empty()) return Place(source, folder, folder + ItemPath(source).GetName(), newName);
  std::string target = folder + newName;
  Report(ReportEvent::Renaming, source, target);
  return Place(source, folder, target, newName);
}

ConflictReply ActionWorker::Ask(ConflictKind kind, const std::string& source,
                                const std::string& target) {
  size_t k = static_cast<size_t>(kind) / 10;
  if (session_.alwaysYes[k]) return {ConflictAnswer::Yes, true};
  if (session_.alwaysNo[k]) return {ConflictAnswer::No, true};
  FileStatus existing = FileSystem::LookUp(target);
  FileStatus item = FileSystem::LookUp(source);
  ConflictReply reply = session_.progress.AskConflict(
      {kind, target, SizeOf(target, existing), source, SizeOf(source, item)});
  if (reply.toAll && reply.answer == ConflictAnswer::Yes) session_.alwaysYes[k] = true;
  if (reply.toAll && reply.answer == ConflictAnswer::No) session_.alwaysNo[k] = true;
  return reply;
}

// Yes and Retry place the item again under the name it clashed with, so
// that a name the user chose by Rename is kept.
bool ActionWorker::Settle(ConflictKind kind, const std::string& source, const std::string& folder,
                          const std::string& target, const std::string& newName) {
  switch (Ask(kind, source, target).answer) {
    case ConflictAnswer::Yes:
      // Removing what holds the source would destroy the very item to be
      // placed; such a clash (a destination that is the source) is an error.
      if (FileSystem::Contains(target, source) || !FileSystem::DeleteTree(target)) {
        Report(ReportEvent::RemoveTargetError, source, target);
        return false;
      }
      Report(ReportEvent::Overwrote, source, target);
      return !Cancelled() && Place(source, folder, target, newName);
    case ConflictAnswer::No:
      Report(ReportEvent::LeftIntact, source, target);
      return true;
    case ConflictAnswer::Retry:
      return !Cancelled() && Place(source, folder, target, newName);
    case ConflictAnswer::Rename: {
      FileStatus item = FileSystem::LookUp(source);
      FileStatus existing = FileSystem::LookUp(target);
      std::string name =
          session_.progress.AskNewName(source, item.IsDirectory(), target, existing.IsDirectory());
      return ProcessItem(source, folder, name.empty() ? newName : name);
    }
    case ConflictAnswer::Cancel:
      break;
  }
  return false;
}

bool ActionWorker::CopyProgress(uint64_t done) {
  session_.progress.ItemBytesDone(done);
  return !Cancelled();
}

ActionWorker::Stamp ActionWorker::ReadStamp(const std::string& path) {
  Stamp stamp;
  stamp.hasTimes = FileSystem::ReadTimes(path, stamp.times);
  stamp.attributes = DosAttributes::Read(path);
  return stamp;
}

void ActionWorker::ApplyStamp(const Stamp& stamp, const std::string& target) {
  if (stamp.hasTimes) FileSystem::WriteTimes(target, stamp.times);
  DosAttributes::Write(target, stamp.attributes);
}

bool ActionWorker::ListChildren(const std::string& folder, std::vector<Child>& children) {
  DirectoryReader reader(folder);
  if (!reader.IsOpen()) return false;
  DirectoryEntry entry;
  while (reader.Next(entry)) {
    children.push_back({folder + "/" + std::string(entry.name), entry.status.exists});
  }
  return true;
}

uint64_t ActionWorker::SizeOf(const std::string& path, const FileStatus& status) {
  if (!status.IsDirectory()) return status.size;
  std::unique_ptr<FsItem> item = FsItem::Create(path);
  return item ? item->GetSize() : 0;
}

}  // namespace ostrel
