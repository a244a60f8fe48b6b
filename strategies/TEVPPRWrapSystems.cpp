// Wrap-system timing: operations that end after their leaf system's cycle
// are cut into segments wrapped over that cycle and handed to their rows.
#include "TEVPPRWrapSystems.h"

#include <cmath>
#include <limits>

#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttWrapObject.h"
#include "TEVPPRGlobalCacheServices.h"
#include "TEVPPRTimeSystemOpeServices.h"
#include "ZORIPLMNavOccurrence.h"

namespace {

// Truncation toward zero to a 32-bit integer, saturating instead of
// overflowing on quotients beyond its range.
int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(value);
}

TEVITimedActivity_var OwnRowActivity(const ZORBaseUnknown_var& object, int proxyType) {
  TEVIPPRPlanningGanttProxied_var proxied(object);
  if (proxied == nullptr) return nullptr;
  return TEVITimedActivity_var(proxied->GetGanttProxy(proxyType, nullptr));
}

void WrapOperation(const TEVITimedActivity_var& row, double cycleStart, double cycleEnd) {
  const double cycleLength = cycleEnd - cycleStart;
  const double start = row->GetStartTime(0);
  const double end = row->GetEndTime(0);

  // Position of the start within its cycle, negative before the cycle.
  const double cyclesFromStart = (start - cycleStart) / cycleLength;
  const double startFraction = cyclesFromStart - TruncateToInt(cyclesFromStart);
  const bool crossing = start < cycleEnd && end > cycleEnd;

  int cycleCount = 1;
  if (crossing) {
    const int fullCyclesAfter = TruncateToInt((end - cycleEnd) / cycleLength);
    cycleCount = 1 + fullCyclesAfter;
    if (fullCyclesAfter < 1) ++cycleCount;
  } else {
    const double overrun = (end - start) - (cycleEnd - (cycleStart + startFraction * cycleLength));
    if (overrun > 0.0) cycleCount = 1 + TruncateToInt(overrun / cycleLength);
  }

  TEVIPPRPlanningGanttWrapObject_var wrapObject(row);
  if (wrapObject == nullptr) return;

  ZORRawColldouble starts(0);
  ZORRawColldouble ends(0);
  ZORRawCollint kinds(0);
  auto addSegment = [&](double segmentStart, double segmentEnd, int kind) {
    starts.Append(segmentStart);
    ends.Append(segmentEnd);
    kinds.Append(kind);
  };

  addSegment(start, end, 1);
  if (cycleCount == 1) addSegment(start - cycleLength, end - cycleLength, 1);
  for (int cycle = 2; cycle <= cycleCount - 1; ++cycle) addSegment(cycleStart, cycleEnd, 3);
  if (cycleCount >= 2) {
    if (crossing) {
      addSegment(cycleStart, end - cycleLength, 4);
    } else {
      addSegment(start - cycleLength, end - cycleLength, 1);
    }
  }

  const int count = crossing ? cycleCount : cycleCount + 1;
  wrapObject->SetWrapCount(count);
  wrapObject->SetWrapStarts(starts);
  wrapObject->SetWrapEnds(ends);
  wrapObject->SetWrapKinds(kinds);
}

}  // namespace

HRESULT TimeWrapSystems(const TEVIPPRPlanningGanttProxy_var& rootRow,
                        const TEVITimedActivityTimeType&) {
  if (rootRow == nullptr) return E_INVALIDARG;
  ZORListPtrZORBaseUnknown records(0);
  CollectWrapSystems(rootRow, records);
  SetWrapSegments(rootRow, records);
  for (ZORBaseUnknown* record : records) {
    if (record != nullptr) record->Release();
  }
  records.RemoveAll(1);
  return S_OK;
}

HRESULT CollectWrapSystems(const TEVIPPRPlanningGanttProxy_var& rootRow,
                           ZORListPtrZORBaseUnknown& records) {
  if (rootRow == nullptr) return E_INVALIDARG;
  const int proxyType = rootRow->GetProxyType();
  ZORIPLMNavOccurrence_var rootOccurrence(rootRow->GetProxiedObject());

  ZORListValZORIPLMNavOccurrence_var leaves;
  TEVPPRTimeSystemOpeServices::GetSystemLeaf(rootOccurrence, leaves);
  for (const ZORIPLMNavOccurrence_var& leaf : leaves) {
    TEVIPPRPlanningGanttProxied_var leafProxied(leaf);
    if (leafProxied == nullptr) continue;
    double cycleTime = 0.0;
    TEVPPRGlobalCacheServices::RetrieveCycleTimeSystem(leaf, cycleTime);
    if (!(cycleTime > 0.0)) continue;
    TEVITimedActivity_var leafRow = OwnRowActivity(leafProxied, proxyType);
    if (leafRow == nullptr) continue;
    const double cycleStart = leafRow->GetStartTime(0);
    const double cycleEnd = cycleStart + cycleTime;

    ZORListValZORBaseUnknown_var lateOperations;
    ZORListValZORIPLMNavOccurrence_var operations;
    TEVPPRTimeSystemOpeServices::GetAllOperations(leaf, operations);
    for (const ZORIPLMNavOccurrence_var& operation : operations) {
      TEVIPPRPlanningGanttProxied_var operationProxied(operation);
      if (operationProxied == nullptr) continue;
      TEVITimedActivity_var operationRow = OwnRowActivity(operationProxied, proxyType);
      if (operationRow == nullptr) continue;
      if (operationRow->GetEndTime(0) > cycleEnd) {
        lateOperations.Append(ZORBaseUnknown_var(operationProxied));
      }
    }
    if (lateOperations.Size() == 0) continue;

    TEVWrapSystemInfo* record = new TEVWrapSystemInfo();
    record->System = ZORBaseUnknown_var(leafProxied);
    record->Operations = lateOperations;
    record->CycleStart = cycleStart;
    record->CycleEnd = cycleEnd;
    records.Append(record);
  }
  return S_OK;
}

HRESULT SetWrapSegments(const TEVIPPRPlanningGanttProxy_var& rootRow,
                        ZORListPtrZORBaseUnknown& records) {
  if (rootRow == nullptr) return E_INVALIDARG;
  const int proxyType = rootRow->GetProxyType();
  for (ZORBaseUnknown* entry : records) {
    auto* record = dynamic_cast<TEVWrapSystemInfo*>(entry);
    if (record == nullptr) continue;
    if (!(record->CycleEnd - record->CycleStart > 0.0)) continue;
    for (const ZORBaseUnknown_var& operation : record->Operations) {
      TEVITimedActivity_var operationRow = OwnRowActivity(operation, proxyType);
      if (operationRow == nullptr) continue;
      WrapOperation(operationRow, record->CycleStart, record->CycleEnd);
    }
  }
  return S_OK;
}
