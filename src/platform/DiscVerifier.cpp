/*
 * Checks a written ISO image against its sources. libisofs imports the image through a data source
 * whose block reads ReadBlock serves from a chunk cache filled by reader_. Compare then walks the
 * DiscNode tree, and CompareFile finds each file in the image, checks its size and compares its
 * bytes 1 MiB at a time with the source file. Problems collect in the Outcome, and progress counts
 * the compared bytes against totalBytes.
 */
#include "platform/DiscVerifier.h"

#include <cerrno>
#include <cstring>

#include "platform/FileReader.h"
#include "platform/LibBurnApi.h"

namespace ostrel {

namespace {

constexpr uint32_t kBlockBytes = 2048;
constexpr size_t kCompareBytes = 1 << 20;

DiscVerifier* Owner(IsoDataSource* source) { return static_cast<DiscVerifier*>(source->data); }

std::string Joined(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}

}  // namespace

// libisofs reads the image through this source, one block at a time; the
// verifier serves the blocks from its read-ahead.
struct DiscVerifier::Source {
  // Open and close have nothing to do, so they report success.
  static int Open(IsoDataSource*) { return 1; }
  static int Close(IsoDataSource*) { return 1; }
  static int Read(IsoDataSource* source, uint32_t lba, uint8_t* buffer) {
    // A failed block read is reported to libisofs as ISO_DATA_SOURCE_FAILURE, which makes the
    // import or stream read fail.
    return Owner(source)->ReadBlock(lba, buffer) ? 1 : static_cast<int>(ISO_DATA_SOURCE_FAILURE);
  }
  static void Free(IsoDataSource*) {}
};

DiscVerifier::DiscVerifier(const LibBurnApi& api, BlockReader reader)
    : api_(api),
      reader_(std::move(reader)),
      cache_(size_t{kChunkBlocks} * kBlockBytes),
      discBuffer_(kCompareBytes),
      fileBuffer_(kCompareBytes) {}

DiscVerifier::~DiscVerifier() {
  if (image_ != nullptr) api_.iso_image_unref(static_cast<IsoImage*>(image_));
}

// A whole chunk is read ahead; near the end of the medium, where a chunk
// would pass it, the block alone.
bool DiscVerifier::ReadBlock(uint32_t lba, uint8_t* buffer) {
  if (lba - cacheStart_ >= cacheBlocks_) {
    // cacheBlocks_ is cleared first, so a failed read leaves no stale chunk that later look-ups
    // would hit.
    cacheBlocks_ = 0;
    if (reader_(lba, kChunkBlocks, cache_.data())) {
      cacheBlocks_ = kChunkBlocks;
    } else if (reader_(lba, 1, cache_.data())) {
      cacheBlocks_ = 1;
    } else {
      return false;
    }
    cacheStart_ = lba;
  }
  // For example, with cacheStart_ 100, block 103 is copied from byte 3 × 2048 = 6144 of the cache.
  std::memcpy(buffer, cache_.data() + size_t{lba - cacheStart_} * kBlockBytes, kBlockBytes);
  return true;
}

DiscVerifier::Outcome DiscVerifier::Compare(const DiscNode& root, uint64_t totalBytes,
                                            const Progress& progress) {
  Outcome outcome;
  // The source starts with a reference count of 1, and its data field is this, which Owner casts
  // back for each read.
  IsoDataSource source{0, 1, Source::Open, Source::Close, Source::Read, Source::Free, this};
  IsoImage* image = nullptr;
  IsoReadOpts* opts = nullptr;
  int result = api_.iso_image_new("verify", &image);
  if (result >= 0) result = api_.iso_read_opts_new(&opts, 0);
  if (result >= 0) result = api_.iso_image_import(image, &source, opts, nullptr);
  // The read options are freed whether or not the import succeeded.
  if (opts != nullptr) api_.iso_read_opts_free(opts);
  if (result < 0) {
    if (image != nullptr) api_.iso_image_unref(image);
    outcome.problems.push_back(std::string("the written image cannot be read back: ") +
                               api_.iso_error_to_msg(result));
    return outcome;
  }
  image_ = image;
  // progress_ points at the caller's function and is used only during this call.
  progress_ = &progress;
  done_ = 0;
  total_ = totalBytes;
  // An empty starting path makes the disc paths "/name", "/name/child" and so on.
  Walk(root, "", outcome);
  // The image holds the source, which lives only in this call.
  api_.iso_image_unref(image);
  image_ = nullptr;
  // A final report is made with the totals even when no file was compared, and a true answer marks
  // the outcome stopped.
  outcome.stopped = outcome.stopped || (progress && progress(done_, total_));
  return outcome;
}

void DiscVerifier::Walk(const DiscNode& node, const std::string& discPath, Outcome& outcome) {
  for (const DiscNode& child : node.children) {
    // A stop ends the walk before the next child, at every level.
    if (outcome.stopped) return;
    std::string path = Joined(discPath, child.name);
    if (child.folder) {
      Walk(child, path, outcome);
    } else {
      CompareFile(child, path, outcome);
    }
  }
}

void DiscVerifier::CompareFile(const DiscNode& node, const std::string& discPath,
                               Outcome& outcome) {
  IsoNode* found = nullptr;
  auto* image = static_cast<IsoImage*>(image_);
  // A missing node, or one that is not a file, such as a folder of that name, is a problem.
  if (api_.iso_tree_path_to_node(image, discPath.c_str(), &found) != 1 || found == nullptr ||
      api_.iso_node_get_type(found) != LIBISO_FILE) {
    outcome.problems.push_back(node.source + ": not on the disc as " + discPath);
    return;
  }
  FileReader file(node.source, kCompareBytes);
  if (!file.IsOpen()) {
    // An errno of 0 is reported as ENOENT.
    outcome.problems.push_back(node.source + ": " + std::strerror(errno ? errno : ENOENT));
    return;
  }
  IsoStream* stream = api_.iso_file_get_stream(reinterpret_cast<IsoFile*>(found));
  auto written = static_cast<uint64_t>(api_.iso_stream_get_size(stream));
  // A size mismatch is reported without reading any contents.
  if (written != file.Size()) {
    outcome.problems.push_back(node.source + ": " + std::to_string(file.Size()) + " bytes, but " +
                               std::to_string(written) + " on the disc");
    return;
  }
  if (api_.iso_stream_open(stream) < 0) {
    outcome.problems.push_back(node.source + ": its copy on the disc cannot be read");
    return;
  }
  for (uint64_t at = 0; at < written;) {
    size_t want = static_cast<size_t>(std::min<uint64_t>(kCompareBytes, written - at));
    int got = api_.iso_stream_read(stream, discBuffer_.data(), want);
    if (got <= 0) {
      outcome.problems.push_back(node.source + ": its copy on the disc cannot be read");
      break;
    }
    auto n = static_cast<size_t>(got);
    // The same count is read from the source at the same offset, so both buffers cover the same
    // range.
    if (file.ReadAt(at, fileBuffer_.data(), n) != n) {
      outcome.problems.push_back(node.source + ": " +
                                 (errno ? std::strerror(errno) : "it became shorter"));
      break;
    }
    if (std::memcmp(discBuffer_.data(), fileBuffer_.data(), n) != 0) {
      size_t first = 0;
      while (discBuffer_[first] == fileBuffer_[first]) ++first;
      outcome.problems.push_back(node.source + ": differs from the disc at byte " +
                                 std::to_string(at + first));
      break;
    }
    at += n;
    done_ += n;
    // progress_ may hold an empty function, which is checked before each call.
    if (*progress_ && (*progress_)(done_, total_)) {
      outcome.stopped = true;
      break;
    }
  }
  // The stream is closed after every result once it has been opened.
  api_.iso_stream_close(stream);
}

}  // namespace ostrel
