#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "actions/ActionSettings.h"
#include "common/MessageBoxes.h"

namespace ostrel {

class ActionReport;
class CandidateItem;

// The destination of Copy and Move: a folder path in which one run of '#'
// stands for the counter, so that each result set lands in its own numbered
// folder, and the rules that place each candidate below that folder.
class DestinationTemplate {
 public:
  // Not empty, and its '#' characters (if any) contiguous and all in the
  // last component.
  static bool IsValidDestinationTemplate(const std::string& path);
  // The folder of one result set, ending with '/': the '#' run replaced by
  // the counter, zero-padded to the run's length. Without a '#' the
  // template itself for one selected result set, else a numbered
  // "Ostrel_ResultSet_##" folder inside it.
  static std::string ExpandDestination(const std::string& path, int32_t counter,
                                       size_t selectedCount);
  // The folder, ending with '/', into which the candidate goes below the
  // result set's folder root: root itself (None), root plus every folder of
  // the candidate's path below '/' (Full), or root plus its relative path
  // (Relative).
  static std::string DestinationFolderFor(const CandidateItem& candidate, const std::string& root,
                                          PathRetainType retain);
  // Whether a result set may take the counter: the counter after it must
  // still fit in 32 bits, else every later result set would share its
  // folder.
  static bool IsCounterUsable(int32_t counter);
  static const char kCounterTopTitle[];
  // Why result set number (from 1) and those after it were not attempted.
  static std::string CounterTopText(int number);
  // The checks every action makes before it starts, each failure told in a
  // warning box: a selected result set, a valid destination (with
  // destinationCheck), and an openable report when one is set. On success
  // the report, if set, is open.
  static bool CheckActionPreconditions(size_t selectedCount, bool destinationCheck,
                                       const ActionSettings& settings, ActionReport& report,
                                       MessageBoxes& messages);
};

}  // namespace ostrel
