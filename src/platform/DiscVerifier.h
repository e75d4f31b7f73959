#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/BurnLibrary.h"

namespace ostrel {

struct LibBurnApi;

// Reads a written ISO 9660 image back through libisofs and compares every
// file of the layout with its source, byte for byte: the image's own tree
// is read from the medium, so a file written as zeros, cut short or put
// under another name is found.
class DiscVerifier {
 public:
  // Reads count 2,048-byte blocks from lba into buffer; false on an error.
  using BlockReader = std::function<bool(uint32_t lba, uint32_t count, uint8_t* buffer)>;
  // Told the bytes compared so far and in all; true stops the comparison.
  using Progress = std::function<bool(uint64_t done, uint64_t total)>;

  struct Outcome {
    bool stopped = false;
    // "path: reason" for each file that differs or could not be compared.
    std::vector<std::string> problems;
    bool Ok() const { return !stopped && problems.empty(); }
  };

  DiscVerifier(const LibBurnApi& api, BlockReader reader);
  ~DiscVerifier();
  DiscVerifier(const DiscVerifier&) = delete;
  DiscVerifier& operator=(const DiscVerifier&) = delete;

  // totalBytes, the sources' bytes as the caller measured them, is the
  // whole the progress counts toward.
  Outcome Compare(const DiscNode& root, uint64_t totalBytes, const Progress& progress);

  // Blocks read from the medium at a time.
  static constexpr uint32_t kChunkBlocks = 512;

 private:
  struct Source;
  bool ReadBlock(uint32_t lba, uint8_t* buffer);
  void CompareFile(const DiscNode& node, const std::string& discPath, Outcome& outcome);
  void Walk(const DiscNode& node, const std::string& discPath, Outcome& outcome);

  const LibBurnApi& api_;
  BlockReader reader_;
  std::vector<uint8_t> cache_;
  uint32_t cacheStart_ = 0;
  uint32_t cacheBlocks_ = 0;
  void* image_ = nullptr;
  std::vector<char> discBuffer_;
  std::vector<char> fileBuffer_;
  uint64_t done_ = 0;
  uint64_t total_ = 0;
  const Progress* progress_ = nullptr;
};

}  // namespace ostrel
