// TEVIPPRPlanningGanttProxied: a planning object shown by Gantt rows.
#pragma once

#include "ZORHandle.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "ZORList.h"

// The interface identifier of TEVIPPRPlanningGanttProxied.
inline const IID IID_TEVIPPRPlanningGanttProxied = {0x7E2D000D, 0x5A31, 0x4F0C, {0xB7, 0x2E, 0x61, 0x0C, 0x9D, 0x44, 0x0D, 0x0D}};

class PPR_API TEVIPPRPlanningGanttProxied : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_TEVIPPRPlanningGanttProxied; }

  // Null parent: the object's own row of that type. A parent row: the row
  // of the object shown under that parent (a segment, made on first request
  // and kept). Null when there is none.
  virtual TEVIPPRPlanningGanttProxy_var GetGanttProxy(const TEVPPRPlanningGanttProxyType& proxyType,
                                                      const TEVIPPRPlanningGanttProxy_var& parent) = 0;
  // Appends every row of the object of that type, and at the same position
  // its parent row (null for the own row).
  [[nodiscard]] virtual HRESULT GetGanttProxies(const TEVPPRPlanningGanttProxyType& proxyType,
                                                ZORList<ZORBaseUnknown_var>& rows,
                                                ZORList<ZORBaseUnknown_var>& parents) = 0;

 protected:
  ~TEVIPPRPlanningGanttProxied() override = default;
};

// The smart handle of TEVIPPRPlanningGanttProxied.
typedef ZORHandle<TEVIPPRPlanningGanttProxied> TEVIPPRPlanningGanttProxied_var;

