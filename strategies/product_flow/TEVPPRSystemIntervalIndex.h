// SystemIntervalIndex: the interval of each interval system, found by the
// system's identity in constant time.
//
// Built once from the parallel lists IntervalSystems and Intervals. A system
// listed twice keeps the interval of its first position, as a search of the
// list from its start would find it. A system that is not listed, and every
// system when the two lists differ in size, has the interval [0.0, 0.0].
#pragma once

#include <unordered_map>

#include "ZORIPLMNavOccurrence.h"
#include "ZORListValZORMathInterval.h"

namespace pprsolve_detail {
class SystemIntervalIndex {
 public:
  SystemIntervalIndex(const ZORListValZORIPLMNavOccurrence_var& intervalSystems,
                      const ZORListValZORMathInterval& intervals);

  // The interval [start, end] of `system`, or [0.0, 0.0].
  void Find(const ZORIPLMNavOccurrence_var& system, double& intervalStart,
            double& intervalEnd) const;

 private:
  struct Bounds {
    double start;
    double end;
  };
  std::unordered_map<const ZORBaseUnknown*, Bounds> bounds_;
};
}  // namespace pprsolve_detail
