#include "strategies/product_flow/TEVPPRDriftPlacement.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "TEVIPPRPlanningGanttDriftingObject.h"
#include "ZORIgnoreResult.h"
#include "ZORMath.h"
#include "model/TEVPPRDescentGuard.h"
#include "model/TEVPPROwnedLists.h"
#include "strategies/TEVPPRViewTimes.h"
#include "strategies/product_flow/TEVPPRDriftChainJumps.h"
#include "strategies/product_flow/TEVPPRSystemIntervalIndex.h"

using namespace pprsolve_detail;

namespace {

// Gives a segment the part of [start, end] that falls in the interval
// [intervalStart, intervalEnd]; in the last system the segment keeps the
// end. A negative time is never written.
void TimeSegment(const TEVIPPRPlanningGanttDriftingObject_var& segment, double start, double end,
                 double intervalStart, double intervalEnd, bool last) {
  if (segment == nullptr) return;
  if (start >= intervalStart && start <= intervalEnd) {
    // A row that refuses the write keeps its earlier value, a time it can still show.
    if (start >= 0.0) IgnoreResult(segment->SetStart(start));
  } else if (intervalStart > start) {
    // A row that refuses the write keeps its earlier value, a time it can still show.
    if (intervalStart >= 0.0) IgnoreResult(segment->SetStart(intervalStart));
  }
  if (end >= intervalStart && end <= intervalEnd) {
    // A row that refuses the write keeps its earlier value, a time it can still show.
    if (end >= 0.0) IgnoreResult(segment->SetEnd(end));
  } else if (end > intervalEnd) {
    if (last) {
      // A row that refuses the write keeps its earlier value, a time it can still show.
      if (end >= 0.0) IgnoreResult(segment->SetEnd(end));
    } else if (intervalEnd >= 0.0) {
      // A row that refuses the write keeps its earlier value, a time it can still show.
      IgnoreResult(segment->SetEnd(intervalEnd));
    }
  }
}

// The systems a crossing search has appended and those on the path it
// follows. A long line of stations makes both long, and one search runs per
// trailing operation, so each system gets a number once and the marks of a
// search are stamps that the next search outdates without clearing.
class CrossingState {
 public:
  // Starts a search that appends to `crossed`.
  void Begin(const ZORListValZORIPLMNavOccurrence_var& crossed) {
    ++search_;
    for (const ZORIPLMNavOccurrence_var& entry : crossed)
      crossed_[NumberOf(entry.Identity())] = search_;
  }
  bool IsCrossed(const ZORBaseUnknown* system) { return crossed_[NumberOf(system)] == search_; }
  void MarkCrossed(const ZORBaseUnknown* system) { crossed_[NumberOf(system)] = search_; }
  bool IsOnPath(const ZORBaseUnknown* system) { return onPath_[NumberOf(system)] == search_; }
  // Puts `system` on the path; false when it is there already.
  bool Enter(const ZORBaseUnknown* system) {
    unsigned& mark = onPath_[NumberOf(system)];
    if (mark == search_) return false;
    mark = search_;
    return true;
  }
  void Leave(const ZORBaseUnknown* system) { onPath_[NumberOf(system)] = 0; }

 private:
  size_t NumberOf(const ZORBaseUnknown* system) {
    const auto known = numbers_.emplace(system, numbers_.size());
    if (known.second) {
      crossed_.push_back(0);
      onPath_.push_back(0);
    }
    return known.first->second;
  }

  std::unordered_map<const ZORBaseUnknown*, size_t> numbers_;
  std::vector<unsigned> crossed_;
  std::vector<unsigned> onPath_;
  unsigned search_ = 0;
};

// A search that jumps along the chain it starts on. While each system
// met has one drift target the search is a single line from the
// operation's own system (the lead); a jump leaves out the systems it
// passes over, which would only be listed with no segment to place: at
// most the last one listed is kept, since the last crossed system keeps
// the operation's end. Every system of the lead stays on the search's path
// until the search ends, so a later branch of the search finds them there.
struct ChainJumping {
  const DriftChainJumps& jumps;
  int own = -1;        // the operation's own system
  double start = 0.0;  // the operation's start
  bool onLead = true;  // no system with several targets met yet
  bool jumped = false;
  int leadDepth = 0;  // depth of the lead's latest system

  bool OnLead(const ZORBaseUnknown* system) const {
    if (!jumped) return false;
    const int number = jumps.NumberOf(system);
    return jumps.Ahead(own, number) && jumps.Depth(number) >= leadDepth;
  }
};

// One crossing search: what every step of its descent shares. Visit
// appends the systems the operation's span crosses from `system` on,
// following drift targets while the span reaches past a system's interval.
class CrossingSearch {
 public:
  CrossingSearch(ZORHashObject& driftTargets, const SystemIntervalIndex& index, double end,
                 ZORListValZORIPLMNavOccurrence_var& crossed, CrossingState& state,
                 ChainJumping* jumping)
      : driftTargets_(driftTargets),
        index_(index),
        end_(end),
        crossed_(crossed),
        state_(state),
        jumping_(jumping) {}

  void Visit(const ZORIPLMNavOccurrence_var& system, double from);

 private:
  // Jumps along the lead from `system` (number `number`, one target); false
  // when no jump is taken and the search goes on through the targets.
  bool JumpAlongLead(int number, double tolerance);

  ZORHashObject& driftTargets_;
  const SystemIntervalIndex& index_;
  const double end_;  // the operation's end
  ZORListValZORIPLMNavOccurrence_var& crossed_;
  CrossingState& state_;
  ChainJumping* jumping_;  // null: no chain to jump along
};

void CrossingSearch::Visit(const ZORIPLMNavOccurrence_var& system, double from) {
  double intervalStart = 0.0;
  double intervalEnd = 0.0;
  index_.Find(system, intervalStart, intervalEnd);
  const double tolerance = ZORFunctionEpsg();
  bool holds = intervalStart <= from && from < intervalEnd;
  // Or a span of zero length lying on the interval end.
  if (!holds) holds = std::abs(end_ - from) < tolerance && std::abs(intervalEnd - end_) < tolerance;
  if (holds) {
    crossed_.Append(system);
    state_.MarkCrossed(system.Identity());
  }
  if (!(end_ > intervalEnd)) return;
  const auto* targets = OccurrenceLists::Find(driftTargets_, system.Identity());
  if (targets == nullptr) return;
  const bool entered = state_.Enter(system.Identity());
  if (jumping_ != nullptr && jumping_->onLead) {
    const int number = jumping_->jumps.NumberOf(system.Identity());
    if (jumping_->jumps.HasSingleTarget(number)) {
      if (JumpAlongLead(number, tolerance)) {
        if (entered) state_.Leave(system.Identity());
        return;
      }
    } else {
      jumping_->onLead = false;
      if (number >= 0 && jumping_->jumps.ChainEnds(number)) jumping_->leadDepth = 0;
    }
  }
  for (const ZORIPLMNavOccurrence_var& target : *targets) {
    ZORBaseUnknown* targetIdentity = target.Identity();
    if (targetIdentity == nullptr) continue;
    if (state_.IsCrossed(targetIdentity) || state_.IsOnPath(targetIdentity)) continue;
    if (jumping_ != nullptr && jumping_->OnLead(targetIdentity)) continue;
    Visit(target, intervalEnd);
  }
  if (entered) state_.Leave(system.Identity());
}

bool CrossingSearch::JumpAlongLead(int number, double tolerance) {
  const DriftChainJumps& jumps = jumping_->jumps;
  jumping_->leadDepth = jumps.Depth(number);
  int landed = -1;
  int lastListed = -1;
  if (!jumps.Jump(number, jumping_->start, tolerance, landed, lastListed)) return false;
  jumping_->jumped = true;
  jumping_->leadDepth = jumps.Depth(landed);
  if (lastListed >= 0) crossed_.Append(jumps.Target(lastListed));
  // The landed system carries the search on into its one target, which the
  // lead has not met.
  Visit(jumps.Target(landed), jumps.IntervalEnd(landed));
  return true;
}

// One placement of child segments below a segment: what every step of its
// descent shares. Place puts below `segment` a segment of each child of
// `ownRow` that belongs to the interval, and below those their own.
class ChildSegmentPlacer {
 public:
  ChildSegmentPlacer(const int& proxyType, const TEVITimedActivityTimeType& timeType,
                     double intervalStart, double intervalEnd, bool last)
      : proxyType_(proxyType),
        timeType_(timeType),
        intervalStart_(intervalStart),
        intervalEnd_(intervalEnd),
        last_(last) {}

  void Place(const TEVIPPRPlanningGanttProxy_var& ownRow,
             const TEVIPPRPlanningGanttProxy_var& segment);

 private:
  const int& proxyType_;
  const TEVITimedActivityTimeType& timeType_;
  const double intervalStart_;
  const double intervalEnd_;
  const bool last_;  // the last system the operation crosses
  DescentPath path_;
};

void ChildSegmentPlacer::Place(const TEVIPPRPlanningGanttProxy_var& ownRow,
                               const TEVIPPRPlanningGanttProxy_var& segment) {
  if (ownRow == nullptr) return;
  TEVIPPRPlanningGanttDriftingObject_var segmentDrifting(segment);
  if (segmentDrifting == nullptr) return;
  if (path_.Contains(ownRow.Identity())) return;
  TEVITimedActivity_var ownActivity(ownRow);
  if (ownActivity == nullptr) return;
  const ZORListValZORBaseUnknown_var children = ownActivity->GetChildren();
  const DescentStep step(path_, ownRow.Identity());
  for (const ZORBaseUnknown_var& entry : children) {
    TEVIPPRPlanningGanttProxy_var child(entry);
    if (child == nullptr) continue;
    // Every child leaves the segment's own children; those that belong to
    // this interval come back as segments of their own.
    IgnoreResult(segmentDrifting->AddRemovedChild(child));
    const double start = ReadViewStart(TEVITimedActivity_var(child), timeType_);
    const double end = ReadViewEnd(TEVITimedActivity_var(child), timeType_);
    TEVIPPRPlanningGanttProxied_var childObject(child->GetProxiedObject());
    if (childObject == nullptr) continue;
    unsigned char placed = 0;
    // It fails only for a null object, and `placed` stays 0.
    IgnoreResult(HasPlacedSegment(proxyType_, childObject, placed));

    const bool overlaps = std::min(intervalEnd_, end) - std::max(start, intervalStart_) > 0.0;
    const bool endsInLastSystem = last_ && end - intervalStart_ > ZORFunctionEpsg();
    const bool zeroLengthInside =
        end - start <= 0.0 && intervalStart_ <= end && end <= intervalEnd_ && !placed;
    if (!overlaps && !endsInLastSystem && !zeroLengthInside) continue;

    TEVIPPRPlanningGanttProxy_var childSegment = childObject->GetGanttProxy(proxyType_, segment);
    if (childSegment == nullptr) continue;
    TimeSegment(TEVIPPRPlanningGanttDriftingObject_var(childSegment), start, end, intervalStart_,
                intervalEnd_, last_);
    // A row that refuses the child keeps its lists as they were; the rows still show the solved
    // times.
    IgnoreResult(segmentDrifting->AddAppendedChild(childSegment));
    Place(child, childSegment);
  }
}

}  // namespace

namespace pprsolve_detail {
void FindSystemInterval(const ZORIPLMNavOccurrence_var& system,
                        const ZORListValZORIPLMNavOccurrence_var& intervalSystems,
                        const ZORListValZORMathInterval& intervals, double& intervalStart,
                        double& intervalEnd) {
  intervalStart = 0.0;
  intervalEnd = 0.0;
  if (intervalSystems.Size() != intervals.Size()) return;
  ZORBaseUnknown* identity = system.Identity();
  if (identity == nullptr) return;
  for (int position = 1; position <= intervalSystems.Size(); ++position) {
    if (intervalSystems[position].Identity() == identity) {
      intervalStart = intervals[position].GetLow();
      intervalEnd = intervals[position].GetHigh();
      return;
    }
  }
}
}  // namespace pprsolve_detail

HRESULT HasPlacedSegment(const int& proxyType, const TEVIPPRPlanningGanttProxied_var& object,
                         unsigned char& placed) {
  placed = 0;
  if (object == nullptr) return E_INVALIDARG;
  ZORListValZORBaseUnknown_var rows;
  ZORListValZORBaseUnknown_var parents;
  // A failed read leaves the preset output, which the code below takes as none.
  IgnoreResult(object->GetGanttProxies(proxyType, rows, parents));
  if (rows.Size() != parents.Size()) return S_OK;
  for (int position = 1; position <= rows.Size(); ++position) {
    if (TEVIPPRPlanningGanttProxy_var(parents[position]) == nullptr) continue;
    TEVIPPRPlanningGanttDriftingObject_var segment(rows[position]);
    if (segment != nullptr && segment->GetStart() >= 0.0) {
      placed = 1;
      break;
    }
  }
  return S_OK;
}

void CollectCrossedSystems(const ZORIPLMNavOccurrence_var& system, ZORHashObject& driftTargets,
                           const ZORListValZORIPLMNavOccurrence_var& intervalSystems,
                           const ZORListValZORMathInterval& intervals, const double& from,
                           const double& end, ZORListValZORIPLMNavOccurrence_var& crossed) {
  const SystemIntervalIndex index(intervalSystems, intervals);
  CrossingState state;
  state.Begin(crossed);
  CrossingSearch(driftTargets, index, end, crossed, state, nullptr).Visit(system, from);
}

void PlaceChildSegments(const int& proxyType, const TEVITimedActivityTimeType& timeType,
                        const TEVIPPRPlanningGanttProxy_var& ownRow,
                        const TEVIPPRPlanningGanttProxy_var& segment, const double& intervalStart,
                        const double& intervalEnd, const unsigned char& last) {
  ChildSegmentPlacer(proxyType, timeType, intervalStart, intervalEnd, last != 0)
      .Place(ownRow, segment);
}

namespace {

void PlaceOperationSegmentsIndexed(const int& proxyType, const TEVITimedActivityTimeType& timeType,
                                   const TEVIPPRPlanningGanttProxy_var& operationRow,
                                   const ZORIPLMNavOccurrence_var& ownSystem,
                                   const ZORListValZORIPLMNavOccurrence_var& crossed,
                                   const SystemIntervalIndex& index) {
  // The own row leaves its system only once a segment stands for it: an
  // operation that crosses no system, or gets no segment in those it
  // crosses, stays in its own system at its solved times.
  bool ownRowRemoved = false;
  auto removeOwnRow = [&]() {
    if (ownRowRemoved) return;
    ownRowRemoved = true;
    TEVIPPRPlanningGanttProxied_var ownSystemProxied(ownSystem);
    if (ownSystemProxied == nullptr) return;
    TEVIPPRPlanningGanttDriftingObject_var ownSystemRow(
        ownSystemProxied->GetGanttProxy(proxyType, nullptr));
    // A row that refuses the child keeps its lists as they were; the rows still show the solved
    // times.
    if (ownSystemRow != nullptr) IgnoreResult(ownSystemRow->AddRemovedChild(operationRow));
  };
  const double start = ReadViewStart(TEVITimedActivity_var(operationRow), timeType);
  const double end = ReadViewEnd(TEVITimedActivity_var(operationRow), timeType);

  TEVIPPRPlanningGanttProxied_var object;
  if (operationRow != nullptr) object = operationRow->GetProxiedObject();
  unsigned char placed = 0;
  // It fails only for a null object, and `placed` stays 0.
  IgnoreResult(HasPlacedSegment(proxyType, object, placed));

  const int crossedCount = crossed.Size();
  bool last = false;
  for (int position = 1; position <= crossedCount; ++position) {
    const ZORIPLMNavOccurrence_var& system = crossed[position];
    if (system == nullptr) continue;
    if (position == crossedCount) last = true;
    double intervalStart = 0.0;
    double intervalEnd = 0.0;
    index.Find(system, intervalStart, intervalEnd);
    // In the last crossed system the operation keeps its own end.
    if (position == crossedCount && start > intervalStart && end > intervalEnd) {
      intervalEnd = end + 1.0;
    }
    const bool overlaps = std::min(intervalEnd, end) - std::max(start, intervalStart) > 0.0;
    const bool zeroLengthInside =
        end - start <= 0.0 && intervalStart <= end && end <= intervalEnd && !placed;
    if (!overlaps && !zeroLengthInside) continue;

    TEVIPPRPlanningGanttProxied_var systemProxied(system);
    if (systemProxied == nullptr || object == nullptr) continue;
    TEVIPPRPlanningGanttProxy_var systemRow = systemProxied->GetGanttProxy(proxyType, nullptr);
    if (systemRow == nullptr) continue;
    TEVIPPRPlanningGanttProxy_var segment = object->GetGanttProxy(proxyType, systemRow);
    if (segment == nullptr) continue;
    TEVIPPRPlanningGanttDriftingObject_var systemDrifting(systemRow);
    if (systemDrifting == nullptr) continue;

    removeOwnRow();
    if (ZORComCmp(system, ownSystem) == 1) {
      // A row that refuses the child keeps its lists as they were; the rows still show the solved
      // times.
      IgnoreResult(systemDrifting->AddAppendedChild(segment));
    } else {
      // A row that refuses the child keeps its lists as they were; the rows still show the solved
      // times.
      IgnoreResult(systemDrifting->AddPrependedChild(segment));
    }
    TimeSegment(TEVIPPRPlanningGanttDriftingObject_var(segment), start, end, intervalStart,
                intervalEnd, last);
    const unsigned char lastFlag = last ? 1 : 0;
    PlaceChildSegments(proxyType, timeType, operationRow, segment, intervalStart, intervalEnd,
                       lastFlag);
  }
}

}  // namespace

void PlaceOperationSegments(const int& proxyType, const TEVITimedActivityTimeType& timeType,
                            const TEVIPPRPlanningGanttProxy_var& operationRow,
                            const ZORIPLMNavOccurrence_var& ownSystem,
                            const ZORListValZORIPLMNavOccurrence_var& crossed,
                            const ZORListValZORIPLMNavOccurrence_var& intervalSystems,
                            const ZORListValZORMathInterval& intervals) {
  const SystemIntervalIndex index(intervalSystems, intervals);
  PlaceOperationSegmentsIndexed(proxyType, timeType, operationRow, ownSystem, crossed, index);
}

HRESULT PlaceDriftingOperations(const int& proxyType, const TEVITimedActivityTimeType& timeType,
                                ZORHashObject& trailing, ZORHashObject& driftTargets,
                                const ZORListValZORIPLMNavOccurrence_var& intervalSystems,
                                const ZORListValZORMathInterval& intervals) {
  if (intervalSystems.Size() != intervals.Size()) return E_INVALIDARG;
  // One index serves every operation: looking a system up in the list
  // for each crossed system made the placement quadratic in the systems.
  const SystemIntervalIndex index(intervalSystems, intervals);
  const DriftChainJumps jumps(driftTargets, index);
  CrossingState state;
  void* key = nullptr;
  void* value = nullptr;
  trailing.Begin();
  while (trailing.Next(key, value)) {
    ZORIPLMNavOccurrence_var ownSystem(static_cast<ZORBaseUnknown*>(key));
    if (ownSystem == nullptr || value == nullptr) continue;
    const auto& operations = *OccurrenceLists::ListOf(value);
    for (const ZORIPLMNavOccurrence_var& operation : operations) {
      TEVIPPRPlanningGanttProxied_var proxied(operation);
      if (proxied == nullptr) continue;
      TEVIPPRPlanningGanttProxy_var row = proxied->GetGanttProxy(proxyType, nullptr);
      if (row == nullptr) continue;
      const double start = ReadViewStart(TEVITimedActivity_var(row), timeType);
      const double end = ReadViewEnd(TEVITimedActivity_var(row), timeType);
      ZORListValZORIPLMNavOccurrence_var crossed;
      state.Begin(crossed);
      ChainJumping jumping{jumps};
      jumping.own = jumps.NumberOf(ownSystem.Identity());
      jumping.start = start;
      // A search that starts on a cycle of single targets walks as it is.
      ChainJumping* jumpingIfChained = jumps.ChainEnds(jumping.own) ? &jumping : nullptr;
      CrossingSearch(driftTargets, index, end, crossed, state, jumpingIfChained)
          .Visit(ownSystem, start);
      // No system enters the list twice (a system the list holds is not
      // followed again), so it has no duplicates to remove: searching for
      // them cost the square of the systems crossed.
      PlaceOperationSegmentsIndexed(proxyType, timeType, row, ownSystem, crossed, index);
    }
  }
  return S_OK;
}
