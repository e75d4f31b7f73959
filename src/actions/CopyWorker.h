#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "actions/ActionWorker.h"

namespace ostrel {

// Copies each item of a result set; the sources stay where they are. A
// folder is created (or merged into when it exists) and filled child by
// child; a file is copied into a new file only, never over one.
class CopyWorker : public ActionWorker {
 public:
  using ActionWorker::ActionWorker;

 private:
  bool Place(const std::string& source, const std::string& folder, const std::string& target,
             const std::string& newName) override;
  bool CopyFolder(const std::string& source, const std::string& folder, const std::string& target,
                  const std::string& newName, const FileStatus& status);
  bool CopyFile(const std::string& source, const std::string& folder, const std::string& target,
                const std::string& newName, const FileStatus& status);
  // A link to a folder whose contents are being copied would copy forever;
  // it is left out, as the measurement leaves it out.
  bool IsLoop(const FileStatus& status) const;

  std::vector<std::pair<uint64_t, uint64_t>> open_;
};

}  // namespace ostrel
