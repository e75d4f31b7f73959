#pragma once

#include "candidates/FsItem.h"
#include "candidates/ProgressChannel.h"
#include "platform/LinkPolicy.h"

namespace ostrel {

// A folder with its whole tree, scanned at construction and at every
// Refresh under the link policy (LinkPolicy): links are followed, but a
// folder is entered at most once per scan, and nothing on a kernel file
// system is entered. What the policy leaves out (a link back to a folder
// above, a second link to a folder already entered, a link into /proc),
// dangling links and special files (FIFOs, sockets, devices) are no
// children: they measure 0, count as nothing and are never a part of the
// folder on expansion.
class FolderItem : public FsItem {
 public:
  explicit FolderItem(std::string_view path);
  // Takes the other item's path and find data, then rescans.
  explicit FolderItem(const FsItem& other);
  ~FolderItem() override;

  uint64_t GetSize() override;
  double GetAudioLength() override;
  int CountFiles() const override;
  int CountFolders() const override;
  FsItemVector GetContents() const override;
  FsItemVector ExpandToFitSize(uint64_t limit) override;
  FsItemVector ExpandToFitLength(double limitSeconds) override;
  bool Delete() override;
  void Refresh() override;

  const FsItemVector& GetChildren() const { return children_; }

 private:
  FolderItem(ItemPath path, const FileStatus& status);
  void Rescan();
  // Lists the folder and scans its sub-folders; the verdict says whether it
  // was entered at all.
  LinkPolicy::Verdict Scan(LinkPolicy& policy, bool root);
  // Rescans when the tree is older than the last cache clear.
  template <typename Value, typename Measure>
  Value SumOfChildren(Measure measure);
  // Through the cache, unless the size in this tree depends on the tree.
  template <typename Cache, typename Sum>
  typename Cache::Value MeasureTree(MeasureKind kind, Cache& cache, Sum sum);
  template <typename Measure, typename Limit>
  FsItemVector ExpandToFit(Measure measure, Limit limit);

  FsItemVector children_;
  // Found inside another folder's scan, not scanned on its own.
  bool inner_ = false;
  // Something below was left out only because this scan entered it
  // elsewhere first. Scanned on its own, the folder would measure more, so
  // its in-tree size is never cached under its path: a part of it made a
  // candidate by expansion must not be measured too small.
  bool seenElsewhere_ = false;
};

}  // namespace ostrel
