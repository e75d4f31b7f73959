/*
 * Fault injection keeps one counter record per operation in a fixed table. Check counts every call
 * and returns the armed error when the count reaches the target or every call is armed. Tests set
 * the target with FailNth or FailEvery, and Reset zeroes the whole table.
 */
#include "platform/FaultInjection.h"

#include <array>
#include <cstddef>

namespace ostrel {

namespace {

struct Armed {
  int count = 0;
  int failAt = 0;
  int error = 0;
  bool every = false;
};

std::array<Armed, 8> armed;

// FaultOp values are multiples of ten from 0 to 70, so dividing by ten gives slots 0 to 7.
Armed& Of(FaultOp op) { return armed[static_cast<size_t>(op) / 10]; }

}  // namespace

void FaultInjection::FailNth(FaultOp op, int n, int error) {
  Armed& a = Of(op);
  // The target is relative to calls already seen: with count 5 and n 2, the 7th call overall
  // fails. An n of 0 never fires, because Check increments before it compares.
  a.failAt = a.count + n;
  a.every = false;
  a.error = error;
}

void FaultInjection::FailEvery(FaultOp op, int error) {
  Armed& a = Of(op);
  a.every = true;
  a.error = error;
}

void FaultInjection::Reset() { armed = {}; }

int FaultInjection::Count(FaultOp op) { return Of(op).count; }

int FaultInjection::Check(FaultOp op) {
  Armed& a = Of(op);
  ++a.count;
  // An every arm fails each call; an n-th arm fails once and later calls pass.
  return a.every || a.count == a.failAt ? a.error : 0;
}

}  // namespace ostrel
