#include "candidates/Mp3Length.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "platform/FileReader.h"

namespace ostrel {

namespace {

// Version field: 0 = MPEG-2.5, 1 = reserved, 2 = MPEG-2, 3 = MPEG-1.
// Layer field: 0 = reserved, 1 = Layer III, 2 = Layer II, 3 = Layer I.
constexpr int kSampleRates[4][4] = {
    {11025, 12000, 8000, 0}, {0, 0, 0, 0}, {22050, 24000, 16000, 0}, {44100, 48000, 32000, 0}};

// Bits per second by table and index; index 0 (free format) and 15 give 0.
constexpr int kBitrates[5][16] = {
    // MPEG-1 Layer I, II, III (ISO/IEC 11172-3)
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
    // MPEG-2 and 2.5, Layer I and Layers II/III (ISO/IEC 13818-3)
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};

int Bitrate(int version, int layer, int index) {
  int table = version == 3 ? 3 - layer : (layer == 3 ? 3 : 4);
  return kBitrates[table][index] * 1000;
}

// Frame length in bytes of a header; not positive when it has none.
int64_t FrameLength(int layer, int bitrate, int sampleRate, int padding) {
  if (sampleRate == 0) return 0;
  double b = bitrate;
  double s = sampleRate;
  if (layer == 3) return static_cast<int64_t>(std::floor((12.0 * b / s + padding) * 4.0));
  return static_cast<int64_t>(std::floor(144.0 * b / s + padding));
}

// What the second and third bytes of a header say: the frame's length in
// bytes (0 for none, -1 for a reserved version or layer, which is no
// header) and its bitrate. Indexed by the version and layer bits of the
// second byte and the bitrate, sample rate and padding bits of the third,
// so that the scan, whose every step waits on the frame before it, looks
// the length up instead of dividing.
struct FrameInfo {
  int32_t length;
  int32_t bitrate;
};

int FrameKey(uint8_t b1, uint8_t b2) { return ((b1 >> 1) & 0xF) << 7 | b2 >> 1; }

const std::array<FrameInfo, 2048>& FrameTable() {
  static const std::array<FrameInfo, 2048> table = [] {
    std::array<FrameInfo, 2048> t{};
    for (int b1 = 0; b1 < 32; b1 += 2) {
      for (int b2 = 0; b2 < 256; b2 += 2) {
        const int version = (b1 >> 3) & 3;
        const int layer = (b1 >> 1) & 3;
        FrameInfo& f =
            t[static_cast<size_t>(FrameKey(static_cast<uint8_t>(b1), static_cast<uint8_t>(b2)))];
        if (version == 1 || layer == 0) {
          f = {-1, 0};
          continue;
        }
        const int bitrate = Bitrate(version, layer, b2 >> 4);
        const int sampleRate = kSampleRates[version][(b2 >> 2) & 3];
        f = {static_cast<int32_t>(FrameLength(layer, bitrate, sampleRate, (b2 >> 1) & 1)), bitrate};
      }
    }
    return t;
  }();
  return table;
}

}  // namespace

// The scan visits the bytes one at a time from the start, exactly as a
// byte-per-read scan would, but through a buffer; it jumps over each frame
// it counts. The holes of a sparse file read as zeros, where no header
// starts, so the scan jumps over them too: a 1 TB file of holes costs what
// its data costs.
double Mp3Length(const std::string& path) {
  FileReader file(path);
  if (!file.IsOpen()) return 0.0;
  uint64_t frames = 0;
  uint64_t bitrateSum = 0;
  uint64_t pos = 0;
  uint8_t b0, b1, b2;
  const std::array<FrameInfo, 2048>& table = FrameTable();
  for (;;) {
    if (!file.Holds(pos)) pos = file.NextData(pos);
    if (!file.ByteAt(pos, b0)) break;
    uint64_t start = pos++;
    if (b0 != 0xFF) continue;
    if (!file.ByteAt(pos++, b1)) break;
    if ((b1 & 0xE0) != 0xE0) continue;
    if (!file.ByteAt(pos++, b2)) break;
    const FrameInfo frame = table[static_cast<size_t>(FrameKey(b1, b2))];
    if (frame.length < 0) {
      pos -= 2;
      continue;
    }
    if (frame.length == 0) continue;
    ++frames;
    bitrateSum += static_cast<uint64_t>(frame.bitrate);
    pos = start + static_cast<uint64_t>(frame.length);
  }
  if (frames == 0) return 0.0;
  double bits = static_cast<double>(file.Size()) * 8.0;
  if (bits / static_cast<double>(frames) > 448000.0) return 0.0;
  if (bitrateSum == 0) return 0.0;
  return bits / (static_cast<double>(bitrateSum) / static_cast<double>(frames));
}

}  // namespace ostrel
