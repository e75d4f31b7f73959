/*
 * Lists one folder through a DIR stream. The constructor opens it relative to a LongPath handle
 * and records the folder's own status, and Next then yields each entry's name with a status looked
 * up relative to the open folder.
 */
#include "platform/DirectoryReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileSystem.h"
#include "platform/LongPath.h"

namespace ostrel {

DirectoryReader::DirectoryReader(const std::string& path) {
  LongPath at(path);
  // If LongPath reports an error, nothing is opened and IsOpen stays false.
  int fd = at.Error() != 0 ? -1 : openat(at.Dir(), at.Name(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st;
  // If fdopendir fails, the descriptor is still ours to close; once it succeeds, the DIR owns it
  // and closedir releases it.
  if (fstat(fd, &st) != 0 || (dir_ = fdopendir(fd)) == nullptr) {
    close(fd);
    return;
  }
  self_ = FileSystem::FromStat(st);
}

DirectoryReader::~DirectoryReader() {
  if (dir_ != nullptr) closedir(dir_);
}

int DirectoryReader::Fd() const { return dir_ != nullptr ? dirfd(dir_) : -1; }

bool DirectoryReader::Next(DirectoryEntry& entry) {
  if (dir_ == nullptr) return false;
  while (struct dirent* d = readdir(dir_)) {
    const char* n = d->d_name;
    if (n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'))) continue;
    entry.name = n;
    struct stat st;
    // Flags 0 follow links. A failed look-up, such as a dangling link or a vanished entry, gives a
    // default FileStatus.
    entry.status = fstatat(dirfd(dir_), n, &st, 0) == 0 ? FileSystem::FromStat(st) : FileStatus{};
    return true;
  }
  return false;
}

}  // namespace ostrel
