/*
 * A file-system layer over Linux calls. Each path goes through LongPath to a directory descriptor
 * and a name, so paths beyond PATH_MAX work. Operations that change the disk ask FaultInjection
 * first and, when armed, return its error without touching anything. Most calls answer 0 or an
 * errno value. Copies go to a temporary file created exclusively beside the target, through
 * copy_file_range or a buffer, and are then published by a rename. Tree deletion and the
 * containment tests work through descriptors and "..", so deep trees never need their full paths
 * resolved again.
 */
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include "platform/FaultInjection.h"
#include "platform/LongPath.h"
#include "platform/TempName.h"

namespace ostrel {

namespace {

// One second and five nanoseconds give 1000000005.
int64_t ToNanoseconds(const struct statx_timestamp& t) {
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

int64_t ToNanoseconds(const struct timespec& t) { return t.tv_sec * 1000000000LL + t.tv_nsec; }

// Division truncates toward zero, so a negative value is normalized: -1 ns first gives 0 s and -1
// ns, then -1 s and 999999999 ns.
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

// Only "." and ".." match; ".x" does not.
bool IsDots(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The error of a call that answered -1, else 0.
int ErrorOf(int result) { return result == 0 ? 0 : errno; }

// Removes the entries of an open folder, descending with openat() so that a
// deep tree never needs its full path resolved again. 0, or the first error.
int DeleteContents(int dirFd) {
  // On success the DIR owns dirFd and closedir releases it; on failure the descriptor is closed
  // here. Either way dirFd is used up.
  DIR* dir = fdopendir(dirFd);
  if (dir == nullptr) {
    int error = errno;
    close(dirFd);
    return error;
  }
  int first = 0;
  // ENOENT is ignored, so an entry that vanished meanwhile counts as removed.
  auto note = [&first](int error) {
    if (first == 0 && error != 0 && error != ENOENT) first = error;
  };
  while (struct dirent* entry = readdir(dir)) {
    const char* name = entry->d_name;
    if (IsDots(name)) continue;
    struct stat st;
    // Links are examined themselves, so a link to a folder is unlinked and never descended.
    if (fstatat(dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
      note(errno);
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      // O_NOFOLLOW refuses a folder that was replaced by a link after fstatat. The child
      // descriptor passes to the recursive call.
      int child = openat(dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      int error = child < 0 ? errno : DeleteContents(child);
      // A subfolder whose contents could not all be removed is left in place, and the loop goes on
      // with the other entries.
      if (error != 0) {
        note(error);
        continue;
      }
    }
    int flags = S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0;
    // Each entry costs one Unlink check, so a test can fail the n-th removal inside a tree.
    int injected = FaultInjection::Check(FaultOp::Unlink);
    note(injected != 0 ? injected : ErrorOf(unlinkat(dirfd(dir), name, flags)));
  }
  closedir(dir);
  return first;
}

// The folder that holds path: "/" for "/x", "." for a bare name.
std::string ItemParent(std::string_view path) {
  while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
  // "/a/b/" loses its trailing slash and gives "/a", "/x" gives "/", "x" gives ".", and "/" stays
  // "/".
  size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  return std::string(slash == 0 ? path.substr(0, 1) : path.substr(0, slash));
}

// Trailing slashes are not stripped here, so "a/" gives an empty name.
std::string_view ItemName(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

int OpenAt(const std::string& path, int flags, mode_t mode = 0) {
  LongPath at(path);
  // The LongPath error goes into errno, so callers read errno whatever failed.
  if (at.Error() != 0) {
    errno = at.Error();
    return -1;
  }
  return openat(at.Dir(), at.Name(), flags | O_CLOEXEC, mode);
}

bool StatAt(const std::string& path, struct stat& st, int flags) {
  LongPath at(path);
  if (at.Error() != 0) {
    errno = at.Error();
    return false;
  }
  return fstatat(at.Dir(), at.Name(), &st, flags) == 0;
}

}  // namespace

FileStatus FileSystem::FromStat(const struct stat& st) {
  FileStatus status;
  status.exists = true;
  status.mode = st.st_mode;
  // Only regular files get a size; anything else measures 0.
  status.size = S_ISREG(st.st_mode) ? static_cast<uint64_t>(st.st_size) : 0;
  status.device = st.st_dev;
  status.inode = st.st_ino;
  status.modified = ToNanoseconds(st.st_mtim);
  status.changed = ToNanoseconds(st.st_ctim);
  return status;
}

FileStatus FileSystem::LookUp(const std::string& path) {
  struct stat st;
  // An empty path gives a missing status without a system call.
  if (path.empty() || !StatAt(path, st, 0)) return FileStatus{};
  return FromStat(st);
}

FileStatus FileSystem::LookUpEntry(const std::string& path) {
  struct stat st;
  if (path.empty() || !StatAt(path, st, AT_SYMLINK_NOFOLLOW)) return FileStatus{};
  return FromStat(st);
}

bool FileSystem::IsLink(const std::string& path) {
  struct stat st;
  return !path.empty() && StatAt(path, st, AT_SYMLINK_NOFOLLOW) && S_ISLNK(st.st_mode);
}

bool FileSystem::ReadTimes(const std::string& path, FileTimes& times) {
  LongPath at(path);
  struct statx sx;
  unsigned mask = STATX_ATIME | STATX_MTIME | STATX_BTIME;
  // statx follows links here. A file system that cannot report a birth time leaves creation at 0.
  if (at.Error() != 0 || statx(at.Dir(), at.Name(), 0, mask, &sx) != 0) return false;
  times.creation = (sx.stx_mask & STATX_BTIME) ? ToNanoseconds(sx.stx_btime) : 0;
  times.lastWrite = ToNanoseconds(sx.stx_mtime);
  times.lastAccess = ToNanoseconds(sx.stx_atime);
  return true;
}

bool FileSystem::WriteTimes(const std::string& path, const FileTimes& times) {
  LongPath at(path);
  // Only access and modification times are written; creation is not set.
  struct timespec ts[2] = {ToTimespec(times.lastAccess), ToTimespec(times.lastWrite)};
  return at.Error() == 0 && utimensat(at.Dir(), at.Name(), ts, 0) == 0;
}

int FileSystem::RemoveFile(const std::string& path) {
  // The fault check comes before path resolution, so an armed error is returned even for a path
  // that cannot be resolved.
  if (int injected = FaultInjection::Check(FaultOp::Unlink)) return injected;
  LongPath at(path);
  return at.Error() != 0 ? at.Error() : ErrorOf(unlinkat(at.Dir(), at.Name(), 0));
}

int FileSystem::RemoveFolder(const std::string& path) {
  if (int injected = FaultInjection::Check(FaultOp::Unlink)) return injected;
  LongPath at(path);
  return at.Error() != 0 ? at.Error() : ErrorOf(unlinkat(at.Dir(), at.Name(), AT_REMOVEDIR));
}

int FileSystem::MakeFolder(const std::string& path) {
  if (int injected = FaultInjection::Check(FaultOp::Mkdir)) return injected;
  LongPath at(path);
  // 0777 is narrowed by the process umask.
  return at.Error() != 0 ? at.Error() : ErrorOf(mkdirat(at.Dir(), at.Name(), 0777));
}

namespace {

int RenameAt(const std::string& from, const std::string& to, bool noReplace) {
  LongPath src(from);
  LongPath dst(to);
  // Both paths are resolved first; the source's error is reported before the destination's.
  if (src.Error() != 0) return src.Error();
  if (dst.Error() != 0) return dst.Error();
  if (!noReplace) return ErrorOf(renameat(src.Dir(), src.Name(), dst.Dir(), dst.Name()));
  if (renameat2(src.Dir(), src.Name(), dst.Dir(), dst.Name(), RENAME_NOREPLACE) == 0) return 0;
  // EINVAL and ENOSYS mean the flag is unsupported, so the check-and-rename below is used. Any
  // other error, EEXIST included, is returned as it is.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the flag: check, then an ordinary rename. What
  // another program creates between the two is the one window left open.
  struct stat st;
  // An existing destination, even a dangling link, counts as a clash.
  if (fstatat(dst.Dir(), dst.Name(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  if (errno != ENOENT) return errno;
  return ErrorOf(renameat(src.Dir(), src.Name(), dst.Dir(), dst.Name()));
}

}  // namespace

int FileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
  if (int injected = FaultInjection::Check(FaultOp::Rename)) return injected;
  return RenameAt(from, to, true);
}

int FileSystem::RenameOver(const std::string& from, const std::string& to) {
  if (int injected = FaultInjection::Check(FaultOp::Rename)) return injected;
  return RenameAt(from, to, false);
}

int FileSystem::PublishTemp(const std::string& temp, const std::string& to, bool over) {
  if (int injected = FaultInjection::Check(FaultOp::Publish)) return injected;
  // over true becomes a rename that replaces; false refuses to replace.
  return RenameAt(temp, to, !over);
}

bool FileSystem::MakeFolders(const std::string& path) {
  // The search starts at 1, so a leading slash never yields an empty prefix. "/a/b" tries "/a" and
  // then "/a/b", and each try is one Mkdir check.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string prefix = path.substr(0, slash);
    int error = MakeFolder(prefix);
    // EEXIST is accepted at each level; the final look-up then rejects a prefix that is a file
    // rather than a folder.
    if (error != 0 && error != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  return LookUp(path).IsDirectory();
}

int FileSystem::DeleteTree(const std::string& path) {
  struct stat st;
  // A path that is already gone counts as deleted.
  if (!StatAt(path, st, AT_SYMLINK_NOFOLLOW)) return errno == ENOENT ? 0 : errno;
  if (!S_ISDIR(st.st_mode)) {
    int error = RemoveFile(path);
    return error == ENOENT ? 0 : error;
  }
  // O_NOFOLLOW keeps a folder that became a link after the check from being emptied through the
  // link.
  int fd = OpenAt(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
  if (fd < 0) return errno;
  // The folder removal is tried even after an error in its contents, but the contents' error is
  // the one returned.
  int error = DeleteContents(fd);
  int removed = RemoveFolder(path);
  if (error != 0) return error;
  return removed == ENOENT ? 0 : removed;
}

std::string FileSystem::ResolveLinks(const std::string& path) {
  std::string current = path;
  // As many steps as the kernel follows before it gives up (ELOOP).
  for (int step = 0; step < 40; ++step) {
    char target[4096];
    LongPath at(current);
    // Any error, including a path that is not a link, ends the loop with current as it stands.
    ssize_t n = at.Error() != 0 ? -1 : readlinkat(at.Dir(), at.Name(), target, sizeof target - 1);
    if (n <= 0) break;
    std::string next(target, static_cast<size_t>(n));
    // A relative target is joined to the link's folder: link "/a/l" pointing to "b" gives "/a/b".
    // A link with no slash in its path yields the bare target.
    if (next.front() != '/') {
      size_t slash = current.rfind('/');
      next = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + next;
    }
    current = std::move(next);
  }
  return current;
}

// Returns false on an error or a zero-byte write; after a failed call errno holds the reason.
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

// An error while copying, and whose it is.
struct CopyError {
  // The errno value, or ECANCELED when progress asked to stop.
  int error = 0;
  // True when reading the source failed, false when writing or the kernel copy failed.
  bool atSource = false;
};

// The kernel copies in place where it can (no trip through user space,
// reflinks on file systems that share blocks). Answers true when the copy
// is done or stopped (in result); false when the caller must go on with
// read and write from done: the kernel cannot copy between these files, or
// failed without saying whose the error was.
bool CopyInKernel(int in, int out, uint64_t size, uint64_t& done,
                  const FileSystem::CopyProgress& progress, CopyError& result) {
  // With null offsets, copy_file_range advances both descriptors' file offsets. That lets the
  // buffered fallback go on from done.
  while (done < size) {
    // The Write fault is checked once before each chunk.
    if (int injected = FaultInjection::Check(FaultOp::Write)) {
      result = {injected, false};
      return true;
    }
    ssize_t n = copy_file_range(in, nullptr, out, nullptr, kCopyChunk, 0);
    if (n < 0 && errno == EINTR) continue;
    // Any error other than EINTR hands the rest to the buffered copy.
    if (n < 0) return false;
    // Zero before size: with nothing copied yet the kernel is taken to be unable and the buffer is
    // used. After some bytes the file counts as shrunk and the copy as done.
    if (n == 0) return done != 0;
    done += static_cast<uint64_t>(n);
    // A progress callback answering false stops the copy with ECANCELED.
    if (progress && !progress(done)) {
      result = {ECANCELED, false};
      return true;
    }
  }
  return true;
}

CopyError CopyThroughBuffer(int in, int out, uint64_t& done,
                            const FileSystem::CopyProgress& progress) {
  // One 4 MiB buffer is allocated on first use and shared by every later copy.
  static std::vector<char> buffer(kCopyChunk);
  for (;;) {
    // Reads go on to the end of the file whatever size was measured, so a file that grew is copied
    // whole.
    ssize_t n = read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    // Read errors belong to the source; every failure below belongs to the destination.
    if (n < 0) return {errno, true};
    if (n == 0) return {};
    if (int injected = FaultInjection::Check(FaultOp::Write)) return {injected, false};
    if (!FileSystem::WriteAll(out, std::string_view(buffer.data(), static_cast<size_t>(n)))) {
      return {errno, false};
    }
    done += static_cast<uint64_t>(n);
    if (progress && !progress(done)) return {ECANCELED, false};
  }
}

CopyError CopyData(int in, int out, uint64_t size, const FileSystem::CopyProgress& progress) {
  uint64_t done = 0;
  CopyError result;
  if (!CopyInKernel(in, out, size, done, progress, result)) {
    // Both descriptors stand at done: a failed call moves neither.
    result = CopyThroughBuffer(in, out, done, progress);
  }
  // An empty file still gets one progress call, so the caller has its chance to stop.
  if (result.error == 0 && done == 0 && progress && !progress(0)) result = {ECANCELED, false};
  return result;
}

// Creates path exclusively for writing; 0 or the errno value.
int CreateNew(const std::string& path, int& fd) {
  if (int injected = FaultInjection::Check(FaultOp::Create)) return injected;
  // O_EXCL makes an existing name fail with EEXIST, which MakeBeside takes as a cue to try another
  // name. The 0600 mode lasts until the copy sets the source's bits.
  fd = OpenAt(path, O_WRONLY | O_CREAT | O_EXCL, 0600);
  return fd < 0 ? errno : 0;
}

// A fresh temporary name beside to; make tries it and answers EEXIST when
// another file has that name already.
template <typename Make>
int MakeBeside(const std::string& to, std::string& temp, Make make) {
  // Each of up to 100 attempts uses a fresh TempName. If every one clashes, the answer is EEXIST.
  std::string folder = ItemParent(to);
  std::string_view name = ItemName(to);
  for (int attempt = 0; attempt < 100; ++attempt) {
    // A target in "/" gives "/name" rather than "//name".
    temp = (folder == "/" ? folder : folder + "/") + TempName::For(name);
    int error = make(temp);
    if (error != EEXIST) return error;
  }
  return EEXIST;
}

}  // namespace

FileSystem::CopyResult FileSystem::CopyToTemp(const std::string& from, const std::string& to,
                                              std::string& temp, const CopyProgress& progress,
                                              bool sync) {
  CopyResult result;
  // Errors count as the source's until the source is open and checked.
  result.atSource = true;
  // Only a regular file is opened: a FIFO would block, a device may have
  // side effects.
  struct stat st;
  if (!StatAt(from, st, 0)) {
    result.error = errno;
    return result;
  }
  result.source = FromStat(st);
  // A non-regular source is refused with EINVAL before it is opened.
  if (!S_ISREG(st.st_mode)) {
    result.error = EINVAL;
    return result;
  }
  int in = OpenAt(from, O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (in < 0) {
    result.error = errno;
    return result;
  }
  // The opened descriptor is checked again, since the entry may have been replaced after the first
  // look-up.
  if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    result.error = S_ISREG(st.st_mode) ? errno : EINVAL;
    close(in);
    return result;
  }
  // From here the source status describes the file actually being read.
  result.source = FromStat(st);
  result.atSource = false;
  int out = -1;
  result.error =
      MakeBeside(to, temp, [&out](const std::string& path) { return CreateNew(path, out); });
  if (result.error != 0) {
    close(in);
    return result;
  }
  CopyError copy = CopyData(in, out, static_cast<uint64_t>(st.st_size), progress);
  result.error = copy.error;
  result.atSource = copy.atSource;
  // Permission bits are what the file system allows: FAT and some FUSE
  // file systems refuse them (ENOSYS, EPERM), and the copy is no worse for
  // that.
  if (result.error == 0 && FaultInjection::Check(FaultOp::Chmod) == 0) {
    (void)fchmod(out, st.st_mode & 0777);
  }
  struct stat written;
  // The written status is filled in even when the copy failed.
  if (fstat(out, &written) == 0) result.written = FromStat(written);
  if (result.error == 0 && sync) {
    int injected = FaultInjection::Check(FaultOp::Sync);
    result.error = injected != 0 ? injected : ErrorOf(fsync(out));
  }
  // A failing close is reported too, since it may carry a write error.
  if (close(out) != 0 && result.error == 0) result.error = errno;
  close(in);
  // On any failure the temporary file is removed and temp cleared, so the caller never receives
  // the name of a partial copy.
  if (result.error != 0) {
    LongPath at(temp);
    if (at.Error() == 0) unlinkat(at.Dir(), at.Name(), 0);
    temp.clear();
  }
  return result;
}

FileSystem::CopyResult FileSystem::CopyToNew(const std::string& from, const std::string& to,
                                             const CopyProgress& progress, bool sync) {
  // A clash is found before any byte is copied.
  if (LookUpEntry(to).exists) {
    CopyResult clash;
    clash.error = EEXIST;
    return clash;
  }
  std::string temp;
  CopyResult result = CopyToTemp(from, to, temp, progress, sync);
  if (result.error != 0) return result;
  // Publishing refuses to replace, so a file that appeared at the target during the copy gives
  // EEXIST and the temporary is removed.
  result.error = PublishTemp(temp, to, false);
  if (result.error != 0) RemoveFile(temp);
  return result;
}

int FileSystem::MakeTempFolder(const std::string& to, std::string& temp) {
  return MakeBeside(to, temp, [](const std::string& path) { return MakeFolder(path); });
}

void FileSystem::RemoveLeftoversOf(const std::string& target) {
  std::string folder = ItemParent(target);
  std::string_view name = ItemName(target);
  std::vector<std::string> names;
  // If the folder cannot be listed, nothing is removed. Failed removals below are ignored.
  if (ListNames(folder, names) != 0) return;
  for (const std::string& entry : names) {
    if (TempName::IsTempFor(entry, name))
      RemoveFile((folder == "/" ? folder : folder + "/") + entry);
  }
}

int FileSystem::MakeTempFile(const std::string& to, std::string& temp) {
  int fd = -1;
  int error = MakeBeside(to, temp, [&fd](const std::string& path) { return CreateNew(path, fd); });
  if (error != 0) return error;
  (void)fchmod(fd, 0644);
  // The file is left empty under the name in temp, and only the close's error is returned.
  return close(fd) == 0 ? 0 : errno;
}

int FileSystem::SyncFile(const std::string& path) {
  if (int injected = FaultInjection::Check(FaultOp::Sync)) return injected;
  // A read-only descriptor is enough for fsync.
  int fd = OpenAt(path, O_RDONLY);
  if (fd < 0) return errno;
  int error = ErrorOf(fsync(fd));
  close(fd);
  return error;
}

int FileSystem::SyncFileSystem(const std::string& path) {
  if (int injected = FaultInjection::Check(FaultOp::Sync)) return injected;
  int fd = OpenAt(path, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return errno;
  // syncfs flushes the whole file system that holds path.
  int error = ErrorOf(syncfs(fd));
  close(fd);
  return error;
}

// Names are appended without clearing the vector. After a read error it holds what was listed
// before it.
int FileSystem::ListNames(const std::string& folder, std::vector<std::string>& names) {
  int fd = OpenAt(folder, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return errno;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    int error = errno;
    close(fd);
    return error;
  }
  int error = 0;
  for (;;) {
    // errno is cleared so that a null readdir result can be told apart as the end or an error.
    errno = 0;
    struct dirent* entry = readdir(dir);
    if (entry == nullptr) {
      error = errno;
      break;
    }
    if (!IsDots(entry->d_name)) names.emplace_back(entry->d_name);
  }
  closedir(dir);
  return error;
}

int FileSystem::RemoveLeftovers(const std::string& folder) {
  int fd = OpenAt(folder, O_RDONLY | O_DIRECTORY);
  // Returns how many leftovers were removed; a folder that cannot be opened gives 0.
  if (fd < 0) return 0;
  DIR* dir = fdopendir(fd);
  if (dir == nullptr) {
    close(fd);
    return 0;
  }
  std::vector<std::string> leftovers;
  while (struct dirent* entry = readdir(dir)) {
    // Names are collected first and deleted after closedir, so deletion never disturbs the
    // listing.
    if (TempName::IsTemp(entry->d_name)) leftovers.emplace_back(entry->d_name);
  }
  closedir(dir);
  int removed = 0;
  for (const std::string& name : leftovers) {
    std::string path = (folder.back() == '/' ? folder : folder + "/") + name;
    FileStatus entry = LookUpEntry(path);
    // Only regular files and folders are deleted, a folder with its whole tree; links and special
    // items are left alone.
    if ((entry.IsRegular() || entry.IsDirectory()) && DeleteTree(path) == 0) ++removed;
  }
  return removed;
}

namespace {

bool OnlyFilesAndFolders(int dirFd) {
  DIR* dir = fdopendir(dirFd);
  if (dir == nullptr) {
    close(dirFd);
    return false;
  }
  bool plain = true;
  while (plain) {
    struct dirent* entry = readdir(dir);
    if (entry == nullptr) break;
    if (IsDots(entry->d_name)) continue;
    unsigned char type = entry->d_type;
    // File systems that do not fill d_type answer DT_UNKNOWN, so the entry is examined itself
    // without following links.
    if (type == DT_UNKNOWN) {
      struct stat st;
      if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
      // Links and special items map to DT_UNKNOWN and so make the tree not plain.
      type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
    }
    if (type == DT_DIR) {
      int child =
          openat(dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      // The child descriptor passes to the recursive call. The first entry that fails ends the
      // loop.
      plain = child >= 0 && OnlyFilesAndFolders(child);
    } else {
      plain = type == DT_REG;
    }
  }
  closedir(dir);
  return plain;
}

}  // namespace

bool FileSystem::HoldsOnlyFilesAndFolders(const std::string& folder) {
  // A folder that is itself a link is refused by O_NOFOLLOW.
  int fd = OpenAt(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
  return fd >= 0 && OnlyFilesAndFolders(fd);
}

namespace {

// Whether outer is path, where path leads, or a folder above that. Walks
// up through "..", which is the real parent whatever link led there, and
// which works for paths of any length.
bool IsAtOrAbove(const struct stat& outer, const std::string& path) {
  auto same = [&outer](const struct stat& st) {
    return st.st_dev == outer.st_dev && st.st_ino == outer.st_ino;
  };
  struct stat st;
  // The path itself is checked first, as an entry and then through its links.
  if (StatAt(path, st, AT_SYMLINK_NOFOLLOW) && same(st)) return true;
  if (StatAt(path, st, 0) && same(st)) return true;
  int fd = OpenAt(path, O_PATH | O_DIRECTORY);
  // A path that cannot be opened as a folder, such as a file or a missing item, starts from the
  // folder above where its links lead.
  if (fd < 0) fd = OpenAt(ItemParent(FileSystem::ResolveLinks(path)), O_PATH | O_DIRECTORY);
  if (fd < 0) return false;
  bool found = false;
  // The walk is capped at 100000 levels.
  for (int level = 0; level < 100000; ++level) {
    if (fstat(fd, &st) != 0) break;
    if (same(st)) {
      found = true;
      break;
    }
    int parent = openat(fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat up;
    // The top is reached when ".." is the folder itself, as at the root, or when it cannot be
    // opened or examined.
    bool top =
        parent < 0 || fstat(parent, &up) != 0 || (up.st_dev == st.st_dev && up.st_ino == st.st_ino);
    close(fd);
    fd = parent;
    if (top) break;
  }
  if (fd >= 0) close(fd);
  return found;
}

}  // namespace

bool FileSystem::Contains(const std::string& container, const std::string& path) {
  struct stat outer;
  // A container that is itself a link never contains anything. Holds, by contrast, follows links
  // for its folder.
  if (!StatAt(container, outer, AT_SYMLINK_NOFOLLOW) || S_ISLNK(outer.st_mode)) return false;
  return IsAtOrAbove(outer, path);
}

bool FileSystem::Holds(const std::string& folder, const std::string& path) {
  struct stat outer;
  return StatAt(folder, outer, 0) && IsAtOrAbove(outer, path);
}

// With SIGXFSZ ignored, a write past the file size limit fails with EFBIG instead of ending the
// process.
void FileSystem::IgnoreFileSizeSignal() { signal(SIGXFSZ, SIG_IGN); }

}  // namespace ostrel
