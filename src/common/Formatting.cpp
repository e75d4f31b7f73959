/*
 * Turns numbers and times into the text the program shows. Two private helpers do the basic work:
 * Integer prints an int64 with std::to_chars, and FloorToInt turns a double into an int64 without
 * an out-of-range conversion. The public formatters build on these and on FormatFixed, which also
 * uses std::to_chars, so the decimal point never depends on the locale. The size, duration and
 * length formatters split a value into units by division or subtraction and join the pieces.
 */
#include "common/Formatting.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>

namespace ostrel {

namespace {

std::string Integer(int64_t value) {
  // 24 characters hold any int64 in decimal, which needs at most 19 digits plus a sign.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string ZeroPadded(int64_t value, size_t width) {
  std::string digits = Integer(value);
  // Pads on the left only: ZeroPadded(5, 2) gives "05", and ZeroPadded(123, 2) stays "123".
  return digits.size() < width ? std::string(width - digits.size(), '0') + digits : digits;
}

// floor() as an integer, clamped so that no double can overflow it.
int64_t FloorToInt(double value) {
  // NaN is the only value not equal to itself, and it maps to 0.
  if (!(value == value)) return 0;
  double floored = std::floor(value);
  // Values near or beyond the int64 range (about ±9.22e18) saturate, because converting such a
  // double to int64 is undefined.
  if (floored >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (floored <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(floored);
}

// Rounds toward zero by flooring the magnitude: -2.7 becomes -FloorToInt(2.7) = -2.
int64_t TruncateToInt(double value) { return value < 0 ? -FloorToInt(-value) : FloorToInt(value); }

}  // namespace

std::string FormatFixed(double value, int decimals) {
  // 400 characters leave room for the largest double, about 1.8e308, written out in full with a
  // few decimals.
  char buffer[400];
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  // Any failure, such as a buffer too small for the requested decimals, yields "0".
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

std::string FormatGroupedInteger(int64_t value) {
  // Values up to 9999, and every negative value, come out ungrouped.
  if (value <= 9999) return Integer(value);
  std::string result;
  while (value > 0) {
    int64_t r = value % 1000;
    // Only the highest group, where value equals r, goes unpadded. For 1234567 the steps are 567,
    // then "234,567", then "1,234,567".
    std::string piece = value == r ? Integer(r) : ZeroPadded(r, 3);
    result = result.empty() ? piece : piece + "," + result;
    value = (value - r) / 1000;
  }
  return result;
}

std::string FormatByteSize(int64_t bytes) {
  constexpr int64_t kb = 1024;
  constexpr int64_t mb = 1048576;
  constexpr int64_t gb = 1073741824;
  constexpr double toKb = 0.0009765625;
  constexpr double toMb = 1.0 / 1048576.0;
  constexpr double toGb = 1.0 / 1073741824.0;
  double b = static_cast<double>(bytes);
  // Each band picks its decimals to show about three significant digits: 1536 -> "1.50kb", 51200
  // -> "50.0kb", 512000 -> "500kb" (integer division truncates).
  if (bytes < kb) return Integer(bytes) + " bytes";
  if (bytes < 10 * kb) return FormatFixed(b * toKb, 2) + "kb";
  if (bytes < 100 * kb) return FormatFixed(b * toKb, 1) + "kb";
  if (bytes < mb) return Integer(bytes / kb) + "kb";
  if (bytes < 10 * mb) return FormatFixed(b * toMb, 2) + "mb";
  if (bytes < 100 * mb) return FormatFixed(b * toMb, 1) + "mb";
  if (bytes < gb) return Integer(bytes / mb) + "mb";
  if (bytes < 10 * gb) return FormatFixed(b * toGb, 2) + "gb";
  if (bytes < 100 * gb) return FormatFixed(b * toGb, 1) + "gb";
  // From 100 GB up, the value is whole gigabytes, grouped with commas and with a space before the
  // unit.
  return FormatGroupedInteger(bytes / gb) + " gb";
}

std::string FormatDuration(double seconds) {
  // The factor is 1/3600. Hours are floored and subtracted first, then minutes (1/60), leaving
  // seconds: 3725.25 -> 1 hour, then 125.25 -> 2 minutes, then 5.25 s.
  int64_t hours = FloorToInt(seconds * 0.0002777777777777778);
  double s = seconds - static_cast<double>(hours) * 3600.0;
  int64_t minutes = FloorToInt(s * 0.016666666666666666);
  s -= static_cast<double>(minutes) * 60.0;
  // The extra "0" below ten seconds gives the seconds two integer digits: 5.25 -> "05.25".
  return Integer(hours) + ":" + ZeroPadded(minutes, 2) + ":" + (s < 10 ? "0" : "") +
         FormatFixed(s, 2);
}

int CountDecimals(double value, int maxDecimals) {
  // A negative limit counts as no decimals.
  if (maxDecimals < 0) return 0;
  int d = 0;
  double x = value;
  // Multiplies by ten until the value is whole: 2.5 takes one step, 3.0 none. A value with no
  // short binary form may never become whole, so the loop stops after maxDecimals + 1 steps. For
  // example, 0.30000000000000004 with maxDecimals 3 returns 4.
  while (x != std::floor(x)) {
    ++d;
    x = x * 10.0;
    if (d > maxDecimals) return d;
  }
  return d;
}

std::string FormatTrimmedDecimal(double value, int maxDecimals, bool trim) {
  int d = CountDecimals(value, maxDecimals);
  // With no decimals, the integer part is printed, truncated toward zero.
  if (d == 0) return Integer(TruncateToInt(value));
  std::string text = FormatFixed(value, d);
  if (!trim || value == std::floor(value)) return text;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::string FormatMediaSizeSummary(int64_t bytes, int mediaSizeType) {
  // Each mediaSizeType is the power of two of its unit (10 -> 2^10 for KB, 20 for MB, 30 for GB).
  // Any other value prints plain bytes.
  const char* unit = mediaSizeType == 10   ? "KB"
                     : mediaSizeType == 20 ? "MB"
                     : mediaSizeType == 30 ? "GB"
                                           : nullptr;
  if (unit == nullptr) return FormatGroupedInteger(bytes) + " bytes";
  // 734003200 with type 20 is 734003200 / 2^20 = 700, giving "700.00 MB (734,003,200 bytes)".
  double units = static_cast<double>(bytes) / static_cast<double>(int64_t{1} << mediaSizeType);
  return FormatFixed(units, 2) + " " + unit + " (" + FormatGroupedInteger(bytes) + " bytes)";
}

std::string FormatAudioLengthSummary(double minutes) {
  // For 79.917 minutes: floor(79.917 / 60) = 1 hour leaves 19.917, giving 19 whole minutes, and
  // 0.917 × 60 gives 55.02 sec.
  int64_t hours = FloorToInt(minutes * 0.016666666666666666);
  double rest = minutes - static_cast<double>(hours) * 60.0;
  int64_t whole = FloorToInt(rest);
  return Integer(hours) + " hr, " + Integer(whole) + " min, " +
         FormatFixed((rest - static_cast<double>(whole)) * 60.0, 2) + " sec";
}

std::string FormatLocalTimestamp(int64_t seconds) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const time_t t = static_cast<time_t>(seconds);
  struct tm local;
  // localtime_r fills the caller's struct instead of a shared one. It fails for times the platform
  // cannot convert, and the result is then empty.
  if (localtime_r(&t, &local) == nullptr) return {};
  // Hours 0 and 12 both show as 12, so 00:30 is "12:30:00 AM" and 13:05 is "01:05:00 PM".
  const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  // The fixed English name tables keep the output independent of the locale; tm_year counts from
  // 1900.
  return std::string(kDays[local.tm_wday]) + " " + ZeroPadded(local.tm_mday, 2) + " " +
         kMonths[local.tm_mon] + " " + Integer(int64_t{local.tm_year} + 1900) + " " +
         ZeroPadded(hour12, 2) + ":" + ZeroPadded(local.tm_min, 2) + ":" +
         ZeroPadded(local.tm_sec, 2) + (local.tm_hour < 12 ? " AM" : " PM");
}

}  // namespace ostrel
