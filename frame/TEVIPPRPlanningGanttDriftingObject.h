// TEVIPPRPlanningGanttDriftingObject: a Gantt row that takes part in
// drifting. Declared by the library, implemented by the host's rows.
//
// The row keeps the children it has lost, the children shown before its own
// ones and those shown after them; each reader gives back, in order, the rows
// given to its writer since the last ResetDrifting. A segment's start and end
// are negative while not placed.
#pragma once

#include "TEVIPPRPlanningGanttProxy.h"
#include "ZORList.h"
#include "ZORMetaClass.h"

// The interface identifier of TEVIPPRPlanningGanttDriftingObject (defined by the library).
extern PPR_API const IID IID_TEVIPPRPlanningGanttDriftingObject;

class PPR_API TEVIPPRPlanningGanttDriftingObject : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface, and its meta
  // class (made and entered in the class dictionary when the library is
  // loaded) with the identifier and name it holds.
  static const IID& InterfaceId() { return IID_TEVIPPRPlanningGanttDriftingObject; }
  static ZORMetaClass* MetaObject();
  static const CLSID& ClassId();
  static const char* ClassName();
  static ZORMetaClass* meta_object;

  // Child lists: each writer records a row, each reader appends, in order,
  // the rows given to its writer since the last ResetDrifting. Appended
  // children are shown after the row's own children, prepended ones before
  // them, removed ones no longer under it.
  [[nodiscard]] virtual HRESULT AddAppendedChild(const TEVIPPRPlanningGanttProxy_var& row) = 0;
  [[nodiscard]] virtual HRESULT GetAppendedChildren(ZORListValZORBaseUnknown_var& rows) = 0;
  [[nodiscard]] virtual HRESULT AddPrependedChild(const TEVIPPRPlanningGanttProxy_var& row) = 0;
  [[nodiscard]] virtual HRESULT GetPrependedChildren(ZORListValZORBaseUnknown_var& rows) = 0;
  [[nodiscard]] virtual HRESULT AddRemovedChild(const TEVIPPRPlanningGanttProxy_var& row) = 0;
  [[nodiscard]] virtual HRESULT GetRemovedChildren(ZORListValZORBaseUnknown_var& rows) = 0;
  // The segment's placed start and end: a reader gives what was last set,
  // negative while not placed.
  virtual double GetStart() = 0;
  [[nodiscard]] virtual HRESULT SetStart(const double& start) = 0;
  virtual double GetEnd() = 0;
  [[nodiscard]] virtual HRESULT SetEnd(const double& end) = 0;
  // 0 whole, 1 head, 2 middle, 3 tail.
  [[nodiscard]] virtual HRESULT SetSegmentKind(const int& kind) = 0;
  // The kind last set, or -1 when none was set since the last reset.
  virtual int GetSegmentKind() = 0;
  [[nodiscard]] virtual HRESULT ResetDrifting() = 0;

 protected:
  // Construction, copy and move forward to ZORBaseUnknown; the host's rows
  // derive from the interface.
  TEVIPPRPlanningGanttDriftingObject() = default;
  TEVIPPRPlanningGanttDriftingObject(const TEVIPPRPlanningGanttDriftingObject&) = default;
  TEVIPPRPlanningGanttDriftingObject& operator=(const TEVIPPRPlanningGanttDriftingObject&) =
      default;
  TEVIPPRPlanningGanttDriftingObject(TEVIPPRPlanningGanttDriftingObject&&) = default;
  TEVIPPRPlanningGanttDriftingObject& operator=(TEVIPPRPlanningGanttDriftingObject&&) = default;
  ~TEVIPPRPlanningGanttDriftingObject() override = default;
};

// The smart handle of TEVIPPRPlanningGanttDriftingObject.
typedef ZORHandle<TEVIPPRPlanningGanttDriftingObject> TEVIPPRPlanningGanttDriftingObject_var;
