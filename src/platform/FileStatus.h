#pragma once

#include <cstdint>

#include "platform/FileId.h"

namespace ostrel {

// What one look-up of a path tells (links followed). Sizes are 64-bit and
// only regular files have one: FIFOs, sockets and devices measure 0.
struct FileStatus {
  bool exists = false;
  uint32_t mode = 0;
  uint64_t size = 0;
  uint64_t device = 0;
  uint64_t inode = 0;
  // Last write and last status change, in nanoseconds since the epoch.
  int64_t modified = 0;
  int64_t changed = 0;

  bool IsDirectory() const;
  bool IsRegular() const;
  // Neither a folder nor a regular file: a FIFO, socket or device.
  bool IsSpecial() const;
  FileId Id() const { return {device, inode}; }
  // Whether the entry is still the same file with the same content as far
  // as its size and times tell.
  bool SameContent(const FileStatus& other) const;
};

}  // namespace ostrel
