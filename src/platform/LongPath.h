#pragma once

#include <string>

namespace ostrel {

// A path of any length in a form the *at system calls take. A path under
// the kernel's limit passes through unchanged, relative to AT_FDCWD; a
// longer one is opened a part at a time, each part under the limit, so
// that Dir() is an open folder and Name() the rest of the path below it.
// Name() points into the caller's string, which must outlive this object.
class LongPath {
 public:
  explicit LongPath(const std::string& path);
  LongPath(std::string&&) = delete;
  ~LongPath();
  LongPath(const LongPath&) = delete;
  LongPath& operator=(const LongPath&) = delete;

  int Dir() const { return dir_; }
  const char* Name() const { return name_; }
  // 0, or the errno of opening a folder on the way (ENOENT, ENOTDIR, ...).
  int Error() const { return error_; }
  // A path for the calls that take no folder descriptor (statfs, extended
  // attributes): the path itself, or the rest below /proc/self/fd/N.
  std::string ForPathCalls() const;

 private:
  int dir_;
  const char* name_;
  int error_ = 0;
};

}  // namespace ostrel
