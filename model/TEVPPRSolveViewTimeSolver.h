// TEVPPRSolveViewTimeSolver: the engine solver as the library makes it, and
// CreateViewTimeSolver, the one place that makes it.
#pragma once

#include "TEVITimedActivity.h"
#include "TEVModelCustomizedTimeSolver.h"

// The engine class with nothing of its own, made with the component
// allocator and ended by Release.
class TEVPPRSolveViewTimeSolver : public TEVModelCustomizedTimeSolver {
 public:
  TEVPPRSolveViewTimeSolver(const TEVITimedActivity_var& root, const unsigned char& flag,
                            const int& timeType)
      : TEVModelCustomizedTimeSolver(root, flag, timeType) {}

 protected:
  ~TEVPPRSolveViewTimeSolver() override = default;
};

namespace pprsolve_detail {
// A new solver over `root` for `timeType`, with the engine's flag 1 (every
// view and model step solves with it). Never null (the allocator throws
// rather than give null); the caller releases it.
inline TEVModelCustomizedTimeSolver* CreateViewTimeSolver(const TEVITimedActivity_var& root,
                                                          const int& timeType) {
  const unsigned char flag = 1;
  return new TEVPPRSolveViewTimeSolver(root, flag, timeType);
}
}  // namespace pprsolve_detail
