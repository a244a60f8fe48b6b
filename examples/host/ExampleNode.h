// ExampleNode: the one object kind of the example host. A node is at once
// an occurrence of the process structure, a process object, its own Gantt
// row and the timed activity the engine times, which is the least a host
// offers for a classic view solve (see docs/host-contract.md).
//
// A node owns its children (handles) and knows its father and its
// predecessors by plain pointer, so a tree of nodes ends when its root is
// dropped.
#pragma once

#include <string>
#include <vector>

#include "TEVIMPObject.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedActivity.h"
#include "TEVITimedPrecedence.h"
#include "ZORIPLMNavOccurrence.h"

namespace example_host {

// The proxy type of the example's rows.
constexpr int kProxyType = 3;

class ExampleNode : public ZORIPLMNavOccurrence,
                    public TEVIMPObject,
                    public TEVIPPRPlanningGanttProxy,
                    public TEVIPPRPlanningGanttProxied,
                    public TEVITimedActivity,
                    public TEVITimedPrecedence {
 public:
  // A system (process type 2) with its cycle time, or an operation (process
  // type 4) with its duration.
  static ExampleNode* MakeSystem(const std::string& name, double cycleTime);
  static ExampleNode* MakeOperation(const std::string& name, double duration);

  // Builds the plant: adds `child` (which takes one more reference) and
  // makes `predecessor` a finish-to-start predecessor of this node.
  void AddChild(ExampleNode* child);
  void AddPredecessor(ExampleNode* predecessor);

  const std::string& Name() const { return name_; }
  // The cycle time of a system, -1.0 for an operation.
  double CycleTime() const { return cycleTime_; }

  HRESULT QueryInterface(const IID& iid, void** out) override;

  // ZORIPLMNavOccurrence.
  HRESULT GetFather(ZORIPLMNavOccurrence*& father) override;
  HRESULT ListChildren(ZORList<ZORIPLMNavOccurrence*>& children) override;
  HRESULT GetInstance(ZORBaseUnknown*& instance) override;
  HRESULT GetKnowledgeObject(ZORBaseUnknown*& knowledgeObject) override;

  // TEVIMPObject.
  HRESULT GetProcessType(int& processType) override;
  HRESULT GetProcessCategory(int& category, int& subCategory) override;

  // TEVIPPRPlanningGanttProxy and TEVIPPRPlanningGanttProxied: the node is
  // its own and only row.
  ZORBaseUnknown_var GetProxiedObject() override;
  int GetProxyType() override;
  TEVIPPRPlanningGanttProxy_var GetGanttProxy(const TEVPPRPlanningGanttProxyType& proxyType,
                                              const TEVIPPRPlanningGanttProxy_var& parent) override;
  HRESULT GetGanttProxies(const TEVPPRPlanningGanttProxyType& proxyType,
                          ZORList<ZORBaseUnknown_var>& rows,
                          ZORList<ZORBaseUnknown_var>& parents) override;

  // TEVITimedActivity: one time set serves all three.
  HRESULT SetStartOffset(const double& offset) override;
  double GetStartOffset() override { return offset_; }
  double GetDuration() override { return duration_; }
  double GetDurationType5() override { return duration_; }
  double GetDurationType7() override { return duration_; }
  double GetStartTime(int) override { return start_; }
  double GetStartTimeByFlag(int) override { return start_; }
  HRESULT WriteStartTime(double start, int flag) override;
  HRESULT SetStartTime(double start, int flag) override;
  HRESULT WriteDuration(double duration, int flag) override;
  HRESULT SetDuration(double duration, int flag) override;
  double GetEndTime(int) override { return start_ + solvedDuration_; }
  double GetEndTimeByFlag(int) override { return start_ + solvedDuration_; }
  double GetStartTimeType5(int flag) override { return GetStartTime(flag); }
  double GetStartTimeType5ByFlag(int flag) override { return GetStartTime(flag); }
  HRESULT SetStartTimeType5(double start, int flag) override { return SetStartTime(start, flag); }
  HRESULT SetDurationType5(double duration, int flag) override {
    return SetDuration(duration, flag);
  }
  double GetEndTimeType5(int flag) override { return GetEndTime(flag); }
  double GetEndTimeType5ByFlag(int flag) override { return GetEndTime(flag); }
  double GetStartTimeType7ByFlag(int flag) override { return GetStartTime(flag); }
  HRESULT SetStartTimeType7(double start, int flag) override { return SetStartTime(start, flag); }
  HRESULT SetDurationType7(double duration, int flag) override {
    return SetDuration(duration, flag);
  }
  double GetEndTimeType7ByFlag(int flag) override { return GetEndTime(flag); }
  ZORListValZORBaseUnknown_var GetChildActivities() override { return ChildList(); }
  ZORListValZORBaseUnknown_var GetAllChildren() override { return ChildList(); }
  ZORListValZORBaseUnknown_var GetChildren() override { return ChildList(); }
  ZORBaseUnknown_var GetActivityProxy() override;
  unsigned char IsExpandable() override { return 1; }
  HRESULT WriteEndTime(double end, int flag) override;
  ZORUnicodeString GetName() override { return ZORUnicodeString(name_); }

  // TEVITimedPrecedence: finish-to-start links only; the other families are
  // empty.
  ZORListValZORBaseUnknown_var GetLinkedObjects() override;
  ZORListValZORBaseUnknown_var GetLinkedObjectsWithValuesA(ZORRawColldouble&,
                                                           ZORRawCollint&) override {
    return {};
  }
  ZORListValZORBaseUnknown_var GetLinkedObjectsWithValuesB(ZORRawColldouble&,
                                                           ZORRawCollint&) override {
    return {};
  }
  ZORListValZORBaseUnknown_var GetOtherLinkedObjects() override { return {}; }
  ZORListValZORBaseUnknown_var GetStartLinkedObjects() override { return {}; }
  ZORListValZORBaseUnknown_var GetEndLinkedObjects() override { return {}; }
  ZORListValZORBaseUnknown_var GetOtherLinkedObjectsWithValue(ZORRawColldouble&) override {
    return {};
  }
  ZORListValZORBaseUnknown_var GetOtherLinkedObjectsWithValuesA(ZORRawColldouble&,
                                                                ZORRawCollint&) override {
    return {};
  }
  ZORListValZORBaseUnknown_var GetOtherLinkedObjectsWithValuesB(ZORRawColldouble&,
                                                                ZORRawCollint&) override {
    return {};
  }
  ZORListValZORBaseUnknown_var GetCycleLinkedObjects() override { return {}; }
  ZORListValZORBaseUnknown_var GetExtraLinkedObjects() override { return {}; }
  ZORListValZORBaseUnknown_var GetExtraLinkedObjectsB() override { return {}; }
  HRESULT AddPrecedence(const ZORBaseUnknown_var& other, int type, double value,
                        unsigned char firstFlag, unsigned char& secondFlag, int further,
                        int reserved, unsigned char& notify) override;
  HRESULT GetPrecedenceDetails(ZORListValZORBaseUnknown_var& linked, ZORRawCollint& types,
                               ZORRawColldouble& values, ZORRawCollint& firstFlags,
                               ZORRawCollint& secondFlags, ZORRawCollint& further) override;
  HRESULT TreatLinkedObject(const ZORBaseUnknown_var&, int&, int&) override { return S_OK; }
  HRESULT PrepareTimedObject() override { return S_OK; }

 protected:
  ~ExampleNode() override = default;

 private:
  ExampleNode(const std::string& name, int processType, double duration, double cycleTime);
  ZORListValZORBaseUnknown_var ChildList() const;

  std::string name_;
  int processType_;
  double duration_;
  double cycleTime_;
  double offset_ = 0.0;
  double start_ = 0.0;
  double solvedDuration_ = 0.0;
  ExampleNode* father_ = nullptr;
  std::vector<ZORHandle<ExampleNode>> children_;
  std::vector<ExampleNode*> predecessors_;
};

}  // namespace example_host
