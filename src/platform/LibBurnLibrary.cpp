#include "platform/LibBurnLibrary.h"

#include <dlfcn.h>
#include <libburn/libburn.h>
#include <unistd.h>
#define LIBISOFS_WITHOUT_LIBBURN
#include <libisofs/libisofs.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <type_traits>

#include "platform/CueBinImage.h"
#include "platform/FileSystem.h"
#include "platform/RuntimeLibrary.h"

namespace ostrel {

using namespace burn;

// The entry points used, looked up once when the libraries load.
struct LibBurnLibrary::Api {
#define OSTREL_ENTRY(space, name) decltype(&space::name) name = nullptr;
  OSTREL_ENTRY(::burn, burn_initialize)
  OSTREL_ENTRY(::burn, burn_finish)
  OSTREL_ENTRY(::burn, burn_version)
  OSTREL_ENTRY(::burn, burn_msgs_set_severities)
  OSTREL_ENTRY(::burn, burn_drive_scan)
  OSTREL_ENTRY(::burn, burn_drive_info_free)
  OSTREL_ENTRY(::burn, burn_drive_scan_and_grab)
  OSTREL_ENTRY(::burn, burn_drive_grab)
  OSTREL_ENTRY(::burn, burn_drive_release)
  OSTREL_ENTRY(::burn, burn_disc_get_status)
  OSTREL_ENTRY(::burn, burn_disc_get_profile)
  OSTREL_ENTRY(::burn, burn_drive_get_speedlist)
  OSTREL_ENTRY(::burn, burn_drive_free_speedlist)
  OSTREL_ENTRY(::burn, burn_disc_available_space)
  OSTREL_ENTRY(::burn, burn_write_opts_new)
  OSTREL_ENTRY(::burn, burn_write_opts_free)
  OSTREL_ENTRY(::burn, burn_write_opts_set_simulate)
  OSTREL_ENTRY(::burn, burn_write_opts_set_perform_opc)
  OSTREL_ENTRY(::burn, burn_write_opts_set_underrun_proof)
  OSTREL_ENTRY(::burn, burn_write_opts_auto_write_type)
  OSTREL_ENTRY(::burn, burn_disc_create)
  OSTREL_ENTRY(::burn, burn_disc_free)
  OSTREL_ENTRY(::burn, burn_session_create)
  OSTREL_ENTRY(::burn, burn_session_free)
  OSTREL_ENTRY(::burn, burn_disc_add_session)
  OSTREL_ENTRY(::burn, burn_track_create)
  OSTREL_ENTRY(::burn, burn_track_free)
  OSTREL_ENTRY(::burn, burn_track_define_data)
  OSTREL_ENTRY(::burn, burn_track_set_source)
  OSTREL_ENTRY(::burn, burn_session_add_track)
  OSTREL_ENTRY(::burn, burn_drive_set_speed)
  OSTREL_ENTRY(::burn, burn_disc_write)
  OSTREL_ENTRY(::burn, burn_drive_get_status)
  OSTREL_ENTRY(::burn, burn_drive_cancel)
  OSTREL_ENTRY(::burn, burn_drive_wrote_well)
  OSTREL_ENTRY(::burn, burn_source_free)
  OSTREL_ENTRY(::burn, burn_file_source_new)
  OSTREL_ENTRY(::burn, burn_fifo_source_new)
  OSTREL_ENTRY(::burn, burn_write_opts_set_stdio_fsync)
  OSTREL_ENTRY(, iso_init)
  OSTREL_ENTRY(, iso_finish)
  OSTREL_ENTRY(, iso_lib_version)
  OSTREL_ENTRY(, iso_set_msgs_severities)
  OSTREL_ENTRY(, iso_image_new)
  OSTREL_ENTRY(, iso_image_unref)
  OSTREL_ENTRY(, iso_image_get_root)
  OSTREL_ENTRY(, iso_image_set_application_id)
  OSTREL_ENTRY(, iso_tree_set_follow_symlinks)
  OSTREL_ENTRY(, iso_tree_add_new_dir)
  OSTREL_ENTRY(, iso_tree_add_new_node)
  OSTREL_ENTRY(, iso_write_opts_new)
  OSTREL_ENTRY(, iso_write_opts_free)
  OSTREL_ENTRY(, iso_write_opts_set_rockridge)
  OSTREL_ENTRY(, iso_write_opts_set_joliet)
  OSTREL_ENTRY(, iso_write_opts_set_relaxed_vol_atts)
  OSTREL_ENTRY(, iso_write_opts_set_iso_level)
  OSTREL_ENTRY(, iso_image_create_burn_source)
#undef OSTREL_ENTRY

  bool Resolve(void* burn, void* isofs) {
    bool ok = true;
    auto get = [&ok](void* lib, auto& entry, const char* name) {
      entry = reinterpret_cast<std::remove_reference_t<decltype(entry)>>(dlsym(lib, name));
      ok = ok && entry != nullptr;
    };
#define OSTREL_FROM(lib, name) get(lib, name, #name);
    OSTREL_FROM(burn, burn_initialize)
    OSTREL_FROM(burn, burn_finish)
    OSTREL_FROM(burn, burn_version)
    OSTREL_FROM(burn, burn_msgs_set_severities)
    OSTREL_FROM(burn, burn_drive_scan)
    OSTREL_FROM(burn, burn_drive_info_free)
    OSTREL_FROM(burn, burn_drive_scan_and_grab)
    OSTREL_FROM(burn, burn_drive_grab)
    OSTREL_FROM(burn, burn_drive_release)
    OSTREL_FROM(burn, burn_disc_get_status)
    OSTREL_FROM(burn, burn_disc_get_profile)
    OSTREL_FROM(burn, burn_drive_get_speedlist)
    OSTREL_FROM(burn, burn_drive_free_speedlist)
    OSTREL_FROM(burn, burn_disc_available_space)
    OSTREL_FROM(burn, burn_write_opts_new)
    OSTREL_FROM(burn, burn_write_opts_free)
    OSTREL_FROM(burn, burn_write_opts_set_simulate)
    OSTREL_FROM(burn, burn_write_opts_set_perform_opc)
    OSTREL_FROM(burn, burn_write_opts_set_underrun_proof)
    OSTREL_FROM(burn, burn_write_opts_auto_write_type)
    OSTREL_FROM(burn, burn_disc_create)
    OSTREL_FROM(burn, burn_disc_free)
    OSTREL_FROM(burn, burn_session_create)
    OSTREL_FROM(burn, burn_session_free)
    OSTREL_FROM(burn, burn_disc_add_session)
    OSTREL_FROM(burn, burn_track_create)
    OSTREL_FROM(burn, burn_track_free)
    OSTREL_FROM(burn, burn_track_define_data)
    OSTREL_FROM(burn, burn_track_set_source)
    OSTREL_FROM(burn, burn_session_add_track)
    OSTREL_FROM(burn, burn_drive_set_speed)
    OSTREL_FROM(burn, burn_disc_write)
    OSTREL_FROM(burn, burn_drive_get_status)
    OSTREL_FROM(burn, burn_drive_cancel)
    OSTREL_FROM(burn, burn_drive_wrote_well)
    OSTREL_FROM(burn, burn_source_free)
    OSTREL_FROM(burn, burn_file_source_new)
    OSTREL_FROM(burn, burn_fifo_source_new)
    OSTREL_FROM(burn, burn_write_opts_set_stdio_fsync)
    OSTREL_FROM(isofs, iso_init)
    OSTREL_FROM(isofs, iso_finish)
    OSTREL_FROM(isofs, iso_lib_version)
    OSTREL_FROM(isofs, iso_set_msgs_severities)
    OSTREL_FROM(isofs, iso_image_new)
    OSTREL_FROM(isofs, iso_image_unref)
    OSTREL_FROM(isofs, iso_image_get_root)
    OSTREL_FROM(isofs, iso_image_set_application_id)
    OSTREL_FROM(isofs, iso_tree_set_follow_symlinks)
    OSTREL_FROM(isofs, iso_tree_add_new_dir)
    OSTREL_FROM(isofs, iso_tree_add_new_node)
    OSTREL_FROM(isofs, iso_write_opts_new)
    OSTREL_FROM(isofs, iso_write_opts_free)
    OSTREL_FROM(isofs, iso_write_opts_set_rockridge)
    OSTREL_FROM(isofs, iso_write_opts_set_joliet)
    OSTREL_FROM(isofs, iso_write_opts_set_relaxed_vol_atts)
    OSTREL_FROM(isofs, iso_write_opts_set_iso_level)
    OSTREL_FROM(isofs, iso_image_create_burn_source)
#undef OSTREL_FROM
    return ok;
  }
};

namespace {

// What a refused image tells the user to do about it.
constexpr const char* kOverheadHint =
    "Turn on \"Count file-system overhead\" in the Calculation Options to compute result "
    "sets that fit once written.";

std::string Trimmed(const char* text) {
  std::string s(text);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// The speed of 1x for the disc's profile, in kB/s: CD, DVD and BD.
int BaseSpeed(uint32_t profile) {
  if (profile >= 0x08 && profile <= 0x0a) return 176;
  if (profile >= 0x10 && profile <= 0x2b) return 1385;
  if (profile >= 0x40 && profile <= 0x43) return 4495;
  return 0;
}

}  // namespace

LibBurnLibrary::LibBurnLibrary() : api_(std::make_unique<Api>()) {}

LibBurnLibrary::~LibBurnLibrary() {
  Done();
  Unload();
}

bool LibBurnLibrary::Load() {
  Unload();
  burnLib_ = RuntimeLibrary::Open("libburn.so.4");
  isofsLib_ = RuntimeLibrary::Open("libisofs.so.6");
  if (burnLib_ == nullptr || isofsLib_ == nullptr || !api_->Resolve(burnLib_, isofsLib_)) {
    Unload();
    return false;
  }
  return true;
}

void LibBurnLibrary::Unload() {
  if (initialised_) Done();
  if (burnLib_ != nullptr) dlclose(burnLib_);
  if (isofsLib_ != nullptr) dlclose(isofsLib_);
  burnLib_ = nullptr;
  isofsLib_ = nullptr;
  *api_ = Api{};
}

bool LibBurnLibrary::Versions(int burn[3], int isofs[3]) {
  if (burnLib_ == nullptr) return false;
  api_->burn_version(&burn[0], &burn[1], &burn[2]);
  api_->iso_lib_version(&isofs[0], &isofs[1], &isofs[2]);
  return true;
}

int LibBurnLibrary::Init(BurnCallbacks&) {
  if (burnLib_ == nullptr) return 2;
  if (api_->burn_initialize() != 1) return 2;
  if (api_->iso_init() < 0) {
    api_->burn_finish();
    return 2;
  }
  char never[] = "NEVER";
  char prefix[] = "ostrel: ";
  api_->burn_msgs_set_severities(never, never, prefix);
  api_->iso_set_msgs_severities(never, never, prefix);
  initialised_ = true;
  return 0;
}

void LibBurnLibrary::Scan() {
  if (drives_ != nullptr) return;
  // The scan runs until it says it is done.
  int result = 0;
  while ((result = api_->burn_drive_scan(&drives_, &driveCount_)) == 0) usleep(10000);
  if (result != 1) {
    drives_ = nullptr;
    driveCount_ = 0;
  }
}

void LibBurnLibrary::ForgetScan() {
  if (drives_ != nullptr) api_->burn_drive_info_free(drives_);
  drives_ = nullptr;
  driveCount_ = 0;
}

std::optional<std::vector<std::string>> LibBurnLibrary::Devices() {
  if (!initialised_) return std::nullopt;
  std::vector<std::string> names = {kImageRecorder};
  Scan();
  for (unsigned int i = 0; i < driveCount_; ++i) {
    names.push_back(Trimmed(drives_[i].vendor) + " " + Trimmed(drives_[i].product) + " (" +
                    Trimmed(drives_[i].location) + ")");
  }
  return names;
}

bool LibBurnLibrary::OpenDevice(size_t index) {
  CloseDevice();
  if (!initialised_) return false;
  if (index > 0) {
    if (index > driveCount_) return false;
    if (api_->burn_drive_grab(drives_[index - 1].drive, 1) != 1) return false;
    drive_ = drives_[index - 1].drive;
  }
  open_ = static_cast<int>(index);
  return true;
}

void LibBurnLibrary::CloseDevice() {
  if (drive_ != nullptr) api_->burn_drive_release(drive_, 0);
  drive_ = nullptr;
  open_ = -1;
}

std::optional<uint32_t> LibBurnLibrary::DiscInfo() {
  if (open_ == 0) return kNoSpeeds;
  if (drive_ == nullptr) return std::nullopt;
  enum burn::burn_disc_status status = api_->burn_disc_get_status(drive_);
  for (int tries = 0; status == BURN_DISC_UNREADY && tries < 50; ++tries) {
    usleep(100000);
    status = api_->burn_disc_get_status(drive_);
  }
  if (status != BURN_DISC_BLANK && status != BURN_DISC_APPENDABLE) return std::nullopt;
  int profile = 0;
  char name[80];
  if (api_->burn_disc_get_profile(drive_, &profile, name) != 1) return std::nullopt;
  return static_cast<uint32_t>(profile);
}

std::optional<SpeedList> LibBurnLibrary::Speeds(uint32_t mediaType) {
  if (drive_ == nullptr) return std::nullopt;
  burn::burn_speed_descriptor* list = nullptr;
  if (api_->burn_drive_get_speedlist(drive_, &list) != 1 || list == nullptr) return std::nullopt;
  std::set<int> speeds;
  for (burn::burn_speed_descriptor* s = list; s != nullptr; s = s->next) {
    if (s->write_speed > 0) speeds.insert(s->write_speed);
  }
  api_->burn_drive_free_speedlist(&list);
  return SpeedList{BaseSpeed(mediaType), {speeds.begin(), speeds.end()}};
}

bool LibBurnLibrary::PrepareIsoTrack(const DiscNode& root, const std::string& volumeId) {
  FreeIsoTrack();
  IsoImage* image = nullptr;
  if (!initialised_ || api_->iso_image_new(volumeId.c_str(), &image) < 0) return false;
  api_->iso_image_set_application_id(image, "Ostrel");
  api_->iso_tree_set_follow_symlinks(image, 1);
  std::function<bool(const DiscNode&, IsoDir*)> add = [&](const DiscNode& node, IsoDir* dir) {
    for (const DiscNode& child : node.children) {
      if (child.folder) {
        IsoDir* sub = nullptr;
        if (api_->iso_tree_add_new_dir(dir, child.name.c_str(), &sub) < 0 || !add(child, sub)) {
          return false;
        }
      } else if (api_->iso_tree_add_new_node(image, dir, child.name.c_str(), child.source.c_str(),
                                             nullptr) < 0) {
        return false;
      }
    }
    return true;
  };
  IsoWriteOpts* opts = nullptr;
  bool ok = add(root, api_->iso_image_get_root(image)) && api_->iso_write_opts_new(&opts, 2) >= 0;
  if (ok) {
    api_->iso_write_opts_set_rockridge(opts, 1);
    api_->iso_write_opts_set_joliet(opts, 1);
    // Level 3 writes files of 4 GiB and more in several extents; below it
    // such a file (common on Blu-ray discs) makes the whole image fail.
    api_->iso_write_opts_set_iso_level(opts, 3);
    // The volume id keeps its '#', which strict ISO 9660 would replace.
    api_->iso_write_opts_set_relaxed_vol_atts(opts, 1);
    ok = api_->iso_image_create_burn_source(image, opts, &track_) >= 0;
  }
  if (opts != nullptr) api_->iso_write_opts_free(opts);
  api_->iso_image_unref(image);
  if (!ok) track_ = nullptr;
  return ok;
}

void LibBurnLibrary::FreeIsoTrack() {
  if (track_ != nullptr) api_->burn_source_free(reinterpret_cast<burn::burn_source*>(track_));
  track_ = nullptr;
}

burn::burn_disc* LibBurnLibrary::DataDisc() {
  burn::burn_disc* disc = api_->burn_disc_create();
  burn::burn_session* session = api_->burn_session_create();
  burn::burn_track* track = api_->burn_track_create();
  api_->burn_disc_add_session(disc, session, BURN_POS_END);
  api_->burn_track_define_data(track, 0, 0, 1, BURN_MODE1);
  api_->burn_track_set_source(track, reinterpret_cast<burn::burn_source*>(track_));
  api_->burn_session_add_track(session, track, BURN_POS_END);
  // The disc holds its own references now.
  api_->burn_track_free(track);
  api_->burn_session_free(session);
  return disc;
}

int LibBurnLibrary::Write(burn::burn_drive* drive, burn::burn_disc* disc, const BurnJob& job,
                          BurnCallbacks& callbacks) {
  burn::burn_write_opts* opts = api_->burn_write_opts_new(drive);
  api_->burn_write_opts_set_perform_opc(opts, 0);
  api_->burn_write_opts_set_underrun_proof(opts, 1);
  api_->burn_write_opts_set_simulate(opts, job.simulate ? 1 : 0);
  // An image file is written as Copy writes a file: no fsync, which would
  // hold up the burn for the whole disk flush (libburn's default syncs
  // every 16 MB). A recorder ignores the setting.
  api_->burn_write_opts_set_stdio_fsync(opts, -1);
  char reasons[BURN_REASONS_LEN];
  int result = 3;
  if (api_->burn_write_opts_auto_write_type(opts, disc, reasons, 0) == BURN_WRITE_NONE) {
    callbacks.AddLogLine(std::string("The disc cannot be written: ") + reasons);
    result = 1;
  } else {
    api_->burn_drive_set_speed(drive, 0, job.speed > 0 ? job.speed : 0);
    api_->burn_disc_write(opts, disc);
    while (api_->burn_drive_get_status(drive, nullptr) == BURN_DRIVE_SPAWNING) usleep(10000);
    bool aborted = false;
    burn::burn_progress progress{};
    while (api_->burn_drive_get_status(drive, &progress) != BURN_DRIVE_IDLE) {
      int percent =
          progress.sectors > 0 ? std::min(100, 100 * progress.sector / progress.sectors) : 0;
      if ((callbacks.Progress(percent) || callbacks.Idle()) && !aborted) {
        api_->burn_drive_cancel(drive);
        aborted = true;
      }
      usleep(20000);
    }
    result = aborted ? 6 : api_->burn_drive_wrote_well(drive) ? 0 : 3;
    if (result == 0) callbacks.Progress(100);
  }
  api_->burn_disc_free(disc);
  api_->burn_write_opts_free(opts);
  return result;
}

int LibBurnLibrary::Burn(const BurnJob& job, BurnCallbacks& callbacks) {
  if (open_ < 0) return 2;
  if (!job.tracks.empty()) {
    if (open_ == 0) return BurnAudioImage(job, callbacks);
    callbacks.AddLogLine(
        "Audio discs are written as CUE/BIN images here: choose the Image Recorder.");
    return 4;
  }
  if (track_ == nullptr) return 3;
  if (open_ == 0) return BurnImage(job, callbacks);
  burn::burn_write_opts* opts = api_->burn_write_opts_new(drive_);
  off_t space = api_->burn_disc_available_space(drive_, opts);
  api_->burn_write_opts_free(opts);
  off_t size = track_->get_size(track_);
  if (space > 0 && size > space) {
    callbacks.AddLogLine("The image of " + std::to_string(size) +
                         " bytes does not fit the disc's free space of " + std::to_string(space) +
                         " bytes; nothing was written. " + kOverheadHint);
    return 3;
  }
  int result = Write(drive_, DataDisc(), job, callbacks);
  if (result == 0 && !job.simulate && job.eject) {
    api_->burn_drive_release(drive_, 1);
    drive_ = nullptr;
  }
  return result;
}

// The size is checked before the file is asked for: a set that does not
// fit is told at once, and nothing is created.
int LibBurnLibrary::BurnImage(const BurnJob& job, BurnCallbacks& callbacks) {
  off_t size = track_->get_size(track_);
  if (job.mediaBytes > 0 && size > job.mediaBytes) {
    callbacks.AddLogLine("The image of " + std::to_string(size) +
                         " bytes is larger than the medium's " + std::to_string(job.mediaBytes) +
                         " bytes; nothing was written. " + kOverheadHint);
    return 3;
  }
  std::string path;
  if (callbacks.UserRequest(20, path) != 1 || path.empty()) return 6;
  unlink(path.c_str());
  burn::burn_drive_info* info = nullptr;
  std::string address = "stdio:" + path;
  if (api_->burn_drive_scan_and_grab(&info, address.data(), 1) != 1) {
    callbacks.AddLogLine("Cannot write " + path + ".");
    return 2;
  }
  int result = Write(info[0].drive, DataDisc(), job, callbacks);
  api_->burn_drive_release(info[0].drive, 0);
  api_->burn_drive_info_free(info);
  if (result != 0 || job.simulate) unlink(path.c_str());
  return result;
}

int LibBurnLibrary::BurnAudioImage(const BurnJob& job, BurnCallbacks& callbacks) {
  if (job.tracks.size() > 99) {
    callbacks.AddLogLine("An audio CD holds at most 99 tracks; nothing was written.");
    return 3;
  }
  std::vector<uint64_t> bytes;
  std::vector<std::string> paths;
  for (const AudioTrack& track : job.tracks) {
    bytes.push_back(static_cast<uint64_t>(track.seconds * 44100.0 + 0.5) * 4);
    paths.push_back(track.path);
  }
  uint64_t sectors = CueBinImage::Sectors(bytes);
  auto capacity = static_cast<uint64_t>(job.mediaSeconds * 75.0);
  if (job.mediaSeconds > 0 && sectors > capacity) {
    callbacks.AddLogLine("The audio image of " + std::to_string(sectors) +
                         " sectors is longer than the medium's " + std::to_string(capacity) +
                         " sectors; nothing was written.");
    return 3;
  }
  std::string path;
  if (callbacks.UserRequest(20, path) != 1 || path.empty()) return 6;
  std::string base = path;
  size_t dot = base.rfind('.');
  if (dot != std::string::npos && base.find('/', dot) == std::string::npos) base.erase(dot);
  if (job.simulate) return 0;
  std::string error;
  bool stopped = false;
  bool ok = CueBinImage::Write(
      paths, base + ".bin", base + ".cue",
      [&](int percent) { return stopped = callbacks.Progress(percent) || callbacks.Idle(); },
      error);
  if (!ok && !stopped) callbacks.AddLogLine(error);
  return ok ? 0 : stopped ? 6 : 3;
}

// Each track decoded into a temporary file of CD audio, then one audio
// track per file; the files go when the burn ends.
int LibBurnLibrary::BurnAudioDisc(const BurnJob& job, BurnCallbacks& callbacks) {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/ostrel-audio-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) return 3;
  burn::burn_disc* disc = api_->burn_disc_create();
  burn::burn_session* session = api_->burn_session_create();
  api_->burn_disc_add_session(disc, session, BURN_POS_END);
  int result = 0;
  for (size_t i = 0; i < job.tracks.size() && result == 0; ++i) {
    std::string raw = folder + "/" + std::to_string(i) + ".pcm";
    std::string error;
    if (!CueBinImage::Decode(job.tracks[i].path, raw, error)) {
      callbacks.AddLogLine(error);
      result = 3;
      break;
    }
    burn::burn_source* source = api_->burn_file_source_new(raw.c_str(), nullptr);
    burn::burn_track* track = api_->burn_track_create();
    api_->burn_track_define_data(track, 0, 0, 1, BURN_AUDIO);
    api_->burn_track_set_source(track, source);
    api_->burn_session_add_track(session, track, BURN_POS_END);
    api_->burn_source_free(source);
    api_->burn_track_free(track);
  }
  api_->burn_session_free(session);
  if (result == 0) {
    result = Write(drive_, disc, job, callbacks);
  } else {
    api_->burn_disc_free(disc);
  }
  FileSystem::DeleteTree(folder);
  if (result == 0 && !job.simulate && job.eject) {
    api_->burn_drive_release(drive_, 1);
    drive_ = nullptr;
  }
  return result;
}

std::vector<std::string> LibBurnLibrary::WaitDiscTexts() {
  return {"Please insert a blank disc into the recorder."};
}

void LibBurnLibrary::Done() {
  CloseDevice();
  FreeIsoTrack();
  ForgetScan();
  if (initialised_) {
    api_->iso_finish();
    api_->burn_finish();
  }
  initialised_ = false;
}

}  // namespace ostrel
