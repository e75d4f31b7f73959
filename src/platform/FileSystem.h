#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileStatus.h"
#include "platform/FileTimes.h"

namespace ostrel {

// The file-system services the program needs, over POSIX calls. Every path
// may be longer than PATH_MAX: such paths are reached through open folders
// (see LongPath). Calls that fail answer the errno value where the caller
// needs the reason.
class FileSystem {
 public:
  // stat() with links followed; a dangling link does not exist.
  static FileStatus LookUp(const std::string& path);
  // lstat(): the entry itself, a link as a link.
  static FileStatus LookUpEntry(const std::string& path);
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
  // Removes a whole tree; links are removed, never followed. 0 when it is
  // gone (a missing path counts as removed), else the first errno value.
  static int DeleteTree(const std::string& path);

  // The path a chain of symbolic links at path leads to (the path itself
  // when it is no link); the end of the chain need not exist.
  static std::string ResolveLinks(const std::string& path);
  // Creates one folder: 0 on success, else the errno value (EEXIST when
  // something exists there).
  static int MakeFolder(const std::string& path);
  // Renames without ever replacing what is at to: 0, EEXIST when to exists,
  // EXDEV across file systems, else the errno value.
  static int RenameNoReplace(const std::string& from, const std::string& to);
  // rename(): replaces a file at to in one step.
  static int RenameOver(const std::string& from, const std::string& to);
  // Gives a complete temporary file (or folder) its final name: over a
  // file at to, or only where nothing is (EEXIST otherwise).
  static int PublishTemp(const std::string& temp, const std::string& to, bool over);

  // Told the bytes copied so far after each chunk; false stops the copy.
  using CopyProgress = std::function<bool(uint64_t)>;
  struct CopyResult {
    // 0, else the errno value (ECANCELED when progress stopped the copy,
    // EEXIST when the target exists).
    int error = 0;
    // Whether the error is the source's (reading) or the target's.
    bool atSource = false;
    // The source as it was opened, to tell later whether it changed.
    FileStatus source;
    // The new file (its device and inode stay with it when it is renamed).
    FileStatus written;
  };
  // Copies a regular file into a new temporary file beside to (in the
  // folder that holds it, under a TempName), named in temp. The copy gets
  // the source's permission bits where the file system takes them; with
  // sync it is on the disk before the call returns. A failed or stopped
  // copy leaves no file.
  static CopyResult CopyToTemp(const std::string& from, const std::string& to, std::string& temp,
                               const CopyProgress& progress = nullptr, bool sync = true);
  // Copies into a new file at to, which must not exist: through a
  // temporary file renamed into place only when complete.
  static CopyResult CopyToNew(const std::string& from, const std::string& to,
                              const CopyProgress& progress = nullptr, bool sync = true);
  // Creates a new empty folder beside to under a TempName, named in temp.
  static int MakeTempFolder(const std::string& to, std::string& temp);
  // Creates a new empty file (mode 0644) beside to under a TempName, named
  // in temp: 0, or the errno value.
  static int MakeTempFile(const std::string& to, std::string& temp);
  // Puts a file's data on the disk (fsync): 0, or the errno value.
  static int SyncFile(const std::string& path);
  // Flushes everything written to the file system that holds path to the
  // disk: data, names and folders, in one call for many files.
  static int SyncFileSystem(const std::string& path);
  // Removes the temporary files and folders a killed run left in folder;
  // answers how many were removed.
  static int RemoveLeftovers(const std::string& folder);
  // Removes the temporary files a killed run left while it wrote the file
  // at target (a disc image, say), and no other.
  static void RemoveLeftoversOf(const std::string& target);
  // The names in a folder, in the order the file system lists them,
  // without "." and "..": 0, or the errno value.
  static int ListNames(const std::string& folder, std::vector<std::string>& names);
  // Whether the folder's tree holds only regular files and folders: no
  // link, FIFO, socket or device at any depth. False when it cannot be read.
  static bool HoldsOnlyFilesAndFolders(const std::string& folder);

  // Whether removing container would take path with it: container is path,
  // where path leads, or one of the folders above that, compared by device
  // and inode so that links and bind mounts do not hide it. A link at
  // container is never followed (removing a link takes nothing else).
  static bool Contains(const std::string& container, const std::string& path);
  // Whether path is folder or lies below it, links followed on both sides:
  // whether walking the tree folder leads to would reach path.
  static bool Holds(const std::string& folder, const std::string& path);
  // An over-limit write then fails with EFBIG instead of killing the process.
  static void IgnoreFileSizeSignal();
  // write() until all bytes are out; false on an error.
  static bool WriteAll(int fd, std::string_view bytes);
};

}  // namespace ostrel
