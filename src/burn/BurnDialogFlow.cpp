/*
 * Holds the burn dialog's state for one result set at a time. Open resets every field, starts the
 * burning library and lists the recorders and their speeds. It then builds either the audio track
 * list or the data disc layout, plus the rows and info line the window shows. Each change either
 * goes into the status log through Say or is stored in a field, and then ui_.Changed lets the
 * window redraw. Burn runs CheckDisc, PrepareBurn and Fits in turn, then hands the job to the
 * library with this object as its callbacks, which feed progress, log lines and requests back into
 * the same state. Open must come first, since later calls read resultSet_, device_ and the lists
 * it fills.
 */
#include "burn/BurnDialogFlow.h"

#include <algorithm>
#include <memory>

#include "candidates/FolderItem.h"
#include "candidates/TextCompare.h"
#include "common/Formatting.h"
#include "platform/CueBinImage.h"
#include "platform/FileSystem.h"
#include "search/CalcType.h"
#include "search/ResultSet.h"

namespace ostrel {

namespace {

std::string Number(int64_t value) { return std::to_string(value); }

std::string Bytes(int64_t bytes) { return FormatGroupedInteger(bytes) + " bytes"; }

// Files below a folder with a playing time, in name order as the candidate
// list sorts names (an album's "01 ...", "02 ..." in turn), each
// sub-folder's files where the sub-folder stands.
void CollectTracks(const FolderItem& folder, std::vector<AudioTrack>& tracks) {
  std::vector<FsItem*> children;
  for (const auto& child : folder.GetChildren()) children.push_back(child.get());
  // Pointers are sorted so the folder's own child list stays untouched. Names compare
  // case-insensitively, with byte order breaking ties, so "A.mp3" comes before "a.mp3" and the
  // order is total.
  std::stable_sort(children.begin(), children.end(), [](const FsItem* a, const FsItem* b) {
    std::string left = a->GetItemPath().GetName();
    std::string right = b->GetItemPath().GetName();
    int order = CompareNoCase(left, right);
    return order != 0 ? order < 0 : left < right;
  });
  // Sub-folders are descended where they stand. A file whose audio length is zero or less is
  // skipped.
  for (FsItem* child : children) {
    if (const auto* sub = dynamic_cast<const FolderItem*>(child)) {
      CollectTracks(*sub, tracks);
    } else if (double seconds = child->GetAudioLength(); seconds > 0) {
      tracks.push_back({child->GetFullPath(), seconds});
    }
  }
}

}  // namespace

BurnDialogFlow::BurnDialogFlow(BurnLibrary& library, BurnDialogUi& ui, ActionReport& report,
                               ActionSettings& settings)
    : library_(library), ui_(ui), report_(report), settings_(settings) {}

// Text is appended with no line break of its own, so a step's "[Success]" lands on the same line
// as its "...". Callers therefore end lines with "\r\n".
void BurnDialogFlow::Say(const std::string& text) {
  log_ += text;
  ui_.Changed();
}

void BurnDialogFlow::Open(const ResultSet& resultSet, int32_t counter, int position, int total) {
  // Kept as a pointer that later calls read until Close, such as Fits, MoveTrack and
  // SetRetainChoice.
  resultSet_ = &resultSet;
  counter_ = counter;
  title_ = "Burn Result Set " + Number(position) + " of " + Number(total);
  success_ = false;
  abort_ = false;
  simulate_ = false;
  eject_ = true;
  progress_ = 0;
  log_.clear();
  audio_ = resultSet.GetCalcType() == static_cast<int>(CalcType::Audio);
  PathRetainType retain = settings_.GetPathRetainType();
  // Drop-down position from the retain type: Full gives 1, Relative gives 2 and anything else 0,
  // matching the None, Full, Relative entries.
  retainChoice_ = retain == PathRetainType::Full ? 1 : retain == PathRetainType::Relative ? 2 : 0;
  // Tracks or the layout must exist before FillRows and SetInfo, which read them.
  if (audio_) {
    BuildTracks(resultSet);
  } else {
    layout_.Build(resultSet, retain);
  }
  devices_.clear();
  device_ = -1;
  // StartLibrary sets loaded_ and device_, which RefreshSpeeds needs to open a recorder.
  StartLibrary();
  RefreshSpeeds();
  FillRows(resultSet);
  SetInfo(resultSet);
  // For position 3 of 3 the close button reads "Finish"; earlier positions read "Next Disc".
  closeText_ = position < total ? "Next Disc" : "Finish";
  buttons_ = Buttons{};
  ui_.Changed();
}

void BurnDialogFlow::StartLibrary() {
  Say("Opening libburn... ");
  // Each stage logs its outcome and stops at the first failure, leaving loaded_ false or devices_
  // empty for the later speed and burn checks.
  loaded_ = library_.Load();
  Say(loaded_ ? "[Success]\r\n" : "[Failure]\r\n");
  if (!loaded_) return;
  int burn[3] = {0, 0, 0};
  int isofs[3] = {0, 0, 0};
  Say("Retrieving version information... ");
  library_.Versions(burn, isofs);
  Say("[Success]\r\n   libburn version " + Number(burn[0]) + "." + Number(burn[1]) + "." +
      Number(burn[2]) + ", libisofs version " + Number(isofs[0]) + "." + Number(isofs[1]) + "." +
      Number(isofs[2]) + "\r\n");
  Say("Initializing... ");
  // The flow passes itself as the callbacks. 0 means success, 1 invalid arguments, and any other
  // value an unknown error.
  int init = library_.Init(*this);
  Say(init == 0 ? "[Success]\r\n" : init == 1 ? "Invalid arguments.\r\n" : "Unknown error.\r\n");
  if (init != 0) return;
  Say("Retrieving devices... \r\n");
  std::optional<std::vector<std::string>> found = library_.Devices();
  // Both a failed query and an empty list leave device_ at -1, so no speeds are read and CheckDisc
  // refuses to burn.
  if (!found || found->empty()) {
    Say("   No available devices!\r\n");
    return;
  }
  for (const std::string& name : *found) {
    devices_.push_back(name);
    Say("   " + name + "\r\n");
  }
  // The last recorder listed is preselected; with three devices device_ becomes 2.
  device_ = static_cast<int>(devices_.size()) - 1;
}

void BurnDialogFlow::BuildTracks(const ResultSet& resultSet) {
  tracks_.clear();
  for (ResultSetItem* item : resultSet.GetItems()) {
    // A selected folder adds every timed file below it in CollectTracks order, read from a
    // FolderItem built from its path. Top-level items keep the result set's order.
    if (item->IsFolder()) {
      CollectTracks(FolderItem(item->GetFullPath()), tracks_);
    } else if (double seconds = item->GetAudioLength(); seconds > 0) {
      tracks_.push_back({item->GetFullPath(), seconds});
    }
  }
}

void BurnDialogFlow::FillRows(const ResultSet& resultSet) {
  rows_.clear();
  if (audio_) {
    for (size_t i = 0; i < tracks_.size(); ++i) {
      // Track numbers count from 1 in the current order, which is why MoveTrack refills the rows.
      rows_.push_back({tracks_[i].path, Number(static_cast<int64_t>(i) + 1),
                       FormatDuration(tracks_[i].seconds), false});
    }
    return;
  }
  for (ResultSetItem* item : resultSet.GetItems()) {
    rows_.push_back({item->GetFullPath(),
                     FormatGroupedInteger(static_cast<int64_t>(item->GetSize())), "",
                     item->IsFolder()});
  }
}

void BurnDialogFlow::SetInfo(const ResultSet& s) {
  std::string elapsed = FormatTrimmedDecimal(s.GetTimeElapsed(), 3, true);
  std::string steps = FormatGroupedInteger(s.GetIterationNum());
  // Audio counts the collected tracks, which can outnumber the result set items when folders were
  // chosen; data counts the items.
  if (audio_) {
    info_ = Number(static_cast<int64_t>(tracks_.size())) + " items; " + FormatResultSetFill(s) +
            "; Iteration #" + steps + "; " + elapsed + "s elapsed";
  } else {
    info_ = Number(static_cast<int64_t>(s.Count())) + " items; " + FormatResultSetFill(s) +
            "; Combo #" + steps + "; " + elapsed + "s elapsed";
  }
}

void BurnDialogFlow::Close() {
  // Guarded by loaded_, so a second Close, or one after a failed load, makes no library call.
  if (loaded_) {
    library_.Done();
    library_.Unload();
    loaded_ = false;
  }
  // Cleared so MoveTrack and SetRetainChoice stop rebuilding from this set.
  resultSet_ = nullptr;
}

void BurnDialogFlow::SelectDevice(int index) {
  // Ignored during a burn or for an index outside the list, including -1.
  if (busy_ || index < 0 || index >= static_cast<int>(devices_.size())) return;
  device_ = index;
  UpdateSpeeds();
}

void BurnDialogFlow::ClearSpeeds() {
  speedEntries_.clear();
  speedValues_.clear();
  speedEntry_ = -1;
  speed_ = -1;
}

std::string BurnDialogFlow::SpeedText(int speed, int baseSpeed) {
  std::string text;
  if (baseSpeed != 0) {
    text += '[';
    // Integer division: speed 5644 with base speed 1411 shows "[4x] 5644 KB/s". A zero base skips
    // the factor instead of dividing by zero.
    text += Number(speed / baseSpeed);
    text += "x] ";
  }
  text += Number(speed);
  text += " KB/s";
  return text;
}

void BurnDialogFlow::RefreshSpeeds() {
  // Ignored while busy_, when PrepareBurn holds the device open for the burn.
  if (!busy_) UpdateSpeeds();
}

void BurnDialogFlow::UpdateSpeeds() {
  ClearSpeeds();
  // Without a selected recorder or a loaded library the list stays empty, and ChooseSpeed(-1) sets
  // speed_ to -1.
  if (device_ >= 0 && loaded_) {
    if (library_.OpenDevice(static_cast<size_t>(device_))) {
      ReadSpeeds();
      library_.CloseDevice();
    } else {
      // A recorder that cannot be opened gets one "[Unknown]" entry with no speed value behind it.
      speedEntries_.push_back("[Unknown]");
      speedEntry_ = 0;
    }
  }
  ChooseSpeed(speedEntry_);
}

// The speeds of the open device's disc: the last one given stands first.
void BurnDialogFlow::ReadSpeeds() {
  std::string name = devices_[static_cast<size_t>(device_)];
  // Trailing spaces are trimmed for the log; an all-space name becomes empty because npos + 1
  // wraps to 0.
  Say("Determining available speeds for " + name.substr(0, name.find_last_not_of(' ') + 1) +
      "... ");
  std::optional<uint32_t> media = library_.DiscInfo();
  if (!media) {
    speedEntries_.push_back("[Unknown]");
    speedEntry_ = 0;
    Say("[Unknown/invalid media inserted]\r\n");
    return;
  }
  speedsEnabled_ = (*media & BurnLibrary::kNoSpeeds) == 0;
  std::optional<SpeedList> list = library_.Speeds(*media);
  // A recorder that names no speeds writes at its maximum.
  if (speedsEnabled_ && list && list->speeds.empty()) speedsEnabled_ = false;
  if (!speedsEnabled_) {
    speedEntries_.push_back("N/A");
  } else if (!list) {
    speedEntries_.push_back("[Unknown]");
  } else {
    // Inserting at the front reverses the order: speeds 1411, 2822, 5644 give entries 5644, 2822,
    // 1411, and speedValues_ stays parallel to speedEntries_.
    for (int speed : list->speeds) {
      speedEntries_.insert(speedEntries_.begin(), SpeedText(speed, list->baseSpeed));
      speedValues_.insert(speedValues_.begin(), speed);
    }
  }
  // For an "N/A" or "[Unknown]" entry, entry 0 has no value, so speed_ ends at -1.
  if (!speedEntries_.empty()) speedEntry_ = 0;
  Say("[Success]\r\n");
}

void BurnDialogFlow::SelectSpeed(int index) {
  if (!busy_) ChooseSpeed(index);
}

void BurnDialogFlow::ChooseSpeed(int index) {
  // Text-only entries and -1 give speed_ -1.
  speedEntry_ = index;
  bool mapped = index >= 0 && index < static_cast<int>(speedValues_.size());
  speed_ = mapped ? speedValues_[static_cast<size_t>(index)] : -1;
  ui_.Changed();
}

void BurnDialogFlow::SetBusy(bool busy) {
  busy_ = busy;
  // Positional, in the Buttons field order close, retain, preview, burn, abort, device, speed,
  // refresh, options, tracks.
  buttons_ = {!busy, !busy, !busy, !busy, busy, !busy, !busy, !busy, !busy, !busy};
  ui_.Changed();
}

// Steps 2 to 5: the device opens, its disc answers, and the speeds are the
// ones the user chose from. The disc's media type, or nothing.
std::optional<uint32_t> BurnDialogFlow::CheckDisc() {
  Say("Opening device... ");
  if (device_ < 0 || !loaded_ || !library_.OpenDevice(static_cast<size_t>(device_))) {
    Say("[Failed]\r\n");
    return std::nullopt;
  }
  Say("[Success]\r\n");
  std::optional<uint32_t> media = library_.DiscInfo();
  // Closed right after reading, before UpdateSpeeds opens the device on its own.
  library_.CloseDevice();
  if (!media) {
    Say("Error obtaining disc info.\r\n");
    return std::nullopt;
  }
  bool noSpeeds = (*media & BurnLibrary::kNoSpeeds) != 0;
  // The count and entry from before the refresh show whether the user chose from the list that
  // matches the disc now inserted.
  size_t speedsBefore = speedValues_.size();
  int entryBefore = speedEntry_;
  UpdateSpeeds();
  // A recorder without a speed list: "N/A", at its maximum.
  noSpeeds = noSpeeds || (speedsBefore == 0 && !speedsEnabled_ && speedEntries_.size() == 1);
  const char* problem = nullptr;
  if (!noSpeeds && speedValues_.empty()) {
    problem = "Please enter a blank disc and click Refresh Speeds.\r\n";
  } else if (!noSpeeds && speedValues_.size() != speedsBefore) {
    problem = "Please select a burn speed from above.\r\n";
  } else if (!noSpeeds) {
    ChooseSpeed(entryBefore);
  } else if (speed_ != -1) {
    problem = "Invalid speed\r\n";
  }
  if (problem != nullptr) {
    Say(problem);
    return std::nullopt;
  }
  return media;
}

// Steps 6 and 7: the device open again, the job filled, the data track
// prepared or the audio tracks reported.
bool BurnDialogFlow::PrepareBurn(BurnJob& job) {
  std::optional<uint32_t> media = CheckDisc();
  if (!media) return false;
  // CheckDisc left the device closed. It is opened again and stays open for library_.Burn, and
  // Burn closes it afterwards.
  if (!library_.OpenDevice(static_cast<size_t>(device_))) {
    Say("Opening device... [Failed]\r\n");
    return false;
  }
  // A fresh disc read is preferred; if it fails, the media type from CheckDisc is used.
  job.mediaType = library_.DiscInfo().value_or(*media);
  job.speed = speed_;
  job.simulate = simulate_;
  // A real burn always ejects; only a simulation follows the checkbox.
  job.eject = EjectChecked();
  job.verify = settings_.GetVerifyAfterBurn();
  if (audio_) {
    job.tracks = tracks_;
    // Fits closes the device itself when the tracks do not fit.
    if (!Fits(job)) return false;
    for (size_t i = 0; i < tracks_.size(); ++i) {
      report_.AudioTrackLine(tracks_[i].path, static_cast<int>(i) + 1, tracks_[i].seconds);
    }
    return true;
  }
  for (const DiscLayout::Rename& rename : layout_.Renames()) {
    report_.EventLine(rename.source, rename.discPath, ReportEvent::Renaming);
  }
  Say("Preparing track... ");
  // The volume name follows the counter; counter 3 gives "Ostrel_RS#3".
  if (!library_.PrepareIsoTrack(layout_.Root(), "Ostrel_RS#" + Number(counter_))) {
    Say("[Failed]\r\n");
    library_.CloseDevice();
    return false;
  }
  Say("[Success]\r\n");
  // Fits runs after the ISO track exists, since TrackBytes measures it. A track that does not fit
  // is freed after Fits has closed the device.
  if (Fits(job)) return true;
  library_.FreeIsoTrack();
  return false;
}

// Sizes are checked before anything is asked or written: a set that does
// not fit is told at once.
bool BurnDialogFlow::Fits(const BurnJob& job) {
  std::string problem;
  if (audio_) {
    std::vector<uint64_t> bytes;
    for (const AudioTrack& track : tracks_) {
      // CD audio has 44100 frames per second at four bytes each, rounded to whole frames: 180
      // seconds give 7,938,000 frames, or 31,752,000 bytes.
      bytes.push_back(static_cast<uint64_t>(track.seconds * 44100.0 + 0.5) * 4);
    }
    auto sectors = static_cast<int64_t>(CueBinImage::Sectors(bytes));
    // Example: a medium audio length of 4800 gives 360,000 sectors. A capacity of zero or less
    // skips the length check.
    auto capacity = static_cast<int64_t>(resultSet_->GetMediaAudioLength() * 75.0);
    if (tracks_.size() > 99) {
      problem = "An audio CD holds at most 99 tracks; nothing was written.";
    } else if (capacity > 0 && sectors > capacity) {
      problem = "The audio image of " + FormatGroupedInteger(sectors) +
                " sectors is longer than the medium's " + FormatGroupedInteger(capacity) +
                " sectors; nothing was written.";
    }
  } else {
    int64_t size = library_.TrackBytes();
    int64_t media = resultSet_->GetMediaSize();
    // Discs flagged kNoSpeeds are not asked for free space. They are checked against the result
    // set's media size instead, and only when that size is positive.
    std::optional<int64_t> space = (job.mediaType & BurnLibrary::kNoSpeeds) != 0
                                       ? std::optional<int64_t>()
                                       : library_.FreeBytes();
    // A set computed with the overhead counted is refused only by a disc
    // smaller than its medium, where the setting would not help.
    std::string hint = resultSet_->GetWrittenSize() > 0 ? "" : " " + ui_.OverheadHint();
    if ((job.mediaType & BurnLibrary::kNoSpeeds) != 0 && media > 0 && size > media) {
      problem = "The image of " + Bytes(size) + " is larger than the medium's " + Bytes(media) +
                "; nothing was written." + hint;
    } else if (space && size > *space) {
      problem = "The image of " + Bytes(size) + " does not fit the disc's free space of " +
                Bytes(*space) + "; nothing was written." + hint;
    }
  }
  if (problem.empty()) return true;
  Say(problem + "\r\n");
  // The device is closed here on failure, so callers only return false.
  library_.CloseDevice();
  return false;
}

void BurnDialogFlow::Burn() {
  // Idle processes window events during the burn, so a second Burn could otherwise re-enter here.
  if (busy_) return;
  SetBusy(true);
  progress_ = 0;
  BurnJob job;
  if (PrepareBurn(job)) {
    // While this runs, progress, log lines, aborts and image requests come back through this
    // object's callbacks.
    int result = library_.Burn(job, *this);
    if (!audio_) library_.FreeIsoTrack();
    // A successful simulation does not count as success.
    if (result == 0 && !job.simulate) success_ = true;
    Say(std::string("\r\n") + ResultText(result, job.simulate) + "\r\n\r\n");
    library_.CloseDevice();
  }
  // Runs even when preparation failed, re-enabling the buttons.
  SetBusy(false);
}

const char* BurnDialogFlow::ResultText(int result, bool simulated) {
  // Codes returned by library_.Burn; any other code yields empty text.
  switch (result) {
    case 0:
      return simulated ? "Simulation Success!" : "Burn Success!";
    case 1:
      return "Unknown CD format.";
    case 2:
      return "Invalid drive.";
    case 3:
      return "Burn failed.";
    case 4:
      return "Burn error: Function not allowed.";
    case 5:
      return "Burn error: Drive not allowed.";
    case 6:
      return "Burn halted: User abort.";
    case 7:
      return "Burn error: Bad message file.";
  }
  return "";
}

void BurnDialogFlow::Abort() {
  // Idle, Progress and Aborted report this to the library; only Open clears it.
  abort_ = true;
  Say("Aborting burn...\r\n");
}

void BurnDialogFlow::SetSimulate(bool on) {
  if (!busy_) simulate_ = on;
  // Changed runs even when the change is refused, so the window redraws the checkbox from the
  // flow's state.
  ui_.Changed();
}

void BurnDialogFlow::SetEject(bool on) {
  if (simulate_ && !busy_) eject_ = on;
  ui_.Changed();
}

void BurnDialogFlow::SetVerify(bool on) {
  if (!busy_) settings_.SetVerifyAfterBurn(on);
  ui_.Changed();
}

void BurnDialogFlow::SetRetainChoice(int choice) {
  if (busy_) return;
  retainChoice_ = choice;
  settings_.SetPathRetainType(choice == 1 ? 10 : choice == 2 ? 20 : 0);
  // Audio sets have no layout to rebuild. A data set is rebuilt so the renames reported at burn
  // time follow the new choice.
  if (resultSet_ != nullptr && !audio_) layout_.Build(*resultSet_, settings_.GetPathRetainType());
  ui_.Changed();
}

bool BurnDialogFlow::MoveTrack(int index, int step) {
  int to = index + step;
  // Example: index 0 with step -1 gives to -1, and index 2 of 3 with step +1 gives 3; both return
  // false.
  if (busy_ || index < 0 || to < 0 || to >= static_cast<int>(tracks_.size())) return false;
  std::swap(tracks_[static_cast<size_t>(index)], tracks_[static_cast<size_t>(to)]);
  if (resultSet_ != nullptr) FillRows(*resultSet_);
  ui_.Changed();
  return true;
}

bool BurnDialogFlow::Idle() {
  // Once an abort is requested, events are no longer processed and true is returned at once.
  if (!abort_) ui_.ProcessEvents();
  return abort_;
}

bool BurnDialogFlow::Progress(int percent) {
  progress_ = percent;
  ui_.Changed();
  return abort_;
}

// A library message in the middle of a step's line starts a line of its own.
void BurnDialogFlow::AddLogLine(const std::string& text) {
  // Example: the log ends with "Preparing track... " when a message arrives, so "\r\n" is inserted
  // first.
  Say((log_.empty() || log_.back() == '\n' ? "" : "\r\n") + text + "\r\n");
}

void BurnDialogFlow::SetPhase(const std::string& text) { Say(text + "\r\n"); }

int BurnDialogFlow::UserRequest(int code, std::string& imagePath) {
  // Fixed answers per request code. Code 15 relays the library's wait texts to the log, 20 asks
  // for the image file, and any other code gets 0.
  switch (code) {
    case 2:
    case 7:
    case 12:
      return 5;
    case 6:
      return 3;
    case 13:
      return 1;
    case 15:
      for (const std::string& text : library_.WaitDiscTexts()) Say(text + "\r\n");
      return 0;
    case 20:
      return AnswerImageRequest(imagePath);
  }
  return 0;
}

// The image file, never one of the files it holds; existing files of its
// names (for audio the CUE sheet and the BIN file) only when the user
// agrees to replace them.
int BurnDialogFlow::AnswerImageRequest(std::string& imagePath) {
  // Counter 4 in audio mode prefills "Ostrel_RS#4.cue".
  std::string prefill = "Ostrel_RS#" + Number(counter_) + (audio_ ? ".cue" : ".iso");
  std::optional<std::string> path = ui_.AskImageFile(prefill, audio_);
  if (!path || path->empty()) return 0;
  std::vector<std::string> files = {*path};
  if (audio_) {
    std::string bin = CueBinImage::BinPathFor(*path);
    // The CUE path replaces the last four characters of BinPathFor's result with ".cue". The CUE
    // sheet stays first, so imagePath receives it.
    files = {bin.substr(0, bin.size() - 4) + ".cue", bin};
  }
  std::vector<std::string> existing;
  for (const std::string& file : files) {
    // A clash with a burned source ends the request before the user is asked about replacing
    // anything.
    if (IsSource(file)) {
      AddLogLine(file + " is one of the files being burned; choose another name for the image.");
      return 0;
    }
    if (FileSystem::LookUpEntry(file).exists) existing.push_back(file);
  }
  if (!existing.empty() && !ui_.AskReplace(existing)) return 0;
  imagePath = files[0];
  return existing.empty() ? kImageNew : kImageReplace;
}

bool BurnDialogFlow::IsSource(const std::string& path) const {
  // A path that does not exist yet can only match a source by identical text.
  FileStatus image = FileSystem::LookUp(path);
  auto same = [&](const std::string& source) {
    if (source == path) return true;
    // Existing files compare by file identity, so another path to the same file is still caught.
    return image.exists && FileSystem::LookUp(source).Id() == image.Id();
  };
  if (audio_) {
    return std::any_of(tracks_.begin(), tracks_.end(),
                       [&](const AudioTrack& track) { return same(track.path); });
  }
  // A depth-first walk with an explicit stack over folder nodes; only file nodes carry a source to
  // compare.
  std::vector<const DiscNode*> pending = {&layout_.Root()};
  while (!pending.empty()) {
    const DiscNode* node = pending.back();
    pending.pop_back();
    for (const DiscNode& child : node->children) {
      if (child.folder)
        pending.push_back(&child);
      else if (same(child.source))
        return true;
    }
  }
  return false;
}

}  // namespace ostrel
