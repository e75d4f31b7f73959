#pragma once

#include <cstdint>
#include <string>

#include "actions/ActionTypes.h"

namespace ostrel {

// The progress window of a Copy or Move command as the engine sees it: the
// three levels of progress, the cancel request and the questions the
// engine asks while it works. The window system implements it (each
// report there also keeps the window responsive); tests script it.
class ActionProgress {
 public:
  virtual ~ActionProgress() = default;
  // A result set of that many bytes starts, into its destination folder.
  virtual void StartResultSet(uint64_t bytes, const std::string& destination) = 0;
  virtual void StartItem(uint64_t bytes, const std::string& source, const std::string& target) = 0;
  // The bytes of the current item done so far.
  virtual void ItemBytesDone(uint64_t bytes) = 0;
  virtual bool IsCancelRequested() = 0;
  virtual ConflictReply AskConflict(const ConflictQuestion& question) = 0;
  // The new name for the source item; empty when the user cancelled.
  virtual std::string AskNewName(const std::string& source, bool sourceIsFolder,
                                 const std::string& existing, bool existingIsFolder) = 0;
  // An item left out (a special file, a link the link policy does not
  // follow), with why; the command goes on.
  virtual void ItemSkipped(const std::string& path, const std::string& reason) = 0;
  // "Path creation error creating directory ..." over the progress window.
  virtual void ShowPathError(const std::string& folder) = 0;
};

}  // namespace ostrel
