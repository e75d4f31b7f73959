#include "actions/MoveWorker.h"

#include <cerrno>
#include <filesystem>
#include <string_view>

#include "platform/FileSystem.h"

namespace ostrel {

namespace {

// Copies to another file system flushed to the disk at once, at the latest.
constexpr size_t kCopiesPerFlush = 1000;

}  // namespace

bool MoveWorker::PlaceFile(const Item& item) {
  if (copying_ > 0) return CopyWorker::PlaceFile(item);
  if (item.link) return MoveLink(item, [this, &item] { return CopyWorker::PlaceFile(item); });
  session_.progress.StartItem(item.status.size, item.source, item.target);
  FileStatus existing = FileSystem::LookUpEntry(item.target);
  if (existing.exists) return Clash(item, existing);
  Stamp stamp = ReadStamp(item.source);
  int error = FileSystem::RenameNoReplace(item.source, item.target);
  if (error == EEXIST) return Clash(item, FileSystem::LookUpEntry(item.target));
  // Another file system, or a rename the source's folder refuses.
  if (error != 0) return CopyThenDelete(item, stamp, false);
  session_.progress.ItemBytesDone(item.status.size);
  Moved(item);
  ApplyStamp(stamp, item.target);
  Placed(item.status.Id());
  return true;
}

bool MoveWorker::PlaceFolder(const Item& item) {
  if (copying_ > 0) return CopyWorker::PlaceFolder(item);
  if (item.link) return MoveLink(item, [this, &item] { return CopyWorker::PlaceFolder(item); });
  Stamp stamp = ReadStamp(item.source);
  FileStatus existing = FileSystem::LookUpEntry(item.target);
  if (existing.exists && !existing.IsDirectory()) return Clash(item, existing);
  // One rename moves the whole tree when nothing in it needs the link
  // policy: no link, no special file.
  if (!existing.exists && SameFileSystem(item) &&
      FileSystem::HoldsOnlyFilesAndFolders(item.source)) {
    if (FileSystem::RenameNoReplace(item.source, item.target) == 0) {
      Moved(item);
      ApplyStamp(stamp, item.target);
      Placed(item.status.Id());
      return true;
    }
    existing = FileSystem::LookUpEntry(item.target);
    if (existing.exists && !existing.IsDirectory()) return Clash(item, existing);
  }
  if (existing.IsDirectory()) {
    CleanLeftovers(item.target);
  } else if (int error = FileSystem::MakeFolder(item.target)) {
    existing = FileSystem::LookUpEntry(item.target);
    if (error == EEXIST && existing.exists && !existing.IsDirectory()) return Clash(item, existing);
    if (error != EEXIST || !existing.IsDirectory()) {
      Report(ReportEvent::CreateTargetError, item.source, item.target);
      return Fail(item.target, error);
    }
  } else {
    Placed(item.target);
  }
  if (!PlaceChildren(item, item.target) || !DeleteSources()) return false;
  // Only an empty folder goes: what was kept or failed stays in it.
  if (FileSystem::RemoveFolder(item.source) != 0) {
    Report(ReportEvent::RemoveSourceError, item.source, item.target);
    return true;
  }
  movedAny_ = true;
  ApplyStamp(stamp, item.target);
  return true;
}

bool MoveWorker::Replace(const Item& item) {
  if (copying_ > 0) return CopyWorker::Replace(item);
  if (item.link) return MoveLink(item, [this, &item] { return CopyWorker::Replace(item); });
  if (item.status.IsDirectory()) {
    // A folder in the place of a file: the file goes first. Within a file
    // system the folder then arrives in one rename.
    if (int error = FileSystem::DeleteTree(item.target)) {
      Report(ReportEvent::RemoveTargetError, item.source, item.target);
      return Fail(item.target, error);
    }
    Report(ReportEvent::Overwrote, item.source, item.target);
    return PlaceFolder(item);
  }
  session_.progress.StartItem(item.status.size, item.source, item.target);
  // Over a file within a file system the new file is complete at once: a
  // rename replaces the old one in one step. In the place of a folder, or
  // where the rename fails, a complete copy replaces it.
  Stamp stamp = ReadStamp(item.source);
  FileStatus existing = FileSystem::LookUpEntry(item.target);
  if (existing.IsDirectory() || !SameFileSystem(item) ||
      FileSystem::RenameOver(item.source, item.target) != 0) {
    return CopyThenDelete(item, stamp, true);
  }
  Report(ReportEvent::Overwrote, item.source, item.target);
  session_.progress.ItemBytesDone(item.status.size);
  Moved(item);
  ApplyStamp(stamp, item.target);
  Placed(item.status.Id());
  return true;
}

template <typename Copy>
bool MoveWorker::MoveLink(const Item& item, Copy copy) {
  const int kept = kept_;
  ++copying_;
  bool ok = copy();
  --copying_;
  if (!ok || kept_ != kept) return ok;
  if (int error = FileSystem::RemoveFile(item.source)) {
    Report(ReportEvent::RemoveSourceError, item.source, item.target);
    return Fail(item.source, error);
  }
  movedAny_ = true;
  return true;
}

bool MoveWorker::CopyThenDelete(const Item& item, const Stamp& stamp, bool replace) {
  std::string temp;
  FileSystem::CopyResult copy;
  if (!CopyToTemp(item, ReportEvent::CreateTargetError, temp, copy)) return false;
  if (replace) {
    if (!ReplaceWithTemp(item, temp)) return false;
  } else if (int error = FileSystem::PublishTemp(temp, item.target, false)) {
    FileSystem::RemoveFile(temp);
    if (error == EEXIST) return Clash(item, FileSystem::LookUpEntry(item.target));
    Report(ReportEvent::CreateTargetError, item.source, item.target);
    return Fail(item.target, error);
  }
  ApplyStamp(stamp, item.target);
  Placed(copy.written.Id());
  copied_.push_back({item.source, item.target, copy.source});
  return copied_.size() < kCopiesPerFlush || DeleteSources();
}

bool MoveWorker::DeleteSources() {
  if (copied_.empty()) return true;
  std::vector<Copied> copied;
  copied.swap(copied_);
  // The copies, their names included, are on the disk before any source
  // goes.
  if (int error = FileSystem::SyncFileSystem(Root())) {
    Report(ReportEvent::RemoveSourceError, copied.front().source, copied.front().target);
    return Fail(Root(), error);
  }
  bool ok = true;
  for (const Copied& c : copied) {
    // A source written to while it was copied (a growing log) keeps its
    // new bytes: it stays whole where it is, and the older copy goes.
    if (!FileSystem::LookUpEntry(c.source).SameContent(c.before)) {
      FileSystem::RemoveFile(c.target);
      Report(ReportEvent::RemoveSourceError, c.source, c.target);
      ok = Fail(c.source, "it changed while it was moved, so it was kept where it is") && ok;
    } else if (int error = FileSystem::RemoveFile(c.source)) {
      Report(ReportEvent::RemoveSourceError, c.source, c.target);
      ok = Fail(c.source, error) && ok;
    } else {
      movedAny_ = true;
      moved_[c.source] = c.target;
    }
  }
  return ok;
}

void MoveWorker::Moved(const Item& item) {
  movedAny_ = true;
  moved_[item.source] = item.target;
}

// The link's target as a path, ".." folded; then the nearest moved item
// at or above it.
std::string MoveWorker::MovedTarget(const std::string& path) const {
  if (moved_.empty()) return "";
  std::string target =
      std::filesystem::path(FileSystem::ResolveLinks(path)).lexically_normal().string();
  for (std::string_view at = target; !at.empty() && at != "/";) {
    auto found = moved_.find(std::string(at));
    if (found != moved_.end()) return found->second + target.substr(at.size());
    size_t slash = at.rfind('/');
    at = slash == std::string_view::npos ? std::string_view() : at.substr(0, slash);
  }
  return "";
}

bool MoveWorker::SameFileSystem(const Item& item) const {
  return FileSystem::LookUp(item.folder).device == item.status.device;
}

}  // namespace ostrel
