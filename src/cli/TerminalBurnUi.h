#pragma once

#include <optional>
#include <string>
#include <vector>

#include "burn/BurnDialogUi.h"
#include "cli/CliArguments.h"

namespace ostrel {

// The burn dialog on a terminal: for each result set it picks the recorder
// (or the Image Recorder with --image), the speed and simulation as the
// command line says, burns once and moves on. The status log goes to
// standard error; between two discs of a recorder it waits for Enter;
// Ctrl+C, SIGTERM and SIGHUP abort the running burn. An image file that
// exists is answered by --on-conflict: replaced, a free name, this set
// left out, or (cancel, the default) no further set burned.
class TerminalBurnUi : public BurnDialogUi {
 public:
  explicit TerminalBurnUi(const BurnRequest& request);

  void Run(BurnDialogFlow& flow) override;
  void Changed() override;
  void ProcessEvents() override;
  std::optional<std::string> AskImageFile(const std::string& prefill, bool audio) override;
  bool AskReplace(const std::vector<std::string>& files) override;
  std::string OverheadHint() const override;

  // Where each result set went (image file or recorder), in order; empty
  // for one that was not burned.
  const std::vector<std::string>& Destinations() const { return destinations_; }
  // A reason the burn could not start (no such recorder, speed), if any.
  const std::string& Problem() const { return problem_; }

 private:
  bool Choose(BurnDialogFlow& flow);

  const BurnRequest& request_;
  BurnDialogFlow* flow_ = nullptr;
  size_t shown_ = 0;
  int32_t counter_ = 0;
  int runs_ = 0;
  std::string image_;
  bool cancelled_ = false;
  std::vector<std::string> destinations_;
  std::string problem_;
};

}  // namespace ostrel
