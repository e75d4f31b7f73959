#pragma once

#include <string>

namespace ostrel {

// The anonymous client identifier: the MD5 of the start time in decimal
// seconds, as 32 lower-case hexadecimal digits.
std::string GenerateClientId();
std::string ClientIdFor(long long seconds);

}  // namespace ostrel
