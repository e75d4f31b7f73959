/*
 * Gives a profile setters that take typed text. Each text setter parses the text with the
 * configuration value parsers and passes the number to the owned settings object only when parsing
 * succeeds; otherwise it returns false.
 */
#include "config/ConfigProfile.h"

#include <cmath>

#include "config/ConfigValues.h"

namespace ostrel {

ConfigProfile::ConfigProfile() { calc_.SetCountFsOverhead(true); }

bool ConfigProfile::SetName(const std::string& name) {
  if (!IsStorableName(name)) return false;
  name_ = name;
  return true;
}

bool ConfigProfile::SetMediaSizeText(const std::string& text) {
  double units = 0;
  if (!ParseDoubleValue(text, units)) return false;
  // The media size type acts as a power-of-two exponent: with a type of 20, the text "700" becomes
  // 700 × 2^20 = 734003200 bytes.
  double bytes = units * std::ldexp(1.0, calc_.GetMediaSizeType());
  // Keeps the product inside int64_t before the cast; a NaN fails both comparisons and is refused
  // as well.
  if (!(bytes >= 1.0 && bytes < 9.2e18)) return false;
  return calc_.SetMediaSize(static_cast<int64_t>(bytes));
}

bool ConfigProfile::SetAudioLengthText(const std::string& text) {
  double v = 0;
  // Text that parses to zero, or fails to parse, never reaches the setter, whose own range check
  // decides the rest.
  return ParseDoubleValue(text, v) && calc_.SetAudioLength(v);
}

bool ConfigProfile::SetPctMinText(const std::string& text) {
  double v = 0;
  return ParseDoubleValue(text, v) && calc_.SetPctMin(v);
}

bool ConfigProfile::SetPctMaxText(const std::string& text) {
  double v = 0;
  return ParseDoubleValue(text, v) && calc_.SetPctMax(v);
}

bool ConfigProfile::SetTimeLimitText(const std::string& text) {
  double v = 0;
  return ParseDoubleValue(text, v) && calc_.SetTimeLimit(v);
}

bool ConfigProfile::SetDestCounterText(const std::string& text) {
  int32_t v = 0;
  return ParseIntValue(text, v) && actions_.SetDestCounter(v);
}

}  // namespace ostrel
