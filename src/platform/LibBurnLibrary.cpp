#include "platform/LibBurnLibrary.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <numeric>
#include <set>

#include "platform/CueBinImage.h"
#include "platform/DiscVerifier.h"
#include "platform/FileSystem.h"
#include "platform/LibBurnApi.h"
#include "platform/RuntimeLibrary.h"
#include "platform/Saturating.h"

namespace ostrel {

using namespace burn;

namespace {

// libisofs's message of a file it could not read, which says it fills the
// file with zeros: with the abort severity below it the write stops
// instead, and the log names the file itself.
constexpr int kFileCantWriteCode = 0x3ff73;
constexpr off_t kBlockBytes = 2048;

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

// Media written in place, from the start, whatever they held: DVD-RAM,
// DVD-RW in restricted overwrite, DVD+RW, BD-RE and libburn's stdio: files.
bool Overwriteable(int profile) {
  return profile == 0x12 || profile == 0x13 || profile == 0x1a || profile == 0x43 ||
         profile == 0xffff;
}

bool Shown(const std::string& severity) {
  return severity == "WARNING" || severity == "SORRY" || severity == "MISHAP" ||
         severity == "FAILURE" || severity == "FATAL" || severity == "ABORT";
}

int Percent(int64_t done, int64_t all) {
  return all > 0 ? static_cast<int>(std::clamp<int64_t>(100 * done / all, 0, 100)) : 0;
}

}  // namespace

LibBurnLibrary::LibBurnLibrary() : api_(std::make_unique<LibBurnApi>()) {}

// libburn counts the sectors of the track being written; the tracks before
// it are done.
int LibBurnLibrary::DiscPercent(int track, int sector, int sectors,
                                const std::vector<int64_t>& trackSectors) {
  if (trackSectors.empty()) return Percent(sector, sectors);
  int64_t all = std::accumulate(trackSectors.begin(), trackSectors.end(), int64_t{0});
  size_t before = std::min(static_cast<size_t>(std::max(track, 0)), trackSectors.size());
  int64_t done =
      std::accumulate(trackSectors.begin(),
                      trackSectors.begin() + static_cast<std::ptrdiff_t>(before), int64_t{0}) +
      sector;
  return Percent(done, all);
}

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
  if (initialised_) return;
  if (burnLib_ != nullptr) dlclose(burnLib_);
  if (isofsLib_ != nullptr) dlclose(isofsLib_);
  burnLib_ = nullptr;
  isofsLib_ = nullptr;
  *api_ = LibBurnApi{};
}

bool LibBurnLibrary::Versions(int burn[3], int isofs[3]) {
  if (burnLib_ == nullptr) return false;
  api_->burn_version(&burn[0], &burn[1], &burn[2]);
  api_->iso_lib_version(&isofs[0], &isofs[1], &isofs[2]);
  return true;
}

int LibBurnLibrary::Init(BurnCallbacks& callbacks) {
  if (burnLib_ == nullptr) return 2;
  if (api_->burn_initialize() != 1) return 2;
  if (api_->iso_init() < 0) {
    api_->burn_finish();
    return 2;
  }
  callbacks_ = &callbacks;
  // The messages are queued, never printed, and read into the log; a file
  // libisofs cannot read (a mishap) aborts the image.
  char warning[] = "WARNING";
  char all[] = "ALL";
  char never[] = "NEVER";
  char prefix[] = "ostrel: ";
  char mishap[] = "MISHAP";
  char utf8[] = "UTF-8";
  api_->burn_msgs_set_severities(warning, never, prefix);
  api_->iso_set_msgs_severities(all, never, prefix);
  api_->iso_set_abort_severity(mishap);
  // Names are UTF-8 whatever the locale, so that Joliet gets them whole.
  api_->iso_set_local_charset(utf8, 0);
  initialised_ = true;
  return 0;
}

void LibBurnLibrary::Log(const std::string& text) {
  if (callbacks_ != nullptr) callbacks_->AddLogLine(text);
}

void LibBurnLibrary::Drain() {
  if (!initialised_) return;
  char text[4096];
  char severity[80];
  char warning[] = "WARNING";
  char all[] = "ALL";
  int code = 0;
  int osErrno = 0;
  while (api_->burn_msgs_obtain(warning, &code, text, &osErrno, severity) == 1) {
    std::string line = std::string("   libburn: ") + text;
    if (osErrno != 0) line += std::string(" (") + std::strerror(osErrno) + ")";
    Log(line);
  }
  int imageId = 0;
  while (api_->iso_obtain_msgs(all, &code, &imageId, text, severity) == 1) {
    if (std::string(severity) == "ERRFILE") {
      Log(std::string("   Cannot read ") + text + ": " + ReadProblem(text));
    } else if (code != kFileCantWriteCode && Shown(severity)) {
      Log(std::string("   libisofs: ") + text);
    }
  }
}

// Why a file of the image could not be read, as far as can be told now.
std::string LibBurnLibrary::ReadProblem(const std::string& path) const {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat st {};
  bool known = fstat(fd, &st) == 0;
  close(fd);
  auto size = sizes_.find(path);
  if (known && size != sizes_.end() && size->second != static_cast<uint64_t>(st.st_size)) {
    return "its size changed while the disc was written";
  }
  return "it could not be read whole";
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
  Drain();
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

// A device still writing is never let go nor replaced: libburn keeps it
// until the write ends, and forgetting it would lose the drive.
bool LibBurnLibrary::OpenDevice(size_t index) {
  CloseDevice();
  if (!initialised_ || open_ >= 0) return false;
  if (index > 0) {
    if (index > driveCount_) return false;
    bool grabbed = api_->burn_drive_grab(drives_[index - 1].drive, 1) == 1;
    Drain();
    if (!grabbed) return false;
    drive_ = drives_[index - 1].drive;
  }
  open_ = static_cast<int>(index);
  return true;
}

void LibBurnLibrary::CloseDevice() {
  if (busy_ ||
      (drive_ != nullptr && api_->burn_drive_get_status(drive_, nullptr) != BURN_DRIVE_IDLE)) {
    return;
  }
  Release(drive_, false);
  drive_ = nullptr;
  open_ = -1;
}

void LibBurnLibrary::Release(burn::burn_drive* drive, bool eject) {
  if (drive == nullptr) return;
  api_->burn_drive_release(drive, eject ? 1 : 0);
  Drain();
}

std::optional<uint32_t> LibBurnLibrary::DiscInfo() {
  if (open_ == 0) return kNoSpeeds;
  if (drive_ == nullptr) return std::nullopt;
  enum burn::burn_disc_status status = api_->burn_disc_get_status(drive_);
  for (int tries = 0; status == BURN_DISC_UNREADY && tries < 50; ++tries) {
    usleep(100000);
    status = api_->burn_disc_get_status(drive_);
  }
  int profile = 0;
  char name[80];
  bool known = api_->burn_disc_get_profile(drive_, &profile, name) == 1;
  Drain();
  if (known && status == BURN_DISC_APPENDABLE && !Overwriteable(profile)) {
    Log("   The disc already holds data in an open session. A disc is written here in one "
        "session: insert a blank disc, or a rewritable one (DVD+RW, DVD-RAM, BD-RE).");
    return std::nullopt;
  }
  if (!known || (status != BURN_DISC_BLANK && status != BURN_DISC_APPENDABLE)) return std::nullopt;
  return static_cast<uint32_t>(profile);
}

std::optional<SpeedList> LibBurnLibrary::Speeds(uint32_t mediaType) {
  if (drive_ == nullptr) return std::nullopt;
  burn::burn_speed_descriptor* list = nullptr;
  int result = api_->burn_drive_get_speedlist(drive_, &list);
  Drain();
  if (result < 0) return std::nullopt;
  std::set<int> speeds;
  for (burn::burn_speed_descriptor* s = list; s != nullptr; s = s->next) {
    if (s->write_speed > 0) speeds.insert(s->write_speed);
  }
  if (list != nullptr) api_->burn_drive_free_speedlist(&list);
  return SpeedList{BaseSpeed(mediaType), {speeds.begin(), speeds.end()}};
}

bool LibBurnLibrary::AddTree(void* image, const DiscNode& node, void* dir) {
  for (const DiscNode& child : node.children) {
    if (child.folder) {
      IsoDir* sub = nullptr;
      int result = api_->iso_tree_add_new_dir(static_cast<IsoDir*>(dir), child.name.c_str(), &sub);
      if (result < 0) {
        Log("   Cannot add the folder " + child.name + ": " + api_->iso_error_to_msg(result));
        return false;
      }
      if (!AddTree(image, child, sub)) return false;
      continue;
    }
    sizes_[child.source] = FileSystem::LookUp(child.source).size;
    if (api_->iso_tree_add_new_node(static_cast<IsoImage*>(image), static_cast<IsoDir*>(dir),
                                    child.name.c_str(), child.source.c_str(), nullptr) < 0) {
      Log("   Cannot read " + child.source + ": " + ReadProblem(child.source));
      return false;
    }
  }
  return true;
}

bool LibBurnLibrary::PrepareIsoTrack(const DiscNode& root, const std::string& volumeId) {
  FreeIsoTrack();
  IsoImage* image = nullptr;
  if (!initialised_ || busy_ || api_->iso_image_new(volumeId.c_str(), &image) < 0) {
    return false;
  }
  layout_ = root;
  sizes_.clear();
  api_->iso_image_set_application_id(image, "Ostrel");
  api_->iso_tree_set_follow_symlinks(image, 1);
  IsoWriteOpts* opts = nullptr;
  bool ok = AddTree(image, root, api_->iso_image_get_root(image)) &&
            api_->iso_write_opts_new(&opts, 2) >= 0;
  if (ok) {
    api_->iso_write_opts_set_rockridge(opts, 1);
    api_->iso_write_opts_set_joliet(opts, 1);
    // Level 3 writes files of 4 GiB and more in several extents; below it
    // such a file (common on Blu-ray discs) makes the whole image fail.
    api_->iso_write_opts_set_iso_level(opts, 3);
    // The volume id keeps its '#', which strict ISO 9660 would replace.
    api_->iso_write_opts_set_relaxed_vol_atts(opts, 1);
    // The session's and each file's MD5, for checks of the disc later
    // (xorriso -check_md5); the root's AAIP field says where they are.
    api_->iso_write_opts_set_record_md5(opts, 1, 1);
    api_->iso_write_opts_set_aaip(opts, 1);
    ok = api_->iso_image_create_burn_source(image, opts, &track_) >= 0;
  }
  if (opts != nullptr) api_->iso_write_opts_free(opts);
  api_->iso_image_unref(image);
  Drain();
  if (!ok) track_ = nullptr;
  return ok;
}

int64_t LibBurnLibrary::TrackBytes() { return track_ != nullptr ? track_->get_size(track_) : 0; }

std::optional<int64_t> LibBurnLibrary::FreeBytes() {
  if (drive_ == nullptr) return std::nullopt;
  burn::burn_write_opts* opts = api_->burn_write_opts_new(drive_);
  off_t space = api_->burn_disc_available_space(drive_, opts);
  api_->burn_write_opts_free(opts);
  if (space <= 0) return std::nullopt;
  return static_cast<int64_t>(space);
}

void LibBurnLibrary::FreeIsoTrack() {
  if (busy_ || track_ == nullptr) return;
  api_->burn_source_free(reinterpret_cast<burn::burn_source*>(track_));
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
                          const std::vector<int64_t>& trackSectors) {
  burn::burn_write_opts* opts = api_->burn_write_opts_new(drive);
  api_->burn_write_opts_set_perform_opc(opts, 0);
  api_->burn_write_opts_set_underrun_proof(opts, 1);
  api_->burn_write_opts_set_simulate(opts, job.simulate ? 1 : 0);
  // An image file is synced once when complete, not every 16 MB as
  // libburn would; a recorder ignores the setting.
  api_->burn_write_opts_set_stdio_fsync(opts, -1);
  char reasons[BURN_REASONS_LEN];
  int result = 3;
  if (api_->burn_write_opts_auto_write_type(opts, disc, reasons, 0) == BURN_WRITE_NONE) {
    Drain();
    Log(std::string("   The disc cannot be written: ") + reasons);
    result = 1;
  } else {
    api_->burn_drive_set_speed(drive, 0, job.speed > 0 ? job.speed : 0);
    api_->burn_disc_write(opts, disc);
    while (api_->burn_drive_get_status(drive, nullptr) == BURN_DRIVE_SPAWNING) usleep(10000);
    bool aborted = false;
    burn::burn_progress progress{};
    while (api_->burn_drive_get_status(drive, &progress) != BURN_DRIVE_IDLE) {
      Drain();
      int percent = DiscPercent(progress.track, progress.sector, progress.sectors, trackSectors);
      if ((callbacks_->Progress(percent) || callbacks_->Idle()) && !aborted) {
        api_->burn_drive_cancel(drive);
        aborted = true;
      }
      usleep(20000);
    }
    result = aborted ? 6 : api_->burn_drive_wrote_well(drive) ? 0 : 3;
    Drain();
    if (result == 0) callbacks_->Progress(100);
  }
  api_->burn_disc_free(disc);
  api_->burn_write_opts_free(opts);
  return result;
}

namespace {

// What a comparison found, in the log; the burn's result code.
int Reported(const DiscVerifier::Outcome& outcome, BurnCallbacks& callbacks) {
  if (outcome.stopped) {
    callbacks.AddLogLine("Verifying... [Stopped]");
    return 6;
  }
  callbacks.AddLogLine(outcome.problems.empty() ? "Verifying... [Success]"
                                                : "Verifying... [Failed]");
  for (const std::string& problem : outcome.problems) callbacks.AddLogLine("   " + problem);
  return outcome.problems.empty() ? 0 : 3;
}

}  // namespace

// The disc read back through libburn and compared with the sources, once
// the drive has read the disc's new state (as libburn asks after a burn).
int LibBurnLibrary::Verify(burn::burn_drive* drive) {
  api_->burn_drive_re_assess(drive, 0);
  Drain();
  return ReadBack([this, drive](uint32_t lba, uint32_t count, uint8_t* buffer) {
    off_t want = static_cast<off_t>(count) * kBlockBytes;
    off_t got = 0;
    // Flag bit 1: a block that cannot be read is not a message; the
    // verifier reports the file.
    return api_->burn_read_data(drive, static_cast<off_t>(lba) * kBlockBytes,
                                reinterpret_cast<char*>(buffer), want, &got, 2) == 1 &&
           got == want;
  });
}

int LibBurnLibrary::VerifyFile(const std::string& image) {
  int fd = open(image.c_str(), O_RDONLY | O_CLOEXEC);
  int result = ReadBack([fd](uint32_t lba, uint32_t count, uint8_t* buffer) {
    auto want = static_cast<ssize_t>(count) * kBlockBytes;
    return pread(fd, buffer, static_cast<size_t>(want), static_cast<off_t>(lba) * kBlockBytes) ==
           want;
  });
  if (fd >= 0) close(fd);
  return result;
}

// Reads the written image through the reader and compares it with the
// prepared layout, with the progress and the result in the log.
int LibBurnLibrary::ReadBack(const DiscVerifier::BlockReader& reader) {
  DiscVerifier verifier(*api_, reader);
  callbacks_->Progress(0);
  // The sources were measured when the track was prepared.
  uint64_t total = 0;
  for (const auto& [source, size] : sizes_) total = Saturating::Add(total, size);
  auto progress = [this](uint64_t done, uint64_t all) {
    return callbacks_->Progress(Percent(static_cast<int64_t>(done), static_cast<int64_t>(all))) ||
           callbacks_->Idle();
  };
  DiscVerifier::Outcome outcome = verifier.Compare(layout_, total, progress);
  Drain();
  return Reported(outcome, *callbacks_);
}

int LibBurnLibrary::Burn(const BurnJob& job, BurnCallbacks& callbacks) {
  if (busy_) return 4;
  callbacks_ = &callbacks;
  busy_ = true;
  int result = BurnOpenDevice(job);
  busy_ = false;
  return result;
}

int LibBurnLibrary::BurnOpenDevice(const BurnJob& job) {
  if (open_ < 0) return 2;
  if (open_ == 0) {
    if (!job.tracks.empty()) return BurnAudioImage(job);
    return track_ == nullptr ? 3 : BurnImage(job);
  }
  if (drive_ == nullptr) return 2;
  int result = 3;
  if (!job.tracks.empty()) {
    result = BurnAudioDisc(job);
  } else if (track_ != nullptr) {
    result = Write(drive_, DataDisc(), job);
    if (result == 0 && !job.simulate && job.verify) result = Verify(drive_);
  }
  if (result == 0 && !job.simulate && job.eject) {
    Release(drive_, true);
    drive_ = nullptr;
  }
  return result;
}

// Writes the image through libburn's stdio: drive on file, which exists.
int LibBurnLibrary::WriteImageFile(const std::string& file, const BurnJob& job) {
  burn::burn_drive_info* info = nullptr;
  std::string address = "stdio:" + file;
  if (api_->burn_drive_scan_and_grab(&info, address.data(), 1) != 1) {
    Drain();
    return 2;
  }
  // A simulation writes the image to /dev/null: every file is read, none
  // is made.
  BurnJob written = job;
  written.simulate = false;
  int result = Write(info[0].drive, DataDisc(), written);
  Release(info[0].drive, false);
  api_->burn_drive_info_free(info);
  return result;
}

// The image is written under a temporary name beside the file asked for,
// put on the disk, compared with the sources and only then renamed: a
// failed, stopped or killed burn leaves no image that looks complete, and
// an existing file is replaced only when the user said so.
int LibBurnLibrary::BurnImage(const BurnJob& job) {
  if (job.simulate) return WriteImageFile("/dev/null", job);
  std::string path;
  int answer = callbacks_->UserRequest(20, path);
  if ((answer != BurnCallbacks::kImageNew && answer != BurnCallbacks::kImageReplace) ||
      path.empty()) {
    return 6;
  }
  FileSystem::RemoveLeftoversOf(path);
  std::string temp;
  if (int error = FileSystem::MakeTempFile(path, temp)) {
    Log("   Cannot write " + path + ": " + std::strerror(error));
    return 3;
  }
  int result = WriteImageFile(temp, job);
  if (result == 2) Log("   Cannot write " + path + ".");
  int error = result == 0 ? FileSystem::SyncFile(temp) : 0;
  if (error != 0) {
    Log("   Cannot write " + path + ": " + std::strerror(error));
    result = 3;
  }
  if (result == 0 && job.verify) result = VerifyFile(temp);
  if (result == 0) {
    error = FileSystem::PublishTemp(temp, path, answer == BurnCallbacks::kImageReplace);
    if (error != 0) {
      Log("   Cannot write " + path + ": " +
          (error == EEXIST ? "a file of that name appeared meanwhile and was kept"
                           : std::strerror(error)));
      result = 3;
    }
  }
  if (result != 0) FileSystem::RemoveFile(temp);
  if (result == 0) Log("   Wrote " + path);
  return result;
}

int LibBurnLibrary::BurnAudioImage(const BurnJob& job) {
  std::vector<std::string> paths;
  for (const AudioTrack& track : job.tracks) paths.push_back(track.path);
  std::string error;
  if (job.simulate) {
    bool readable = CueBinImage::Check(paths, error);
    if (!readable) Log("   " + error);
    return readable ? 0 : 3;
  }
  std::string cue;
  int answer = callbacks_->UserRequest(20, cue);
  if ((answer != BurnCallbacks::kImageNew && answer != BurnCallbacks::kImageReplace) ||
      cue.empty()) {
    return 6;
  }
  std::string bin = CueBinImage::BinPathFor(cue);
  bool stopped = false;
  CueBinImage::Options options;
  options.replace = answer == BurnCallbacks::kImageReplace;
  options.verify = job.verify;
  bool ok = CueBinImage::Write(
      paths, bin, cue,
      [&](int percent) { return stopped = callbacks_->Progress(percent) || callbacks_->Idle(); },
      options, error);
  if (!ok && !stopped) Log("   " + error);
  if (!ok) return stopped ? 6 : 3;
  if (job.verify) Log("Verifying... [Success]");
  Log("   Wrote " + cue);
  Log("   Wrote " + bin);
  return 0;
}

// Each track decoded into a temporary file of CD audio, then one audio
// track per file; the files go when the burn ends.
int LibBurnLibrary::BurnAudioDisc(const BurnJob& job) {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/ostrel-audio-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) {
    Log("   Cannot make a folder for the decoded tracks in " + folder.substr(0, folder.rfind('/')) +
        ": " + std::strerror(errno));
    return 3;
  }
  burn::burn_disc* disc = api_->burn_disc_create();
  burn::burn_session* session = api_->burn_session_create();
  api_->burn_disc_add_session(disc, session, BURN_POS_END);
  std::vector<int64_t> trackSectors;
  int result = 0;
  for (size_t i = 0; i < job.tracks.size() && result == 0; ++i) {
    std::string raw = folder + "/" + std::to_string(i) + ".pcm";
    std::string error;
    if (!CueBinImage::Decode(job.tracks[i].path, raw, error)) {
      Log("   " + error);
      result = 3;
      break;
    }
    burn::burn_source* source = api_->burn_file_source_new(raw.c_str(), nullptr);
    if (source == nullptr) {
      Drain();
      Log("   Cannot read the decoded track " + raw + ".");
      result = 3;
      break;
    }
    burn::burn_track* track = api_->burn_track_create();
    api_->burn_track_define_data(track, 0, 0, 1, BURN_AUDIO);
    api_->burn_track_set_source(track, source);
    api_->burn_session_add_track(session, track, BURN_POS_END);
    api_->burn_source_free(source);
    api_->burn_track_free(track);
    trackSectors.push_back(
        static_cast<int64_t>(CueBinImage::TrackSectors(FileSystem::LookUp(raw).size)));
  }
  api_->burn_session_free(session);
  if (result == 0) {
    result = Write(drive_, disc, job, trackSectors);
    if (result == 0 && !job.simulate && job.verify) {
      Log("Verifying... [Skipped: audio tracks are not read back]");
    }
  } else {
    api_->burn_disc_free(disc);
  }
  FileSystem::DeleteTree(folder);
  return result;
}

std::vector<std::string> LibBurnLibrary::WaitDiscTexts() {
  return {"Please insert a blank disc into the recorder."};
}

void LibBurnLibrary::Done() {
  CloseDevice();
  if (open_ >= 0) return;
  FreeIsoTrack();
  ForgetScan();
  if (initialised_) {
    api_->iso_finish();
    api_->burn_finish();
  }
  initialised_ = false;
  callbacks_ = nullptr;
}

}  // namespace ostrel
