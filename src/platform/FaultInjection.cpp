#include "platform/FaultInjection.h"

#include <array>
#include <cstddef>

namespace ostrel {

namespace {

struct Armed {
  int count = 0;
  int failAt = 0;
  int error = 0;
};

std::array<Armed, 4> armed;

Armed& Of(FaultOp op) { return armed[static_cast<size_t>(op) / 10]; }

}  // namespace

void FaultInjection::FailNth(FaultOp op, int n, int error) {
  Armed& a = Of(op);
  a.failAt = a.count + n;
  a.error = error;
}

void FaultInjection::Reset() { armed = {}; }

int FaultInjection::Count(FaultOp op) { return Of(op).count; }

int FaultInjection::Check(FaultOp op) {
  Armed& a = Of(op);
  ++a.count;
  return a.count == a.failAt ? a.error : 0;
}

}  // namespace ostrel
