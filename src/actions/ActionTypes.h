#pragma once

#include <cstdint>
#include <string>

namespace ostrel {

// Which action runs; the report and the results window word themselves by it.
enum class ActionType { Copy = 10, Move = 20, Burn = 30 };

// How a result set came out of an action.
enum class ResultSetStatus { Success = 0, Aborted = 1, NotAttempted = 2 };

// The three ways a new item can clash with what is at its place.
enum class ConflictKind { FolderOntoFile = 0, FileOntoFile = 10, FileOntoFolder = 20 };

// The answers of the overwrite question, with the values the windows use.
enum class ConflictAnswer { Yes = 0, No = 1, Retry = 2, Rename = 3, Cancel = 4 };

// The report's event lines.
enum class ReportEvent {
  Overwrote = 10,
  Renaming = 20,
  LeftIntact = 30,
  RemoveTargetError = 40,
  CreateTargetError = 50,
  RemoveSourceError = 60,
  WriteTargetError = 70,
};

struct ConflictReply {
  ConflictAnswer answer = ConflictAnswer::Yes;
  bool toAll = false;
};

// The overwrite question: the item already at the place and the new one,
// each with its size (a folder's whole size).
struct ConflictQuestion {
  ConflictKind kind = ConflictKind::FileOntoFile;
  std::string existingPath;
  uint64_t existingSize = 0;
  std::string sourcePath;
  uint64_t sourceSize = 0;
  // Last modified, seconds since the epoch (0 when unknown).
  int64_t existingModified = 0;
  int64_t sourceModified = 0;
};

// What to remove after an action.
struct RemovalChoice {
  bool resultSets = false;
  bool candidates = false;
  bool operator==(const RemovalChoice&) const = default;
};

}  // namespace ostrel
