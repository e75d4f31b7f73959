#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/BurnLibrary.h"

// libburn declares its types in namespace burn when compiled as C++;
// libisofs hands out its burn source as the global type of the same layout.
namespace burn {
struct burn_drive;
struct burn_drive_info;
struct burn_disc;
}  // namespace burn
struct burn_source;

namespace ostrel {

// The burning library over libburn and libisofs, loaded with dlopen when
// the dialog opens (OSTREL_BURN_LIBDIR names another folder to load them
// from). Device 0 is the Image Recorder: a data disc becomes an ISO 9660
// image with Rock Ridge and Joliet written through libburn's stdio: drive,
// an audio disc a CUE/BIN pair. The recorders libburn finds follow it.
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
  void FreeIsoTrack() override;
  int Burn(const BurnJob& job, BurnCallbacks& callbacks) override;
  std::vector<std::string> WaitDiscTexts() override;
  void Done() override;

  static constexpr const char* kImageRecorder = "Image Recorder";

 private:
  struct Api;
  void Scan();
  void ForgetScan();
  int BurnImage(const BurnJob& job, BurnCallbacks& callbacks);
  int BurnAudioImage(const BurnJob& job, BurnCallbacks& callbacks);
  int BurnAudioDisc(const BurnJob& job, BurnCallbacks& callbacks);
  // Writes the disc (and frees it) with the drive; the burn's result code.
  int Write(burn::burn_drive* drive, burn::burn_disc* disc, const BurnJob& job,
            BurnCallbacks& callbacks);
  burn::burn_disc* DataDisc();

  std::unique_ptr<Api> api_;
  void* burnLib_ = nullptr;
  void* isofsLib_ = nullptr;
  bool initialised_ = false;
  burn::burn_drive_info* drives_ = nullptr;
  unsigned int driveCount_ = 0;
  int open_ = -1;
  burn::burn_drive* drive_ = nullptr;
  burn_source* track_ = nullptr;
};

}  // namespace ostrel
