/*
 * Collects start and end times in two parallel lists, where equal positions form one interval.
 * AddStartEndTime extends both and GetStartEndTime hands both out.
 */
#include "TEVPPRPlanningSolverViewInfo.h"

TEVPPR_DEFINE_META_CLASS(TEVPPRPlanningSolverViewInfo)

TEVPPRPlanningSolverViewInfo::TEVPPRPlanningSolverViewInfo() : startTimes_(0), endTimes_(0) {}

TEVPPRPlanningSolverViewInfo::TEVPPRPlanningSolverViewInfo(
    const TEVPPRPlanningSolverViewInfo& other)
    : ZORBaseUnknown(other), startTimes_(other.startTimes_), endTimes_(other.endTimes_) {}

TEVPPRPlanningSolverViewInfo& TEVPPRPlanningSolverViewInfo::operator=(
    const TEVPPRPlanningSolverViewInfo& other) {
  // The base part is assigned explicitly, since a hand-written operator does not do it by itself.
  ZORBaseUnknown::operator=(other);
  startTimes_ = other.startTimes_;
  endTimes_ = other.endTimes_;
  return *this;
}

TEVPPRPlanningSolverViewInfo::~TEVPPRPlanningSolverViewInfo() = default;

void TEVPPRPlanningSolverViewInfo::AddStartEndTime(const double& start, const double& end) {
  // Both appends belong together; one alone would shift every later pair.
  startTimes_.Append(start);
  endTimes_.Append(end);
}

HRESULT TEVPPRPlanningSolverViewInfo::GetStartEndTime(ZORRawColldouble& starts,
                                                      ZORRawColldouble& ends) {
  // Assignment replaces whatever the caller's lists held.
  starts = startTimes_;
  ends = endTimes_;
  return S_OK;
}
