#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ostrel {

class BurnDialogFlow;

// The burn dialog's window: it runs modally over the flow until the user
// closes it, is shown again after every change, lets waiting window events
// run while the library works, and asks for the image file (request 20).
class BurnDialogUi {
 public:
  virtual ~BurnDialogUi() = default;
  virtual void Run(BurnDialogFlow& flow) = 0;
  virtual void Changed() = 0;
  virtual void ProcessEvents() = 0;
  // The image file to write, from a save dialog prefilled with the name
  // (an ISO image, or with audio a CUE sheet); nothing when the user
  // cancelled. The dialog itself does not ask about existing files.
  virtual std::optional<std::string> AskImageFile(const std::string& prefill, bool audio) = 0;
  // Whether the existing files named may be replaced by the image.
  virtual bool AskReplace(const std::vector<std::string>& files) = 0;
  // What a set too large once written, computed without the file-system
  // overhead, tells the user to do, in this window's terms.
  virtual std::string OverheadHint() const = 0;
};

}  // namespace ostrel
