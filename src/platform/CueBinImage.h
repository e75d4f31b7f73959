#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ostrel {

// An audio CD as an image: a BIN file of 44.1 kHz 16-bit stereo PCM with
// every track padded with silence to whole 2,352-byte sectors and to at
// least 4 seconds (as a recorder pads it), and a CUE sheet with one TRACK
// nn AUDIO per track, a 150-sector pregap before the first.
class CueBinImage {
 public:
  static constexpr uint64_t kSectorBytes = 2352;
  static constexpr uint64_t kPregapSectors = 150;
  static constexpr uint64_t kMinimumTrackSectors = 300;

  struct Options {
    // Replace files of the two names; otherwise an existing one fails.
    bool replace = false;
    // Decode the tracks again and compare them with the BIN file before
    // it gets its name.
    bool verify = false;
  };

  // The sectors a track of this many PCM bytes takes: whole ones, at least
  // kMinimumTrackSectors.
  static uint64_t TrackSectors(uint64_t bytes);
  // The disc's sectors for tracks of these PCM byte counts, pregap included.
  static uint64_t Sectors(const std::vector<uint64_t>& trackBytes);
  // The BIN file beside a CUE sheet: its name with ".bin" for the extension.
  static std::string BinPathFor(const std::string& cuePath);
  // Whether every track opens as CD audio; the first that does not is in
  // error.
  static bool Check(const std::vector<std::string>& tracks, std::string& error);
  // Writes the tracks (each checked to be readable first) as binPath and
  // cuePath, each under a temporary name until complete and on the disk.
  // progress gets 0..100 and answers true to stop. On any failure or stop
  // no file of either name is left and the reason is in error.
  static bool Write(const std::vector<std::string>& tracks, const std::string& binPath,
                    const std::string& cuePath, const std::function<bool(int)>& progress,
                    const Options& options, std::string& error);
  // One track as a file of CD audio (no padding); false with the reason in
  // error, and no file left.
  static bool Decode(const std::string& track, const std::string& rawPath, std::string& error);
  // "MM:SS:FF" of a sector count (75 frames a second).
  static std::string Msf(uint64_t sectors);
};

}  // namespace ostrel
