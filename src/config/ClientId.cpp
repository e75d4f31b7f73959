/*
 * Turns a count of seconds into the MD5 hex digest of its decimal text, and uses the current clock
 * to make a fresh identifier.
 */
#include "config/ClientId.h"

#include <ctime>

#include "common/Md5.h"

namespace ostrel {

std::string ClientIdFor(long long seconds) { return Md5::Hex(std::to_string(seconds)); }

std::string GenerateClientId() { return ClientIdFor(static_cast<long long>(std::time(nullptr))); }

}  // namespace ostrel
