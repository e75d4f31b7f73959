/*
 * Turns audio tracks into a BIN/CUE image. Write opens every track first, then streams each one
 * through AppendTrack into a temporary BIN file while it builds the CUE text. It syncs that file,
 * can verify it with SameAsTracks, writes the CUE through WriteNew, and then gives both files
 * their final names, BIN first. Decode and Check use the same PcmSource decoding for one track or
 * for a readability test.
 */
#include "platform/CueBinImage.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/FileSystem.h"
#include "platform/PcmSource.h"

namespace ostrel {

uint64_t CueBinImage::TrackSectors(uint64_t bytes) {
  // Rounds up, then applies the minimum. For example, 1,000,000 bytes gives 426 sectors (425 would
  // hold only 999,600), and 100,000 bytes gives 43, which is raised to 300.
  return std::max((bytes + kSectorBytes - 1) / kSectorBytes, kMinimumTrackSectors);
}

uint64_t CueBinImage::Sectors(const std::vector<uint64_t>& trackBytes) {
  // The pregap counts only when there is at least one track, so an empty list gives 0.
  uint64_t sectors = trackBytes.empty() ? 0 : kPregapSectors;
  for (uint64_t bytes : trackBytes) sectors += TrackSectors(bytes);
  return sectors;
}

std::string CueBinImage::BinPathFor(const std::string& cuePath) {
  size_t slash = cuePath.rfind('/');
  size_t dot = cuePath.rfind('.');
  // A dot directly after the last slash begins a hidden name, not an extension. So "/a/disc.cue"
  // gives "/a/disc.bin", "/a/.cue" gives "/a/.cue.bin", and "a.b/disc" gives "a.b/disc.bin".
  bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  return (extension ? cuePath.substr(0, dot) : cuePath) + ".bin";
}

bool CueBinImage::Check(const std::vector<std::string>& tracks, std::string& error) {
  for (const std::string& track : tracks) {
    std::string why;
    // Each source is opened and then dropped; only the first failure is reported.
    if (!PcmSource::Open(track, why)) {
      error = track + " " + why;
      return false;
    }
  }
  return true;
}

std::string CueBinImage::Msf(uint64_t sectors) {
  char text[32];
  // For example, 150 sectors gives "00:02:00" and 426 gives "00:05:51".
  std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu",
                static_cast<unsigned long long>(sectors / 75 / 60),
                static_cast<unsigned long long>(sectors / 75 % 60),
                static_cast<unsigned long long>(sectors % 75));
  return text;
}

namespace {

// With no slash, npos + 1 wraps to 0 and the whole path is kept.
std::string BaseName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Copies one track into the BIN file, padded with silence to whole
// sectors and to the shortest track a disc takes; the bytes written, or -1.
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
  // For example, 1,000,000 bytes are followed by 1,952 zero bytes to fill 426 sectors. An empty
  // track becomes 300 sectors of silence.
  uint64_t pad = CueBinImage::TrackSectors(written) * CueBinImage::kSectorBytes - written;
  if (!FileSystem::WriteAll(out, std::string(pad, '\0'))) return -1;
  // The total is always whole sectors, so Write's division by kSectorBytes is exact.
  return static_cast<int64_t>(written + pad);
}

// Decodes each track again and compares it with its place in the BIN file.
bool SameAsTracks(const std::vector<std::string>& tracks, const std::vector<uint64_t>& starts,
                  const std::string& bin, std::string& error) {
  int in = open(bin.c_str(), O_RDONLY | O_CLOEXEC);
  std::vector<char> decoded(1 << 20);
  std::vector<char> stored(1 << 20);
  bool same = in >= 0;
  for (size_t i = 0; same && i < tracks.size(); ++i) {
    std::string why;
    std::unique_ptr<PcmSource> pcm = PcmSource::Open(tracks[i], why);
    // starts holds byte offsets into the BIN file. Only the decoded bytes are compared, not the
    // padding.
    uint64_t at = starts[i];
    for (long n = 1; same && pcm && n > 0; at += static_cast<uint64_t>(n)) {
      n = pcm->Read(decoded.data(), decoded.size());
      same = n >= 0 &&
             (n == 0 ||
              (pread(in, stored.data(), static_cast<size_t>(n), static_cast<off_t>(at)) == n &&
               std::memcmp(decoded.data(), stored.data(), static_cast<size_t>(n)) == 0));
    }
    // pcm is null when the track no longer opens.
    if (!pcm || !same) {
      error = "Verifying... [Failed]: the image differs from " + tracks[i];
      same = false;
    }
  }
  if (in >= 0) close(in);
  return same;
}

// Creates a temporary file beside path, writes text and syncs it. It returns 0 or an errno code,
// and leaves the temporary name in temp for the caller to publish or remove.
int WriteNew(const std::string& path, const std::string& text, std::string& temp) {
  int error = FileSystem::MakeTempFile(path, temp);
  int fd = error == 0 ? open(temp.c_str(), O_WRONLY | O_CLOEXEC) : -1;
  if (error == 0 && fd < 0) error = errno;
  if (fd >= 0 && !FileSystem::WriteAll(fd, text)) error = errno;
  if (fd >= 0 && error == 0 && fsync(fd) != 0) error = errno;
  // A close error is recorded only when nothing failed earlier, so the first cause is kept.
  if (fd >= 0 && close(fd) != 0 && error == 0) error = errno;
  return error;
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
    // A negative count writes nothing (ok is already false), and the final zero-byte read writes
    // an empty view.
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
                        const Options& options, std::string& error) {
  // Every track is opened before any file is touched, so an unreadable track fails with nothing
  // created.
  std::vector<std::unique_ptr<PcmSource>> sources;
  for (const std::string& track : tracks) {
    std::string why;
    sources.push_back(PcmSource::Open(track, why));
    if (!sources.back()) {
      error = track + " " + why;
      return false;
    }
  }
  std::string binTemp;
  std::string cueTemp;
  FileSystem::RemoveLeftoversOf(binPath);
  FileSystem::RemoveLeftoversOf(cuePath);
  int failure = FileSystem::MakeTempFile(binPath, binTemp);
  int out = failure == 0 ? open(binTemp.c_str(), O_WRONLY | O_CLOEXEC) : -1;
  if (out < 0) {
    // The code comes from MakeTempFile if that failed, otherwise from open. The temporary file
    // exists only in the second case.
    error = binPath + ": " + std::strerror(failure != 0 ? failure : errno);
    if (failure == 0) FileSystem::RemoveFile(binTemp);
    return false;
  }
  std::string cue = "FILE \"" + BaseName(binPath) + "\" BINARY\n";
  std::vector<char> buffer(1 << 20);
  std::vector<uint64_t> starts;
  uint64_t sectors = 0;
  bool ok = true;
  for (size_t i = 0; ok && i < sources.size(); ++i) {
    char number[24];
    std::snprintf(number, sizeof number, "%02zu", i + 1);
    cue += std::string("  TRACK ") + number + " AUDIO\n";
    // Only track 1 gets a pregap, and the pregap is not stored in the file, so INDEX times are
    // offsets into the BIN file: the first track is at 00:00:00, and after a 426-sector track the
    // next is at 00:05:51.
    if (i == 0) cue += "    PREGAP " + Msf(kPregapSectors) + "\n";
    cue += "    INDEX 01 " + Msf(sectors) + "\n";
    starts.push_back(sectors * kSectorBytes);
    int64_t bytes = AppendTrack(*sources[i], out, buffer);
    if (bytes < 0)
      error = tracks[i] + " could not be written to " + binPath + ": " + std::strerror(errno);
    // Progress comes after each track; for example, three tracks report 33, 66 and 100. A true
    // answer ends the loop with error still empty, which becomes "stopped" below.
    ok = bytes >= 0 && !progress(static_cast<int>(100 * (i + 1) / sources.size()));
    // Advances by the padded size AppendTrack returned, so the next INDEX starts on that track's
    // end.
    sectors += static_cast<uint64_t>(bytes < 0 ? 0 : bytes) / kSectorBytes;
  }
  if (ok && fsync(out) != 0) {
    error = binPath + ": " + std::strerror(errno);
    ok = false;
  }
  // The descriptor is closed even after a failure.
  if (close(out) != 0 && ok) {
    error = binPath + ": " + std::strerror(errno);
    ok = false;
  }
  // Verification reads the temporary file, before either name exists.
  ok = ok && (!options.verify || SameAsTracks(tracks, starts, binTemp, error));
  if (ok && (failure = WriteNew(cuePath, cue, cueTemp)) != 0) {
    error = cuePath + ": " + std::strerror(failure);
    ok = false;
  }
  if (ok && (failure = FileSystem::PublishTemp(binTemp, binPath, options.replace)) != 0) {
    error = binPath + ": " + std::strerror(failure);
    ok = false;
  } else if (ok && (failure = FileSystem::PublishTemp(cueTemp, cuePath, options.replace)) != 0) {
    error = cuePath + ": " + std::strerror(failure);
    // Without replace, the BIN file just given its name is removed again, so neither name is left.
    if (!options.replace) FileSystem::RemoveFile(binPath);
    ok = false;
  }
  // Temporary files are removed only on failure; on success both have been renamed.
  if (!ok) {
    FileSystem::RemoveFile(binTemp);
    if (!cueTemp.empty()) FileSystem::RemoveFile(cueTemp);
    if (error.empty()) error = "stopped";
  }
  return ok;
}

}  // namespace ostrel
