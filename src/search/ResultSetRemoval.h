#pragma once

#include <vector>

#include "candidates/CandidateList.h"
#include "common/MessageBoxes.h"
#include "search/ResultSetList.h"

namespace ostrel {

// Taking result sets and candidates out of their lists, for the main
// view's commands and for the removal after an action.
class ResultSetRemoval {
 public:
  // Removes result set k (an index outside the list does nothing): its
  // candidates become unused and the later sets' candidates move down one
  // index; with removeCandidates they leave the list too.
  static void RemoveResultSet(CandidateList& candidates, ResultSetList& resultSets, int k,
                              bool removeCandidates, bool deleteFiles, MessageBoxes* messages);
  // Removes the candidates at those positions that no result set uses;
  // with deleteFiles their files and folders are deleted from disk, and a
  // failure is told through messages while the removal goes on.
  static void RemoveCandidates(CandidateList& candidates, const std::vector<size_t>& positions,
                               bool deleteFiles, MessageBoxes* messages);
};

}  // namespace ostrel
