#pragma once

#include <string>

#include "actions/ActionWorker.h"

namespace ostrel {

// Moves each item of a result set: a rename that never replaces what is at
// the target; across file systems a copy that is on the disk before its
// source is deleted. A source folder is removed only once it is empty, so
// what the user kept or what failed stays where it was.
class MoveWorker : public ActionWorker {
 public:
  using ActionWorker::ActionWorker;

 private:
  bool Place(const std::string& source, const std::string& folder, const std::string& target,
             const std::string& newName) override;
  bool MoveFolder(const std::string& source, const std::string& folder, const std::string& target,
                  const std::string& newName);
  bool MoveFile(const std::string& source, const std::string& folder, const std::string& target,
                const std::string& newName, const FileStatus& status);
  // A symbolic link moves as a link, never as what it points to.
  bool MoveLink(const std::string& source, const std::string& folder, const std::string& target,
                const std::string& newName);
  bool ClashAt(const std::string& source, const std::string& folder, const std::string& target,
               const std::string& newName, const FileStatus& existing);
};

}  // namespace ostrel
