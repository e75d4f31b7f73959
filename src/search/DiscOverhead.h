#pragma once

#include <cstdint>
#include <string_view>

namespace ostrel {

class FsItem;

// What a candidate takes on a written disc beyond its bytes, as an upper
// bound that stays close: the blocks of an ISO 9660 image with Rock Ridge
// and Joliet as the burn builds it (libisofs), or the sectors of an audio CD.
//
// Data: every file takes whole 2,048-byte blocks. Each name takes a
// directory record in the ISO tree (with its Rock Ridge fields; a long name
// continues in its folder's continuation area) and one in the Joliet tree.
// A folder takes the extents that hold its records in both trees (records
// do not cross blocks), its continuation area and its path-table entries.
// A candidate's own records, whose folder holds other candidates too, are
// counted with the most a block can leave empty; it is placed below the
// folders of its path (the burn's full-path layout), each holding only it.
// A disc takes the volume descriptors, system area, path tables and root
// folders of an empty image, and room for the 300 KB of padding that
// mkisofs-style programs add, so that a set burned by another program fits
// too. Each file's MD5 takes 16 bytes of the image's checksum array.
//
// Audio: each track takes whole sectors of 1/75 s and at least 4 seconds
// (a recorder pads a shorter one), and the disc a 2-second pregap before
// the first.
class DiscOverhead {
 public:
  static constexpr int64_t kBlock = 2048;
  // An image without a file: 33 blocks with the libisofs of this writing,
  // and room for a few more.
  static constexpr int64_t kDiscBytes = 40 * kBlock;
  // What genisoimage and xorriso -as mkisofs pad an image with by default.
  static constexpr int64_t kPaddingBytes = 150 * kBlock;
  // The room a disc keeps beyond its candidates.
  static constexpr int64_t kAllowanceBytes = kDiscBytes + kPaddingBytes;
  static constexpr double kPregapSeconds = 2.0;
  static constexpr double kShortestTrackSeconds = 4.0;

  static int64_t FileBytes(std::string_view name, uint64_t size);
  // The folders above the item's path on the disc.
  static int64_t AncestorBytes(std::string_view fullPath);
  // A file or a folder with its whole tree, as measured.
  static int64_t ItemBytes(FsItem& item);
  // A track's length in whole sectors, at least 4 seconds.
  static double TrackSeconds(double seconds);
  // A file's track, or the tracks of every file below a folder.
  static double ItemTrackSeconds(FsItem& item);
};

}  // namespace ostrel
