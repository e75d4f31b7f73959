/*
 * Reads audio files as CD PCM. Open chooses by the name's ending: .mp3 or .mpeg3, in any case,
 * goes to Mp3Pcm, which decodes through libmpg123, loaded once. Any other name is tried as WAV by
 * WavPcm, which walks the RIFF chunks itself and then reads the data chunk as it stands. Either
 * way a failure gives null, with the reason in error.
 */
#include "platform/PcmSource.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <mpg123.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/RuntimeLibrary.h"

namespace ostrel {

namespace {

uint32_t Le32(const unsigned char* p) {
  // p[3] is widened before the shift so that a high bit does not land in the sign of an int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// A WAV file's data chunk, 16-bit PCM at 44.1 kHz, mono doubled.
class WavPcm : public PcmSource {
 public:
  ~WavPcm() override {
    if (fd_ >= 0) close(fd_);
  }
  bool Open(const std::string& path, std::string& error) {
    fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return Fail(error, "cannot be opened");
    unsigned char head[12];
    if (read(fd_, head, 12) != 12 || memcmp(head, "RIFF", 4) != 0 ||
        memcmp(head + 8, "WAVE", 4) != 0) {
      return Fail(error, "is not a WAV file");
    }
    bool format = false;
    // The chunks after the 12-byte RIFF header are walked in order until the data chunk, or until
    // a short read fails the file.
    for (;;) {
      unsigned char chunk[8];
      if (read(fd_, chunk, 8) != 8) return Fail(error, "has no audio data");
      uint32_t size = Le32(chunk + 4);
      if (memcmp(chunk, "fmt ", 4) == 0) {
        unsigned char fmt[16];
        if (size < 16 || read(fd_, fmt, 16) != 16) return Fail(error, "has a damaged format");
        // Fields: format tag 1 for PCM at offset 0, channels at 2, sample rate at 4, bits per
        // sample at 14.
        if (Le16(fmt) != 1 || Le16(fmt + 14) != 16 || Le32(fmt + 4) != 44100 ||
            (Le16(fmt + 2) != 1 && Le16(fmt + 2) != 2)) {
          return Fail(error, "is not 16-bit PCM at 44.1 kHz in mono or stereo");
        }
        mono_ = Le16(fmt + 2) == 1;
        format = true;
        // This skips the rest of a longer fmt chunk and its pad byte: size 18 skips 2, and size 17
        // skips 1 plus 1.
        lseek(fd_, (size - 16) + (size & 1), SEEK_CUR);
      } else if (memcmp(chunk, "data", 4) == 0) {
        if (!format) return Fail(error, "has no format before its data");
        // Reading stops after the data chunk's stated size, even if the file holds more.
        left_ = size;
        return true;
      } else {
        lseek(fd_, size + (size & 1), SEEK_CUR);
      }
    }
  }
  long Read(char* buffer, size_t size) override {
    // Mono reads half as many bytes, since each sample becomes two. The mask rounds down to whole
    // samples for mono and whole frames for stereo; for size 4097 this reads 2048 mono bytes (4096
    // out) or 4096 stereo bytes, and a stereo remainder under 4 reads nothing, which gives the
    // end.
    size_t want = mono_ ? size / 2 : size;
    want = std::min<uint64_t>(want, left_) & ~static_cast<size_t>(mono_ ? 1 : 3);
    if (want == 0) return 0;
    ssize_t n = read(fd_, buffer, want);
    if (n < 0) return -1;
    left_ -= static_cast<uint64_t>(n);
    if (!mono_) return n;
    // Each 16-bit sample becomes a left and a right one, from the back so
    // that nothing is overwritten before it is read.
    size_t samples = static_cast<size_t>(n) / 2;
    for (size_t i = samples; i-- > 0;) {
      memcpy(buffer + 4 * i + 2, buffer + 2 * i, 2);
      memcpy(buffer + 4 * i, buffer + 2 * i, 2);
    }
    return static_cast<long>(samples * 4);
  }
  // The bytes still to come, which falls as Read goes on.
  uint64_t Bytes() const override { return mono_ ? left_ * 2 : left_; }

 private:
  static bool Fail(std::string& error, const char* why) {
    error = why;
    return false;
  }
  int fd_ = -1;
  bool mono_ = false;
  uint64_t left_ = 0;
};

// libmpg123, loaded once when the first MP3 file is opened.
struct Mpg123 {
  decltype(&mpg123_init) init = nullptr;
  decltype(&mpg123_new) create = nullptr;
  decltype(&mpg123_delete) destroy = nullptr;
  decltype(&mpg123_param2) param = nullptr;
  decltype(&mpg123_format_none) formatNone = nullptr;
  decltype(&mpg123_format) format = nullptr;
  int (*open)(mpg123_handle*, const char*) = nullptr;
  decltype(&mpg123_read) read = nullptr;
  bool ready = false;

  static Mpg123& Get() {
    // A function-local static, so the first call loads the library and later calls reuse it. A
    // failed load is kept too, as ready false, and is not tried again.
    static Mpg123 api = Load();
    return api;
  }

 private:
  static Mpg123 Load() {
    Mpg123 api;
    void* lib = RuntimeLibrary::Open("libmpg123.so.0");
    if (lib == nullptr) return api;
    auto get = [lib](auto& f, const char* symbol) {
      f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(lib, symbol));
      return f != nullptr;
    };
    bool ok = get(api.init, "mpg123_init") && get(api.create, "mpg123_new") &&
              get(api.destroy, "mpg123_delete") && get(api.param, "mpg123_param2") &&
              get(api.formatNone, "mpg123_format_none") && get(api.format, "mpg123_format") &&
              (get(api.open, "mpg123_open") || get(api.open, "mpg123_open_64")) &&
              get(api.read, "mpg123_read");
    // ready needs every symbol and a successful mpg123_init.
    api.ready = ok && api.init() == MPG123_OK;
    return api;
  }
};

// An MP3 file decoded to 44.1 kHz stereo 16-bit, resampled when needed.
class Mp3Pcm : public PcmSource {
 public:
  ~Mp3Pcm() override {
    if (handle_ != nullptr) Mpg123::Get().destroy(handle_);
  }
  bool Open(const std::string& path, std::string& error) {
    Mpg123& api = Mpg123::Get();
    if (!api.ready) {
      error = "cannot be decoded: libmpg123 is not installed";
      return false;
    }
    handle_ = api.create(nullptr, nullptr);
    if (handle_ == nullptr) return Fail(error);
    // The library converts mono and other rates to stereo at 44.1 kHz; MPG123_QUIET keeps its
    // messages off the output.
    api.param(handle_, MPG123_ADD_FLAGS, MPG123_FORCE_STEREO | MPG123_QUIET, 0.0);
    api.param(handle_, MPG123_FORCE_RATE, 44100, 0.0);
    // All formats are cleared first so that signed 16-bit stereo at 44.1 kHz is the only one the
    // decoder may give.
    if (api.formatNone(handle_) != MPG123_OK ||
        api.format(handle_, 44100, MPG123_STEREO, MPG123_ENC_SIGNED_16) != MPG123_OK ||
        api.open(handle_, path.c_str()) != MPG123_OK) {
      return Fail(error);
    }
    return true;
  }
  long Read(char* buffer, size_t size) override {
    size_t done = 0;
    int result = MPG123_NEW_FORMAT;
    // A format change at the start gives no bytes; decoding goes on.
    while (result == MPG123_NEW_FORMAT && done == 0) {
      result = Mpg123::Get().read(handle_, reinterpret_cast<unsigned char*>(buffer), size, &done);
    }
    // MPG123_DONE with no bytes returns 0, which is the end.
    if (result != MPG123_OK && result != MPG123_DONE && result != MPG123_NEW_FORMAT) return -1;
    return static_cast<long>(done);
  }
  // The decoded length is not known before decoding, so this is 0.
  uint64_t Bytes() const override { return 0; }

 private:
  static bool Fail(std::string& error) {
    error = "cannot be decoded as MP3";
    return false;
  }
  mpg123_handle* handle_ = nullptr;
};

bool EndsWith(const std::string& text, const char* suffix) {
  size_t n = strlen(suffix);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    // Only text is lowered, so each suffix must be given in lower case; "SONG.MP3" matches ".mp3".
    if (std::tolower(static_cast<unsigned char>(text[text.size() - n + i])) != suffix[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<PcmSource> PcmSource::Open(const std::string& path, std::string& error) {
  if (EndsWith(path, ".mp3") || EndsWith(path, ".mpeg3")) {
    auto mp3 = std::make_unique<Mp3Pcm>();
    if (mp3->Open(path, error)) return mp3;
    return nullptr;
  }
  // Every other name goes to WavPcm, which judges the file by its RIFF header.
  auto wav = std::make_unique<WavPcm>();
  if (wav->Open(path, error)) return wav;
  return nullptr;
}

}  // namespace ostrel
