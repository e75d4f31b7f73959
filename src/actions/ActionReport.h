#pragma once

#include <cstdint>
#include <string>

#include "actions/ActionTypes.h"

namespace ostrel {

class ResultSet;

// The optional text log of a Copy, Move or Burn command: a section per
// result set that succeeded, with a header, a size line, a line per
// candidate and indented event lines. The text is collected while the
// command runs and written in one piece at its end, as UTF-16LE without a
// byte-order mark and with CR LF line ends. Every operation does nothing
// and answers false while no file is open.
class ActionReport {
 public:
  ActionReport() = default;
  ~ActionReport();
  ActionReport(const ActionReport&) = delete;
  ActionReport& operator=(const ActionReport&) = delete;

  // Opens (with append) or replaces the file, locked against other
  // programs that lock it; fails when a report is open already or the file
  // cannot be opened. Only a regular file is taken, and opening never
  // blocks (a FIFO at the path would wait for a reader forever).
  bool Open(const std::string& path, bool append);
  bool IsOpen() const { return fd_ >= 0; }
  bool SetActionCode(ActionType code);
  bool BeginSection(const ResultSet& resultSet, int32_t counter, const std::string& destination);
  bool ItemLine(const std::string& source, const std::string& target, uint64_t size);
  bool AudioTrackLine(const std::string& source, int track, double seconds);
  bool EventLine(const std::string& source, const std::string& target, ReportEvent code);
  // "Skipped (S): reason."
  bool SkipLine(const std::string& source, const std::string& reason);
  // Moves the section into the text to be written.
  bool EndSection();
  // Writes every ended section at the end of the file.
  bool Write();
  void Close();

 private:
  int fd_ = -1;
  ActionType code_ = ActionType::Copy;
  std::string whole_;
  std::string section_;
};

}  // namespace ostrel
