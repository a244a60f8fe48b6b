// TEVPPRPlanningSolverViewInfo: the solve record of one activity in
// configuration solving: one start/end pair per solved configuration, the
// n-th start with the n-th end. Pairs are only added.
//
// A configuration whose solve failed (SolveViewConfig then returns E_FAIL)
// still has its pair, so that the n-th pair stays the n-th configuration's,
// but both of its values are a quiet NaN: no time, where every solved time
// is a finite number. Test it with std::isnan.
#pragma once

#include "TEVPPRMetaClass.h"
#include "ZORList.h"

class PPR_API TEVPPRPlanningSolverViewInfo : public ZORBaseUnknown {
  TEVPPR_DECLARE_META_CLASS()

 public:
  TEVPPRPlanningSolverViewInfo();
  // A record with two empty collections; copies copy both collections.
  TEVPPRPlanningSolverViewInfo(const TEVPPRPlanningSolverViewInfo& other);
  TEVPPRPlanningSolverViewInfo& operator=(const TEVPPRPlanningSolverViewInfo& other);

  // No instance is made through the meta class.
  static ZORBaseUnknown* CreateItself() { return nullptr; }

  // Appends one start/end pair.
  void AddStartEndTime(const double& start, const double& end);
  // Copies of both collections; S_OK.
  [[nodiscard]] HRESULT GetStartEndTime(ZORRawColldouble& starts, ZORRawColldouble& ends);

 protected:
  ~TEVPPRPlanningSolverViewInfo() override;

 private:
  ZORRawColldouble startTimes_;
  ZORRawColldouble endTimes_;
};
