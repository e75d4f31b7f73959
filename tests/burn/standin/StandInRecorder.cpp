// A recorder for the tests, loaded in libburn's place through
// OSTREL_BURN_LIBDIR: it is libburn itself (linked against the installed
// one) except that the drive scan finds a single recorder, libburn's
// stdio: pseudo-drive on the file OSTREL_STANDIN_DISC, holding the disc
// OSTREL_STANDIN_MEDIA names:
//   (unset)     a blank DVD+RW, speeds 4x, 8x and 16x
//   nospeeds    a blank DVD+RW in a drive that names no speeds
//   appendable  a CD-R with an open session
//   cd          a blank CD-R, speeds 4x, 8x and 16x; audio tracks are
//               written by the stand-in, raw, one after the other, into
//               the file, 75 sectors each time the status is asked
// OSTREL_STANDIN_SPACE, when set, is the room the disc reports.
#include <dlfcn.h>
#include <libburn/libburn.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using namespace burn;

namespace {

// Looked up once; RTLD_NOLOAD returns the copy of libburn this library is already linked against
// rather than loading another one.
void* Real() {
  static void* lib = dlopen("libburn.so.4", RTLD_NOW | RTLD_NOLOAD);
  return lib;
}

// The first argument only fixes F, so the looked-up pointer gets the exact signature of the
// wrapped function. REAL takes the address of this library's own override just for its type and
// fetches the same name from the real libburn, so a wrapper can call through without calling
// itself.
template <typename F>
F RealEntry(F, const char* name) {
  return reinterpret_cast<F>(dlsym(Real(), name));
}
#define REAL(name) (RealEntry(&::burn::name, #name))

std::string Media() {
  const char* media = std::getenv("OSTREL_STANDIN_MEDIA");
  return media != nullptr ? media : "";
}

// "appendable" is a CD-R as well, so it gets the CD profile and CD speeds.
bool IsCd() { return Media() == "cd" || Media() == "appendable"; }

// Filled by the define_data and set_source wrappers below and never erased. A track missing from
// the maps reads as mode 0, so it does not count as audio.
std::map<burn_track*, burn_source*> trackSources;
std::map<burn_track*, int> trackModes;

// An audio disc being written by the stand-in.
struct AudioWrite {
  burn_drive* drive = nullptr;
  std::vector<burn_source*> sources;
  std::vector<int> sectors;
  size_t track = 0;
  int sector = 0;
  FILE* out = nullptr;
  bool cancelled = false;
  bool active = false;
  bool wroteWell = false;
};
// Reset at every burn_disc_write, so state from one burn never reaches the next.
AudioWrite audio;

// Sessions and tracks are flattened in disc order, which is the order the audio tracks are written
// in.
std::vector<burn_track*> TracksOf(burn_disc* disc) {
  std::vector<burn_track*> all;
  int sessionCount = 0;
  burn_session** sessions = REAL(burn_disc_get_sessions)(disc, &sessionCount);
  for (int s = 0; s < sessionCount; ++s) {
    int trackCount = 0;
    burn_track** tracks = REAL(burn_session_get_tracks)(sessions[s], &trackCount);
    all.insert(all.end(), tracks, tracks + trackCount);
  }
  return all;
}

bool HasAudio(burn_disc* disc) {
  for (burn_track* track : TracksOf(disc)) {
    if ((trackModes[track] & BURN_AUDIO) != 0) return true;
  }
  return false;
}

// Writes up to 75 sectors of the current track.
void WriteSome() {
  unsigned char sector[2352];
  for (int k = 0; k < 75 && audio.track < audio.sources.size(); ++k) {
    burn_source* source = audio.sources[audio.track];
    int got = source->read != nullptr ? source->read(source, sector, sizeof sector)
                                      : source->read_xt(source, sector, sizeof sector);
    if (got < 0) got = 0;
    std::memset(sector + got, 0, sizeof sector - static_cast<size_t>(got));
    std::fwrite(sector, 1, sizeof sector, audio.out);
    if (++audio.sector >= audio.sectors[audio.track]) {
      ++audio.track;
      audio.sector = 0;
    }
  }
}

}  // namespace

// Without OSTREL_STANDIN_DISC the real scan runs. Otherwise the stdio: drive is grabbed and
// released at once, so a later open can grab it again, and it is renamed for the test to find. If
// the grab fails, the result is -1 with zero drives.
int burn::burn_drive_scan(burn_drive_info* drive_infos[], unsigned int* n_drives) {
  const char* disc = std::getenv("OSTREL_STANDIN_DISC");
  if (disc == nullptr) return REAL(burn_drive_scan)(drive_infos, n_drives);
  std::string address = std::string("stdio:") + disc;
  *n_drives = 0;
  if (REAL(burn_drive_scan_and_grab)(drive_infos, address.data(), 1) != 1) return -1;
  REAL(burn_drive_release)((*drive_infos)[0].drive, 0);
  std::snprintf((*drive_infos)[0].vendor, sizeof(*drive_infos)[0].vendor, "%s", "Ostrel");
  std::snprintf((*drive_infos)[0].product, sizeof(*drive_infos)[0].product, "%s", "Stand-in");
  std::snprintf((*drive_infos)[0].location, sizeof(*drive_infos)[0].location, "%s", "test");
  *n_drives = 1;
  return 1;
}

// The real status is still queried, but "appendable" always reports an open session.
enum burn_disc_status burn::burn_disc_get_status(burn_drive* drive) {
  enum burn_disc_status status = REAL(burn_disc_get_status)(drive);
  return Media() == "appendable" ? BURN_DISC_APPENDABLE : status;
}

// The real call supplies only the return value. 0x09 is reported as CD-R and 0x1a as DVD+RW.
int burn::burn_disc_get_profile(burn_drive* drive, int* pno, char name[80]) {
  int result = REAL(burn_disc_get_profile)(drive, pno, name);
  *pno = IsCd() ? 0x09 : 0x1a;
  std::snprintf(name, 80, "%s", IsCd() ? "CD-R" : "DVD+RW");
  return result;
}

off_t burn::burn_disc_available_space(burn_drive* drive, burn_write_opts* opts) {
  const char* space = std::getenv("OSTREL_STANDIN_SPACE");
  return space != nullptr ? std::atoll(space) : REAL(burn_disc_available_space)(drive, opts);
}

// Prepending 16, 8 and 4 leaves the list ascending and doubly linked, e.g. 1385 × 4/8/16 = 5540,
// 11080, 22160. Entries come from calloc, so they must be freed by the override below. "nospeeds"
// returns 0 with an empty list.
int burn::burn_drive_get_speedlist(burn_drive*, burn_speed_descriptor** list) {
  *list = nullptr;
  if (Media() == "nospeeds") return 0;
  const int base = IsCd() ? 176 : 1385;
  for (int factor : {16, 8, 4}) {
    auto* speed =
        static_cast<burn_speed_descriptor*>(std::calloc(1, sizeof(burn_speed_descriptor)));
    speed->write_speed = base * factor;
    speed->read_speed = base * factor;
    speed->next = *list;
    if (*list != nullptr) (*list)->prev = speed;
    *list = speed;
  }
  return 1;
}

// Frees with free() to match the calloc above, and leaves *list null.
int burn::burn_drive_free_speedlist(burn_speed_descriptor** list) {
  while (*list != nullptr) {
    burn_speed_descriptor* next = (*list)->next;
    std::free(*list);
    *list = next;
  }
  return 1;
}

void burn::burn_track_define_data(burn_track* t, int offset, int tail, int pad, int mode) {
  trackModes[t] = mode;
  REAL(burn_track_define_data)(t, offset, tail, pad, mode);
}

enum burn_source_status burn::burn_track_set_source(burn_track* t, burn_source* s) {
  trackSources[t] = s;
  return REAL(burn_track_set_source)(t, s);
}

// Audio on the CD takes SAO without asking libburn, and with no reasons given.
enum burn_write_types burn::burn_write_opts_auto_write_type(burn_write_opts* opts, burn_disc* disc,
                                                            char reasons[], int flag) {
  if (Media() == "cd" && HasAudio(disc)) {
    reasons[0] = '\0';
    return BURN_WRITE_SAO;
  }
  return REAL(burn_write_opts_auto_write_type)(opts, disc, reasons, flag);
}

// A data burn clears the audio state and is written by libburn. For audio only the plan is set up
// here: each track gets at least 300 sectors and the disc file is truncated. If the file cannot be
// opened, active stays false and wrote_well reports 0.
void burn::burn_disc_write(burn_write_opts* opts, burn_disc* disc) {
  if (!(Media() == "cd" && HasAudio(disc))) {
    audio = AudioWrite{};
    REAL(burn_disc_write)(opts, disc);
    return;
  }
  audio = AudioWrite{};
  audio.drive = REAL(burn_write_opts_get_drive)(opts);
  for (burn_track* track : TracksOf(disc)) {
    audio.sources.push_back(trackSources[track]);
    // A track shorter than 4 seconds is padded to 300 sectors.
    audio.sectors.push_back(std::max(REAL(burn_track_get_sectors)(track), 300));
  }
  audio.out = std::fopen(std::getenv("OSTREL_STANDIN_DISC"), "wb");
  audio.active = audio.out != nullptr;
}

// Each poll while active writes one batch and reports WRITING. When the last track is done, sector
// is set to sectors, so the percentage reaches 100. The poll after that closes the file and
// reports IDLE. For tracks of 375, 300 and 300 sectors, that means 13 writing polls, then IDLE.
enum burn_drive_status burn::burn_drive_get_status(burn_drive* drive, burn_progress* p) {
  if (!audio.active || drive != audio.drive) return REAL(burn_drive_get_status)(drive, p);
  if (audio.cancelled || audio.track >= audio.sources.size()) {
    // If the write was cancelled, fclose is skipped by the short-circuit, so the next line closes
    // the file instead.
    audio.wroteWell = !audio.cancelled && std::fclose(audio.out) == 0;
    if (audio.cancelled) std::fclose(audio.out);
    audio.active = false;
    return BURN_DRIVE_IDLE;
  }
  WriteSome();
  if (p != nullptr) {
    *p = burn_progress{};
    p->sessions = 1;
    p->tracks = static_cast<int>(audio.sources.size());
    p->track = static_cast<int>(std::min(audio.track, audio.sources.size() - 1));
    p->sectors = audio.sectors[static_cast<size_t>(p->track)];
    p->sector = audio.track < audio.sources.size() ? audio.sector : p->sectors;
  }
  return BURN_DRIVE_WRITING;
}

// Only sets a flag; the next status poll closes the file and ends the write.
void burn::burn_drive_cancel(burn_drive* drive) {
  if (audio.active && drive == audio.drive) {
    audio.cancelled = true;
    return;
  }
  REAL(burn_drive_cancel)(drive);
}

// After a data burn the audio sources are empty, so the real answer is used.
int burn::burn_drive_wrote_well(burn_drive* drive) {
  if (drive == audio.drive && !audio.sources.empty()) return audio.wroteWell ? 1 : 0;
  return REAL(burn_drive_wrote_well)(drive);
}
