#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "actions/ActionProgress.h"
#include "actions/ActionReport.h"
#include "actions/ActionSettings.h"
#include "platform/FileStatus.h"
#include "platform/FileTimes.h"

namespace ostrel {

class ResultSet;

// What the workers of one command share: the progress window, the report
// and, per conflict kind, the standing Yes to All / No to All answers.
struct ActionSession {
  ActionProgress& progress;
  ActionReport& report;
  std::array<bool, 3> alwaysYes{};
  std::array<bool, 3> alwaysNo{};
};

// Carries one result set to its folder: each candidate goes below the
// result set's root as the retain type places it, and ProcessItem (copy or
// move) handles it. Name clashes are settled by asking through the
// session's progress window; every step can be written to the report.
class ActionWorker {
 public:
  ActionWorker(const ResultSet* resultSet, std::string root, PathRetainType retain,
               ActionSession& session);
  virtual ~ActionWorker() = default;
  ActionWorker(const ActionWorker&) = delete;
  ActionWorker& operator=(const ActionWorker&) = delete;

  // True when every candidate was handled (a skipped item counts as
  // handled), false when the result set was aborted.
  bool RunResultSet();
  // Handles the item at source into folder (ending with '/') under newName,
  // or its own name when newName is empty; false aborts the result set.
  bool ProcessItem(const std::string& source, const std::string& folder,
                   const std::string& newName);
  // Move: whether at least one item was moved completely.
  bool MovedAny() const { return movedAny_; }

  // Creates the folder with its missing parents; true when it is a folder
  // at the end.
  static bool CreateFolderPath(std::string path);
  static bool EnsureFolder(const std::string& path);

 protected:
  // Copies or moves the item to target, its place in folder.
  virtual bool Place(const std::string& source, const std::string& folder,
                     const std::string& target, const std::string& newName) = 0;
  bool Cancelled() { return session_.progress.IsCancelRequested(); }
  void Report(ReportEvent code, const std::string& source, const std::string& target);
  // A clash with what is at target: asks (or takes the standing answer)
  // and acts on it. The result is the item's result.
  bool Settle(ConflictKind kind, const std::string& source, const std::string& folder,
              const std::string& target, const std::string& newName);
  // The progress routine of a copy: passes the bytes on, stops on cancel.
  bool CopyProgress(uint64_t done);
  // A file's times and attributes, read before it is copied or moved and
  // given to its new place afterwards (failures there are ignored).
  struct Stamp {
    FileTimes times;
    bool hasTimes = false;
    uint32_t attributes = 0;
  };
  static Stamp ReadStamp(const std::string& path);
  static void ApplyStamp(const Stamp& stamp, const std::string& target);
  // The entries of a folder, read completely before any is handled (a move
  // takes them out of the folder as it goes); false when it cannot be read.
  struct Child {
    std::string path;
    bool exists = false;
  };
  static bool ListChildren(const std::string& folder, std::vector<Child>& children);
  // Bytes of a file, the whole size of a folder.
  static uint64_t SizeOf(const std::string& path, const FileStatus& status);

  ActionSession& session_;
  bool movedAny_ = false;

 private:
  ConflictReply Ask(ConflictKind kind, const std::string& source, const std::string& target);

  const ResultSet* resultSet_;
  std::string root_;
  PathRetainType retain_;
};

}  // namespace ostrel
