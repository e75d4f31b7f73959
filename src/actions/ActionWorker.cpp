#include "actions/ActionWorker.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "actions/DestinationTemplate.h"
#include "actions/NewItemName.h"
#include "candidates/FsItem.h"
#include "platform/DosAttributes.h"
#include "platform/FileSystem.h"
#include "search/ResultSet.h"

namespace ostrel {

namespace {

// Why an item is left out, in the report and to the user.
constexpr const char* kDangling = "a link that leads nowhere";
constexpr const char* kSpecial = "a special file (FIFO, socket or device)";
constexpr const char* kKernel = "on a kernel file system";
constexpr const char* kCycle = "a link to a folder above it";
constexpr const char* kRepeat = "a folder already included through another link";
constexpr const char* kDestination = "a link into the destination";
constexpr const char* kHoldsDestination = "a link to a folder that holds the destination";

}  // namespace

ActionWorker::ActionWorker(const ResultSet* resultSet, std::string root, PathRetainType retain,
                           ActionSession& session)
    : session_(session), resultSet_(resultSet), root_(std::move(root)), retain_(retain) {}

bool ActionWorker::RunResultSet() {
  if (resultSet_ == nullptr) return false;
  bool ok = true;
  for (ResultSetItem* item : resultSet_->GetItems()) {
    ok = RunItem(*item);
    if (!ok) break;
  }
  bool finished = Finish();
  return ok && finished;
}

bool ActionWorker::RunItem(const ResultSetItem& item) {
  std::string folder = DestinationTemplate::DestinationFolderFor(item, root_, retain_);
  if (int error = EnsureFolder(folder)) {
    Fail(folder, error);
    session_.progress.ShowPathError(folder);
    return false;
  }
  CleanLeftovers(folder);
  session_.report.ItemLine(item.GetFullPath(), folder + item.GetName(), item.GetSize());
  // A folder cannot go into itself: copying would never end, and moving is
  // refused by the kernel anyway. Inside the candidate every target lies
  // below this folder, so one check per candidate covers its tree.
  if (item.IsFolder() && FileSystem::Holds(item.GetFullPath(), folder)) {
    Report(ReportEvent::CreateTargetError, item.GetFullPath(), folder + item.GetName());
    return Fail(item.GetFullPath(), "the destination lies inside it");
  }
  // Only a folder has folders above it that a link inside could reach.
  policy_.Start(item.IsFolder() ? item.GetFullPath() : std::string());
  return ProcessItem(item.GetFullPath(), folder, "");
}

int ActionWorker::CreateFolderPath(std::string path) {
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty()) return ENOENT;
  int error = FileSystem::MakeFolder(path);
  if (error == 0) return 0;
  if (error == EEXIST) return FileSystem::LookUp(path).IsDirectory() ? 0 : ENOTDIR;
  size_t slash = path.rfind('/');
  if (error != ENOENT || slash == std::string::npos || slash == 0) return error;
  if (int parent = CreateFolderPath(path.substr(0, slash))) return parent;
  error = FileSystem::MakeFolder(path);
  if (error == EEXIST) return FileSystem::LookUp(path).IsDirectory() ? 0 : ENOTDIR;
  return error;
}

int ActionWorker::EnsureFolder(const std::string& path) {
  return FileSystem::LookUp(path).IsDirectory() ? 0 : CreateFolderPath(path);
}

void ActionWorker::Report(ReportEvent code, const std::string& source, const std::string& target) {
  session_.report.EventLine(source, target, code);
}

bool ActionWorker::Skip(const std::string& source, const std::string& reason) {
  session_.report.SkipLine(source, reason);
  session_.progress.ItemSkipped(source, reason);
  session_.skipped.push_back(source + ": " + reason);
  ++kept_;
  return true;
}

bool ActionWorker::Fail(const std::string& path, int error) {
  return Fail(path, std::strerror(error));
}

bool ActionWorker::Fail(const std::string& path, const std::string& reason) {
  if (session_.failure.empty()) session_.failure = FailureText(path, reason);
  return false;
}

std::string ActionWorker::FailureText(std::string path, const std::string& reason) {
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  return path + ": " + reason;
}

bool ActionWorker::ProcessItem(const std::string& source, const std::string& folder,
                               const std::string& newName) {
  if (Cancelled()) return false;
  if (newName.empty()) return Place(source, folder, folder + ItemPath(source).GetName(), newName);
  std::string target = folder + newName;
  Report(ReportEvent::Renaming, source, target);
  return Place(source, folder, target, newName);
}

// The link policy decides first; what it lets through is a file or a
// folder, whatever link led there.
bool ActionWorker::Place(const std::string& source, const std::string& folder,
                         const std::string& target, const std::string& newName) {
  Item item{source, folder, target, newName, FileSystem::LookUpEntry(source), false, source};
  if (!item.status.exists) return Fail(source, ENOENT);
  item.link = S_ISLNK(item.status.mode);
  if (item.link) item.status = FileSystem::LookUp(source);
  if (item.link && !item.status.exists) {
    // A link into a tree this command moved away leads to the moved file;
    // a folder there was entered before the link, as the measurement saw.
    item.from = MovedTarget(source);
    if (item.from.empty()) return Skip(source, kDangling);
    item.status = FileSystem::LookUp(item.from);
    if (item.status.IsDirectory()) return Skip(source, kRepeat);
    if (!item.status.exists) return Skip(source, kDangling);
  }
  if (item.status.IsSpecial()) return Skip(source, kSpecial);
  if (policy_.IsKernel(item.status.device, source)) return Skip(source, kKernel);
  if (!item.status.IsDirectory()) return PlaceFile(item);
  switch (policy_.Check(item.status)) {
    case LinkPolicy::Verdict::Cycle:
      return Skip(source, kCycle);
    case LinkPolicy::Verdict::Repeat:
      return Skip(source, kRepeat);
    case LinkPolicy::Verdict::Enter:
      break;
  }
  // A link into the destination, or to a folder that holds it, would copy
  // the destination into itself.
  if (item.link && FileSystem::Holds(root_, source)) return Skip(source, kDestination);
  if (item.link && FileSystem::Holds(source, root_)) return Skip(source, kHoldsDestination);
  return PlaceFolder(item);
}

bool ActionWorker::PlaceChildren(const Item& item, const std::string& target) {
  std::vector<std::string> names;
  if (int error = FileSystem::ListNames(item.source, names)) {
    Report(ReportEvent::WriteTargetError, item.source, target);
    return Fail(item.source, error);
  }
  policy_.Enter(item.status);
  bool ok = true;
  for (const std::string& name : names) {
    ok = ProcessItem(item.source + "/" + name, target + "/", "");
    if (!ok) break;
  }
  policy_.Leave();
  return ok;
}

bool ActionWorker::Clash(const Item& item, const FileStatus& existing) {
  // Two items of one name, or of names a case-insensitive file system takes
  // for one: the later one goes beside the earlier one.
  if (PlacedByThisRun(item, existing)) {
    return ProcessItem(item.source, item.folder, NewItemName::FreeName(item.target));
  }
  ConflictKind kind = item.status.IsDirectory() ? ConflictKind::FolderOntoFile
                      : existing.IsDirectory()  ? ConflictKind::FileOntoFolder
                                                : ConflictKind::FileOntoFile;
  return Settle(kind, item);
}

// The item itself, or a folder above it that this run created or moved
// whole (everything inside such a folder came with this run).
bool ActionWorker::PlacedByThisRun(const Item& item, const FileStatus& existing) const {
  if (session_.placed.count(existing.Id()) != 0) return true;
  for (std::string folder = item.folder; folder.size() > root_.size();) {
    if (session_.placed.count(FileSystem::LookUp(folder).Id()) != 0) return true;
    folder.pop_back();
    folder.resize(folder.rfind('/') + 1);
  }
  return false;
}

ConflictReply ActionWorker::Ask(ConflictKind kind, const std::string& source,
                                const std::string& target) {
  size_t k = static_cast<size_t>(kind) / 10;
  if (session_.alwaysYes[k]) return {ConflictAnswer::Yes, true};
  if (session_.alwaysNo[k]) return {ConflictAnswer::No, true};
  FileStatus existing = FileSystem::LookUpEntry(target);
  FileStatus item = FileSystem::LookUp(source);
  ConflictReply reply =
      session_.progress.AskConflict({kind, target, SizeOf(target, existing), source,
                                     SizeOf(source, item), existing.modified, item.modified});
  if (reply.toAll && reply.answer == ConflictAnswer::Yes) session_.alwaysYes[k] = true;
  if (reply.toAll && reply.answer == ConflictAnswer::No) session_.alwaysNo[k] = true;
  return reply;
}

// Yes and Retry place the item again under the name it clashed with, so
// that a name the user chose by Rename is kept.
bool ActionWorker::Settle(ConflictKind kind, const Item& item) {
  switch (Ask(kind, item.source, item.target).answer) {
    case ConflictAnswer::Yes:
      // Removing what holds the source or the result set's folder would
      // destroy what is to be placed, or the destination itself.
      if (FileSystem::Contains(item.target, item.source) ||
          FileSystem::Contains(item.target, root_)) {
        Report(ReportEvent::RemoveTargetError, item.source, item.target);
        return Fail(item.target, "it holds the item to be placed or the destination");
      }
      return !Cancelled() && Replace(item);
    case ConflictAnswer::No:
      Report(ReportEvent::LeftIntact, item.source, item.target);
      ++kept_;
      return true;
    case ConflictAnswer::Retry:
      return !Cancelled() && Place(item.source, item.folder, item.target, item.newName);
    case ConflictAnswer::Rename: {
      FileStatus existing = FileSystem::LookUpEntry(item.target);
      std::string name = session_.progress.AskNewName(item.source, item.status.IsDirectory(),
                                                      item.target, existing.IsDirectory());
      // What is no name of its own counts as no answer: the item runs under
      // its own name, as after a cancelled rename.
      if (!NewItemName::Problem(name).empty()) name.clear();
      return ProcessItem(item.source, item.folder, name);
    }
    case ConflictAnswer::Cancel:
      session_.cancelled = true;
      break;
  }
  return false;
}

bool ActionWorker::ReplaceWithTemp(const Item& item, const std::string& temp) {
  FileStatus existing = FileSystem::LookUpEntry(item.target);
  int error = 0;
  if (!item.status.IsDirectory() && existing.exists && !existing.IsDirectory()) {
    error = FileSystem::PublishTemp(temp, item.target, true);
  } else {
    error = FileSystem::DeleteTree(item.target);
    if (error != 0) {
      FileSystem::DeleteTree(temp);
      Report(ReportEvent::RemoveTargetError, item.source, item.target);
      return Fail(item.target, error);
    }
    error = FileSystem::PublishTemp(temp, item.target, false);
  }
  if (error != 0) {
    FileSystem::DeleteTree(temp);
    Report(ReportEvent::WriteTargetError, item.source, item.target);
    return Fail(item.target, error);
  }
  Report(ReportEvent::Overwrote, item.source, item.target);
  return true;
}

bool ActionWorker::CopyProgress(uint64_t done) {
  session_.progress.ItemBytesDone(done);
  return !Cancelled();
}

void ActionWorker::Placed(const std::string& path) {
  FileStatus status = FileSystem::LookUpEntry(path);
  if (status.exists) Placed(status.Id());
}

void ActionWorker::CleanLeftovers(const std::string& folder) {
  if (!session_.cleaned.insert(folder).second) return;
  FileStatus status = FileSystem::LookUp(folder);
  if (status.IsDirectory() && session_.placed.count(status.Id()) == 0) {
    FileSystem::RemoveLeftovers(folder);
  }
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

uint64_t ActionWorker::SizeOf(const std::string& path, const FileStatus& status) {
  if (!status.IsDirectory()) return status.size;
  std::unique_ptr<FsItem> item = FsItem::Create(path);
  return item ? item->GetSize() : 0;
}

}  // namespace ostrel
