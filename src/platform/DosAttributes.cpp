/*
 * Reads and writes DOS-style attribute bits for a path, picking one store per call. Read uses the
 * FAT attribute ioctls on a FAT file system; elsewhere it tries the big-endian NTFS extended
 * attribute, then the Samba text attribute. If the chosen store does not answer, it derives bits
 * from the mode and name. Write masks the bits to the settable ones and goes to whichever store
 * Read would find. When neither extended attribute exists, it only maps read-only onto the write
 * permission bits. All calls take the path LongPath yields, so paths beyond PATH_MAX work too.
 */
#include "platform/DosAttributes.h"

#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/FileSystem.h"
#include "platform/LongPath.h"

namespace ostrel {

namespace {

// The value is exactly four bytes, most significant first.
constexpr const char* kNtfsAttribute = "system.ntfs_attrib_be";
constexpr const char* kSambaAttribute = "user.DOSATTRIB";
// Only these four bits are passed to the FAT ioctl. WriteFat adds the directory flag from the
// item's real type.
constexpr uint32_t kFatBits = DosAttributes::kReadOnly | DosAttributes::kHidden |
                              DosAttributes::kSystem | DosAttributes::kArchive;

// "/a/b" gives "b"; a path without a slash is returned whole.
std::string_view LastComponent(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string_view(path)
                                    : std::string_view(path).substr(slash + 1);
}

// A failing statfs counts as not FAT, so the extended attributes are tried instead.
bool IsFat(const std::string& path) {
  struct statfs fs;
  return statfs(path.c_str(), &fs) == 0 && fs.f_type == MSDOS_SUPER_MAGIC;
}

// The FAT ioctls need an open descriptor; only files and folders are opened,
// and without blocking.
int OpenForIoctl(const std::string& path, const FileStatus& status) {
  // Anything else answers -1, so ReadFat and WriteFat report failure without opening it.
  if (!status.IsRegular() && !status.IsDirectory()) return -1;
  return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

bool ReadFat(const std::string& path, const FileStatus& status, uint32_t& bits) {
  int fd = OpenForIoctl(path, status);
  if (fd < 0) return false;
  __u32 value = 0;
  bool ok = ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &value) == 0;
  close(fd);
  // bits is set even when the ioctl failed, but callers use it only when true is returned.
  bits = value;
  return ok;
}

bool WriteFat(const std::string& path, const FileStatus& status, uint32_t bits) {
  int fd = OpenForIoctl(path, status);
  if (fd < 0) return false;
  // The directory flag comes from the item's real type, not from the caller's bits.
  __u32 value = (bits & kFatBits) | (status.IsDirectory() ? ATTR_DIR : 0);
  bool ok = ioctl(fd, FAT_IOCTL_SET_ATTRIBUTES, &value) == 0;
  close(fd);
  return ok;
}

bool ReadNtfs(const std::string& path, uint32_t& bits) {
  unsigned char be[4];
  // A value of any other length counts as absent, so Read goes on to the Samba attribute.
  if (getxattr(path.c_str(), kNtfsAttribute, be, sizeof be) != sizeof be) return false;
  bits = (uint32_t{be[0]} << 24) | (uint32_t{be[1]} << 16) | (uint32_t{be[2]} << 8) | be[3];
  return true;
}

bool WriteNtfs(const std::string& path, uint32_t bits) {
  unsigned char be[4] = {static_cast<unsigned char>(bits >> 24),
                         static_cast<unsigned char>(bits >> 16),
                         static_cast<unsigned char>(bits >> 8), static_cast<unsigned char>(bits)};
  // XATTR_REPLACE only changes an attribute that exists already; Write calls this only after
  // ReadNtfs found one.
  return setxattr(path.c_str(), kNtfsAttribute, be, sizeof be, XATTR_REPLACE) == 0;
}

// Samba stores the attributes as text "0x.." at the start of the value,
// followed in newer versions by a binary record that it reads only when the
// text is there.
bool ReadSamba(const std::string& path, uint32_t& bits) {
  char value[256];
  // One byte is kept back for the terminator written below.
  ssize_t n = getxattr(path.c_str(), kSambaAttribute, value, sizeof value - 1);
  // Fewer than three bytes cannot hold "0x" and a digit.
  if (n < 3) return false;
  value[n] = '\0';
  if (value[0] != '0' || (value[1] != 'x' && value[1] != 'X')) return false;
  char* end = nullptr;
  unsigned long parsed = strtoul(value + 2, &end, 16);
  // Without a hex digit after the prefix the attribute counts as absent. For "0x21", bits becomes
  // 0x21.
  if (end == value + 2) return false;
  bits = static_cast<uint32_t>(parsed);
  return true;
}

bool WriteSamba(const std::string& path, uint32_t bits) {
  char text[16];
  // "0x" and at most eight hex digits fit in 16 bytes. n + 1 stores the terminator as part of the
  // value.
  int n = snprintf(text, sizeof text, "0x%x", bits);
  return setxattr(path.c_str(), kSambaAttribute, text, n + 1, XATTR_REPLACE) == 0;
}

// Only read-only maps onto the mode; hidden, system and archive are dropped. Setting read-only
// clears all three write bits, while clearing it restores only the owner's: 0644 with kReadOnly
// becomes 0444, and 0444 without it becomes 0644. If nothing changes, chmod is not called.
bool WriteDerived(const std::string& path, const FileStatus& status, uint32_t bits) {
  constexpr uint32_t kAllWrite = S_IWUSR | S_IWGRP | S_IWOTH;
  mode_t mode = status.mode & 07777;
  bool readOnly = (bits & DosAttributes::kReadOnly) != 0;
  bool isReadOnly = (mode & S_IWUSR) == 0;
  if (readOnly == isReadOnly) return true;
  mode = readOnly ? (mode & ~kAllWrite) : (mode | S_IWUSR);
  return chmod(path.c_str(), mode) == 0;
}

}  // namespace

// A missing item gives 0. A writable regular file named ".profile" gives kArchive | kHidden. A
// folder always has kDirectory, so kNormal comes only for an item that is neither file nor folder,
// is writable and does not start with a dot.
uint32_t DosAttributes::Derive(std::string_view name, const FileStatus& status) {
  if (!status.exists) return 0;
  uint32_t bits = 0;
  if (status.IsDirectory()) bits |= kDirectory;
  if (status.IsRegular()) bits |= kArchive;
  if ((status.mode & S_IWUSR) == 0) bits |= kReadOnly;
  if (!name.empty() && name.front() == '.') bits |= kHidden;
  return bits == 0 ? kNormal : bits;
}

// Paths longer than PATH_MAX reach these calls below /proc/self/fd.
uint32_t DosAttributes::Read(const std::string& fullPath) {
  // LookUp follows links, so a link reports the attributes of its target.
  FileStatus status = FileSystem::LookUp(fullPath);
  if (!status.exists) return 0;
  LongPath at(fullPath);
  const std::string path = at.ForPathCalls();
  uint32_t bits = 0;
  // On FAT only the ioctl is tried. If it fails, the extended attributes are skipped and the bits
  // are derived.
  if (IsFat(path) ? ReadFat(path, status, bits) : (ReadNtfs(path, bits) || ReadSamba(path, bits))) {
    // Stored values may lack the directory bit, so it is added from the real type. Stored zero
    // bits read as kNormal.
    if (status.IsDirectory()) bits |= kDirectory;
    return bits == 0 ? kNormal : bits;
  }
  return Derive(LastComponent(fullPath), status);
}

bool DosAttributes::Write(const std::string& fullPath, uint32_t bits) {
  FileStatus status = FileSystem::LookUp(fullPath);
  if (!status.exists) return false;
  LongPath at(fullPath);
  const std::string path = at.ForPathCalls();
  bits &= kSettable;
  if (IsFat(path)) return WriteFat(path, status, bits);
  uint32_t current = 0;
  // current's directory bit is carried into the new value, so a stored directory flag survives
  // whatever the caller passed.
  if (ReadNtfs(path, current)) return WriteNtfs(path, bits | (current & kDirectory));
  if (ReadSamba(path, current)) return WriteSamba(path, bits | (current & kDirectory));
  // No extended attribute is created here; only the mode changes.
  return WriteDerived(path, status, bits);
}

}  // namespace ostrel
