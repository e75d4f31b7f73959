#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/BurnLibrary.h"
#include "platform/DiscVerifier.h"

// libburn declares its types in namespace burn when compiled as C++;
// libisofs hands out its burn source as the global type of the same layout.
namespace burn {
struct burn_drive;
struct burn_drive_info;
struct burn_disc;
}  // namespace burn
struct burn_source;

namespace ostrel {

struct LibBurnApi;

// The burning library over libburn and libisofs, loaded with dlopen when
// the dialog opens (OSTREL_BURN_LIBDIR names another folder to load them
// from). Device 0 is the Image Recorder: a data disc becomes an ISO 9660
// image with Rock Ridge and Joliet written through libburn's stdio: drive,
// an audio disc a CUE/BIN pair, each under a temporary name until it is
// complete and verified. The recorders libburn finds follow it. The
// libraries' messages of warning severity and above go to the log; a file
// that cannot be read while the image is written fails the disc.
class LibBurnLibrary : public BurnLibrary {
 public:
  LibBurnLibrary();
  ~LibBurnLibrary() override;

  bool Load() override;
  void Unload() override;
  bool Versions(int burn[3], int isofs[3]) override;
  int Init(BurnCallbacks& callbacks) override;
  std::optional<std::vector<std::string>> Devices() override;
  bool OpenDevice(size_t index) override;
  void CloseDevice() override;
  std::optional<uint32_t> DiscInfo() override;
  std::optional<SpeedList> Speeds(uint32_t mediaType) override;
  bool PrepareIsoTrack(const DiscNode& root, const std::string& volumeId) override;
  int64_t TrackBytes() override;
  std::optional<int64_t> FreeBytes() override;
  void FreeIsoTrack() override;
  int Burn(const BurnJob& job, BurnCallbacks& callbacks) override;
  std::vector<std::string> WaitDiscTexts() override;
  void Done() override;

  static constexpr const char* kImageRecorder = "Image Recorder";
  // The progress over the whole disc, 0..100, from libburn's count of the
  // track being written (track from 0); without trackSectors, of one track.
  static int DiscPercent(int track, int sector, int sectors,
                         const std::vector<int64_t>& trackSectors);

 private:
  void Scan();
  void ForgetScan();
  void Log(const std::string& text);
  // Passes the libraries' queued messages to the log.
  void Drain();
  std::string ReadProblem(const std::string& path) const;
  bool AddTree(void* image, const DiscNode& node, void* dir);
  int BurnOpenDevice(const BurnJob& job);
  int BurnImage(const BurnJob& job);
  int WriteImageFile(const std::string& path, const BurnJob& job);
  int BurnAudioImage(const BurnJob& job);
  int BurnAudioDisc(const BurnJob& job);
  // Writes the disc (and frees it) with the drive; the burn's result code.
  // trackSectors, when given, spread the progress over the whole disc.
  int Write(burn::burn_drive* drive, burn::burn_disc* disc, const BurnJob& job,
            const std::vector<int64_t>& trackSectors = {});
  int Verify(burn::burn_drive* drive);
  int VerifyFile(const std::string& image);
  int ReadBack(const DiscVerifier::BlockReader& reader);
  void Release(burn::burn_drive* drive, bool eject);
  burn::burn_disc* DataDisc();

  std::unique_ptr<LibBurnApi> api_;
  void* burnLib_ = nullptr;
  void* isofsLib_ = nullptr;
  bool initialised_ = false;
  // A burn runs: the device, the track and the library stay as they are.
  bool busy_ = false;
  BurnCallbacks* callbacks_ = nullptr;
  burn::burn_drive_info* drives_ = nullptr;
  unsigned int driveCount_ = 0;
  int open_ = -1;
  burn::burn_drive* drive_ = nullptr;
  burn_source* track_ = nullptr;
  // The prepared data track's tree, to verify against, and each source's
  // size when it was added.
  DiscNode layout_;
  std::map<std::string, uint64_t> sizes_;
};

}  // namespace ostrel
