// TEVPPRTimeSystemOpeServices: the library's exported navigation services
// over production systems and operations, the choice of drifting target
// systems, and Gantt-row time accessors. Every operation is static. The
// navigation and drift-target operations forward to the library's own
// bodies (model/TEVPPRNavigation.h, model/TEVPPRDriftTargets.h).
#pragma once

#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedActivity.h"
#include "TEVPPRMetaClass.h"
#include "ZORHashObject.h"
#include "ZORIPLMNavOccurrence.h"
#include "ZORUnicodeString.h"

class PPR_API TEVPPRTimeSystemOpeServices : public ZORBaseUnknown {
  TEVPPR_DECLARE_META_CLASS()

 public:
  // Copies forward to ZORBaseUnknown (the class holds no data); no instance
  // is made through the meta class (CreateItself gives null).
  TEVPPRTimeSystemOpeServices(const TEVPPRTimeSystemOpeServices& other);
  TEVPPRTimeSystemOpeServices& operator=(const TEVPPRTimeSystemOpeServices& other);
  static ZORBaseUnknown* CreateItself() { return nullptr; }

  // Navigation. Result lists are appended to.
  static void GetSystemLeaf(const ZORIPLMNavOccurrence_var& system,
                            ZORListValZORIPLMNavOccurrence_var& leaves);
  static void GetAllOperations(const ZORIPLMNavOccurrence_var& root,
                               ZORListValZORIPLMNavOccurrence_var& operations);

  // Drifting targets: for each leaf system that has any, its targets under
  // its identity (the key holds no reference), in a
  // ZORListValZORIPLMNavOccurrence_var made with plain new that holds a
  // reference on each. The table's owner frees every list with delete,
  // which releases the targets; the library never does. A system the table
  // holds already keeps its list. Always S_OK.
  [[nodiscard]] static HRESULT StockDriftingTargetSystem(
      const ZORListValZORIPLMNavOccurrence_var& systems, ZORHashObject& table,
      unsigned char withFathers);
  [[nodiscard]] static HRESULT GetDriftableValue(const ZORIPLMNavOccurrence_var& occurrence,
                                                 unsigned char& driftable);

  // Gantt row times for a time type; E_INVALIDARG and 0.0 for a row that is
  // not a timed activity.
  [[nodiscard]] static HRESULT GetStartTimeGanttProxy(const TEVITimedActivityTimeType& timeType,
                                                      const TEVIPPRPlanningGanttProxy_var& row,
                                                      double& start);
  [[nodiscard]] static HRESULT GetEndTimeGanttProxy(const TEVITimedActivityTimeType& timeType,
                                                    const TEVIPPRPlanningGanttProxy_var& row,
                                                    double& end);

  // Tests reach the private operations through this friend.
  friend struct TEVPPRTimeSystemOpeServicesAccess;

 private:
  static int IsALeafSystem(const ZORIPLMNavOccurrence_var& system);
  [[nodiscard]] static HRESULT GetAllFatherSystem(const ZORListValZORIPLMNavOccurrence_var& systems,
                                                  ZORListValZORIPLMNavOccurrence_var& fathers);
  static void GetAllFatherSystem(const ZORIPLMNavOccurrence_var& occurrence, ZORHashObject& table);
  [[nodiscard]] static HRESULT FindMaterialFlowSystemsTo(
      const ZORIPLMNavOccurrence_var& target, const ZORListValZORIPLMNavOccurrence_var& candidates,
      ZORListValZORIPLMNavOccurrence_var& found);
  [[nodiscard]] static HRESULT GetDriftingTargetSystemBL(
      const ZORIPLMNavOccurrence_var& leafSystem,
      const ZORListValZORIPLMNavOccurrence_var& candidates,
      ZORListValZORIPLMNavOccurrence_var& targets);
  [[nodiscard]] static HRESULT TEVPPRDriftingSystemSelectorBL(
      const ZORIPLMNavOccurrence_var& leafSystem, ZORListValZORIPLMNavOccurrence_var proposed,
      ZORIPLMNavOccurrence_var& selected, int& status, ZORUnicodeString& errorMessage);

  TEVPPRTimeSystemOpeServices();
  ~TEVPPRTimeSystemOpeServices() override;
};
