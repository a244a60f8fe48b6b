// Mathematics values: the interval of two doubles and the tolerance.
#pragma once

#include "PPRExport.h"

// ZORMathInterval: the host's interval value, a low and a high bound (the
// library keeps a start and an end time in it).
class ZORMathInterval {
 public:
  ZORMathInterval() = default;
  // The interval [low, high]; the default is [0, 0].
  ZORMathInterval(double low, double high) : low_(low), high_(high) {}

  // The bounds and their writers.
  double GetLow() const { return low_; }
  double GetHigh() const { return high_; }
  void SetLow(double low) { low_ = low; }
  void SetHigh(double high) { high_ = high; }

 private:
  double low_ = 0.0;
  double high_ = 0.0;
};

// 1 when the bounds differ (exact comparison), else 0.
PPR_API int operator!=(const ZORMathInterval& first, const ZORMathInterval& second);

// The numerical tolerance of the platform (1e-9).
PPR_API double ZORFunctionEpsg();
