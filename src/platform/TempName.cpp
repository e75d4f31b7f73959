#include "platform/TempName.h"

#include <unistd.h>

#include <chrono>
#include <cstdint>

namespace ostrel {

namespace {

constexpr std::string_view kPrefix = ".ostrel-part-";
constexpr size_t kRandom = 6;
constexpr size_t kNameMax = 255;

uint64_t NextRandom() {
  static uint64_t state =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (static_cast<uint64_t>(getpid()) << 32);
  // xorshift64*: enough to make a clash with another run's leftover rare.
  state ^= state >> 12;
  state ^= state << 25;
  state ^= state >> 27;
  return state * 0x2545F4914F6CDD1DULL;
}

bool IsAlphaNumeric(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// As much of name as fits after the prefix, cut at the start of a UTF-8
// character, so that the name stays valid text on file systems that insist
// on it.
std::string_view Tail(std::string_view name) {
  size_t room = kNameMax - kPrefix.size() - kRandom - 1;
  if (name.size() <= room) return name;
  size_t cut = room;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut);
}

}  // namespace

std::string TempName::For(std::string_view name) {
  static constexpr char kDigits[] =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string temp(kPrefix);
  uint64_t r = NextRandom();
  for (size_t i = 0; i < kRandom; ++i, r /= 62) temp += kDigits[r % 62];
  temp += '-';
  temp += Tail(name);
  return temp;
}

bool TempName::IsTempFor(std::string_view temp, std::string_view name) {
  return IsTemp(temp) && temp.substr(kPrefix.size() + kRandom + 1) == Tail(name);
}

bool TempName::IsTemp(std::string_view name) {
  if (name.size() <= kPrefix.size() + kRandom || name.substr(0, kPrefix.size()) != kPrefix) {
    return false;
  }
  for (size_t i = 0; i < kRandom; ++i) {
    if (!IsAlphaNumeric(name[kPrefix.size() + i])) return false;
  }
  return name[kPrefix.size() + kRandom] == '-';
}

}  // namespace ostrel
