/*
 * Checks the audio-length readers against bytes built in memory. Mp3Length scans MPEG frames and
 * turns the file size into seconds using the mean bitrate of the frames it accepts. WavLength
 * takes the sample rate and block align from a 44-byte header and divides the size by them.
 * FileItem picks one of the two by extension and caches the result. Frame, Repeat and WavHeader
 * build the inputs, TempDir writes them out, and each test starts with the measurement caches
 * cleared, so a value cached for an earlier file at the same path cannot answer for a new one.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>

#include "candidates/FileItem.h"
#include "candidates/MeasurementCaches.h"
#include "candidates/Mp3Length.h"
#include "candidates/WavLength.h"
#include "support/TempDir.h"

namespace ostrel {
namespace {

// One MPEG audio frame: the three header bytes, then filler. The filler
// holds a stray sync pair, which only a scan that failed to jump over the
// frame would see.
std::string Frame(uint8_t b1, uint8_t b2, size_t length) {
  // Zero-filled, so past the three header bytes and the stray sync pair nothing else in the frame
  // looks like a header.
  std::string frame(length, '\0');
  frame[0] = '\xFF';
  frame[1] = static_cast<char>(b1);
  frame[2] = static_cast<char>(b2);
  // The stray pair needs bytes 10 to 12 inside the frame; the guard keeps a short frame from being
  // written past its end.
  if (length > 20) {
    frame[10] = '\xFF';
    frame[11] = '\xFB';
    frame[12] = '\x10';
  }
  return frame;
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// MPEG-1 Layer III at 44100 Hz: 128 kbit/s (417 bytes, 418 padded) and
// 320 kbit/s (1044 bytes).
const std::string k128 = Frame(0xFB, 0x90, 417);
const std::string k128Padded = Frame(0xFB, 0x92, 418);
const std::string k320 = Frame(0xFB, 0xE0, 1044);
// The mean is taken per frame, not per byte: (320000 + 9 × 128000) / 10 frames = 147200, so the
// 1044-byte frame weighs no more than a 417-byte one.
const std::string kMixed = k320 + Repeat(k128, 9);  // mean 147200 bit/s

// Fills in only the RIFF tag, WAVE, the fmt chunk tag at 12, the sample rate at 24 and the block
// align at 32; the rest of the 44 bytes stays zero, and the data is whatever follows.
std::string WavHeader(const char* riff, int32_t sampleRate, int16_t blockAlign) {
  std::string h(44, '\0');
  h.replace(0, 4, riff);
  h.replace(8, 4, "WAVE");
  h.replace(12, 4, "fmt ");
  // Little-endian, low byte first; the cast through uint32_t writes a negative rate as its
  // two's-complement bytes, which the negative-rate case needs.
  for (int i = 0; i < 4; ++i)
    h[24 + i] = static_cast<char>(static_cast<uint32_t>(sampleRate) >> (8 * i));
  h[32] = static_cast<char>(blockAlign);
  h[33] = static_cast<char>(static_cast<uint16_t>(blockAlign) >> 8);
  return h;
}

class AudioLength : public ::testing::Test {
 protected:
  // One cached value serves every item of a path, and the caches outlive each test object, so each
  // test begins with them empty.
  void SetUp() override { ClearMeasurementCaches(); }
  test::TempDir dir;
};

TEST_F(AudioLength, Mp3LengthFollowsTheFrameScan) {
  struct Case {
    const char* what;
    std::string content;
    double meanBitrate;  // 0 = the file is no MPEG stream
  } cases[] = {
      {"constant bitrate", Repeat(k128 + k128Padded, 5), 128000},
      {"leading tag counted in the length", std::string(100, 'T') + Repeat(k128, 10), 128000},
      {"mixed bitrates", kMixed, 147200},
      {"MPEG-2 Layer III 64 kbit/s", Repeat(Frame(0xF3, 0x80, 417), 10), 64000},
      {"MPEG-1 Layer I 32 kbit/s", Repeat(Frame(0xFF, 0x10, 34), 10), 32000},
      {"bitrate index 15 without padding counts nothing", "\xFF\xFB\xF0" + kMixed, 147200},
      {"bitrate index 15 with padding counts a frame of 0", "\xFF\xFB\xF2" + kMixed,
       1472000.0 / 11},
      {"free format counts nothing", std::string("\xFF\xFB\x00", 3) + kMixed, 147200},
      {"reserved sample rate counts nothing", "\xFF\xFB\x9C" + kMixed, 147200},
      {"reserved version rescans from byte 1", "\xFF\xEB" + kMixed, 147200},
      {"reserved layer rescans from byte 1", "\xFF\xF9" + kMixed, 147200},
      {"448000 bits per frame still passes", k128 + std::string(56000 - 417, '\0'), 128000},
      {"over 448000 bits per frame is no stream", k128 + std::string(56001 - 417, '\0'), 0},
      {"cut-off header", "\xFF\xFB", 0},
      {"lone sync byte", "\xFF", 0},
      {"no frames", "just text", 0},
      {"empty", "", 0},
  };
  // The expected length is size × 8 / mean bitrate over the whole file, tag bytes included: 100 +
  // 4170 bytes give 4270 × 8 / 128000 = 0.266875 s. The bad-header cases put three bytes before
  // kMixed, which change only the size, except index 15 with padding, which adds an eleventh frame
  // of bitrate 0 for a mean of 1472000 / 11.
  for (const Case& c : cases) {
    std::string path = dir.WriteFile("case.mp3", c.content);
    // The two limit cases hold one frame in 56000 and in 56001 bytes: 56000 × 8 = 448000 bits per
    // frame is still a stream, and one byte more gives 0.
    double expected = c.meanBitrate == 0 ? 0.0 : c.content.size() * 8.0 / c.meanBitrate;
    EXPECT_DOUBLE_EQ(Mp3Length(path), expected) << c.what;
  }
  // A path that cannot be opened measures 0 rather than failing.
  EXPECT_EQ(Mp3Length(dir / "missing.mp3"), 0.0);
}

// A file with holes (frames at the start, in the middle and at the end)
// measures what the same bytes written out measure; a sparse file of 1 TiB
// costs what its few frames cost, not a scan of a terabyte of zeros.
TEST_F(AudioLength, Mp3HolesAreSkipped) {
  const std::string frames = Repeat(k128, 400);
  // Three runs of 400 frames in 16 MiB give 16777216 / 1200 ≈ 13981 bytes per frame, under the
  // 56000-byte limit, so the whole size counts: 16777216 × 8 / 128000 = 1048.576 s.
  constexpr uint64_t kSize = 16 << 20;
  std::string dense(kSize, '\0');
  // The dense copy and the sparse file get their frames at the same three offsets, so both hold
  // identical bytes.
  for (uint64_t at : {uint64_t{0}, kSize / 2 + 1000, kSize - frames.size()}) {
    dense.replace(at, frames.size(), frames);
  }
  // MakeSparse gives a file of the full size without data; pwrite then fills in the frames and
  // leaves holes between them.
  std::string sparse = dir.MakeSparse("sparse.mp3", kSize);
  for (uint64_t at : {uint64_t{0}, kSize / 2 + 1000, kSize - frames.size()}) {
    int fd = open(sparse.c_str(), O_WRONLY);
    ASSERT_EQ(pwrite(fd, frames.data(), frames.size(), static_cast<off_t>(at)),
              static_cast<ssize_t>(frames.size()));
    close(fd);
  }
  double expected = Mp3Length(dir.WriteFile("dense.mp3", dense));
  EXPECT_DOUBLE_EQ(expected, kSize * 8.0 / 128000);
  EXPECT_DOUBLE_EQ(Mp3Length(sparse), expected);

  // At 1 TiB with 400 frames there are about 2.7 × 10^9 bytes per frame, far above 56000, so the
  // file counts as no stream. The test ends quickly only if the scan skips the holes instead of
  // reading them.
  std::string huge = dir.MakeSparse("huge.mp3", 1ULL << 40);
  int fd = open(huge.c_str(), O_WRONLY);
  // The frames go at 512 GiB, in the middle of the hole.
  ASSERT_EQ(pwrite(fd, frames.data(), frames.size(), 1LL << 39),
            static_cast<ssize_t>(frames.size()));
  close(fd);
  EXPECT_EQ(Mp3Length(huge), 0.0) << "too few frames for its size to be a stream";
}

TEST_F(AudioLength, WavLengthComesFromHeaderAndSize) {
  struct Case {
    const char* what;
    std::string content;
    double seconds;
  } cases[] = {
      {"one second", WavHeader("RIFF", 44100, 4) + std::string(176412 - 44, '\0'), 1.0},
      {"header only", WavHeader("RIFF", 8000, 1), 32.0 / 8000},
      {"43 bytes", WavHeader("RIFF", 44100, 4).substr(0, 43), 0.0},
      {"RIFX", WavHeader("RIFX", 44100, 4) + std::string(1000, '\0'), 0.0},
      {"no fmt chunk first",
       [] {
         // A LIST chunk takes the place where fmt is looked for; the rest of the header is
         // unchanged.
         std::string h = WavHeader("RIFF", 44100, 4);
         h.replace(12, 4, "LIST");
         return h + std::string(1000, '\0');
       }(),
       0.0},
      {"block align 0", WavHeader("RIFF", 44100, 0) + std::string(1000, '\0'), 0.0},
      {"negative sample rate", WavHeader("RIFF", -44100, 4) + std::string(1000, '\0'), 0.0},
  };
  // Caches are cleared for each case because every case writes case.wav and FileItem caches by
  // path. The 176412-byte file gives (176412 − 12) / (44100 × 4) = 1 s and the header-only file
  // gives (44 − 12) / 8000. Under 44 bytes, a RIFX tag, a first chunk other than fmt, block align
  // 0 or a negative rate all give 0.
  for (const Case& c : cases) {
    ClearMeasurementCaches();
    FileItem file(dir.WriteFile("case.wav", c.content));
    EXPECT_DOUBLE_EQ(WavLength(file), c.seconds) << c.what;
  }
}

TEST_F(AudioLength, ExtensionChoosesTheReader) {
  const std::string mp3 = Repeat(k128, 10);
  const std::string wav = WavHeader("RIFF", 44100, 4) + std::string(176412 - 44, '\0');
  // 4170 bytes × 8 / 128000 = 0.260625 s.
  const double mp3Seconds = mp3.size() * 8.0 / 128000;
  struct Case {
    const char* name;
    const std::string* content;
    double seconds;
  } cases[] = {
      {"SONG.MP3", &mp3, mp3Seconds}, {"a.Mpeg3", &mp3, mp3Seconds}, {"a.mp3x", &mp3, 0.0},
      {"b.WAV", &wav, 1.0},           {"c.wave", &wav, 1.0},         {"cwave", &wav, 0.0},
      {"d.txt", &mp3, 0.0},
  };
  // Matching ignores case and takes .mp3 and .mpeg3 for MP3, and .wav and .wave for WAV. A longer
  // suffix (.mp3x), no dot (cwave) or another extension (.txt) gives 0 even for MP3 bytes. Every
  // name differs, so no case hits another's cached value.
  for (const Case& c : cases) {
    FileItem file(dir.WriteFile(c.name, *c.content));
    EXPECT_DOUBLE_EQ(file.GetAudioLength(), c.seconds) << c.name;
  }
}

TEST_F(AudioLength, LengthIsCachedUntilCleared) {
  std::string path = dir.WriteFile("x.mp3", Repeat(k128, 10));
  FileItem file(path);
  double first = file.GetAudioLength();
  // The file is now empty, yet the cached length still answers; only after clearing does the next
  // call read the empty file and get 0.
  dir.WriteFile("x.mp3", "");
  EXPECT_EQ(file.GetAudioLength(), first);
  ClearMeasurementCaches();
  EXPECT_EQ(file.GetAudioLength(), 0.0);
}

// Files made by tools nobody here wrote: the readers must agree with what
// the encoder was asked to make.
TEST_F(AudioLength, RealFilesFromSoxAndLame) {
  // The test skips, not fails, when test::HasTool reports either encoder absent.
  if (!test::HasTool("sox") || !test::HasTool("lame")) GTEST_SKIP() << "sox or lame missing";
  const double seconds = 20.0;
  std::string wav = dir / "tone.wav";
  std::string mp3 = dir / "tone.mp3";
  // Twenty seconds of a 440 Hz sine at 44100 Hz, two channels of 16 bits: 176400 bytes per second,
  // 3528000 bytes of samples.
  ASSERT_TRUE(test::RunCommand("sox -q -n -r 44100 -c 2 -b 16 '" + wav + "' synth 20 sine 440"));
  ASSERT_TRUE(test::RunCommand("lame --quiet -b 128 --cbr '" + wav + "' '" + mp3 + "'"));

  FileItem wavItem(wav);
  double wavLength = wavItem.GetAudioLength();
  // The WAV reader uses the file size, not the header's data size: (size − 12) / (4 × 44100), the
  // same rule as the synthetic cases.
  EXPECT_DOUBLE_EQ(wavLength, (static_cast<double>(wavItem.GetSize()) - 12) / (4 * 44100));
  EXPECT_NEAR(wavLength, seconds, 0.001);

  FileItem mp3Item(mp3);
  double mp3Length = mp3Item.GetAudioLength();
  // A constant 128 kbit/s stream gives size × 8 / 128000, which must land within 1% of 20 s.
  EXPECT_DOUBLE_EQ(mp3Length, static_cast<double>(mp3Item.GetSize()) * 8 / 128000);
  EXPECT_NEAR(mp3Length, seconds, seconds * 0.01);
}

}  // namespace
}  // namespace ostrel
