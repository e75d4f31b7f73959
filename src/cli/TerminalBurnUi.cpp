/*
 * Drives a BurnDialogFlow without a window. Run is called once per result set: it points flow_ at
 * the flow so Changed, ProcessEvents and AskImageFile can reach it, picks device and speed through
 * Choose, waits for Enter before each later disc on a recorder, burns, and appends one
 * destination. After a cancel from AskReplace or an interrupt, later runs burn nothing and record
 * an empty destination. Changed writes only the log text added since its last call.
 */
#include "cli/TerminalBurnUi.h"

#include <unistd.h>

#include <cstdio>

#include "actions/DestinationTemplate.h"
#include "actions/NewItemName.h"
#include "burn/BurnDialogFlow.h"
#include "cli/TerminalActionUi.h"
#include "platform/CueBinImage.h"
#include "platform/FileSystem.h"
#include "platform/LibBurnLibrary.h"

namespace ostrel {

TerminalBurnUi::TerminalBurnUi(const BurnRequest& request) : request_(request) {}

bool TerminalBurnUi::Choose(BurnDialogFlow& flow) {
  const std::vector<std::string>& names = flow.DeviceNames();
  int device = -1;
  // The first match wins: with --image only the Image Recorder matches; otherwise the first other
  // device whose name contains the --device text, case-sensitively, or the first other device when
  // none is given.
  for (size_t i = 0; i < names.size() && device < 0; ++i) {
    bool image = names[i] == LibBurnLibrary::kImageRecorder;
    if (request_.image ? image
                       : !image && (!request_.device ||
                                    names[i].find(*request_.device) != std::string::npos)) {
      device = static_cast<int>(i);
    }
  }
  // The reason stays in problem_ for Problem().
  if (device < 0) {
    problem_ = request_.device ? "no recorder matches \"" + *request_.device + "\""
                               : "no recorder was found; --image writes image files";
    return false;
  }
  flow.SelectDevice(device);
  if (request_.speed) {
    // Selects speed entries in order until the selected speed equals the request; with no match
    // the last entry stays selected and the check below fails.
    for (size_t i = 0; i < flow.SpeedEntries().size() && flow.SelectedSpeed() != *request_.speed;
         ++i) {
      flow.SelectSpeed(static_cast<int>(i));
    }
    if (flow.SelectedSpeed() != *request_.speed) {
      problem_ = "the recorder does not offer " + std::to_string(*request_.speed) + " KB/s";
      return false;
    }
  }
  flow.SetSimulate(request_.simulate);
  return true;
}

void TerminalBurnUi::Run(BurnDialogFlow& flow) {
  flow_ = &flow;
  // Each flow's log is read from its start; the Changed call below prints what it already holds.
  shown_ = 0;
  image_.clear();
  Changed();
  // Once cancelled or interrupted, Choose is skipped and nothing is burned, but the set still gets
  // an entry below.
  bool ready = !cancelled_ && !TerminalActionUi::Interrupted() && Choose(flow);
  // Only for a recorder, only after the first run, and only when standard input is a terminal; end
  // of input counts as not ready.
  if (ready && !request_.image && runs_ > 0 && isatty(STDIN_FILENO)) {
    std::fprintf(stderr, "Insert a blank disc for %s and press Enter: ", flow.Title().c_str());
    char line[256];
    ready = std::fgets(line, sizeof line, stdin) != nullptr;
  }
  if (ready) flow.Burn();
  bool burned = ready && flow.Succeeded();
  // An image run records the path AskImageFile chose, a recorder run the device name.
  destinations_.push_back(!burned ? ""
                          : request_.image
                              ? image_
                              : flow.DeviceNames()[static_cast<size_t>(flow.SelectedDevice())]);
  ++runs_;
  flow_ = nullptr;
}

void TerminalBurnUi::Changed() {
  // A log no longer than what was printed has nothing new.
  if (flow_ == nullptr || flow_->Log().size() <= shown_) return;
  std::string text = flow_->Log().substr(shown_);
  shown_ = flow_->Log().size();
  for (char c : text) {
    // Carriage returns are dropped so log lines are not overwritten on the terminal.
    if (c != '\r') std::fputc(c, stderr);
  }
}

void TerminalBurnUi::ProcessEvents() {
  // Aborted is checked so Abort is called once, not on every later pass.
  if (flow_ != nullptr && TerminalActionUi::Interrupted() && !flow_->Aborted()) flow_->Abort();
}

// The image file from the --image template, its # run replaced by the
// counter as a destination template's is; an audio result set becomes a
// CUE sheet and its BIN file. With --on-conflict rename, a name that is
// taken gives way to a free one.
std::optional<std::string> TerminalBurnUi::AskImageFile(const std::string&, bool audio) {
  if (!request_.image || flow_ == nullptr) return std::nullopt;
  image_ = DestinationTemplate::ExpandDestination(*request_.image, flow_->Counter(), 1);
  image_.pop_back();
  if (audio) {
    std::string bin = CueBinImage::BinPathFor(image_);
    // The last four characters of the BIN path give way to .cue.
    image_ = bin.substr(0, bin.size() - 4) + ".cue";
  }
  // A name counts as taken when the file exists or, for audio, when its BIN file exists.
  auto taken = [audio](const std::string& path) {
    return FileSystem::LookUpEntry(path).exists ||
           (audio && FileSystem::LookUpEntry(CueBinImage::BinPathFor(path)).exists);
  };
  // Only rename changes the name here; any other answer keeps it.
  if (request_.onConflict.value_or("cancel") == "rename" && taken(image_)) {
    std::string folder = image_.substr(0, image_.rfind('/') + 1);
    image_ = folder +
             NewItemName::FreeName(image_.substr(folder.size()),
                                   [&](const std::string& name) { return taken(folder + name); });
  }
  // The image's folder is made as Copy makes its destination.
  FileSystem::MakeFolders(image_.substr(0, image_.rfind('/')));
  return image_;
}

std::string TerminalBurnUi::OverheadHint() const {
  return "Leave out --no-fs-overhead to compute result sets that fit once written.";
}

bool TerminalBurnUi::AskReplace(const std::vector<std::string>& files) {
  std::string answer = request_.onConflict.value_or("cancel");
  if (answer == "overwrite") return true;
  for (const std::string& file : files) {
    std::fprintf(stderr, "ostrel-cli: %s exists; %s\n", file.c_str(),
                 answer == "skip" ? "this result set is not burned (--on-conflict skip)"
                                  : "nothing more is burned (--on-conflict)");
  }
  // skip leaves out only this set; any other answer sets cancelled_, so later runs burn nothing.
  if (answer != "skip") cancelled_ = true;
  return false;
}

}  // namespace ostrel
