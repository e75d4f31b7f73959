/*
 * Checks that a client id is the MD5 hex digest of the decimal time, and that a fresh id is 32
 * lowercase hex digits.
 */
#include <gtest/gtest.h>

#include "common/Md5.h"
#include "config/ClientId.h"

namespace ostrel {
namespace {

TEST(ClientId, IsTheDigestOfTheDecimalTime) {
  EXPECT_EQ(ClientIdFor(1234567890), Md5::Hex("1234567890"));
  std::string id = GenerateClientId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
}

}  // namespace
}  // namespace ostrel
