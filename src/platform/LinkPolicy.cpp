/*
 * Decides, during one walk of a tree, whether a folder may be entered and whether a device holds a
 * kernel file system. Start fills the walk's path with each existing folder above the candidate,
 * outermost first. Enter and Leave then push and pop folders as the walk goes down and back up,
 * while entered_ keeps every folder entered in the walk, and Check compares a folder's id against
 * both. IsKernel works out each device once; the answer stays in devices_ across walks, because
 * Start does not clear it.
 */
#include "platform/LinkPolicy.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/FileSystem.h"
#include "platform/LongPath.h"

namespace ostrel {

namespace {

// The file systems the kernel makes up as they are read.
bool IsKernelType(int64_t type) {
  // Compared by exact value against the statfs f_type of the entry.
  static constexpr int64_t kTypes[] = {PROC_SUPER_MAGIC,
                                       SYSFS_MAGIC,
                                       DEBUGFS_MAGIC,
                                       TRACEFS_MAGIC,
                                       SECURITYFS_MAGIC,
                                       CGROUP_SUPER_MAGIC,
                                       CGROUP2_SUPER_MAGIC,
                                       DEVPTS_SUPER_MAGIC,
                                       BPF_FS_MAGIC,
                                       PSTOREFS_MAGIC,
                                       EFIVARFS_MAGIC,
                                       BINFMTFS_MAGIC,
                                       SELINUX_MAGIC,
                                       SMACK_MAGIC,
                                       NSFS_MAGIC,
                                       0x62656570 /* configfs */,
                                       0x65735543 /* fusectl */,
                                       0x19800202 /* mqueue */};
  return std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
}

// devtmpfs reports itself as tmpfs, which holds ordinary files; the mount
// table tells the two apart.
bool IsDevtmpfs(uint64_t device) {
  // If the mount table cannot be opened, the loop never runs and the device counts as not
  // devtmpfs.
  std::ifstream table("/proc/self/mountinfo");
  std::string line;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string id, parent, numbers;
    // Each mountinfo line begins with the mount id, the parent id and the device as major:minor; a
    // line whose third field does not parse is skipped.
    fields >> id >> parent >> numbers;
    unsigned majorNumber = 0, minorNumber = 0;
    if (std::sscanf(numbers.c_str(), "%u:%u", &majorNumber, &minorNumber) != 2) continue;
    if (makedev(majorNumber, minorNumber) != device) continue;
    size_t dash = line.find(" - ");
    // The file system type follows the " - " separator; matching it with its trailing space keeps
    // a longer type name that begins with "devtmpfs" from counting.
    if (dash != std::string::npos && line.compare(dash + 3, 9, "devtmpfs ") == 0) return true;
  }
  return false;
}

bool IsKernelFileSystem(const struct statfs& fs, uint64_t device) {
  if (IsKernelType(static_cast<int64_t>(fs.f_type))) return true;
  return fs.f_type == TMPFS_MAGIC && IsDevtmpfs(device);
}

}  // namespace

void LinkPolicy::Start(const std::string& path) {
  path_.clear();
  entered_.clear();
  // Trailing slashes are stripped and the path is cut to its parent, again and again: "/a/b/c/"
  // enters "/a/b", then "/a", then "/" and stops. The candidate itself is not entered, a name with
  // no slash enters nothing, and folders that do not exist are skipped.
  std::string up = path;
  for (;;) {
    while (up.size() > 1 && up.back() == '/') up.pop_back();
    size_t slash = up.rfind('/');
    if (slash == std::string::npos || up == "/") break;
    up.resize(slash == 0 ? 1 : slash);
    FileStatus status = FileSystem::LookUp(up);
    if (status.exists) Enter(status);
  }
  // The folders were pushed innermost first; reversing them puts "/" at the front, the order Enter
  // would have built.
  std::reverse(path_.begin(), path_.end());
}

LinkPolicy::Verdict LinkPolicy::Check(const FileStatus& folder) const {
  // The folders from Start are in both entered_ and path_, so a link back to one of them gives
  // Cycle rather than Repeat.
  if (entered_.count(folder.Id()) == 0) return Verdict::Enter;
  return std::find(path_.begin(), path_.end(), folder.Id()) != path_.end() ? Verdict::Cycle
                                                                           : Verdict::Repeat;
}

void LinkPolicy::Enter(const FileStatus& folder) {
  path_.push_back(folder.Id());
  entered_.insert(folder.Id());
}

void LinkPolicy::Leave() {
  // Only path_ shrinks; the folder stays in entered_, so meeting it again later gives Repeat.
  if (!path_.empty()) path_.pop_back();
}

template <typename Probe>
bool LinkPolicy::KnownKernel(uint64_t device, Probe probe) {
  for (const auto& [known, kernel] : devices_) {
    if (known == device) return kernel;
  }
  struct statfs fs;
  // A failed probe is stored as false, so that device counts as not kernel from then on and is not
  // asked again.
  bool kernel = probe(fs) && IsKernelFileSystem(fs, device);
  devices_.emplace_back(device, kernel);
  return kernel;
}

bool LinkPolicy::IsKernel(uint64_t device, int dirFd, const char* name) {
  return KnownKernel(device, [dirFd, name](struct statfs& fs) {
    // O_PATH asks nothing of the entry's contents; without O_NOFOLLOW a link is followed, so the
    // file system asked is that of its target.
    int fd = openat(dirFd, name, O_PATH | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = fstatfs(fd, &fs) == 0;
    close(fd);
    return ok;
  });
}

bool LinkPolicy::IsKernel(uint64_t device, const std::string& path) {
  return KnownKernel(device, [&path](struct statfs& fs) {
    // LongPath lets statfs take a path longer than the kernel's limit, through /proc/self/fd.
    LongPath at(path);
    return at.Error() == 0 && statfs(at.ForPathCalls().c_str(), &fs) == 0;
  });
}

}  // namespace ostrel
