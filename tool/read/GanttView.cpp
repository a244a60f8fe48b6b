#include "read/GanttView.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "PlantModel.h"
#include "TEVIMPObject.h"
#include "TEVIMPOperationPathDefinition.h"
#include "TEVIMPProcessCodes.h"
#include "TEVIPPRPlanningGanttDriftingObject.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVIPPRPlanningGanttWrapObject.h"
#include "TEVITimedActivity.h"
#include "TEVITimedPrecedence.h"
#include "TEVPPRGlobalCacheServices.h"
#include "ZORIPLMNavOccurrence.h"
#include "read/GanttRows.h"
#include "read/IdentityIndex.h"
#include "read/SolveReport.h"

namespace pprsolve {

bool ReadActivityTimes(const ZORBaseUnknown_var& activity, int timeType, double& start,
                       double& end) {
  start = 0.0;
  end = 0.0;
  TEVITimedActivity_var timed(activity);
  if (!timed) return false;
  switch (SolvedTimeSet(timeType)) {
    case TimeSet::Type5:
      start = timed->GetStartTimeType5(0);
      end = timed->GetEndTimeType5(0);
      break;
    case TimeSet::Type7:
      start = timed->GetStartTimeType7ByFlag(0);
      end = timed->GetEndTimeType7ByFlag(0);
      break;
    case TimeSet::Plain:
      start = timed->GetStartTime(0);
      end = timed->GetEndTime(0);
      break;
  }
  return true;
}

double StoredDuration(const ZORBaseUnknown_var& object, int timeType) {
  TEVITimedActivity_var activity(object);
  return activity ? StoredDurationIn(*activity, SolvedTimeSet(timeType)) : 0.0;
}

namespace {

std::string DisplayName(const ZORBaseUnknown_var& object, const ZORBaseUnknown_var& row,
                        const std::string& id) {
  TEVITimedActivity_var named(object);
  if (!named) named = row;
  if (named) {
    std::string name = named->GetName().str();
    if (!name.empty()) return name;
  }
  return id;
}

double CycleTimeOf(const ZORBaseUnknown_var& system) {
  ZORIPLMNavOccurrence_var occurrence(system);
  double cycleTime = -1.0;
  if (!occurrence ||
      FAILED(TEVPPRGlobalCacheServices::RetrieveCycleTimeSystem(occurrence, cycleTime))) {
    return -1.0;
  }
  return cycleTime;
}

// Walks the displayed tree depth first without recursion, so that no depth
// of the host's tree can exhaust the stack.
//
// A plant has a hundred thousand rows and more: the lists the host fills
// for each row are members, emptied and refilled row after row, so that
// their storage is allocated once for the walk instead of once per row.
// The walker's readers ignore the errors of the host's list getters: each
// fills a list that is empty before the call (emptied first or new), and a
// getter that fails leaves it empty, so the row shows none of it.
class DisplayedTreeWalker {
 public:
  DisplayedTreeWalker(const ppr_host::PlantModel& model, int timeType,
                      std::vector<ShownRow>* shownRows)
      : model_(model), timeType_(timeType), shownRows_(shownRows) {
    // About one row per object; segments add a few more.
    const size_t expected = model.ObjectIds().size() + 1;
    rows_.reserve(expected);
    displayed_.Reserve(expected);
    if (shownRows_ != nullptr) {
      shownRows_->clear();
      shownRows_->reserve(expected);
    }
  }

  void Walk(const ZORBaseUnknown_var& rootRow) {
    // Rows still to visit, each with the index of the row it is shown
    // under; children are pushed last first so that they come out in order.
    std::vector<std::pair<ZORBaseUnknown_var, size_t>> pending;
    pending.emplace_back(rootRow, kNoRow);
    while (!pending.empty()) {
      ZORBaseUnknown_var row = std::move(pending.back().first);
      const size_t parent = pending.back().second;
      pending.pop_back();
      if (!Visit(row, parent)) continue;
      const size_t shownAt = rows_.size() - 1;
      for (int position = shown_.Size(); position >= 1; --position) {
        pending.emplace_back(std::move(shown_[position]), shownAt);
      }
      shown_.RemoveAll();
    }
  }

  // Resolves the links whose rows were not shown yet when their row was
  // read, once all rows are known.
  std::vector<GanttRow> Finish() {
    for (PendingLink& pending : pendingLinks_) {
      RowLink& link = rows_[pending.row].links[pending.link];
      link.row = DisplayedAt(pending.identity);
      if (link.row == kNoRow) link.id = model_.IdOf(pending.target);
    }
    pendingLinks_.clear();
    return std::move(rows_);
  }

 private:
  // The index of the displayed row with that identity; kNoRow for none.
  size_t DisplayedAt(const ZORBaseUnknown* identity) const {
    const int at = displayed_.Find(identity);
    return at < 0 ? kNoRow : static_cast<size_t>(at);
  }

  // Reads one row shown under row `parent`, and its displayed children
  // into shown_. False when it is no row or was shown already.
  bool Visit(const ZORBaseUnknown_var& row, size_t parent) {
    TEVIPPRPlanningGanttProxy_var proxy(row);
    if (!proxy) return false;
    if (!displayed_.Insert(proxy.Identity(), static_cast<int>(rows_.size()))) return false;

    ZORBaseUnknown_var object = proxy->GetProxiedObject();
    TEVIPPRPlanningGanttDriftingObject_var drifting(row);
    rows_.emplace_back();
    GanttRow& shown = rows_.back();
    shown.object = model_.IdOf(row);
    if (shown.object.empty()) shown.object = model_.IdOf(object);
    shown.name = DisplayName(object, row, shown.object);
    shown.parent = parent;
    shown.depth = parent == kNoRow ? 0 : rows_[parent].depth + 1;
    const int proxyType = proxy->GetProxyType();
    shown.segment = IsSegment(object, proxy, proxyType);
    shown.system = IsSystemObject(object);
    if (shown.segment) shown.homeSystem = HomeSystemOf(object);
    if (shown.system) shown.cycleTime = CycleTimeOf(object);
    const bool timed = ReadActivityTimes(row, timeType_, shown.start, shown.end);
    if (shownRows_ != nullptr) shownRows_->push_back({proxy.Identity(), proxyType, timed});
    if (drifting) {
      const int kind = drifting->GetSegmentKind();
      shown.segmentKind = kind >= 0 ? kind : -1;
    }
    ReadWraps(row, shown);
    ReadPathItems(object, shown);
    ReadLinks(row, shown);
    ReadDisplayedChildren(drifting, TEVITimedActivity_var(row));
    return true;
  }

  // The id of the nearest system above `object` in the model; "" for none.
  std::string HomeSystemOf(const ZORBaseUnknown_var& object) {
    ZORIPLMNavOccurrence_var up(object);
    for (int depth = 0; up && depth < 10000; ++depth) {
      ZORIPLMNavOccurrence* father = nullptr;
      if (FAILED(up->GetFather(father)) || father == nullptr) break;
      ZORIPLMNavOccurrence_var held(father);
      father->Release();
      if (IsSystemObject(held)) return model_.IdOf(held);
      up = held;
    }
    return "";
  }

  // A segment is a row of the object listed with a parent row; asking the
  // object's row list creates nothing, unlike asking for its own row.
  bool IsSegment(const ZORBaseUnknown_var& object, const TEVIPPRPlanningGanttProxy_var& row,
                 int proxyType) {
    TEVIPPRPlanningGanttProxied_var proxied(object);
    if (!proxied) return false;
    proxyRows_.RemoveAll();
    proxyParents_.RemoveAll();
    IgnoreResult(proxied->GetGanttProxies(proxyType, proxyRows_, proxyParents_));
    ZORBaseUnknown* identity = row.Identity();
    for (int position = 1; position <= proxyRows_.Size() && position <= proxyParents_.Size();
         ++position) {
      if (proxyRows_[position].Identity() == identity) return proxyParents_[position] != nullptr;
    }
    return false;
  }

  void ReadWraps(const ZORBaseUnknown_var& row, GanttRow& shown) {
    TEVIPPRPlanningGanttWrapObject_var wrap(row);
    if (!wrap) return;
    shown.wrapCount = wrap->GetWrapCount();
    if (shown.wrapCount <= 0) {
      shown.wrapCount = 0;
      return;
    }
    ZORRawColldouble starts;
    ZORRawColldouble ends;
    ZORRawCollint kinds;
    IgnoreResult(wrap->GetWrapStarts(starts));
    IgnoreResult(wrap->GetWrapEnds(ends));
    IgnoreResult(wrap->GetWrapKinds(kinds));
    const int count = std::min(starts.Size(), ends.Size());
    for (int position = 1; position <= count; ++position) {
      WrapSegment segment;
      segment.start = starts[position];
      segment.end = ends[position];
      segment.kind = position <= kinds.Size() ? kinds[position] : 0;
      shown.wraps.push_back(segment);
    }
  }

  void ReadPathItems(const ZORBaseUnknown_var& object, GanttRow& shown) {
    TEVIMPOperationPathDefinition_var pathDefinition(object);
    if (!pathDefinition) return;
    items_.RemoveAll();
    IgnoreResult(pathDefinition->GetPathItems(items_, 1));
    for (int position = 1; position <= items_.Size(); ++position) {
      PathItemTimes item;
      if (!ReadActivityTimes(items_[position], timeType_, item.start, item.end)) continue;
      item.id = model_.IdOf(items_[position]);
      shown.items.push_back(std::move(item));
    }
    items_.RemoveAll();
  }

  // The row's links, each with its type. A link to a row shown already
  // (most are: links mostly come from rows met before) is resolved here,
  // while the host has just touched its target; the others wait in
  // pendingLinks_ for Finish.
  void ReadLinks(const ZORBaseUnknown_var& row, GanttRow& shown) {
    TEVITimedPrecedence_var precedence(row);
    if (!precedence) return;
    linked_.RemoveAll();
    types_.RemoveAll();
    values_.RemoveAll();
    firstFlags_.RemoveAll();
    secondFlags_.RemoveAll();
    further_.RemoveAll();
    IgnoreResult(precedence->GetPrecedenceDetails(linked_, types_, values_, firstFlags_,
                                                  secondFlags_, further_));
    int count = 0;
    for (int position = 1; position <= linked_.Size(); ++position) {
      if (linked_[position]) ++count;
    }
    shown.links.reserve(static_cast<size_t>(count));
    const size_t shownAt = rows_.size() - 1;
    for (int position = 1; position <= linked_.Size(); ++position) {
      if (!linked_[position]) continue;
      RowLink link;
      link.type = position <= types_.Size() ? types_[position] : 0;
      ZORBaseUnknown* identity = linked_[position].Identity();
      link.row = DisplayedAt(identity);
      if (link.row == kNoRow) {
        pendingLinks_.push_back(
            {std::move(linked_[position]), identity, shownAt, shown.links.size()});
      }
      shown.links.push_back(std::move(link));
    }
    linked_.RemoveAll();
  }

  // The displayed children of a row, into shown_: its prepended children,
  // its own children less the removed ones (the first occurrence of each),
  // its appended children. Each list is fetched once.
  void ReadDisplayedChildren(const TEVIPPRPlanningGanttDriftingObject_var& drifting,
                             const TEVITimedActivity_var& activity) {
    prepended_.RemoveAll();
    removed_.RemoveAll();
    appended_.RemoveAll();
    if (drifting) {
      IgnoreResult(drifting->GetPrependedChildren(prepended_));
      IgnoreResult(drifting->GetRemovedChildren(removed_));
      IgnoreResult(drifting->GetAppendedChildren(appended_));
    }
    shown_.RemoveAll();
    shown_.Append(prepended_);
    if (activity) {
      // How many occurrences of each row are still to be taken out.
      std::unordered_map<ZORBaseUnknown*, int> toRemove;
      for (int position = 1; position <= removed_.Size(); ++position) {
        if (ZORBaseUnknown* identity = removed_[position].Identity()) ++toRemove[identity];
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
        shown_.Append(own[position]);
      }
    }
    shown_.Append(appended_);
    prepended_.RemoveAll();
    removed_.RemoveAll();
    appended_.RemoveAll();
  }

  const ppr_host::PlantModel& model_;
  const int timeType_;
  std::vector<ShownRow>* const shownRows_;
  std::vector<GanttRow> rows_;
  // A link whose target row was not shown yet when its row was read.
  struct PendingLink {
    ZORBaseUnknown_var target;
    ZORBaseUnknown* identity;
    size_t row;   // the row the link belongs to
    size_t link;  // its position among that row's links
  };
  std::vector<PendingLink> pendingLinks_;
  // Identity of every displayed row -> its index in rows_.
  IdentityIndex displayed_;
  // Lists the host fills for the row being read.
  ZORListValZORBaseUnknown_var shown_;
  ZORListValZORBaseUnknown_var prepended_;
  ZORListValZORBaseUnknown_var removed_;
  ZORListValZORBaseUnknown_var appended_;
  ZORListValZORBaseUnknown_var proxyRows_;
  ZORListValZORBaseUnknown_var proxyParents_;
  ZORListValZORBaseUnknown_var items_;
  ZORListValZORBaseUnknown_var linked_;
  ZORRawCollint types_;
  ZORRawColldouble values_;
  ZORRawCollint firstFlags_;
  ZORRawCollint secondFlags_;
  ZORRawCollint further_;
};

}  // namespace

std::vector<GanttRow> BuildGanttRows(const ppr_host::PlantModel& model,
                                     const ZORBaseUnknown_var& rootRow, int timeType,
                                     std::vector<ShownRow>* shownRows) {
  DisplayedTreeWalker walker(model, timeType, shownRows);
  walker.Walk(rootRow);
  return walker.Finish();
}

std::string ObjectName(const ppr_host::PlantModel& model, const std::string& id) {
  return DisplayName(model.Object(id), ZORBaseUnknown_var(), id);
}

std::vector<ObjectTimes> CollectObjectTimes(const ppr_host::PlantModel& model, int proxyType,
                                            int timeType, const std::vector<GanttRow>* rows,
                                            const std::vector<ShownRow>* shownRows) {
  std::vector<ObjectTimes> objects;
  objects.reserve(model.ObjectIds().size());
  // The displayed own rows mostly come in the model's object order: a
  // cursor over them finds an object's row without a look-up by id, and
  // without touching the host's objects again. An object it does not find
  // there is asked of the host.
  const size_t shownCount =
      rows != nullptr && shownRows != nullptr ? std::min(rows->size(), shownRows->size()) : 0;
  size_t next = 0;
  for (const std::string& id : model.ObjectIds()) {
    // A segment, a row of another proxy type or of no object of the model
    // is no object's own row here.
    while (next < shownCount &&
           ((*rows)[next].segment || (*shownRows)[next].proxyType != proxyType ||
            (*rows)[next].object.empty())) {
      ++next;
    }
    if (next < shownCount && (*rows)[next].object == id) {
      const GanttRow& shown = (*rows)[next];
      const bool timed = (*shownRows)[next].timed;
      ++next;
      if (timed) objects.push_back({id, shown.name, shown.start, shown.end});
      continue;
    }
    ZORBaseUnknown_var row = model.Row(id, proxyType);
    if (!row) continue;
    ObjectTimes times;
    if (!ReadActivityTimes(row, timeType, times.start, times.end)) continue;
    times.id = id;
    // The object behind its own row is the one with that id: asking the row
    // spares a second look-up by id.
    TEVIPPRPlanningGanttProxy_var proxy(row);
    const ZORBaseUnknown_var object = proxy ? proxy->GetProxiedObject() : model.Object(id);
    times.name = DisplayName(object, row, id);
    objects.push_back(std::move(times));
  }
  return objects;
}

bool IsSystemObject(const ZORBaseUnknown_var& object) {
  TEVIMPObject_var process(object);
  return process && IsSystemProcessType(ProcessTypeOf(*process));
}

}  // namespace pprsolve
