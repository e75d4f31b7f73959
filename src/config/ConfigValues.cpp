/*
 * Converts configuration text to numbers and flags and back, the same way under any user locale.
 * Integers go through a lenient, saturating parser, doubles through strtod under a fixed C locale,
 * and booleans through a small set of accepted words. The formatters produce text that the parsers
 * accept again, such as "Yes" for a true flag.
 */
#include "config/ConfigValues.h"

#include <locale.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/Formatting.h"

namespace ostrel {

namespace {

// Matches the C locale's white space: the space character plus tab, newline, vertical tab, form
// feed and carriage return.
bool IsCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// strtol-like: white space, sign, digits; saturates out of range.
template <typename Int>
Int ParseLenient(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsCSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  using Wide = unsigned long long;
  // A negative number may reach one past the positive maximum, for example 2147483648 for int32_t.
  const Wide limit =
      negative ? Wide(std::numeric_limits<Int>::max()) + 1 : Wide(std::numeric_limits<Int>::max());
  Wide magnitude = 0;
  bool overflow = false;
  // Parsing stops at the first non-digit, so "12abc" gives 12 and text with no digits gives 0.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    Wide digit = static_cast<Wide>(text[i] - '0');
    // Accepts the digit only while magnitude*10+digit stays within the limit. For int32_t with
    // magnitude 214748364 and digit 8, (2147483647-8)/10 = 214748363 is smaller, so the value
    // overflows; the remaining digits are still consumed.
    if (magnitude > (limit - digit) / 10) {
      overflow = true;
    } else {
      magnitude = magnitude * 10 + digit;
    }
  }
  if (overflow) return negative ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
  // Negates through magnitude-1 so the minimum is never formed as a positive value: 2147483648
  // gives -2147483647-1. A lone "-" leaves magnitude 0 and yields 0.
  return negative ? static_cast<Int>(-static_cast<long long>(magnitude - 1) - 1)
                  : static_cast<Int>(magnitude);
}

locale_t CLocale() {
  // Created once on first use and kept for the life of the program, so a decimal point is read as
  // '.' whatever locale the user runs.
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

bool ParseIntValue(std::string_view text, int32_t& value) {
  int32_t parsed = ParseLenient<int32_t>(text);
  // Saturated results are refused, so the two extreme values cannot be read even when typed
  // exactly.
  if (parsed == std::numeric_limits<int32_t>::min() ||
      parsed == std::numeric_limits<int32_t>::max()) {
    return false;
  }
  value = parsed;
  return true;
}

bool ParseInt64Value(std::string_view text, int64_t& value) {
  // Always succeeds: out-of-range text saturates to the int64_t limits, and text without digits
  // gives 0.
  value = ParseLenient<int64_t>(text);
  return true;
}

bool ParseDoubleValue(std::string_view text, double& value) {
  std::string copy(text);
  double parsed = strtod_l(copy.c_str(), nullptr, CLocale());
  // strtod_l returns 0 both for text it cannot read and for a real zero, so neither is accepted
  // and value stays untouched.
  if (parsed == 0.0) return false;
  value = parsed;
  return true;
}

bool ParseBoolValue(std::string_view text, bool& value) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // Any other text, empty text included, reads as false instead of failing.
  value = lower == "t" || lower == "true" || lower == "y" || lower == "yes" || lower == "on" ||
          lower == "1";
  return true;
}

std::string FormatIntValue(int32_t value) { return std::to_string(value); }

std::string FormatInt64Value(int64_t value) { return std::to_string(value); }

std::string FormatDoubleValue(double value) { return FormatFixed(value, 6); }

std::string FormatBoolValue(bool value) { return value ? "Yes" : "No"; }

bool IsStorableName(std::string_view name) {
  return std::string_view("<?!=/>").find(name) == std::string_view::npos;
}

}  // namespace ostrel
