// Wrap-system timing: operations that end after their leaf system's cycle
// are cut into segments wrapped over that cycle and handed to their rows.
#include "strategies/TEVPPRWrapSystems.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttWrapObject.h"
#include "TEVPPRGlobalCacheServices.h"
#include "ZORIPLMNavOccurrence.h"
#include "ZORIgnoreResult.h"
#include "model/TEVPPRNavigation.h"
#include "strategies/TEVPPRViewTimes.h"

using namespace pprsolve_detail;

namespace {

// Truncation toward zero of a non-negative cycle quotient to a wide
// integer. Quotients at or past `ceiling` (infinite ones included) give
// `ceiling`, so that the caller's limit check sees them as too many and no
// conversion overflows; not-a-number gives 0.
long long TruncateCycles(double quotient, long long ceiling) {
  if (std::isnan(quotient) || quotient <= 0.0) return 0;
  if (quotient >= static_cast<double>(ceiling)) return ceiling;
  return static_cast<long long>(quotient);
}

TEVITimedActivity_var OwnRowActivity(const ZORBaseUnknown_var& object, int proxyType) {
  TEVIPPRPlanningGanttProxied_var proxied(object);
  if (proxied == nullptr) return nullptr;
  return TEVITimedActivity_var(proxied->GetGanttProxy(proxyType, nullptr));
}

std::string NameOf(const TEVITimedActivity_var& activity) {
  return activity == nullptr ? std::string() : activity->GetName().str();
}

void AppendMessage(ZORUnicodeString& message, const std::string& text) {
  // The engine may have written to the same message: keep what is there.
  if (!message.IsEmpty()) message.Append("\n");
  message.Append(text);
}

// What one operation's wraps are, before anything is handed to its row.
struct WrapPlan {
  TEVIPPRPlanningGanttWrapObject_var wrapObject;
  double start = 0.0;
  double end = 0.0;
  double cycleStart = 0.0;
  double cycleEnd = 0.0;
  bool crossing = false;
  long long cycleCount = 1;

  // One segment for the own span, one per cycle between, one closing
  // segment; an operation within one cycle past the end gets two.
  long long SegmentCount() const { return cycleCount < 2 ? 2 : cycleCount; }
};

// The cycle count of an operation over [cycleStart, cycleEnd], bounded by
// `ceiling` (a count that reaches it is too many to show).
WrapPlan PlanOperation(double start, double end, double cycleStart, double cycleEnd,
                       long long ceiling) {
  WrapPlan plan;
  plan.start = start;
  plan.end = end;
  plan.cycleStart = cycleStart;
  plan.cycleEnd = cycleEnd;
  const double cycleLength = cycleEnd - cycleStart;

  // Position of the start within its cycle, negative before the cycle. The
  // quotient is truncated as a double: a start many cycles on stays exact.
  const double cyclesFromStart = (start - cycleStart) / cycleLength;
  const double startFraction = cyclesFromStart - std::trunc(cyclesFromStart);
  plan.crossing = start < cycleEnd && end > cycleEnd;

  if (plan.crossing) {
    const long long fullCyclesAfter = TruncateCycles((end - cycleEnd) / cycleLength, ceiling);
    plan.cycleCount = fullCyclesAfter >= ceiling ? ceiling : 1 + fullCyclesAfter;
    if (fullCyclesAfter < 1) ++plan.cycleCount;
  } else {
    const double overrun = (end - start) - (cycleEnd - (cycleStart + startFraction * cycleLength));
    if (overrun > 0.0) {
      const long long cycles = TruncateCycles(overrun / cycleLength, ceiling);
      plan.cycleCount = cycles >= ceiling ? ceiling : 1 + cycles;
    }
  }
  return plan;
}

void HandSegments(const WrapPlan& plan) {
  const double cycleLength = plan.cycleEnd - plan.cycleStart;
  ZORRawColldouble starts(0);
  ZORRawColldouble ends(0);
  ZORRawCollint kinds(0);
  auto addSegment = [&](double segmentStart, double segmentEnd, int kind) {
    starts.Append(segmentStart);
    ends.Append(segmentEnd);
    kinds.Append(kind);
  };

  addSegment(plan.start, plan.end, 1);
  if (plan.cycleCount == 1) addSegment(plan.start - cycleLength, plan.end - cycleLength, 1);
  for (long long cycle = 2; cycle <= plan.cycleCount - 1; ++cycle) {
    addSegment(plan.cycleStart, plan.cycleEnd, 3);
  }
  if (plan.cycleCount >= 2) {
    if (plan.crossing) {
      addSegment(plan.cycleStart, plan.end - cycleLength, 4);
    } else {
      addSegment(plan.start - cycleLength, plan.end - cycleLength, 1);
    }
  }

  // Within the limits the count fits an int.
  const int count = static_cast<int>(plan.crossing ? plan.cycleCount : plan.cycleCount + 1);
  // A row that refuses the write keeps its earlier value, a time it can still show.
  IgnoreResult(plan.wrapObject->SetWrapCount(count));
  IgnoreResult(plan.wrapObject->SetWrapStarts(starts));
  IgnoreResult(plan.wrapObject->SetWrapEnds(ends));
  IgnoreResult(plan.wrapObject->SetWrapKinds(kinds));
}

std::string RefusalText(const TEVITimedActivity_var& operationRow, const std::string& systemName,
                        const WrapPlan& plan, const std::string& limitText) {
  std::ostringstream text;
  const double cycleLength = plan.cycleEnd - plan.cycleStart;
  text << "wrap view refused: operation \"" << NameOf(operationRow) << "\" in system \""
       << systemName << "\" (cycle time " << cycleLength << ") spans "
       << (plan.end - plan.start) / cycleLength << " cycles, " << limitText;
  return text.str();
}

}  // namespace

HRESULT TimeWrapSystems(const TEVIPPRPlanningGanttProxy_var& rootRow,
                        const TEVITimedActivityTimeType& timeType, ZORUnicodeString& errorMessage) {
  if (rootRow == nullptr) return E_INVALIDARG;
  ZORListPtrZORBaseUnknown records(0);
  IgnoreResult(CollectWrapSystems(rootRow, timeType, records));
  const HRESULT result = SetWrapSegments(rootRow, timeType, records, errorMessage);
  for (ZORBaseUnknown* record : records) {
    if (record != nullptr) record->Release();
  }
  records.RemoveAll(1);
  return result;
}

HRESULT CollectWrapSystems(const TEVIPPRPlanningGanttProxy_var& rootRow,
                           const TEVITimedActivityTimeType& timeType,
                           ZORListPtrZORBaseUnknown& records) {
  if (rootRow == nullptr) return E_INVALIDARG;
  const int proxyType = rootRow->GetProxyType();
  ZORIPLMNavOccurrence_var rootOccurrence(rootRow->GetProxiedObject());

  ZORListValZORIPLMNavOccurrence_var leaves;
  CollectLeafSystems(rootOccurrence, leaves);
  for (const ZORIPLMNavOccurrence_var& leaf : leaves) {
    TEVIPPRPlanningGanttProxied_var leafProxied(leaf);
    if (leafProxied == nullptr) continue;
    double cycleTime = 0.0;
    IgnoreResult(TEVPPRGlobalCacheServices::RetrieveCycleTimeSystem(leaf, cycleTime));
    if (!(cycleTime > 0.0)) continue;
    TEVITimedActivity_var leafRow = OwnRowActivity(leafProxied, proxyType);
    if (leafRow == nullptr) continue;
    const double cycleStart = ReadViewStart(leafRow, timeType);
    const double cycleEnd = cycleStart + cycleTime;

    ZORListValZORBaseUnknown_var lateOperations;
    ZORListValZORIPLMNavOccurrence_var operations;
    CollectOperations(leaf, operations);
    for (const ZORIPLMNavOccurrence_var& operation : operations) {
      TEVIPPRPlanningGanttProxied_var operationProxied(operation);
      if (operationProxied == nullptr) continue;
      TEVITimedActivity_var operationRow = OwnRowActivity(operationProxied, proxyType);
      if (operationRow == nullptr) continue;
      if (ReadViewEnd(operationRow, timeType) > cycleEnd) {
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
                        const TEVITimedActivityTimeType& timeType,
                        ZORListPtrZORBaseUnknown& records, ZORUnicodeString& errorMessage) {
  if (rootRow == nullptr) return E_INVALIDARG;
  const int proxyType = rootRow->GetProxyType();

  // Every operation is planned, and the limits checked, before any row is
  // given a segment: a refused view hands out none.
  std::vector<WrapPlan> plans;
  long long viewSegments = 0;
  for (ZORBaseUnknown* entry : records) {
    auto* record = dynamic_cast<TEVWrapSystemInfo*>(entry);
    if (record == nullptr) continue;
    if (!(record->CycleEnd - record->CycleStart > 0.0)) continue;
    for (const ZORBaseUnknown_var& operation : record->Operations) {
      TEVITimedActivity_var operationRow = OwnRowActivity(operation, proxyType);
      if (operationRow == nullptr) continue;
      WrapPlan plan =
          PlanOperation(ReadViewStart(operationRow, timeType), ReadViewEnd(operationRow, timeType),
                        record->CycleStart, record->CycleEnd, kMaxWrapSegmentsPerOperation + 1);
      plan.wrapObject = TEVIPPRPlanningGanttWrapObject_var(operationRow);
      if (plan.wrapObject == nullptr) continue;

      const long long segments = plan.SegmentCount();
      viewSegments += segments;
      std::string limitText;
      if (segments > kMaxWrapSegmentsPerOperation) {
        limitText = "more than the " + std::to_string(kMaxWrapSegmentsPerOperation) +
                    " wrap segments an operation may show";
      } else if (viewSegments > kMaxWrapSegmentsPerView) {
        limitText = "which takes the view past the " + std::to_string(kMaxWrapSegmentsPerView) +
                    " wrap segments a view may show";
      }
      if (!limitText.empty()) {
        const std::string systemName = NameOf(OwnRowActivity(record->System, proxyType));
        AppendMessage(errorMessage, RefusalText(operationRow, systemName, plan, limitText));
        return E_FAIL;
      }
      plans.push_back(plan);
    }
  }
  for (const WrapPlan& plan : plans) HandSegments(plan);
  return S_OK;
}
