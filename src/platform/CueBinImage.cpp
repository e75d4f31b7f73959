#include "platform/CueBinImage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "platform/FileSystem.h"
#include "platform/PcmSource.h"

namespace ostrel {

uint64_t CueBinImage::Sectors(const std::vector<uint64_t>& trackBytes) {
  uint64_t sectors = trackBytes.empty() ? 0 : kPregapSectors;
  for (uint64_t bytes : trackBytes) sectors += (bytes + kSectorBytes - 1) / kSectorBytes;
  return sectors;
}

std::string CueBinImage::Msf(uint64_t sectors) {
  char text[32];
  std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu",
                static_cast<unsigned long long>(sectors / 75 / 60),
                static_cast<unsigned long long>(sectors / 75 % 60),
                static_cast<unsigned long long>(sectors % 75));
  return text;
}

namespace {

std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Copies one track into the BIN file, padded to whole sectors; the bytes
// written, or -1.
int64_t AppendTrack(PcmSource& pcm, int out, std::vector<char>& buffer) {
  uint64_t written = 0;
  for (;;) {
    long n = pcm.Read(buffer.data(), buffer.size());
    if (n < 0) return -1;
    if (n == 0) break;
    if (!FileSystem::WriteAll(out, std::string_view(buffer.data(), static_cast<size_t>(n)))) {
      return -1;
    }
    written += static_cast<uint64_t>(n);
  }
  uint64_t pad =
      (CueBinImage::kSectorBytes - written % CueBinImage::kSectorBytes) % CueBinImage::kSectorBytes;
  if (!FileSystem::WriteAll(out, std::string(pad, '\0'))) return -1;
  return static_cast<int64_t>(written + pad);
}

}  // namespace

bool CueBinImage::Decode(const std::string& track, const std::string& rawPath, std::string& error) {
  std::string why;
  std::unique_ptr<PcmSource> pcm = PcmSource::Open(track, why);
  if (!pcm) {
    error = track + " " + why;
    return false;
  }
  int out = open(rawPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  std::vector<char> buffer(1 << 20);
  bool ok = out >= 0;
  for (long n = 1; ok && n > 0;) {
    n = pcm->Read(buffer.data(), buffer.size());
    ok = n >= 0 && FileSystem::WriteAll(
                       out, std::string_view(buffer.data(), static_cast<size_t>(n < 0 ? 0 : n)));
  }
  if (out >= 0 && close(out) != 0) ok = false;
  if (!ok) {
    unlink(rawPath.c_str());
    error = track + " could not be decoded to " + rawPath;
  }
  return ok;
}

bool CueBinImage::Write(const std::vector<std::string>& tracks, const std::string& binPath,
                        const std::string& cuePath, const std::function<bool(int)>& progress,
                        std::string& error) {
  std::vector<std::unique_ptr<PcmSource>> sources;
  for (const std::string& track : tracks) {
    std::string why;
    sources.push_back(PcmSource::Open(track, why));
    if (!sources.back()) {
      error = track + " " + why;
      return false;
    }
  }
  int out = open(binPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    error = binPath + " cannot be written";
    return false;
  }
  std::string cue = "FILE \"" + BaseName(binPath) + "\" BINARY\n";
  std::vector<char> buffer(1 << 20);
  uint64_t sectors = 0;
  bool ok = true;
  for (size_t i = 0; ok && i < sources.size(); ++i) {
    char number[24];
    std::snprintf(number, sizeof number, "%02zu", i + 1);
    cue += std::string("  TRACK ") + number + " AUDIO\n";
    if (i == 0) cue += "    PREGAP " + Msf(kPregapSectors) + "\n";
    cue += "    INDEX 01 " + Msf(sectors) + "\n";
    int64_t bytes = AppendTrack(*sources[i], out, buffer);
    ok = bytes >= 0 && !progress(static_cast<int>(100 * (i + 1) / sources.size()));
    if (bytes < 0) error = tracks[i] + " could not be written to " + binPath;
    sectors += static_cast<uint64_t>(bytes < 0 ? 0 : bytes) / kSectorBytes;
  }
  if (close(out) != 0) ok = false;
  int cueFd = ok ? open(cuePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
  ok = ok && cueFd >= 0 && FileSystem::WriteAll(cueFd, cue);
  if (cueFd >= 0 && close(cueFd) != 0) ok = false;
  if (!ok) {
    unlink(binPath.c_str());
    unlink(cuePath.c_str());
    if (error.empty()) error = "stopped";
  }
  return ok;
}

}  // namespace ostrel
