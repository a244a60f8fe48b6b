/*
 * Turns the host's tree of Gantt proxy rows into a flat list of GanttRow values, and reads times
 * and names of single objects. BuildGanttRows runs a walker in two steps: Walk visits the
 * displayed rows depth first and stores each one with its parent's index, while links are kept
 * aside as references to host objects; Finish then turns these into indices, which needs the
 * complete list. Rows are recognised by their host identity. Host collections count from 1, the
 * vectors built here from 0.
 */
#include "GanttView.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "PlantModel.h"
#include "TEVIMPObject.h"
#include "TEVIMPOperationPathDefinition.h"
#include "TEVIPPRPlanningGanttDriftingObject.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVIPPRPlanningGanttWrapObject.h"
#include "TEVITimedActivity.h"
#include "TEVITimedPrecedence.h"
#include "TEVPPRGlobalCacheServices.h"
#include "ZORIPLMNavOccurrence.h"

namespace pprsolve {

// Clears both times first, so a caller that ignores the result, as Visit does, gets 0 to 0 for an
// object without a timed activity. The other callers here drop such an object.
bool ReadActivityTimes(const ZORBaseUnknown_var& activity, int timeType, double& start,
                       double& end) {
  start = 0.0;
  end = 0.0;
  TEVITimedActivity_var timed(activity);
  if (!timed) return false;
  // Types 5 and 12 share one pair of getters, 7 and 14 another, and any other value falls to the
  // plain ones. StoredDuration groups the types the same way; the two must be kept in step, or
  // durations would be of another kind than the times.
  switch (timeType) {
    case 5:
    case 12:
      start = timed->GetStartTimeType5(0);
      end = timed->GetEndTimeType5(0);
      break;
    case 7:
    case 14:
      start = timed->GetStartTimeType7ByFlag(0);
      end = timed->GetEndTimeType7ByFlag(0);
      break;
    default:
      start = timed->GetStartTime(0);
      end = timed->GetEndTime(0);
      break;
  }
  return true;
}

double StoredDuration(const ZORBaseUnknown_var& object, int timeType) {
  TEVITimedActivity_var activity(object);
  if (!activity) return 0.0;
  switch (timeType) {
    case 5:
    case 12:
      return activity->GetDurationType5();
    case 7:
    case 14:
      return activity->GetDurationType7();
    default:
      return activity->GetDuration();
  }
}

namespace {

// The displayed children of a row: its prepended children, its own children
// less the removed ones (the first occurrence of each), its appended
// children. Each list is fetched once.
ZORListValZORBaseUnknown_var DisplayedChildren(
    const TEVIPPRPlanningGanttDriftingObject_var& drifting, const TEVITimedActivity_var& activity) {
  ZORListValZORBaseUnknown_var prepended;
  ZORListValZORBaseUnknown_var removed;
  ZORListValZORBaseUnknown_var appended;
  if (drifting) {
    drifting->GetPrependedChildren(prepended);
    drifting->GetRemovedChildren(removed);
    drifting->GetAppendedChildren(appended);
  }
  ZORListValZORBaseUnknown_var shown;
  shown.Append(prepended);
  if (activity) {
    // How many occurrences of each row are still to be taken out.
    std::unordered_map<ZORBaseUnknown*, int> toRemove;
    for (int position = 1; position <= removed.Size(); ++position) {
      // A count and not a mere mark, because a row may be listed more than once: with B removed
      // once and own children A, B, B, the first B is skipped and its count falls to 0, so the
      // second B is shown.
      if (ZORBaseUnknown* identity = removed[position].Identity()) ++toRemove[identity];
    }
    ZORListValZORBaseUnknown_var own = activity->GetChildren();
    for (int position = 1; position <= own.Size(); ++position) {
      if (!toRemove.empty()) {
        auto pending = toRemove.find(own[position].Identity());
        if (pending != toRemove.end() && pending->second > 0) {
          --pending->second;
          continue;
        }
      }
      shown.Append(own[position]);
    }
  }
  shown.Append(appended);
  return shown;
}

std::string DisplayName(const ZORBaseUnknown_var& object, const ZORBaseUnknown_var& row,
                        const std::string& id) {
  TEVITimedActivity_var named(object);
  // The row stands in only when the object has no timed activity; an object whose name is empty
  // goes straight to the id.
  if (!named) named = row;
  if (named) {
    std::string name = named->GetName().str();
    if (!name.empty()) return name;
  }
  return id;
}

bool IsSystem(const ZORBaseUnknown_var& object) {
  TEVIMPObject_var process(object);
  int processType = 0;
  if (process) process->GetProcessType(processType);
  return processType == 2 || processType == 3;
}

double CycleTimeOf(const ZORBaseUnknown_var& system) {
  ZORIPLMNavOccurrence_var occurrence(system);
  double cycleTime = -1.0;
  // A missing occurrence and a failed lookup both give -1, whatever the call may have left in
  // `cycleTime`.
  if (!occurrence ||
      FAILED(TEVPPRGlobalCacheServices::RetrieveCycleTimeSystem(occurrence, cycleTime))) {
    return -1.0;
  }
  return cycleTime;
}

// A segment is a row of the object listed with a parent row; asking the
// object's row list creates nothing, unlike asking for its own row.
bool IsSegment(const ZORBaseUnknown_var& object, const TEVIPPRPlanningGanttProxy_var& row) {
  TEVIPPRPlanningGanttProxied_var proxied(object);
  if (!proxied) return false;
  ZORListValZORBaseUnknown_var rows;
  ZORListValZORBaseUnknown_var parents;
  proxied->GetGanttProxies(row->GetProxyType(), rows, parents);
  for (int position = 1; position <= rows.Size() && position <= parents.Size(); ++position) {
    // The first match decides: a row listed with a null parent is no segment, and neither is a row
    // missing from the list.
    if (rows[position].Identity() == row.Identity()) return parents[position] != nullptr;
  }
  return false;
}

void ReadWraps(const ZORBaseUnknown_var& row, GanttRow& shown) {
  TEVIPPRPlanningGanttWrapObject_var wrap(row);
  if (!wrap) return;
  shown.wrapCount = wrap->GetWrapCount();
  // A negative count is stored as 0, and the segment lists are then not read.
  if (shown.wrapCount <= 0) {
    shown.wrapCount = 0;
    return;
  }
  ZORRawColldouble starts;
  ZORRawColldouble ends;
  ZORRawCollint kinds;
  wrap->GetWrapStarts(starts);
  wrap->GetWrapEnds(ends);
  wrap->GetWrapKinds(kinds);
  // The lists may differ in length. With 3 starts, 2 ends and 1 kind, two segments are stored and
  // the second gets kind 0; wrapCount keeps the host's figure.
  const int count = std::min(starts.Size(), ends.Size());
  for (int position = 1; position <= count; ++position) {
    WrapSegment segment;
    segment.start = starts[position];
    segment.end = ends[position];
    segment.kind = position <= kinds.Size() ? kinds[position] : 0;
    shown.wraps.push_back(segment);
  }
}

void ReadPathItems(const ppr_host::PlantModel& model, const ZORBaseUnknown_var& object,
                   int timeType, GanttRow& shown) {
  TEVIMPOperationPathDefinition_var pathDefinition(object);
  if (!pathDefinition) return;
  ZORListValZORBaseUnknown_var items;
  pathDefinition->GetPathItems(items, 1);
  for (int position = 1; position <= items.Size(); ++position) {
    PathItemTimes item;
    // Items without a timed activity are dropped, so positions in `shown.items` need not match the
    // host's list.
    if (!ReadActivityTimes(items[position], timeType, item.start, item.end)) continue;
    item.id = model.IdOf(items[position]);
    shown.items.push_back(item);
  }
}

// A link as the host gives it. Its target may be a row the walk has not reached yet, so the index
// is looked up later, in Finish.
struct PendingLink {
  ZORBaseUnknown_var linked;
  int type = 0;
};

// Walks the displayed tree depth first without recursion, so that no depth
// of the host's tree can exhaust the stack.
class DisplayedTreeWalker {
 public:
  DisplayedTreeWalker(const ppr_host::PlantModel& model, int timeType)
      : model_(model), timeType_(timeType) {}

  void Walk(const ZORBaseUnknown_var& rootRow) {
    // Rows still to visit, each with the index of the row it is shown
    // under; children are pushed last first so that they come out in order.
    std::vector<std::pair<ZORBaseUnknown_var, size_t>> pending;
    pending.emplace_back(rootRow, kNoRow);
    while (!pending.empty()) {
      ZORBaseUnknown_var row = std::move(pending.back().first);
      const size_t parent = pending.back().second;
      pending.pop_back();
      ZORListValZORBaseUnknown_var children;
      if (!Visit(row, parent, children)) continue;
      // Visit has just appended the row, so it is the last one; its children refer to it by this
      // index.
      const size_t shownAt = rows_.size() - 1;
      // For children A, B, C the stack receives C, B, A; A is popped first, and its whole subtree
      // is visited before B.
      for (int position = children.Size(); position >= 1; --position) {
        pending.emplace_back(children[position], shownAt);
      }
    }
  }

  // Resolves every link to the index of its row, once all rows are known.
  std::vector<GanttRow> Finish() {
    for (size_t index = 0; index < rows_.size(); ++index) {
      for (PendingLink& pending : pendingLinks_[index]) {
        RowLink link;
        link.type = pending.type;
        auto found = displayed_.find(pending.linked.Identity());
        // A target on display is given by its row index; one that is not shown keeps its id, so
        // that it can still be named.
        if (found != displayed_.end()) {
          link.row = found->second;
        } else {
          link.id = model_.IdOf(pending.linked);
        }
        rows_[index].links.push_back(std::move(link));
      }
      pendingLinks_[index].clear();
    }
    pendingLinks_.clear();
    // Hands the rows over and leaves the walker spent, so Finish can be called once per walk.
    return std::move(rows_);
  }

 private:
  // Reads one row shown under row `parent` and its displayed children.
  // False when it is no row or was shown already.
  bool Visit(const ZORBaseUnknown_var& row, size_t parent, ZORListValZORBaseUnknown_var& children) {
    TEVIPPRPlanningGanttProxy_var proxy(row);
    if (!proxy) return false;
    // Registers the index the row will get at the push_back below, so nothing may be added to
    // rows_ in between. The insertion fails for a row already shown, which keeps a tree that loops
    // back on itself from being walked forever.
    if (!displayed_.emplace(proxy.Identity(), rows_.size()).second) return false;

    ZORBaseUnknown_var object = proxy->GetProxiedObject();
    TEVIPPRPlanningGanttDriftingObject_var drifting(row);
    TEVITimedActivity_var activity(row);
    GanttRow shown;
    shown.object = model_.IdOf(row);
    if (shown.object.empty()) shown.object = model_.IdOf(object);
    shown.name = DisplayName(object, row, shown.object);
    shown.parent = parent;
    // A parent is stored before its children are pushed on the stack, so its depth is ready here.
    shown.depth = parent == kNoRow ? 0 : rows_[parent].depth + 1;
    shown.segment = IsSegment(object, proxy);
    shown.system = IsSystem(object);
    if (shown.system) shown.cycleTime = CycleTimeOf(object);
    ReadActivityTimes(row, timeType_, shown.start, shown.end);
    if (drifting) {
      const int kind = drifting->GetSegmentKind();
      shown.segmentKind = kind >= 0 ? kind : -1;
    }
    ReadWraps(row, shown);
    ReadPathItems(model_, object, timeType_, shown);
    rows_.push_back(std::move(shown));
    // Each row gets exactly one entry, even an empty one, because Finish pairs the two vectors by
    // index.
    pendingLinks_.push_back(ReadLinks(row));
    children = DisplayedChildren(drifting, activity);
    return true;
  }

  static std::vector<PendingLink> ReadLinks(const ZORBaseUnknown_var& row) {
    std::vector<PendingLink> links;
    TEVITimedPrecedence_var precedence(row);
    if (!precedence) return links;
    ZORListValZORBaseUnknown_var linked;
    ZORRawCollint types;
    ZORRawColldouble values;
    ZORRawCollint firstFlags;
    ZORRawCollint secondFlags;
    ZORRawCollint further;
    precedence->GetPrecedenceDetails(linked, types, values, firstFlags, secondFlags, further);
    for (int position = 1; position <= linked.Size(); ++position) {
      if (!linked[position]) continue;
      PendingLink link;
      link.linked = linked[position];
      link.type = position <= types.Size() ? types[position] : 0;
      links.push_back(std::move(link));
    }
    return links;
  }

  const ppr_host::PlantModel& model_;
  const int timeType_;
  std::vector<GanttRow> rows_;
  std::vector<std::vector<PendingLink>> pendingLinks_;
  // Identity of every displayed row -> its index in rows_.
  std::unordered_map<ZORBaseUnknown*, size_t> displayed_;
};

}  // namespace

std::vector<GanttRow> BuildGanttRows(const ppr_host::PlantModel& model,
                                     const ZORBaseUnknown_var& rootRow, int timeType) {
  DisplayedTreeWalker walker(model, timeType);
  walker.Walk(rootRow);
  return walker.Finish();
}

std::string ObjectName(const ppr_host::PlantModel& model, const std::string& id) {
  return DisplayName(model.Object(id), ZORBaseUnknown_var(), id);
}

std::vector<ObjectTimes> CollectObjectTimes(const ppr_host::PlantModel& model, int proxyType,
                                            int timeType) {
  std::vector<ObjectTimes> objects;
  for (const std::string& id : model.ObjectIds()) {
    // Objects that have no row of this type, or no timed activity, are left out, so the result can
    // be shorter than ObjectIds().
    ZORBaseUnknown_var row = model.Row(id, proxyType);
    if (!row) continue;
    ObjectTimes times;
    times.id = id;
    if (!ReadActivityTimes(row, timeType, times.start, times.end)) continue;
    times.name = DisplayName(model.Object(id), row, id);
    objects.push_back(std::move(times));
  }
  return objects;
}

}  // namespace pprsolve
