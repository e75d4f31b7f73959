#include "search/DiscOverhead.h"

#include <algorithm>
#include <cmath>

#include "candidates/FolderItem.h"
#include "candidates/MeasurementCaches.h"
#include "platform/Saturating.h"

namespace ostrel {

namespace {

constexpr int64_t kBlock = DiscOverhead::kBlock;
// ISO level 3 splits a file into extents below 4 GiB, each with a record.
constexpr uint64_t kExtent = 0xFFFFF800;
// The "." and ".." records of a folder in each tree.
constexpr int64_t kIsoDots = 2 * (34 + 44 + 26 + 5 + 8);
constexpr int64_t kJolietDots = 2 * 34;
// A folder's entries in the four path tables.
constexpr int64_t kPathTables = 2 * (8 + 32) + 2 * (8 + 2 * 64);

struct Records {
  int64_t iso;
  int64_t joliet;
  int64_t continued;  // bytes moved to the folder's continuation area
};

// A name's directory records: in the ISO tree 33 bytes, the ISO name of at
// most 31 characters (with ";1" for a file) padded to even, and the Rock
// Ridge fields PX, TF, RR and NM with the full name; in the Joliet tree 33
// bytes and at most 64 UCS-2 characters (with ";1" for a file), padded.
Records RecordsOf(std::string_view name, bool file) {
  const auto length = static_cast<int64_t>(name.size());
  const int64_t isoName = std::min<int64_t>(length, 31) + (file ? 2 : 0);
  int64_t iso = 33 + isoName + (isoName % 2 == 0 ? 1 : 0) + 44 + 26 + 5 + 5 + length;
  int64_t continued = 0;
  if (iso > 255) {
    continued = iso - 255 + 28 + 5;
    iso = 255;
  }
  const int64_t joliet = 33 + 2 * std::min<int64_t>(length, 64) + (file ? 4 : 0) + 1;
  return {iso, joliet, continued};
}

int64_t Blocks(int64_t bytes) { return (bytes + kBlock - 1) / kBlock; }

// Records do not cross blocks: every block but the last holds more than a
// block less the largest record.
int64_t ExtentBlocks(int64_t total, int64_t largest) {
  return 1 + (total - 1) / (kBlock + 1 - largest);
}

// The records of a name in a folder that is not measured with it, rounded
// up for the blocks they may leave empty.
int64_t LoneRecordBytes(std::string_view name, bool file) {
  const Records r = RecordsOf(name, file);
  return (r.iso + r.joliet) * 8 / 7 + 1 + Blocks(r.continued) * kBlock;
}

// A file's blocks and its MD5 in the image's checksum array.
int64_t DataBytes(uint64_t size) {
  constexpr int64_t kChecksumBytes = 16;
  if (size > Saturating::kMaxBytes - kBlock) return static_cast<int64_t>(Saturating::kMaxBytes);
  return static_cast<int64_t>((size + kBlock - 1) / kBlock) * kBlock + kChecksumBytes;
}

int64_t Extents(uint64_t size) {
  return static_cast<int64_t>(size == 0 ? 1 : (size + kExtent - 1) / kExtent);
}

// A folder's extents, path-table entries and continuation area, and its
// whole tree; its own records are its parent's.
int64_t TreeBytes(FolderItem& folder) {
  folder.GetSize();  // rescans a tree older than the last cache clear
  int64_t bytes = 0;
  int64_t iso = kIsoDots;
  int64_t joliet = kJolietDots;
  int64_t continued = 0;
  int64_t largestIso = 0;
  int64_t largestJoliet = 0;
  for (const auto& child : folder.GetChildren()) {
    auto* sub = dynamic_cast<FolderItem*>(child.get());
    const uint64_t size = sub == nullptr ? child->GetSize() : 0;
    const int64_t extents = sub == nullptr ? Extents(size) : 1;
    const Records r = RecordsOf(child->GetItemPath().GetNameView(), sub == nullptr);
    iso += extents * r.iso;
    joliet += extents * r.joliet;
    continued += r.continued;
    largestIso = std::max(largestIso, r.iso);
    largestJoliet = std::max(largestJoliet, r.joliet);
    bytes = Saturating::Add(bytes, sub == nullptr ? DataBytes(size) : TreeBytes(*sub));
  }
  const int64_t extentBlocks = ExtentBlocks(iso, std::max<int64_t>(largestIso, 1)) +
                               ExtentBlocks(joliet, std::max<int64_t>(largestJoliet, 1));
  return Saturating::Add(bytes, (extentBlocks + Blocks(continued)) * kBlock + kPathTables);
}

}  // namespace

int64_t DiscOverhead::FileBytes(std::string_view name, uint64_t size) {
  return Saturating::Add(DataBytes(size), Extents(size) * LoneRecordBytes(name, true));
}

int64_t DiscOverhead::AncestorBytes(std::string_view fullPath) {
  int64_t bytes = 0;
  size_t end = fullPath.find_last_of('/');
  while (end != std::string_view::npos && end > 0) {
    const size_t start = fullPath.find_last_of('/', end - 1);
    const size_t from = start == std::string_view::npos ? 0 : start + 1;
    // An ancestor holds the one name below it: two blocks and its records.
    bytes += 2 * kBlock + kPathTables + LoneRecordBytes(fullPath.substr(from, end - from), false);
    if (start == std::string_view::npos) break;
    end = start;
  }
  return bytes;
}

int64_t DiscOverhead::ItemBytes(FsItem& item) {
  const std::string_view name = item.GetItemPath().GetNameView();
  auto* folder = dynamic_cast<FolderItem*>(&item);
  if (folder == nullptr) return FileBytes(name, item.GetSize());
  // Compute All asks again for every disc; a tree is walked once until the
  // caches are cleared.
  uint64_t bytes = 0;
  if (MeasurementCaches::DiscSizes().Find(item.GetFullPath(), bytes)) {
    return static_cast<int64_t>(bytes);
  }
  const int64_t computed = TreeBytes(*folder) + LoneRecordBytes(name, false);
  MeasurementCaches::DiscSizes().Store(item.GetFullPath(), static_cast<uint64_t>(computed));
  return computed;
}

double DiscOverhead::ItemTrackSeconds(FsItem& item) {
  auto* folder = dynamic_cast<FolderItem*>(&item);
  if (folder == nullptr) return TrackSeconds(item.GetAudioLength());
  folder->GetAudioLength();  // rescans a tree older than the last cache clear
  double seconds = 0.0;
  for (const auto& child : folder->GetChildren()) seconds += ItemTrackSeconds(*child);
  return seconds;
}

double DiscOverhead::TrackSeconds(double seconds) {
  if (seconds <= 0) return 0.0;
  return std::max(std::ceil(seconds * 75.0 - 1e-9) / 75.0, kShortestTrackSeconds);
}

}  // namespace ostrel
