#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "actions/CopyWorker.h"

namespace ostrel {

// Moves each item of a result set: a rename that never replaces what is at
// the target; across file systems a copy that is on the disk, its name
// included, before its source is deleted, and a source that changed
// meanwhile is kept. A folder whose tree holds only files and folders is
// renamed whole; otherwise it is moved item by item, and a source folder is
// removed only once it is empty, so what the user kept or what failed
// stays where it was. A link is moved as what it leads to: the bytes are
// copied, then only the link is removed; what it points to stays.
class MoveWorker : public CopyWorker {
 public:
  using CopyWorker::CopyWorker;

 protected:
  bool PlaceFile(const Item& item) override;
  bool PlaceFolder(const Item& item) override;
  bool Replace(const Item& item) override;
  std::string MovedTarget(const std::string& path) const override;
  bool Finish() override { return DeleteSources(); }

 private:
  // A file copied to another file system whose source goes once the copy
  // is on the disk.
  struct Copied {
    std::string source;
    std::string target;
    FileStatus before;  // the source as it was copied
  };
  // The item at source is at target now.
  void Moved(const Item& item);
  // Copies what the link leads to (copy), then removes the link, unless
  // something of it was kept.
  template <typename Copy>
  bool MoveLink(const Item& item, Copy copy);
  // A copy whose source is deleted once it is on the disk; with replace the
  // copy takes the place of what is at the target.
  bool CopyThenDelete(const Item& item, const Stamp& stamp, bool replace);
  // Flushes the copies to the disk, then deletes their sources, keeping a
  // source that changed since it was copied.
  bool DeleteSources();
  bool SameFileSystem(const Item& item) const;

  // Inside what a link leads to, items are copied, not moved.
  int copying_ = 0;
  // Where the items moved so far went, by source path: a link met later
  // that led to one of them still gets its bytes.
  std::unordered_map<std::string, std::string> moved_;
  // Copies not yet flushed, whose sources are still there. One flush of the
  // file system for many files costs what one flush per file would cost
  // for a single one.
  std::vector<Copied> copied_;
};

}  // namespace ostrel
