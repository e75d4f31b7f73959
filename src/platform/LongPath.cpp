/*
 * Cuts a path that is too long at slashes and opens each leading part as a folder, relative to the
 * one before, until the rest is shorter than kWhole. The last descriptor is kept until
 * destruction; a failure puts dir_ back to AT_FDCWD and stores the errno in error_.
 */
#include "platform/LongPath.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace ostrel {

namespace {

// Parts stay well under PATH_MAX (4096 with its terminating zero), so that
// "/proc/self/fd/N/" in front of the last part still fits.
constexpr size_t kWhole = 4000;
constexpr size_t kPart = 3000;

}  // namespace

LongPath::LongPath(const std::string& path) : dir_(AT_FDCWD), name_(path.c_str()) {
  std::string_view rest = path;
  while (rest.size() >= kWhole) {
    // This is the last slash at or before byte kPart. With no slash there, or only a leading one,
    // the part cannot be opened under the limit.
    size_t cut = rest.rfind('/', kPart);
    if (cut == std::string_view::npos || cut == 0) {
      error_ = ENAMETOOLONG;
      break;
    }
    std::string part(rest.substr(0, cut));
    int next = openat(dir_, part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    int error = errno;
    if (dir_ != AT_FDCWD) close(dir_);
    dir_ = next;
    if (next < 0) {
      dir_ = AT_FDCWD;
      error_ = error;
      break;
    }
    rest.remove_prefix(cut + 1);
    while (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  }
  // An empty rest, as left by a trailing slash, names the folder itself.
  name_ = rest.empty() ? "." : rest.data();
}

LongPath::~LongPath() {
  if (dir_ != AT_FDCWD) close(dir_);
}

std::string LongPath::ForPathCalls() const {
  if (dir_ == AT_FDCWD) return name_;
  return "/proc/self/fd/" + std::to_string(dir_) + "/" + name_;
}

}  // namespace ostrel
