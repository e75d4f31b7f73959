/*
 * Keeps the report text in two buffers. BeginSection starts a section in section_, the line
 * methods add to it, EndSection moves it into whole_, and Write encodes whole_ as UTF-16 and puts
 * it in the file. A section that is begun but never ended is replaced by the next BeginSection, so
 * it never reaches the file. Open must come first, and SetActionCode picks the wording of headers
 * and item lines until it is called again.
 */
#include "actions/ActionReport.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/Formatting.h"
#include "platform/FileSystem.h"
#include "platform/LongPath.h"
#include "platform/Utf16Text.h"
#include "search/ResultSet.h"

namespace ostrel {

namespace {

std::string SizeLine(const ResultSet& set) {
  std::string percent = FormatTrimmedDecimal(set.GetPercentFilled(), 10, true);
  if (set.GetCalcType() == static_cast<int>(CalcType::Data)) {
    return "Size: " + FormatGroupedInteger(set.GetTotalSize()) + " of " +
           FormatGroupedInteger(set.GetMediaSize()) + " (" + percent + "%)";
  }
  if (set.GetCalcType() == static_cast<int>(CalcType::Audio)) {
    return "Audio Length: " + FormatTrimmedDecimal(set.GetTotalAudioLength(), 10, true) +
           "seconds of " + FormatTrimmedDecimal(set.GetMediaAudioLength(), 10, true) + " (" +
           percent + "%)";
  }
  // Any other calc type gives an empty size line, which BeginSection still ends with CR LF.
  return "";
}

// s is the source and t the target; the renaming line names the new target first.
std::string EventText(const std::string& s, const std::string& t, ReportEvent code) {
  switch (code) {
    case ReportEvent::Overwrote:
      return "\t\tOverwrote existing item (" + t + ") with (" + s + ").";
    case ReportEvent::Renaming:
      return "\t\tDestination exists; renaming as " + t + " (" + s + ").";
    case ReportEvent::LeftIntact:
      return "\t\tLeft existing item intact (" + t + ").";
    case ReportEvent::RemoveTargetError:
      return "\t\tError removing existing destination item (" + t + ").";
    case ReportEvent::CreateTargetError:
      return "\t\tError creating destination item (" + t + ").";
    case ReportEvent::RemoveSourceError:
      return "\t\tError removing source item (" + s + ") after copy.";
    case ReportEvent::WriteTargetError:
      return "\t\tError writing destination item (" + s + " at " + t + ").";
  }
  // An event code outside the enum yields an empty line.
  return "";
}

}  // namespace

ActionReport::~ActionReport() { Close(); }

bool ActionReport::Open(const std::string& path, bool append) {
  if (IsOpen()) return false;
  LongPath at(path);
  if (at.Error() != 0) return false;
  // O_NONBLOCK guards only the open itself; the fcntl below clears it so that writes block as
  // usual.
  int fd =
      openat(at.Dir(), at.Name(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat st;
  // Lock before emptying, so that a file another program holds is refused
  // intact.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || fcntl(fd, F_SETFL, 0) != 0 ||
      flock(fd, LOCK_EX | LOCK_NB) != 0 || (!append && ftruncate(fd, 0) != 0) ||
      lseek(fd, 0, SEEK_END) < 0) {
    // Any failed step closes the descriptor, which also drops a lock already taken, and fd_ stays
    // -1.
    close(fd);
    return false;
  }
  // Without O_APPEND, writes go where the offset stands, so the seek to the end gives the append;
  // after truncation the end is 0.
  fd_ = fd;
  // Buffers start empty, so no text from an earlier report carries into this file.
  whole_.clear();
  section_.clear();
  return true;
}

bool ActionReport::SetActionCode(ActionType code) {
  if (!IsOpen()) return false;
  code_ = code;
  return true;
}

bool ActionReport::BeginSection(const ResultSet& resultSet, int32_t counter,
                                const std::string& destination) {
  if (!IsOpen()) return false;
  std::string number = std::to_string(counter);
  switch (code_) {
    case ActionType::Copy:
      section_ = "Copying result set #" + number + " to " + destination + "\r\n";
      break;
    case ActionType::Move:
      section_ = "Moving result set #" + number + " to " + destination + "\r\n";
      break;
    case ActionType::Burn:
      section_ = "Burning result set #" + number + "\r\n";
      break;
  }
  section_ += SizeLine(resultSet) + "\r\n";
  section_ += std::to_string(resultSet.Count()) + " items.\r\n\r\n";
  return true;
}

bool ActionReport::ItemLine(const std::string& source, const std::string& target, uint64_t size) {
  if (!IsOpen() || code_ == ActionType::Burn) return false;
  const char* verb = code_ == ActionType::Copy ? "\tCopying " : "\tMoving ";
  section_ += verb + source + " (" + FormatGroupedInteger(static_cast<int64_t>(size)) +
              " bytes) to " + target + "\r\n";
  return true;
}

bool ActionReport::AudioTrackLine(const std::string& source, int track, double seconds) {
  if (!IsOpen()) return false;
  section_ += "\tAdding " + source + " (" + FormatDuration(seconds) + ") as track #" +
              std::to_string(track) + "\r\n";
  return true;
}

bool ActionReport::EventLine(const std::string& source, const std::string& target,
                             ReportEvent code) {
  if (!IsOpen()) return false;
  section_ += EventText(source, target, code) + "\r\n";
  return true;
}

bool ActionReport::SkipLine(const std::string& source, const std::string& reason) {
  if (!IsOpen()) return false;
  section_ += "\t\tSkipped (" + source + "): " + reason + ".\r\n";
  return true;
}

bool ActionReport::EndSection() {
  if (!IsOpen()) return false;
  section_ += "\r\n----------------------------------------\r\n\r\n";
  whole_ += section_;
  section_.clear();
  return true;
}

bool ActionReport::Write() {
  if (!IsOpen()) return false;
  bool ok = FileSystem::WriteAll(fd_, Utf16Text::Encode(whole_));
  // whole_ is emptied whether or not the write succeeded, so a later Write never repeats text.
  // Sections ended afterwards wait for another Write, and the open section is not written.
  whole_.clear();
  return ok;
}

// Discards text not yet written and releases the lock with the descriptor.
void ActionReport::Close() {
  if (!IsOpen()) return;
  close(fd_);
  fd_ = -1;
  whole_.clear();
  section_.clear();
}

}  // namespace ostrel
