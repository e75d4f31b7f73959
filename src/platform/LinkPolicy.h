#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/FileId.h"
#include "platform/FileStatus.h"

namespace ostrel {

// The one rule for links while the tree of one candidate is walked, shared
// by the measurement and by Copy, Move and Burn, so that what is measured is
// what is written. Links are followed (a folder of links to videos is a
// common way to gather a disc), but:
// - a folder is entered at most once per candidate, so neither a link back
//   to a folder above (a cycle) nor many links to one folder multiply the
//   tree;
// - nothing on a kernel file system (proc, sysfs, devtmpfs, debugfs,
//   cgroup, ...) is entered or read: such trees are endless or change as
//   they are read.
// One walk at a time; a policy may walk one candidate after another.
class LinkPolicy {
 public:
  enum class Verdict { Enter = 0, Cycle = 10, Repeat = 20 };

  // Starts the walk of the candidate at path (forgetting an earlier walk,
  // but not what is known of devices): the folders above it count as
  // entered and on the walk's path, so that a link back to one of them is a
  // cycle wherever the walk starts.
  void Start(const std::string& path);

  // Whether the folder may be entered: Cycle when it is on the walk's path
  // (a folder above the one being walked), Repeat when it was entered
  // elsewhere in this walk.
  Verdict Check(const FileStatus& folder) const;
  // The folder is on the walk's path from now until the matching Leave.
  void Enter(const FileStatus& folder);
  void Leave();

  // Whether the device holds a kernel file system. The entry named (relative
  // to an open folder, or by path) lies on it and is asked only the first
  // time the walk meets the device.
  bool IsKernel(uint64_t device, int dirFd, const char* name);
  bool IsKernel(uint64_t device, const std::string& path);

 private:
  template <typename Probe>
  bool KnownKernel(uint64_t device, Probe probe);

  std::vector<FileId> path_;
  std::unordered_set<FileId, FileId::Hash> entered_;
  std::vector<std::pair<uint64_t, bool>> devices_;
};

}  // namespace ostrel
