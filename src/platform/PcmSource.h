#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace ostrel {

// An audio file read as CD audio: 44.1 kHz, 16-bit, stereo, little-endian
// PCM. WAV files are read here (16-bit PCM at 44.1 kHz; mono is widened to
// stereo); MP3 files are decoded by libmpg123, loaded at run time.
class PcmSource {
 public:
  virtual ~PcmSource() = default;
  // Nothing, with the reason in error, when the file cannot be read as CD
  // audio (another rate or format, no decoder, not found).
  static std::unique_ptr<PcmSource> Open(const std::string& path, std::string& error);
  // Up to size bytes (a multiple of 4) into buffer; 0 at the end, -1 on an
  // error.
  virtual long Read(char* buffer, size_t size) = 0;
  // The PCM bytes the file gives, as far as it says.
  virtual uint64_t Bytes() const = 0;
};

}  // namespace ostrel
