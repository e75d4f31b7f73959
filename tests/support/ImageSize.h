#pragma once

#include <cstdint>
#include <regex>
#include <string>

#include "platform/LibBurnLibrary.h"

namespace ostrel::test {

// Records the library's log; asks nothing.
class LoggingCallbacks : public BurnCallbacks {
 public:
  bool Idle() override { return false; }
  bool Progress(int) override { return false; }
  bool Aborted() override { return false; }
  void AddLogLine(const std::string& text) override { log += text; }
  void SetPhase(const std::string&) override {}
  int UserRequest(int, std::string&) override { return 0; }
  std::string log;
};

// The size of the image libisofs builds from the tree, or -1: a burn to the
// first device (the image recorder) for a medium of one byte is refused
// with it before anything is written.
inline int64_t ImageSize(LibBurnLibrary& library, const DiscNode& root) {
  if (!library.PrepareIsoTrack(root, "Ostrel_RS#1")) return -1;
  LoggingCallbacks answer;
  if (library.OpenDevice(0)) {
    BurnJob job;
    job.mediaBytes = 1;
    library.Burn(job, answer);
    library.CloseDevice();
  }
  library.FreeIsoTrack();
  std::smatch m;
  if (!std::regex_search(answer.log, m, std::regex("image of ([0-9]+) bytes"))) return -1;
  return std::stoll(m[1]);
}

}  // namespace ostrel::test
