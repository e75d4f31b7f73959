/*
 * Removes a result set and, on request, its candidates and their items on disk. RemoveResultSet
 * records the positions of the set's candidates and renumbers the later sets' candidates before
 * RemoveAt, so the indices stay in step with the list. It then hands those positions to
 * RemoveCandidates, which deletes only what RemoveUnusedAt returns.
 */
#include "search/ResultSetRemoval.h"

#include "candidates/ProgressChannel.h"

namespace ostrel {

void ResultSetRemoval::RemoveResultSet(CandidateList& candidates, ResultSetList& resultSets, int k,
                                       bool removeCandidates, bool deleteFiles,
                                       MessageBoxes* messages) {
  if (k < 0 || k >= resultSets.Count()) return;
  std::vector<size_t> positions;
  std::vector<Candidate*> all = candidates.GetCandidates();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i]->GetResultSet() == k) {
      all[i]->SetUsed(false);
      positions.push_back(i);
    } else if (all[i]->GetResultSet() > k) {
      // Later sets move down one index to match RemoveAt: with k = 1, a candidate of set 3 becomes
      // set 2.
      all[i]->SetResultSet(all[i]->GetResultSet() - 1);
    }
  }
  resultSets.RemoveAt(k);
  if (removeCandidates) RemoveCandidates(candidates, positions, deleteFiles, messages);
}

void ResultSetRemoval::RemoveCandidates(CandidateList& candidates,
                                        const std::vector<size_t>& positions, bool deleteFiles,
                                        MessageBoxes* messages) {
  for (auto& c : candidates.RemoveUnusedAt(positions)) {
    if (!deleteFiles || !c->Exists()) continue;
    // Only file candidates step the delete progress; a failed delete shows a box when messages is
    // given, and the loop goes on.
    if (c->IsFile()) ProgressChannel::Delete().Step();
    if (!c->GetItem()->Delete() && messages != nullptr) {
      messages->Show("Error Deleting Item", "Error Deleting " + c->GetFullPath(), MessageIcon::None,
                     MessageButtons::Ok, Answer::Ok);
    }
  }
}

}  // namespace ostrel
