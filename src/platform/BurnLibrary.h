#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostrel {

// One node of a disc's file tree: a folder with its children in order, or a
// file with the full path of its source.
struct DiscNode {
  std::string name;
  bool folder = true;
  std::string source;
  std::vector<DiscNode> children;
};

// The speeds a recorder offers for the inserted disc, in KB/s, with the
// base speed (1x) they are multiples of (0 when unknown). No speeds: the
// recorder names none and writes at its maximum.
struct SpeedList {
  int baseSpeed = 0;
  std::vector<int> speeds;
};

// One track of an audio disc.
struct AudioTrack {
  std::string path;
  double seconds = 0.0;
};

// What one burn writes: a data disc from the prepared file tree, or audio
// tracks, to the open device.
struct BurnJob {
  std::vector<AudioTrack> tracks;  // empty for a data disc
  uint32_t mediaType = 0;
  int speed = -1;  // KB/s, -1 when none applies
  bool simulate = false;
  bool eject = true;
  // Read the disc or image back and compare it with the sources.
  bool verify = true;
};

// What the library calls back while it works: all on the caller's thread.
class BurnCallbacks {
 public:
  virtual ~BurnCallbacks() = default;
  // Lets the window work; true asks the library to abort.
  virtual bool Idle() = 0;
  // Progress 0..100; true asks to abort.
  virtual bool Progress(int percent) = 0;
  virtual bool Aborted() = 0;
  virtual void AddLogLine(const std::string& text) = 0;
  virtual void SetPhase(const std::string& text) = 0;
  // A question of the library by its code; request 20 asks for the image
  // file, which goes into imagePath: kImageNew when no file of its name
  // exists, kImageReplace when the user agreed to replace what does, 0 to
  // write none. Other answers are the code's own.
  virtual int UserRequest(int code, std::string& imagePath) = 0;

  static constexpr int kImageNew = 1;
  static constexpr int kImageReplace = 2;
};

// The burning library as the burn flow uses it. Results follow the flow's
// codes: Init 0 on success (1 invalid arguments), Burn 0..7 (0 success, 1
// unknown format, 2 invalid drive, 3 failed, 4 function not allowed, 5
// drive not allowed, 6 user abort, 7 bad message file). Media type bit
// 0x20000 marks a device without speeds (the image recorder).
class BurnLibrary {
 public:
  static constexpr uint32_t kNoSpeeds = 0x20000;

  virtual ~BurnLibrary() = default;
  // Finds and loads the libraries; false when they are not installed.
  virtual bool Load() = 0;
  virtual void Unload() = 0;
  // libburn's and libisofs's versions, three parts each.
  virtual bool Versions(int burn[3], int isofs[3]) = 0;
  virtual int Init(BurnCallbacks& callbacks) = 0;
  virtual std::optional<std::vector<std::string>> Devices() = 0;
  virtual bool OpenDevice(size_t index) = 0;
  // Lets the device go; one still busy writing stays open.
  virtual void CloseDevice() = 0;
  // The inserted disc's media type, none when there is no usable disc.
  virtual std::optional<uint32_t> DiscInfo() = 0;
  virtual std::optional<SpeedList> Speeds(uint32_t mediaType) = 0;
  // Builds the data track from the tree, named volumeId; false on failure.
  virtual bool PrepareIsoTrack(const DiscNode& root, const std::string& volumeId) = 0;
  // The bytes the prepared data track will write.
  virtual int64_t TrackBytes() = 0;
  // The room left on the open recorder's disc, when it tells.
  virtual std::optional<int64_t> FreeBytes() = 0;
  virtual void FreeIsoTrack() = 0;
  virtual int Burn(const BurnJob& job, BurnCallbacks& callbacks) = 0;
  virtual std::vector<std::string> WaitDiscTexts() = 0;
  virtual void Done() = 0;
};

}  // namespace ostrel
