#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/FileStatus.h"
#include "platform/FileTimes.h"

namespace ostrel {

// The file-system services the program needs, over POSIX calls.
class FileSystem {
 public:
  // stat() with links followed; a dangling link does not exist.
  static FileStatus LookUp(const std::string& path);
  static FileStatus FromStat(const struct stat& st);
  static bool IsLink(const std::string& path);

  // The file's times through statx(); false when it cannot be read.
  static bool ReadTimes(const std::string& path, FileTimes& times);
  // Sets last write and last access; a creation time cannot be set on Linux.
  static bool WriteTimes(const std::string& path, const FileTimes& times);

  // unlink() / rmdir(): 0 on success, else the errno value (ENOENT when the
  // entry does not exist).
  static int RemoveFile(const std::string& path);
  static int RemoveFolder(const std::string& path);
  // Creates the folder and its missing parents; true when it exists then.
  static bool MakeFolders(const std::string& path);
  // Removes a whole tree; links are removed, never followed. A missing path
  // counts as removed.
  static bool DeleteTree(const std::string& path);

  // The path a chain of symbolic links at path leads to (the path itself
  // when it is no link); the end of the chain need not exist.
  static std::string ResolveLinks(const std::string& path);
  // Creates one folder: 0 on success, else the errno value (EEXIST when
  // something exists there).
  static int MakeFolder(const std::string& path);
  // Renames without ever replacing what is at to: 0, EEXIST when to exists,
  // EXDEV across file systems, else the errno value.
  static int RenameNoReplace(const std::string& from, const std::string& to);
  // Told the bytes copied so far after each chunk; false stops the copy.
  using CopyProgress = std::function<bool(uint64_t)>;
  // Copies a regular file into a new file at to, which must not exist: 0 on
  // success, else the errno value (EEXIST when to exists, ECANCELED when
  // progress stopped it). The copy gets the source's permission bits; with
  // sync it is on the disk before the call returns. A failed or stopped
  // copy leaves no partial file.
  static int CopyToNew(const std::string& from, const std::string& to,
                       const CopyProgress& progress = nullptr, bool sync = true);
  // Makes a new symbolic link at to with the target of the link at from.
  static int CopyLink(const std::string& from, const std::string& to);
  // Whether removing container would take path with it: container is path,
  // where path leads, or one of the folders above that, compared by device
  // and inode so that links and bind mounts do not hide it. A link at
  // container is never followed (removing a link takes nothing else).
  static bool Contains(const std::string& container, const std::string& path);
  // An over-limit write then fails with EFBIG instead of killing the process.
  static void IgnoreFileSizeSignal();
  // write() until all bytes are out; false on an error.
  static bool WriteAll(int fd, std::string_view bytes);
};

}  // namespace ostrel
