// TEVIPPRPlanningGanttProxy: a Gantt row, standing for a planning object.
#pragma once

#include "ZORHandle.h"


// The interface identifier of TEVIPPRPlanningGanttProxy.
inline const IID IID_TEVIPPRPlanningGanttProxy = {0x7E2D000C, 0x5A31, 0x4F0C, {0xB7, 0x2E, 0x61, 0x0C, 0x9D, 0x44, 0x0C, 0x0C}};

class PPR_API TEVIPPRPlanningGanttProxy : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_TEVIPPRPlanningGanttProxy; }

  // The object the row stands for.
  virtual ZORBaseUnknown_var GetProxiedObject() = 0;
  // The row's proxy type; 2 marks a track row.
  virtual int GetProxyType() = 0;

 protected:
  ~TEVIPPRPlanningGanttProxy() override = default;
};

// The smart handle of TEVIPPRPlanningGanttProxy.
typedef ZORHandle<TEVIPPRPlanningGanttProxy> TEVIPPRPlanningGanttProxy_var;

// The proxy type of a row: the kind of view it belongs to (2 marks a
// track row; other values are the host's).
typedef int TEVPPRPlanningGanttProxyType;
