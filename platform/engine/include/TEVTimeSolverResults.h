// TEVTimeSolverResults: the solved start and end of one activity, handed out
// by the table form of FullSolve with one reference for the caller.
#pragma once

#include "ZORBaseUnknown.h"

class PPR_API TEVTimeSolverResults : public ZORBaseUnknown {
 public:
  // A result of one reference holding `start` and `end`.
  TEVTimeSolverResults(double start, double end) : start_(start), end_(end) {}

  // The solved start and end.
  double GetStartTime() const { return start_; }
  double GetEndTime() const { return end_; }

 protected:
  ~TEVTimeSolverResults() override = default;

 private:
  double start_;
  double end_;
};
