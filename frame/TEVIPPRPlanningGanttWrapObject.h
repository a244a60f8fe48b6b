// TEVIPPRPlanningGanttWrapObject: a Gantt row that shows an operation
// wrapped over its system's cycle. Declared by the library, implemented by
// the host's rows: the row keeps and shows the segments given; ResetWrap
// clears them.
#pragma once

#include "ZORHandle.h"
#include "ZORList.h"
#include "ZORMetaClass.h"

// The interface identifier of TEVIPPRPlanningGanttWrapObject (defined by the library).
extern PPR_API const IID IID_TEVIPPRPlanningGanttWrapObject;

class PPR_API TEVIPPRPlanningGanttWrapObject : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface, and its meta
  // class (made and entered in the class dictionary when the library is
  // loaded) with the identifier and name it holds.
  static const IID& InterfaceId() { return IID_TEVIPPRPlanningGanttWrapObject; }
  static ZORMetaClass* MetaObject();
  static const CLSID& ClassId();
  static const char* ClassName();
  static ZORMetaClass* meta_object;

  // The number of wrap segments shown on the row.
  [[nodiscard]] virtual HRESULT SetWrapCount(const int& count) = 0;
  // The count last set; 0 after a reset.
  virtual int GetWrapCount() = 0;
  [[nodiscard]] virtual HRESULT SetWrapStarts(ZORRawColldouble& starts) = 0;
  [[nodiscard]] virtual HRESULT GetWrapStarts(ZORRawColldouble& starts) = 0;
  [[nodiscard]] virtual HRESULT SetWrapEnds(ZORRawColldouble& ends) = 0;
  [[nodiscard]] virtual HRESULT GetWrapEnds(ZORRawColldouble& ends) = 0;
  [[nodiscard]] virtual HRESULT SetWrapKinds(ZORRawCollint& kinds) = 0;
  [[nodiscard]] virtual HRESULT GetWrapKinds(ZORRawCollint& kinds) = 0;
  [[nodiscard]] virtual HRESULT ResetWrap() = 0;

 protected:
  // Construction, copy and move forward to ZORBaseUnknown; the host's rows
  // derive from the interface.
  TEVIPPRPlanningGanttWrapObject() = default;
  TEVIPPRPlanningGanttWrapObject(const TEVIPPRPlanningGanttWrapObject&) = default;
  TEVIPPRPlanningGanttWrapObject& operator=(const TEVIPPRPlanningGanttWrapObject&) = default;
  TEVIPPRPlanningGanttWrapObject(TEVIPPRPlanningGanttWrapObject&&) = default;
  TEVIPPRPlanningGanttWrapObject& operator=(TEVIPPRPlanningGanttWrapObject&&) = default;
  ~TEVIPPRPlanningGanttWrapObject() override = default;
};

// The smart handle of TEVIPPRPlanningGanttWrapObject.
typedef ZORHandle<TEVIPPRPlanningGanttWrapObject> TEVIPPRPlanningGanttWrapObject_var;
