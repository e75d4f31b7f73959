/*
 * Type tests over the stored mode that answer false for a missing entry, plus a check of whether
 * two look-ups saw the same unchanged file.
 */
#include "platform/FileStatus.h"

#include <sys/stat.h>

namespace ostrel {

bool FileStatus::IsDirectory() const { return exists && S_ISDIR(mode); }

bool FileStatus::IsRegular() const { return exists && S_ISREG(mode); }

bool FileStatus::IsSpecial() const { return exists && !S_ISDIR(mode) && !S_ISREG(mode); }

// Two missing statuses compare equal, since all their fields stay zero.
bool FileStatus::SameContent(const FileStatus& other) const {
  return exists == other.exists && Id() == other.Id() && size == other.size &&
         modified == other.modified && changed == other.changed;
}

}  // namespace ostrel
