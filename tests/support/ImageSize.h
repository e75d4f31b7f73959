#pragma once

#include <cstdint>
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

// The size of the image libisofs builds from the tree, or -1.
inline int64_t ImageSize(LibBurnLibrary& library, const DiscNode& root) {
  if (!library.PrepareIsoTrack(root, "Ostrel_RS#1")) return -1;
  int64_t size = library.TrackBytes();
  library.FreeIsoTrack();
  return size;
}

}  // namespace ostrel::test
