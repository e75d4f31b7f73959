/*
 * Reads a regular file through a descriptor opened via LongPath. ByteAt is served from one
 * buffered window that Fill moves, ReadAt reads straight into the caller's memory, and NextData
 * asks the kernel where data follows a hole.
 */
#include "platform/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/LongPath.h"

namespace ostrel {

FileReader::FileReader(const std::string& path, size_t bufferSize) {
  LongPath at(path);
  struct stat st;
  // The item is checked before opening, so a FIFO or device is never opened. Any failure leaves
  // fd_ at -1, size 0 and no buffer.
  if (at.Error() != 0 || fstatat(at.Dir(), at.Name(), &st, 0) != 0 || !S_ISREG(st.st_mode)) return;
  fd_ = openat(at.Dir(), at.Name(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  // The entry may have been replaced between the two calls.
  if (fd_ >= 0 && (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
    close(fd_);
    fd_ = -1;
  }
  if (fd_ < 0) return;
  // The size comes from the fstat of the opened descriptor, so it belongs to the file actually
  // read.
  size_ = static_cast<uint64_t>(st.st_size);
  buffer_.resize(bufferSize);
}

FileReader::~FileReader() {
  if (fd_ >= 0) close(fd_);
}

bool FileReader::Fill(uint64_t pos) {
  if (fd_ < 0) return false;
  ssize_t n;
  do {
    n = pread(fd_, buffer_.data(), buffer_.size(), static_cast<off_t>(pos));
  } while (n < 0 && errno == EINTR);
  // On an error or at the end, bufferLength_ becomes 0, so Holds is false for every position.
  bufferStart_ = pos;
  bufferLength_ = n > 0 ? static_cast<size_t>(n) : 0;
  return bufferLength_ > 0;
}

uint64_t FileReader::NextData(uint64_t pos) const {
  if (fd_ < 0 || pos >= size_) return pos;
  // This moves the descriptor's offset, which does not matter because every read uses pread at an
  // explicit position.
  off_t data = lseek(fd_, static_cast<off_t>(pos), SEEK_DATA);
  if (data >= 0) return static_cast<uint64_t>(data);
  // ENXIO means only a hole lies ahead, so the scan can jump to the end. Other errors answer pos,
  // and the caller reads on normally.
  return errno == ENXIO ? size_ : pos;
}

size_t FileReader::ReadAt(uint64_t pos, void* out, size_t n) {
  if (fd_ < 0) return 0;
  auto* dst = static_cast<uint8_t*>(out);
  size_t done = 0;
  while (done < n) {
    ssize_t got = pread(fd_, dst + done, n - done, static_cast<off_t>(pos + done));
    if (got < 0 && errno == EINTR) continue;
    // End of file or an error stops the loop, and the short count is returned.
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

}  // namespace ostrel
