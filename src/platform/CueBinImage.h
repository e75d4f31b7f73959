#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ostrel {

// An audio CD as an image: a BIN file of 44.1 kHz 16-bit stereo PCM with
// every track padded to whole 2,352-byte sectors, and a CUE sheet with one
// TRACK nn AUDIO per track, a 150-sector pregap before the first.
class CueBinImage {
 public:
  static constexpr uint64_t kSectorBytes = 2352;
  static constexpr uint64_t kPregapSectors = 150;

  // The disc's sectors for tracks of these PCM byte counts, pregap included.
  static uint64_t Sectors(const std::vector<uint64_t>& trackBytes);
  // Writes the tracks (each checked to be readable first) as binPath and
  // cuePath. progress gets 0..100 and answers true to stop. On any failure
  // or stop both files are removed and the reason is in error.
  static bool Write(const std::vector<std::string>& tracks, const std::string& binPath,
                    const std::string& cuePath, const std::function<bool(int)>& progress,
                    std::string& error);
  // One track as a file of CD audio (no padding); false with the reason in
  // error, and no file left.
  static bool Decode(const std::string& track, const std::string& rawPath, std::string& error);
  // "MM:SS:FF" of a sector count (75 frames a second).
  static std::string Msf(uint64_t sectors);
};

}  // namespace ostrel
