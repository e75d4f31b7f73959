/*
 * Range checks for the calculation settings: each numeric setter accepts only a finite value in
 * its range, and each on/off setter takes any value and returns true. MediaSizeSummary chooses its
 * formatting helper by the calc type.
 */
#include "search/CalcSettings.h"

#include <cmath>

#include "common/Formatting.h"

namespace ostrel {

namespace {

// Rejects NaN, both infinities, zero and negatives; isfinite is false for NaN, so NaN never
// reaches the comparison.
bool Positive(double value) { return std::isfinite(value) && value > 0.0; }

}  // namespace

std::string CalcSettings::MediaSizeSummary() const {
  // Audio mode shows the length in minutes and ignores the byte size and its unit; Data mode shows
  // the byte size in the chosen unit.
  return calcType_ == CalcType::Audio ? FormatAudioLengthSummary(audioLength_)
                                      : FormatMediaSizeSummary(mediaSize_, mediaSizeType_);
}

bool CalcSettings::SetCalcType(int type) {
  // Only the two known enum values pass, so an arbitrary integer can never be cast into calcType_.
  if (type != static_cast<int>(CalcType::Data) && type != static_cast<int>(CalcType::Audio)) {
    return false;
  }
  calcType_ = static_cast<CalcType>(type);
  return true;
}

bool CalcSettings::SetMediaSize(int64_t bytes) {
  if (bytes <= 0) return false;
  mediaSize_ = bytes;
  return true;
}

bool CalcSettings::SetMediaSizeType(int type) {
  if (!IsValidMediaSizeType(type)) return false;
  mediaSizeType_ = type;
  return true;
}

bool CalcSettings::SetAudioLength(double minutes) {
  if (!Positive(minutes)) return false;
  audioLength_ = minutes;
  return true;
}

bool CalcSettings::SetUsePcts(bool on) {
  usePcts_ = on;
  return true;
}

bool CalcSettings::SetPctMin(double percent) {
  // Zero is a valid minimum, but the maximum below must be positive.
  if (!std::isfinite(percent) || percent < 0.0) return false;
  pctMin_ = percent;
  return true;
}

bool CalcSettings::SetPctMax(double percent) {
  if (!Positive(percent)) return false;
  pctMax_ = percent;
  return true;
}

bool CalcSettings::SetUseTimeLimit(bool on) {
  useTimeLimit_ = on;
  return true;
}

bool CalcSettings::SetCountFsOverhead(bool on) {
  countFsOverhead_ = on;
  return true;
}

bool CalcSettings::SetTimeLimit(double seconds) {
  if (!Positive(seconds)) return false;
  timeLimit_ = seconds;
  return true;
}

}  // namespace ostrel
