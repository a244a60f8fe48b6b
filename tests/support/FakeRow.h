// FakeRow: a small in-test host object that can stand for a Gantt row, its
// planning object, a path item or all at once. Each interface is offered
// only when its bit is set, so tests shape exactly the host they need, and
// every call the library makes is counted.
//
// Rows hold handles on one another; FakeHost keeps every row it made and
// breaks those links at its end, so cyclic test graphs are released too.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TEVIMPObject.h"
#include "TEVIMPOperationPathDefinition.h"
#include "TEVIPPRPlanningGanttDriftingObject.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVIPPRPlanningGanttWrapObject.h"
#include "TimedActivityDouble.h"
#include "ZORIInstance.h"
#include "ZORIPLMNavOccurrence.h"

namespace fake {

enum Offer : unsigned {
  kActivity = 1u << 0,
  kPrecedence = 1u << 1,
  kProxy = 1u << 2,
  kProxied = 1u << 3,
  kDrifting = 1u << 4,
  kWrap = 1u << 5,
  kProcess = 1u << 6,
  kPath = 1u << 7,
  kOccurrence = 1u << 8,
  kInstance = 1u << 9,
  kValue = 1u << 10,
  // A Gantt row as the library meets it.
  kRow = kActivity | kPrecedence | kProxy | kDrifting | kWrap,
  // A row that is its own planning object.
  kSelfRow = kRow | kProxied | kProcess | kPath | kOccurrence,
  // A path item of a track view.
  kItem = kActivity | kPrecedence,
};

class FakeRow : public ppr_test::TimedActivityDouble<FakeRow>,
                public TEVIPPRPlanningGanttProxy,
                public TEVIPPRPlanningGanttProxied,
                public TEVIPPRPlanningGanttDriftingObject,
                public TEVIPPRPlanningGanttWrapObject,
                public TEVIMPObject,
                public TEVIMPOperationPathDefinition,
                public ZORIPLMNavOccurrence,
                public ZORIInstance,
                public ZORIValue {
 public:
  FakeRow(std::string name, unsigned offers) : name_(std::move(name)), offers_(offers) {}

  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (out == nullptr) return E_INVALIDARG;
    *out = nullptr;
    if (Offers(kActivity, iid, IID_TEVITimedActivity)) *out = static_cast<TEVITimedActivity*>(this);
    if (Offers(kPrecedence, iid, IID_TEVITimedPrecedence))
      *out = static_cast<TEVITimedPrecedence*>(this);
    if (Offers(kProxy, iid, IID_TEVIPPRPlanningGanttProxy))
      *out = static_cast<TEVIPPRPlanningGanttProxy*>(this);
    if (Offers(kProxied, iid, IID_TEVIPPRPlanningGanttProxied))
      *out = static_cast<TEVIPPRPlanningGanttProxied*>(this);
    if (Offers(kDrifting, iid, IID_TEVIPPRPlanningGanttDriftingObject))
      *out = static_cast<TEVIPPRPlanningGanttDriftingObject*>(this);
    if (Offers(kWrap, iid, IID_TEVIPPRPlanningGanttWrapObject))
      *out = static_cast<TEVIPPRPlanningGanttWrapObject*>(this);
    if (Offers(kProcess, iid, IID_TEVIMPObject)) *out = static_cast<TEVIMPObject*>(this);
    if (Offers(kPath, iid, IID_TEVIMPOperationPathDefinition))
      *out = static_cast<TEVIMPOperationPathDefinition*>(this);
    if (Offers(kOccurrence, iid, IID_ZORIPLMNavOccurrence))
      *out = static_cast<ZORIPLMNavOccurrence*>(this);
    if (Offers(kInstance, iid, IID_ZORIInstance)) *out = static_cast<ZORIInstance*>(this);
    if (Offers(kValue, iid, IID_ZORIValue)) *out = static_cast<ZORIValue*>(this);
    if (*out == nullptr) return ZORBaseUnknown::QueryInterface(iid, out);
    AddRef();
    return S_OK;
  }

  // --- test data -----------------------------------------------------------
  std::string name_;
  unsigned offers_;
  ZORListValZORBaseUnknown_var children;
  ZORListValZORBaseUnknown_var removed, prepended, appended;
  ZORBaseUnknown_var proxiedObject;   // GetProxiedObject
  ZORBaseUnknown_var ownRow;          // GetGanttProxy with a null parent
  ZORListValZORBaseUnknown_var rows;  // GetGanttProxies
  ZORBaseUnknown_var knowledgeObject;
  HRESULT knowledgeResult = S_OK;
  ZORBaseUnknown_var attributeValue;  // GetValue of "V_CycleTime"
  double real = 0.0;                  // AsReal
  ZORListValZORBaseUnknown_var pathItems;
  ZORListValZORBaseUnknown_var after, lagged, startLinks, endLinks, cycleLinks;
  ZORRawColldouble lagValues;
  int proxyType = 3;
  int processType = 0;
  double duration = 0.0;
  double start = 0.0;
  double end = 0.0;
  int resetDrifting = 0;
  int resetWrap = 0;
  int prepared = 0;
  int reads = 0;  // calls to any reader of links or children

  void BreakLinks() {
    for (ZORListValZORBaseUnknown_var* list :
         {&children, &removed, &prepended, &appended, &rows, &pathItems, &after, &lagged,
          &startLinks, &endLinks, &cycleLinks}) {
      list->RemoveAll();
    }
    proxiedObject = nullptr;
    ownRow = nullptr;
    knowledgeObject = nullptr;
    attributeValue = nullptr;
  }

  // --- TEVITimedActivity and TEVITimedPrecedence ---------------------------
  // One start and one end serve every time set (the hooks below); the link
  // families read the lists above, and every read is counted.
  ZORBaseUnknown_var GetActivityProxy() override { return ZORBaseUnknown_var(this); }
  unsigned char IsExpandable() override { return 1; }
  ZORUnicodeString GetName() override { return ZORUnicodeString(name_); }
  HRESULT TreatLinkedObject(const ZORBaseUnknown_var&, int&, int&) override { return S_OK; }
  HRESULT PrepareTimedObject() override {
    ++prepared;
    return S_OK;
  }

  // --- TEVIPPRPlanningGanttProxy / Proxied ---------------------------------
  ZORBaseUnknown_var GetProxiedObject() override { return proxiedObject; }
  int GetProxyType() override { return proxyType; }
  TEVIPPRPlanningGanttProxy_var GetGanttProxy(const TEVPPRPlanningGanttProxyType&,
                                              const TEVIPPRPlanningGanttProxy_var&) override {
    return TEVIPPRPlanningGanttProxy_var(ownRow);
  }
  HRESULT GetGanttProxies(const TEVPPRPlanningGanttProxyType&, ZORList<ZORBaseUnknown_var>& out,
                          ZORList<ZORBaseUnknown_var>& parents) override {
    for (const ZORBaseUnknown_var& row : rows) {
      out.Append(row);
      parents.Append(nullptr);
    }
    return S_OK;
  }

  // --- TEVIPPRPlanningGanttDriftingObject ----------------------------------
  HRESULT AddAppendedChild(const TEVIPPRPlanningGanttProxy_var& row) override {
    appended.Append(ZORBaseUnknown_var(row));
    return S_OK;
  }
  HRESULT GetAppendedChildren(ZORListValZORBaseUnknown_var& out) override {
    out.Append(appended);
    return S_OK;
  }
  HRESULT AddPrependedChild(const TEVIPPRPlanningGanttProxy_var& row) override {
    prepended.Append(ZORBaseUnknown_var(row));
    return S_OK;
  }
  HRESULT GetPrependedChildren(ZORListValZORBaseUnknown_var& out) override {
    out.Append(prepended);
    return S_OK;
  }
  HRESULT AddRemovedChild(const TEVIPPRPlanningGanttProxy_var& row) override {
    removed.Append(ZORBaseUnknown_var(row));
    return S_OK;
  }
  HRESULT GetRemovedChildren(ZORListValZORBaseUnknown_var& out) override {
    out.Append(removed);
    return S_OK;
  }
  double GetStart() override { return start; }
  // Start and end are kept apart: each writer sets only its own time.
  HRESULT SetStart(const double& value) override {
    start = value;
    return S_OK;
  }
  double GetEnd() override { return end; }
  HRESULT SetEnd(const double& value) override {
    end = value;
    return S_OK;
  }
  HRESULT SetSegmentKind(const int&) override { return S_OK; }
  int GetSegmentKind() override { return -1; }
  HRESULT ResetDrifting() override {
    ++resetDrifting;
    return S_OK;
  }

  // --- TEVIPPRPlanningGanttWrapObject --------------------------------------
  HRESULT SetWrapCount(const int&) override { return S_OK; }
  int GetWrapCount() override { return 0; }
  HRESULT SetWrapStarts(ZORRawColldouble&) override { return S_OK; }
  HRESULT GetWrapStarts(ZORRawColldouble&) override { return S_OK; }
  HRESULT SetWrapEnds(ZORRawColldouble&) override { return S_OK; }
  HRESULT GetWrapEnds(ZORRawColldouble&) override { return S_OK; }
  HRESULT SetWrapKinds(ZORRawCollint&) override { return S_OK; }
  HRESULT GetWrapKinds(ZORRawCollint&) override { return S_OK; }
  HRESULT ResetWrap() override {
    ++resetWrap;
    return S_OK;
  }

  // --- process object, path, occurrence, knowledge -------------------------
  HRESULT GetProcessType(int& value) override {
    value = processType;
    return S_OK;
  }
  HRESULT GetProcessCategory(int&, int&) override { return S_OK; }
  HRESULT GetPathItems(ZORList<ZORBaseUnknown_var>& items, int) override {
    items.Append(pathItems);
    return S_OK;
  }
  HRESULT GetFather(ZORIPLMNavOccurrence*& father) override {
    father = nullptr;
    return E_FAIL;
  }
  HRESULT ListChildren(ZORList<ZORIPLMNavOccurrence*>&) override { return S_OK; }
  HRESULT GetInstance(ZORBaseUnknown*& instance) override {
    instance = nullptr;
    return E_FAIL;
  }
  HRESULT GetKnowledgeObject(ZORBaseUnknown*& out) override {
    out = knowledgeObject.get();
    if (out) out->AddRef();
    return knowledgeResult;
  }
  ZORBaseUnknown* GetType() override { return nullptr; }
  ZORIValue* GetValue(const ZORUnicodeString& attribute) override {
    if (attribute != "V_CycleTime") return nullptr;
    ZORIValue_var value(attributeValue);
    return value.Detach();
  }
  HRESULT GetIntegerValue(int&) override { return E_NOTIMPL; }
  HRESULT GetStringValue(ZORUnicodeString&) override { return E_NOTIMPL; }
  HRESULT GetObjectValue(ZORBaseUnknown_var&) override { return E_NOTIMPL; }
  double AsReal() override { return real; }

 protected:
  ~FakeRow() override = default;

 private:
  friend ppr_test::TimedActivityDouble<FakeRow>;

  double StoredDuration(ppr_test::TimeSet) { return duration; }
  double StartIn(ppr_test::TimeSet) { return start; }
  double EndIn(ppr_test::TimeSet) { return end; }
  HRESULT WriteStartIn(ppr_test::TimeSet, double value) { return SetStart(value); }
  HRESULT WriteLengthIn(ppr_test::TimeSet, double value) {
    end = start + value;
    return S_OK;
  }
  HRESULT WriteEnd(double value) { return SetEnd(value); }
  ZORListValZORBaseUnknown_var ChildList() { return Read(children); }
  ZORListValZORBaseUnknown_var Linked(ppr_test::LinkFamily family, ZORRawColldouble* values,
                                      ZORRawCollint*) {
    switch (family) {
      case ppr_test::LinkFamily::Other:
        return Read(after);
      case ppr_test::LinkFamily::Start:
        return Read(startLinks);
      case ppr_test::LinkFamily::End:
        return Read(endLinks);
      case ppr_test::LinkFamily::OtherValue:
        values->Append(lagValues);
        return Read(lagged);
      case ppr_test::LinkFamily::Cycle:
        return Read(cycleLinks);
      default:
        return Read({});
    }
  }

  bool Offers(unsigned bit, const IID& asked, const IID& offered) const {
    return (offers_ & bit) != 0 && asked == offered;
  }
  ZORListValZORBaseUnknown_var Read(const ZORListValZORBaseUnknown_var& list) {
    ++reads;
    return list;
  }
};

typedef ZORHandle<FakeRow> FakeRow_var;

// Makes rows and releases them all, links broken first, at its end.
class FakeHost {
 public:
  ~FakeHost() {
    for (FakeRow* row : made_) row->BreakLinks();
    for (FakeRow* row : made_) row->Release();
  }

  FakeRow* Make(const std::string& name, unsigned offers = kRow) {
    auto* row = new FakeRow(name, offers);
    made_.push_back(row);
    return row;
  }

  // A row standing for its own planning object (the object's own row and
  // only row).
  FakeRow* MakeSelfRow(const std::string& name, int processType, unsigned offers = kSelfRow) {
    FakeRow* row = Make(name, offers);
    row->processType = processType;
    row->proxiedObject = ZORBaseUnknown_var(static_cast<TEVITimedActivity*>(row));
    row->ownRow = row->proxiedObject;
    row->rows.Append(row->proxiedObject);
    return row;
  }

  // A path item from `start` lasting `duration`.
  FakeRow* MakeItem(const std::string& name, double start, double duration) {
    FakeRow* item = Make(name, kItem);
    item->start = start;
    item->duration = duration;
    item->end = start + duration;
    return item;
  }

 private:
  std::vector<FakeRow*> made_;
};

// The handle of a row as the library's lists hold it.
inline ZORBaseUnknown_var Entry(FakeRow* row) {
  return ZORBaseUnknown_var(static_cast<TEVITimedActivity*>(row));
}

// The names of the rows in `list`, "-" for a null entry and "?" for
// anything else.
inline std::string Names(const ZORListValZORBaseUnknown_var& list) {
  std::string names;
  for (const ZORBaseUnknown_var& entry : list) {
    if (!names.empty()) names += ",";
    if (entry == nullptr) {
      names += "-";
      continue;
    }
    // Every fake offers TEVITimedActivity or is at least a FakeRow reached
    // through its base: recover the name through the identity.
    auto* row = dynamic_cast<FakeRow*>(entry.Identity());
    names += row ? row->name_ : "?";
  }
  return names;
}

}  // namespace fake
