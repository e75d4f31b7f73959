#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/FaultInjection.h"

namespace ostrel {

namespace {

int64_t ToNanoseconds(const struct statx_timestamp& t) {
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

struct timespec ToTimespec(int64_t ns) {
  struct timespec ts;
  ts.tv_sec = ns / 1000000000LL;
  ts.tv_nsec = ns % 1000000000LL;
  if (ts.tv_nsec < 0) {
    ts.tv_nsec += 1000000000LL;
    --ts.tv_sec;
  }
  return ts;
}

// Removes the entries of an open folder, descending with openat() so that a
// deep tree never needs its full path resolved again.
bool DeleteContents(int dirFd) {
  DIR* dir = fdopendir(dirFd);
  if (dir == nullptr) {
    close(dirFd);
    return false;
  }
  bool ok = true;
  while (struct dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) continue;
    struct stat st;
    if (fstatat(dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      ok = ok && errno == ENOENT;
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      int child = openat(dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (child < 0 || !DeleteContents(child)) {
        ok = false;
        continue;
      }
    }
    int flags = S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0;
    int injected = FaultInjection::Check(FaultOp::Unlink);
    if (injected != 0 || (unlinkat(dirfd(dir), name, flags) != 0 && errno != ENOENT)) ok = false;
  }
  closedir(dir);
  return ok;
}

// The folder that holds path: "/" for "/x", "." for a bare name.
std::string_view ItemParent(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

}  // namespace

FileStatus FileSystem::FromStat(const struct stat& st) {
  FileStatus status;
  status.exists = true;
  status.mode = st.st_mode;
  status.size = S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
  status.device = st.st_dev;
  status.inode = st.st_ino;
  return status;
}

FileStatus FileSystem::LookUp(const std::string& path) {
  struct stat st;
  if (path.empty() || stat(path.c_str(), &st) != 0) return FileStatus{};
  return FromStat(st);
}

bool FileSystem::IsLink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool FileSystem::ReadTimes(const std::string& path, FileTimes& times) {
  struct statx sx;
  unsigned mask = STATX_ATIME | STATX_MTIME | STATX_BTIME;
  if (statx(AT_FDCWD, path.c_str(), 0, mask, &sx) != 0) return false;
  times.creation = (sx.stx_mask & STATX_BTIME) ? ToNanoseconds(sx.stx_btime) : 0;
  times.lastWrite = ToNanoseconds(sx.stx_mtime);
  times.lastAccess = ToNanoseconds(sx.stx_atime);
  return true;
}

bool FileSystem::WriteTimes(const std::string& path, const FileTimes& times) {
  struct timespec ts[2] = {ToTimespec(times.lastAccess), ToTimespec(times.lastWrite)};
  return utimensat(AT_FDCWD, path.c_str(), ts, 0) == 0;
}

int FileSystem::RemoveFile(const std::string& path) {
  if (int injected = FaultInjection::Check(FaultOp::Unlink)) return injected;
  return unlink(path.c_str()) == 0 ? 0 : errno;
}

int FileSystem::RemoveFolder(const std::string& path) {
  if (int injected = FaultInjection::Check(FaultOp::Unlink)) return injected;
  return rmdir(path.c_str()) == 0 ? 0 : errno;
}

int FileSystem::MakeFolder(const std::string& path) {
  if (int injected = FaultInjection::Check(FaultOp::Mkdir)) return injected;
  return mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
}

int FileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
  if (int injected = FaultInjection::Check(FaultOp::Rename)) return injected;
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the flag: check, then an ordinary rename. What
  // another program creates between the two is the one window left open.
  struct stat st;
  if (lstat(to.c_str(), &st) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool FileSystem::MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string prefix = path.substr(0, slash);
    int error = MakeFolder(prefix);
    if (error != 0 && error != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  return LookUp(path).IsDirectory();
}

bool FileSystem::DeleteTree(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) {
    int error = RemoveFile(path);
    return error == 0 || error == ENOENT;
  }
  int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = DeleteContents(fd);
  int error = RemoveFolder(path);
  return ok && (error == 0 || error == ENOENT);
}

std::string FileSystem::ResolveLinks(const std::string& path) {
  std::string current = path;
  // As many steps as the kernel follows before it gives up (ELOOP).
  for (int step = 0; step < 40; ++step) {
    char target[4096];
    ssize_t n = readlink(current.c_str(), target, sizeof target - 1);
    if (n <= 0) break;
    std::string next(target, static_cast<size_t>(n));
    if (next.front() != '/') {
      size_t slash = current.rfind('/');
      next = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + next;
    }
    current = std::move(next);
  }
  return current;
}

bool FileSystem::WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

namespace {

// Large chunks keep the system calls few; each chunk is one progress report
// and one chance to stop, a fraction of a second even on a slow stick.
constexpr size_t kCopyChunk = 4 << 20;

// The kernel copies in place where it can (no trip through user space,
// reflinks on file systems that share blocks). 0 when done, -1 when the
// caller must fall back to read and write, else the errno value.
int CopyInKernel(int in, int out, uint64_t size, uint64_t& done,
                 const FileSystem::CopyProgress& progress) {
  while (done < size) {
    if (int injected = FaultInjection::Check(FaultOp::Write)) return injected;
    ssize_t n = copy_file_range(in, nullptr, out, nullptr, kCopyChunk, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      bool unsupported = errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                         errno == EOPNOTSUPP || errno == EBADF;
      return done == 0 && unsupported ? -1 : errno;
    }
    if (n == 0) return done == 0 ? -1 : 0;
    done += static_cast<uint64_t>(n);
    if (progress && !progress(done)) return ECANCELED;
  }
  return 0;
}

int CopyThroughBuffer(int in, int out, uint64_t& done, const FileSystem::CopyProgress& progress) {
  static std::vector<char> buffer(kCopyChunk);
  for (;;) {
    ssize_t n = read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (int injected = FaultInjection::Check(FaultOp::Write)) return injected;
    if (!FileSystem::WriteAll(out, std::string_view(buffer.data(), static_cast<size_t>(n)))) {
      return errno;
    }
    done += static_cast<uint64_t>(n);
    if (progress && !progress(done)) return ECANCELED;
  }
}

int CopyData(int in, int out, uint64_t size, const FileSystem::CopyProgress& progress) {
  uint64_t done = 0;
  int error = CopyInKernel(in, out, size, done, progress);
  if (error == -1) error = CopyThroughBuffer(in, out, done, progress);
  if (error == 0 && done == 0 && progress && !progress(0)) error = ECANCELED;
  return error;
}

}  // namespace

int FileSystem::CopyToNew(const std::string& from, const std::string& to,
                          const CopyProgress& progress, bool sync) {
  int in = open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat st;
  int error = fstat(in, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EINVAL;
  if (error != 0) {
    close(in);
    return error;
  }
  int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    error = errno;
    close(in);
    return error;
  }
  error = CopyData(in, out, static_cast<uint64_t>(st.st_size), progress);
  if (error == 0 && fchmod(out, st.st_mode & 0777) != 0) error = errno;
  if (error == 0 && sync && fsync(out) != 0) error = errno;
  if (close(out) != 0 && error == 0) error = errno;
  close(in);
  if (error != 0) unlink(to.c_str());
  return error;
}

int FileSystem::CopyLink(const std::string& from, const std::string& to) {
  char target[4096];
  ssize_t n = readlink(from.c_str(), target, sizeof target - 1);
  if (n < 0) return errno;
  target[n] = '\0';
  if (int injected = FaultInjection::Check(FaultOp::Write)) return injected;
  return symlink(target, to.c_str()) == 0 ? 0 : errno;
}

bool FileSystem::Contains(const std::string& container, const std::string& path) {
  struct stat outer;
  if (lstat(container.c_str(), &outer) != 0 || S_ISLNK(outer.st_mode)) return false;
  auto same = [&outer](const struct stat& st) {
    return st.st_dev == outer.st_dev && st.st_ino == outer.st_ino;
  };
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && same(st)) return true;
  // Up from where path leads, every folder to the root.
  std::unique_ptr<char, decltype(&free)> real(realpath(path.c_str(), nullptr), &free);
  if (!real) real.reset(realpath(std::string(ItemParent(path)).c_str(), nullptr));
  if (!real) return false;
  for (std::string folder = real.get();;) {
    if (stat(folder.c_str(), &st) == 0 && same(st)) return true;
    if (folder == "/") return false;
    size_t slash = folder.rfind('/');
    folder = slash == 0 ? "/" : folder.substr(0, slash);
  }
}

void FileSystem::IgnoreFileSizeSignal() { signal(SIGXFSZ, SIG_IGN); }

}  // namespace ostrel
