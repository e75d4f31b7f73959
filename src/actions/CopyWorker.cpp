/*
 * Copies files and folders into a result set's destination for the worker base class, which calls
 * PlaceFile or PlaceFolder per item and Replace once a clash is answered Yes. A file is written
 * with CopyToNew, and an EEXIST from it is checked against what is really at the target before it
 * counts as a clash. A folder is created or merged into, then filled child by child through
 * PlaceChildren. Replace first builds the whole copy under a temporary name and hands it to
 * ReplaceWithTemp, so the old item remains until the new one is complete.
 */
#include "actions/CopyWorker.h"

#include <cerrno>

#include "platform/FileSystem.h"

namespace ostrel {

// Copies are not flushed one by one: the source stays, so a copy lost to a
// power cut costs nothing, and a flush per file would halve the speed.
bool CopyWorker::PlaceFile(const Item& item) {
  session_.progress.StartItem(item.status.size, item.source, item.target);
  // The stamp is read from item.from, not the source, so a followed link or an already moved file
  // supplies the times and attributes.
  Stamp stamp = ReadStamp(item.from);
  FileSystem::CopyResult copy = FileSystem::CopyToNew(
      item.from, item.target, [this](uint64_t done) { return CopyProgress(done); }, false);
  if (copy.error == 0) {
    ApplyStamp(stamp, item.target);
    Placed(copy.written.Id());
    return true;
  }
  // A cancel, from the progress routine or the user, ends the result set without recording a
  // failure.
  if (copy.error == ECANCELED || Cancelled()) return false;
  // EEXIST is a clash only when something is still at the target; if it has gone, the item falls
  // through to a write failure.
  if (copy.error == EEXIST) {
    FileStatus existing = FileSystem::LookUpEntry(item.target);
    if (existing.exists) return Clash(item, existing);
  }
  Report(ReportEvent::WriteTargetError, item.source, item.target);
  // copy.atSource decides whether the reading side or the writing side is named in the failure
  // text.
  return Fail(copy.atSource ? item.from : item.target, copy.error);
}

bool CopyWorker::PlaceFolder(const Item& item) {
  int error = FileSystem::MakeFolder(item.target);
  if (error == 0) {
    Placed(item.target);
  } else {
    FileStatus existing = FileSystem::LookUpEntry(item.target);
    // An existing folder is merged into after a killed run's leftovers are cleared from it; any
    // other existing item is a clash.
    if (error == EEXIST && existing.IsDirectory()) {
      CleanLeftovers(item.target);
    } else if (error == EEXIST && existing.exists) {
      return Clash(item, existing);
    } else {
      Report(ReportEvent::WriteTargetError, item.source, item.target);
      return Fail(item.target, error);
    }
  }
  return CopyContents(item, item.target);
}

bool CopyWorker::CopyContents(const Item& item, const std::string& target) {
  Stamp stamp = ReadStamp(item.source);
  if (!PlaceChildren(item, target)) return false;
  // Attributes last: a read-only folder would refuse its children.
  ApplyStamp(stamp, target);
  return true;
}

bool CopyWorker::Replace(const Item& item) {
  std::string temp;
  if (item.status.IsDirectory()) {
    // The replacing folder is built whole in a temporary folder first, and deleted again if
    // filling it fails, so no partial tree is left behind.
    if (int error = FileSystem::MakeTempFolder(item.target, temp)) {
      Report(ReportEvent::WriteTargetError, item.source, item.target);
      return Fail(item.target, error);
    }
    if (!CopyContents(item, temp)) {
      FileSystem::DeleteTree(temp);
      return false;
    }
    if (!ReplaceWithTemp(item, temp)) return false;
    Placed(item.target);
    return true;
  }
  session_.progress.StartItem(item.status.size, item.source, item.target);
  Stamp stamp = ReadStamp(item.from);
  FileSystem::CopyResult copy;
  if (!CopyToTemp(item, ReportEvent::WriteTargetError, temp, copy)) return false;
  if (!ReplaceWithTemp(item, temp)) return false;
  ApplyStamp(stamp, item.target);
  Placed(copy.written.Id());
  return true;
}

bool CopyWorker::CopyToTemp(const Item& item, ReportEvent onError, std::string& temp,
                            FileSystem::CopyResult& copy) {
  copy = FileSystem::CopyToTemp(
      item.from, item.target, temp, [this](uint64_t done) { return CopyProgress(done); }, false);
  if (copy.error == 0) return true;
  // As in PlaceFile, a cancel returns false without a failure line.
  if (copy.error == ECANCELED || Cancelled()) return false;
  Report(onError, item.source, item.target);
  return Fail(copy.atSource ? item.from : item.target, copy.error);
}

}  // namespace ostrel
