#pragma once

namespace ostrel {

// What a running fewest-discs search reports to and asks of whoever shows
// it: the discs of the best packing so far, the lower bound and the time
// spent, at most 20 times a second, and whether to stop; after a stop,
// whether to keep the best packing (Use Best) or nothing (Cancel).
class FewestMonitor {
 public:
  virtual ~FewestMonitor() = default;
  virtual void ShowFewestProgress(int bestDiscs, int lowerBound, double elapsedSeconds) = 0;
  virtual bool IsStopRequested() = 0;
  virtual bool IsUseBestRequested() = 0;
};

}  // namespace ostrel
