// TEVWrapSystemInfo: what the wrap-system timing keeps about one leaf
// system whose operations run past the end of its cycle.
#pragma once

#include "TEVPPRMetaClass.h"
#include "ZORHandle.h"

typedef ZORList<ZORBaseUnknown*> ZORListPtrZORBaseUnknown;

class TEVWrapSystemInfo : public ZORBaseUnknown {
  TEVPPR_DECLARE_META_CLASS()

 public:
  // System null, Operations empty; the owner assigns the fields. Made with
  // the component allocator and ended by Release.
  TEVWrapSystemInfo();

  // The leaf system, held as its TEVIPPRPlanningGanttProxied interface.
  ZORBaseUnknown_var System;
  // The system's operations (as TEVIPPRPlanningGanttProxied) whose row ends
  // after CycleEnd, in the order of the system's operation walk.
  ZORListValZORBaseUnknown_var Operations;
  // Start of the system's row, and that start plus the system's cycle time.
  double CycleStart = 0.0;
  double CycleEnd = 0.0;

 protected:
  ~TEVWrapSystemInfo() override;
};
