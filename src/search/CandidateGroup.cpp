/*
 * Sums the members' sizes and lengths on first request, with -1 marking a total not yet measured.
 * A measured total is kept, so every member must be added before the first request. Byte sums
 * saturate instead of overflowing, and second sums are plain doubles. The two setters pass a used
 * flag or a result-set index to every member.
 */
#include "search/CandidateGroup.h"

#include "platform/Saturating.h"
#include "search/DiscOverhead.h"

namespace ostrel {

int64_t CandidateGroup::GetTotalSize() {
  if (totalSize_ == -1) {
    int64_t sum = 0;
    // Saturating add: a total past the 64-bit range stays at the limit rather than wrapping to a
    // negative size.
    for (Candidate* c : members_) sum = Saturating::Add(sum, static_cast<int64_t>(c->GetSize()));
    totalSize_ = sum;
  }
  return totalSize_;
}

double CandidateGroup::GetTotalAudioLength() {
  if (totalAudioLength_ == -1.0) {
    double sum = 0.0;
    for (Candidate* c : members_) sum += c->GetAudioLength();
    totalAudioLength_ = sum;
  }
  return totalAudioLength_;
}

int64_t CandidateGroup::GetTotalDiscSize() {
  if (totalDiscSize_ == -1) {
    int64_t sum = 0;
    for (Candidate* c : members_) {
      // A member without an item adds no written size at all.
      if (c->GetItem() == nullptr) continue;
      sum = Saturating::Add(sum, DiscOverhead::ItemBytes(*c->GetItem()));
      // Each member also adds the records of its folders, taken from its own full path.
      sum = Saturating::Add(sum, DiscOverhead::AncestorBytes(c->GetFullPath()));
    }
    totalDiscSize_ = sum;
  }
  return totalDiscSize_;
}

double CandidateGroup::GetTotalTrackSeconds() {
  if (totalTrackSeconds_ == -1.0) {
    double sum = 0.0;
    for (Candidate* c : members_) {
      // Members with an item use its track length; the others convert their audio length through
      // TrackSeconds.
      sum += c->GetItem() != nullptr ? DiscOverhead::ItemTrackSeconds(*c->GetItem())
                                     : DiscOverhead::TrackSeconds(c->GetAudioLength());
    }
    totalTrackSeconds_ = sum;
  }
  return totalTrackSeconds_;
}

void CandidateGroup::SetUsed(bool used) {
  for (Candidate* c : members_) c->SetUsed(used);
}

void CandidateGroup::SetResultSet(int index) {
  for (Candidate* c : members_) c->SetResultSet(index);
}

}  // namespace ostrel
