#include "strategies/product_flow/TEVPPRDriftRelinking.h"

#include <vector>

#include "TEVIPPRPlanningGanttDriftingObject.h"
#include "TEVITimedActivity.h"
#include "TEVITimedPrecedence.h"
#include "ZORIgnoreResult.h"
#include "model/TEVPPROwnedLists.h"
#include "strategies/TEVPPRSolveViewSteps.h"
#include "strategies/product_flow/TEVPPRIncomingLinkIndex.h"

using namespace pprsolve_detail;

namespace {

// The links a row holds, with the five value collections at the same
// positions; `usable` is false when the collections do not all match the
// linked rows.
struct LinkDescription {
  ZORListValZORBaseUnknown_var linked;
  ZORRawCollint types{0};
  ZORRawColldouble values{0};
  ZORRawCollint firstFlags{0};
  ZORRawCollint secondFlags{0};
  ZORRawCollint further{0};

  bool Read(const TEVITimedPrecedence_var& holder) {
    // A failed read leaves the preset output, which the code below takes as none.
    IgnoreResult(
        holder->GetPrecedenceDetails(linked, types, values, firstFlags, secondFlags, further));
    const int count = linked.Size();
    return types.Size() == count && values.Size() == count && firstFlags.Size() == count &&
           secondFlags.Size() == count && further.Size() == count;
  }

  // Re-creates the link at `position` on `holder`, towards `otherEnd`.
  void CopyTo(const TEVITimedPrecedence_var& holder, const TEVIPPRPlanningGanttProxy_var& otherEnd,
              int position) const {
    unsigned char secondFlag = static_cast<unsigned char>(secondFlags[position]);
    unsigned char notify = 1;
    IgnoreResult(holder->AddPrecedence(ZORBaseUnknown_var(otherEnd), types[position],
                                       values[position],
                                       static_cast<unsigned char>(firstFlags[position]), secondFlag,
                                       further[position], 0, notify));
  }
};

constexpr int kEarliestLinkType = 2;

// The earliest segment for a type-2 link, the latest for any other.
TEVIPPRPlanningGanttProxy_var SegmentForLinkType(const int& proxyType,
                                                 const TEVIPPRPlanningGanttProxied_var& object,
                                                 int linkType) {
  TEVIPPRPlanningGanttProxy_var segment;
  if (linkType == kEarliestLinkType) {
    // It fails only for a null object, and the segment stays null: no segment to link.
    IgnoreResult(FindEarliestSegment(proxyType, object, segment));
  } else {
    IgnoreResult(FindLatestSegment(proxyType, object, segment));
  }
  return segment;
}

void CollectRowsBelow(const ZORBaseUnknown_var& row, ZORListValZORBaseUnknown_var& rows) {
  TEVITimedActivity_var activity(row);
  if (activity == nullptr) return;
  const ZORListValZORBaseUnknown_var children = activity->GetChildren();
  rows.Append(children);
  for (const ZORBaseUnknown_var& child : children) {
    TEVITimedActivity_var childActivity(child);
    if (childActivity != nullptr) CollectDescendantActivities(childActivity, rows);
  }
}

enum class SegmentChoice { kEarliest, kLatest };

HRESULT FindSegment(const int& proxyType, const TEVIPPRPlanningGanttProxied_var& object,
                    TEVIPPRPlanningGanttProxy_var& segment, SegmentChoice choice) {
  segment = nullptr;
  if (object == nullptr) return E_INVALIDARG;
  ZORListValZORBaseUnknown_var rows;
  ZORListValZORBaseUnknown_var parents;
  // A failed read leaves the preset output, which the code below takes as none.
  IgnoreResult(object->GetGanttProxies(proxyType, rows, parents));
  if (rows.Size() != parents.Size()) return S_OK;
  double best = -1.0;
  for (int position = 1; position <= rows.Size(); ++position) {
    if (TEVIPPRPlanningGanttProxy_var(parents[position]) == nullptr) continue;
    TEVIPPRPlanningGanttDriftingObject_var row(rows[position]);
    if (row == nullptr) continue;
    if (choice == SegmentChoice::kEarliest) {
      const double start = row->GetStart();
      if (start > 0.0 && (best < 0.0 || best > start)) {
        best = start;
        segment = rows[position];
      }
    } else {
      const double end = row->GetEnd();
      if (end >= 0.0 && (best < 0.0 || end > best)) {
        best = end;
        segment = rows[position];
      }
    }
  }
  return S_OK;
}

}  // namespace

HRESULT FindEarliestSegment(const int& proxyType, const TEVIPPRPlanningGanttProxied_var& object,
                            TEVIPPRPlanningGanttProxy_var& segment) {
  return FindSegment(proxyType, object, segment, SegmentChoice::kEarliest);
}

HRESULT FindLatestSegment(const int& proxyType, const TEVIPPRPlanningGanttProxied_var& object,
                          TEVIPPRPlanningGanttProxy_var& segment) {
  return FindSegment(proxyType, object, segment, SegmentChoice::kLatest);
}

void CollectDriftedObjects(const int& proxyType, ZORHashObject& trailing,
                           ZORHashObject& driftedSet) {
  void* key = nullptr;
  void* value = nullptr;
  trailing.Begin();
  while (trailing.Next(key, value)) {
    if (value == nullptr) continue;
    const auto& operations = *OccurrenceLists::ListOf(value);
    for (const ZORIPLMNavOccurrence_var& operation : operations) {
      ZORBaseUnknown* identity = operation.Identity();
      if (identity == nullptr || driftedSet.Contains(identity)) continue;
      driftedSet.Insert(identity, identity);
      TEVIPPRPlanningGanttProxied_var proxied(operation);
      if (proxied == nullptr) continue;
      ZORListValZORBaseUnknown_var rows;
      CollectRowsBelow(ZORBaseUnknown_var(proxied->GetGanttProxy(proxyType, nullptr)), rows);
      for (const ZORBaseUnknown_var& entry : rows) {
        TEVIPPRPlanningGanttProxy_var row(entry);
        if (row == nullptr) continue;
        ZORIPLMNavOccurrence_var object(row->GetProxiedObject());
        if (object == nullptr) continue;
        ZORBaseUnknown* objectIdentity = object.Identity();
        if (!driftedSet.Contains(objectIdentity)) driftedSet.Insert(objectIdentity, objectIdentity);
      }
    }
  }
}

HRESULT CopyOwnLinksToSegment(const int& proxyType, const ZORIPLMNavOccurrence_var& object,
                              ZORHashObject& driftedSet) {
  TEVIPPRPlanningGanttProxied_var proxied(object);
  if (proxied == nullptr) return E_INVALIDARG;
  TEVITimedPrecedence_var ownRow(proxied->GetGanttProxy(proxyType, nullptr));
  if (ownRow == nullptr) return S_OK;
  LinkDescription links;
  if (!links.Read(ownRow)) return S_OK;
  TEVIPPRPlanningGanttProxy_var earliest;
  // It fails only for a null object, and `earliest` stays null, which ends the relinking below.
  IgnoreResult(FindEarliestSegment(proxyType, proxied, earliest));
  TEVITimedPrecedence_var holder(earliest);
  if (holder == nullptr) return S_OK;

  for (int position = 1; position <= links.linked.Size(); ++position) {
    TEVIPPRPlanningGanttProxy_var linkedRow(links.linked[position]);
    if (linkedRow == nullptr) continue;
    ZORBaseUnknown_var linkedObject = linkedRow->GetProxiedObject();
    if (linkedObject == nullptr) continue;
    TEVIPPRPlanningGanttProxy_var otherEnd = linkedRow;
    if (driftedSet.Contains(linkedObject.Identity())) {
      otherEnd = SegmentForLinkType(proxyType, TEVIPPRPlanningGanttProxied_var(linkedObject),
                                    links.types[position]);
      if (otherEnd == nullptr) continue;
    }
    links.CopyTo(holder, otherEnd, position);
  }
  return S_OK;
}

namespace {

// Redirects the first link of `entry` towards the own row of `object`, when
// it holds one, to the object's earliest or latest segment. The description
// is read again here: links added since name segments, not own rows, so the
// position found is the one the stored links give.
void RedirectLinkOfRow(const int& proxyType, const TEVIPPRPlanningGanttProxied_var& object,
                       const ZORBaseUnknown* ownRowIdentity, const ZORBaseUnknown_var& entry,
                       ZORHashObject& driftedSet) {
  TEVITimedPrecedence_var holder(entry);
  TEVIPPRPlanningGanttProxy_var row(entry);
  if (holder == nullptr || row == nullptr) return;
  LinkDescription links;
  if (!links.Read(holder)) return;
  int position = 0;
  for (int i = 1; i <= links.linked.Size(); ++i) {
    if (links.linked[i].Identity() == ownRowIdentity) {
      position = i;
      break;
    }
  }
  if (position == 0) return;
  ZORBaseUnknown_var rowObject = row->GetProxiedObject();
  // A drifted row copies its own links for itself.
  if (rowObject == nullptr || driftedSet.Contains(rowObject.Identity())) return;
  TEVIPPRPlanningGanttProxy_var otherEnd =
      SegmentForLinkType(proxyType, object, links.types[position]);
  if (otherEnd == nullptr) return;
  links.CopyTo(holder, otherEnd, position);
}

// The own row of a proxied object, or null.
TEVIPPRPlanningGanttProxy_var OwnRowOf(const int& proxyType,
                                       const TEVIPPRPlanningGanttProxied_var& proxied) {
  if (proxied == nullptr) return nullptr;
  return proxied->GetGanttProxy(proxyType, nullptr);
}

}  // namespace

HRESULT RedirectIncomingLinks(const int& proxyType, const ZORIPLMNavOccurrence_var& object,
                              const ZORListValZORBaseUnknown_var& rowsBelowRoot,
                              ZORHashObject& driftedSet) {
  TEVIPPRPlanningGanttProxied_var proxied(object);
  const TEVIPPRPlanningGanttProxy_var ownRow = OwnRowOf(proxyType, proxied);
  if (ownRow == nullptr) return S_OK;
  for (const ZORBaseUnknown_var& entry : rowsBelowRoot) {
    RedirectLinkOfRow(proxyType, proxied, ownRow.Identity(), entry, driftedSet);
  }
  return S_OK;
}

HRESULT RelinkDriftedObjects(const int& proxyType, const TEVIPPRPlanningGanttProxy_var& root,
                             ZORHashObject& driftedSet) {
  if (root == nullptr) return E_INVALIDARG;
  if (driftedSet.Size() == 0) return S_OK;
  ZORListValZORBaseUnknown_var rowsBelowRoot;
  CollectRowsBelow(ZORBaseUnknown_var(root), rowsBelowRoot);
  // Read once, the links of the rows below the root say which rows link to
  // each drifted object; only those are visited again for it.
  const IncomingLinkIndex incoming(rowsBelowRoot);
  void* key = nullptr;
  void* value = nullptr;
  driftedSet.Begin();
  while (driftedSet.Next(key, value)) {
    ZORIPLMNavOccurrence_var object(static_cast<ZORBaseUnknown*>(key));
    // A key that is not a proxied object gives E_INVALIDARG and changes nothing; the next key is
    // copied.
    IgnoreResult(CopyOwnLinksToSegment(proxyType, object, driftedSet));

    TEVIPPRPlanningGanttProxied_var proxied(object);
    const TEVIPPRPlanningGanttProxy_var ownRow = OwnRowOf(proxyType, proxied);
    if (ownRow == nullptr) continue;
    for (const int position : incoming.RowsLinkingTo(ownRow.Identity())) {
      RedirectLinkOfRow(proxyType, proxied, ownRow.Identity(), rowsBelowRoot[position], driftedSet);
    }
  }
  return S_OK;
}
