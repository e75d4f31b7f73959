/*
 * Holds one result set's items, capacity and counters, and turns them into the summary text. The
 * constructor keeps only the capacity of the chosen calc type, so the getters and GetPercentFilled
 * use the byte capacity for type 0 and the audio capacity for type 10, and give 0 for the 100 that
 * any other type becomes. The destructor deletes each item held in items_, including those
 * AddGroup creates with new. The two formatting functions read only the public getters and pick
 * durations or grouped byte counts by the calc type.
 */
#include "search/ResultSet.h"

#include "common/Formatting.h"
#include "platform/Saturating.h"

namespace ostrel {

// Only the capacity of the chosen type is stored; the other keeps its default, so ResultSet(700,
// 80.0, 0) holds 700 bytes and an audio length of 0.0.
ResultSet::ResultSet(int64_t mediaSize, double mediaAudioSeconds, int calcType)
    : CandidateItemList(kResultSetSortKeys), calcType_(calcType) {
  if (calcType == 0) {
    mediaSize_ = mediaSize;
  } else if (calcType == 10) {
    mediaAudioLength_ = mediaAudioSeconds;
  } else {
    calcType_ = 100;
  }
}

ResultSet::~ResultSet() {
  for (ResultSetItem* item : items_) delete item;
}

int64_t ResultSet::GetTotalSize() const {
  int64_t total = 0;
  for (ResultSetItem* item : items_) {
    total = Saturating::Add(total, static_cast<int64_t>(item->GetSize()));
  }
  return total;
}

double ResultSet::GetTotalAudioLength() const {
  double total = 0.0;
  for (ResultSetItem* item : items_) total += item->GetAudioLength();
  return total;
}

double ResultSet::GetPercentFilled() const {
  if (calcType_ == 0) {
    // A medium of size 0 would divide by zero, so the fill is reported as 0 percent; 350 of 700
    // bytes gives 50.
    if (mediaSize_ == 0) return 0.0;
    return static_cast<double>(GetTotalSize()) * 100.0 / static_cast<double>(mediaSize_);
  }
  if (calcType_ == 10) {
    if (mediaAudioLength_ == 0.0) return 0.0;
    return GetTotalAudioLength() / mediaAudioLength_ * 100.0;
  }
  return 0.0;
}

bool ResultSet::AddGroup(const CandidateGroup& group) {
  for (int i = 0; i < group.GetMemberCount(); ++i) {
    // Each member is copied into a new item that this set then owns and deletes in its destructor.
    InsertSorted(new ResultSetItem(*group.GetMember(i)));
  }
  return true;
}

void ResultSet::AddWritten(int64_t bytes, double seconds) {
  writtenSize_ = Saturating::Add(writtenSize_, bytes);
  writtenSeconds_ += seconds;
}

std::string FormatResultSetFill(const ResultSet& resultSet) {
  if (resultSet.GetCalcType() == 10) {
    std::string fill = FormatDuration(resultSet.GetTotalAudioLength()) + " of " +
                       FormatDuration(resultSet.GetMediaAudioLength());
    // A written length of 0 or less means the overhead was not counted, so only the raw fill is
    // shown.
    if (resultSet.GetWrittenAudioLength() <= 0) return fill;
    return fill + " (" + FormatDuration(resultSet.GetWrittenAudioLength()) + " once written)";
  }
  std::string fill = FormatGroupedInteger(resultSet.GetTotalSize()) + " of " +
                     FormatGroupedInteger(resultSet.GetMediaSize());
  if (resultSet.GetWrittenSize() <= 0) return fill;
  return fill + " (" + FormatGroupedInteger(resultSet.GetWrittenSize()) + " once written)";
}

std::string FormatResultSetSummary(const ResultSet& resultSet) {
  std::string items = std::to_string(resultSet.Count()) + " items; ";
  std::string elapsed = FormatTrimmedDecimal(resultSet.GetTimeElapsed(), 3, true) + "s elapsed";
  // Audio sets name the step count an iteration and other types a combo; both read iterationNum_.
  const char* steps = resultSet.GetCalcType() == 10 ? "; Iteration #" : "; Combo #";
  return items + FormatResultSetFill(resultSet) + steps +
         FormatGroupedInteger(resultSet.GetIterationNum()) + "; " + elapsed;
}

}  // namespace ostrel
