/*
 * Stores one profile's Copy, Move and Burn settings; each setter answers whether it took the
 * value.
 */
#include "actions/ActionSettings.h"

namespace ostrel {

bool ActionSettings::SetDestPath(std::string path) {
  destPath_ = std::move(path);
  return true;
}

bool ActionSettings::SetDestCounter(int32_t counter) {
  // A refused value leaves the stored one in place; 0 is accepted.
  if (counter < 0) return false;
  destCounter_ = counter;
  return true;
}

bool ActionSettings::SetReportFilename(std::string path) {
  reportFilename_ = std::move(path);
  return true;
}

bool ActionSettings::SetAppendReport(bool on) {
  appendReport_ = on;
  return true;
}

bool ActionSettings::SetPathRetainType(int type) {
  // Only the three PathRetainType values pass, so the cast never yields an unnamed value; 15, for
  // example, is refused.
  if (type != 0 && type != 10 && type != 20) return false;
  pathRetainType_ = static_cast<PathRetainType>(type);
  return true;
}

bool ActionSettings::SetRemoveCandidates(bool on) {
  removeCandidates_ = on;
  return true;
}

bool ActionSettings::SetRemoveResultSet(bool on) {
  removeResultSet_ = on;
  return true;
}

bool ActionSettings::SetDeleteAfterBurn(bool on) {
  deleteAfterBurn_ = on;
  return true;
}

bool ActionSettings::SetVerifyAfterBurn(bool on) {
  verifyAfterBurn_ = on;
  return true;
}

}  // namespace ostrel
