#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "actions/ActionProgress.h"
#include "actions/ActionReport.h"
#include "actions/ActionSettings.h"
#include "platform/FileId.h"
#include "platform/FileStatus.h"
#include "platform/FileTimes.h"
#include "platform/LinkPolicy.h"

namespace ostrel {

class ResultSet;
class ResultSetItem;

// What the workers of one command share: the progress window, the report,
// per conflict kind the standing Yes to All / No to All answers, and what
// the command has done so far.
struct ActionSession {
  ActionSession(ActionProgress& progressWindow, ActionReport& actionReport)
      : progress(progressWindow), report(actionReport) {}

  ActionProgress& progress;
  ActionReport& report;
  std::array<bool, 3> alwaysYes{};
  std::array<bool, 3> alwaysNo{};
  // Every file and folder this command created: a clash with one of them is
  // settled by a free name, never by deleting what the command placed.
  std::unordered_set<FileId, FileId::Hash> placed;
  // The folders rid of a killed run's leftovers already, by path: many
  // candidates share one folder, which then costs no look-up.
  std::unordered_set<std::string> cleaned;
  // What was left out, as "path: reason".
  std::vector<std::string> skipped;
  // The first failure of the result set in hand, as "path: reason".
  std::string failure;
  // The user answered a question with Cancel.
  bool cancelled = false;
};

// Carries one result set to its folder: each candidate goes below the
// result set's root as the retain type places it, and the copy or move
// places it there. The promise: every source byte stays at its source or
// arrives complete at its target, nothing outside the destination is
// touched, and every file is written under a temporary name and renamed
// into place when complete.
//
// One link policy for the whole tree of a candidate (see LinkPolicy): what
// the measurement counted is what is written; a link becomes the bytes it
// leads to, never a link on the medium; dangling links, special files, a
// second way into a folder, kernel file systems and the destination itself
// are left out, each with a report line. Name clashes are settled by
// asking through the session's progress window, and only an item that
// exists at the target (EEXIST) is a clash.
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

  // Creates the folder with its missing parents: 0 when it is a folder at
  // the end, else the errno value.
  static int CreateFolderPath(std::string path);
  static int EnsureFolder(const std::string& path);
  // "path: reason", a folder without its trailing '/'.
  static std::string FailureText(std::string path, const std::string& reason);

 protected:
  // One item on its way: where it comes from and goes to, and what it is.
  struct Item {
    std::string source;
    std::string folder;
    std::string target;
    std::string newName;
    FileStatus status;  // links followed
    bool link = false;
    // Where a file's bytes are read: the source, or where this command
    // moved the file a link at the source leads to.
    std::string from;
  };
  // A file's times and attributes, read before it is copied or moved and
  // given to its new place afterwards (failures there are ignored, as FAT
  // and FUSE file systems refuse some).
  struct Stamp {
    FileTimes times;
    bool hasTimes = false;
    uint32_t attributes = 0;
  };

  virtual bool PlaceFile(const Item& item) = 0;
  virtual bool PlaceFolder(const Item& item) = 0;
  // The clash was answered Yes: the item takes the place of what is there.
  virtual bool Replace(const Item& item) = 0;
  // The result set's items are handled (or one failed): what is left to do
  // for all of them at once; false when that fails.
  virtual bool Finish() { return true; }
  // Where this command moved what the link at path led to; empty when it
  // moved nothing there.
  virtual std::string MovedTarget(const std::string&) const { return ""; }

  bool Cancelled() { return session_.progress.IsCancelRequested(); }
  // The result set's folder.
  const std::string& Root() const { return root_; }
  void Report(ReportEvent code, const std::string& source, const std::string& target);
  // The item is left out: a report line, a note for the user; handled.
  bool Skip(const std::string& source, const std::string& reason);
  // Records why the result set fails (the first reason counts); false.
  bool Fail(const std::string& path, int error);
  bool Fail(const std::string& path, const std::string& reason);
  // What is at the target stops the item: a free name when this command
  // placed it, else the question.
  bool Clash(const Item& item, const FileStatus& existing);
  // The progress routine of a copy: passes the bytes on, stops on cancel.
  bool CopyProgress(uint64_t done);
  // The item was written at its target.
  void Placed(const FileId& id) { session_.placed.insert(id); }
  void Placed(const std::string& path);
  // Removes a killed run's leftovers from a folder that was there before,
  // once per command.
  void CleanLeftovers(const std::string& folder);
  // The children of a folder entered under the link policy, each handled
  // into target; false when one aborts.
  bool PlaceChildren(const Item& item, const std::string& target);
  // Puts the complete file at temp in the place of what is at the item's
  // target (the clash was answered Yes).
  bool ReplaceWithTemp(const Item& item, const std::string& temp);
  static Stamp ReadStamp(const std::string& path);
  static void ApplyStamp(const Stamp& stamp, const std::string& target);

  ActionSession& session_;
  bool movedAny_ = false;
  // Items the user kept at their source (No) or that were left out.
  int kept_ = 0;

 private:
  // One candidate of the result set, below its folder.
  bool RunItem(const ResultSetItem& item);
  bool Place(const std::string& source, const std::string& folder, const std::string& target,
             const std::string& newName);
  bool Settle(ConflictKind kind, const Item& item);
  bool PlacedByThisRun(const Item& item, const FileStatus& existing) const;
  ConflictReply Ask(ConflictKind kind, const std::string& source, const std::string& target);
  // Bytes of a file, the whole size of a folder.
  static uint64_t SizeOf(const std::string& path, const FileStatus& status);

  const ResultSet* resultSet_;
  std::string root_;
  PathRetainType retain_;
  LinkPolicy policy_;
};

}  // namespace ostrel
