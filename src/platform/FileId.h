#pragma once

#include <cstddef>
#include <cstdint>

namespace ostrel {

// A file or folder as the kernel knows it, whatever path leads to it.
struct FileId {
  uint64_t device = 0;
  uint64_t inode = 0;

  bool operator==(const FileId&) const = default;

  struct Hash {
    size_t operator()(const FileId& id) const {
      return static_cast<size_t>(id.inode * 0x9E3779B97F4A7C15ULL ^ id.device);
    }
  };
};

}  // namespace ostrel
