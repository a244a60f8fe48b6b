// The classic track post-treatment: below a track row, the path items of
// every operation are sorted by start and laid out again from the
// operation row's start, following the links between the items.
#include "strategies/TEVPPRTrackPostTreatment.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "TEVIMPObject.h"
#include "TEVIMPOperationPathDefinition.h"
#include "TEVITimedPrecedence.h"
#include "ZORIgnoreResult.h"
#include "model/TEVPPRDescentGuard.h"
#include "model/TEVPPRDomainCodes.h"

using namespace pprsolve_detail;

namespace {

void ClassifyOnPath(const TEVIPPRPlanningGanttProxy_var& row,
                    ZORListValZORBaseUnknown_var& systemRows,
                    ZORListValZORBaseUnknown_var& operationRows, DescentPath& path) {
  TEVITimedActivity_var activity(row);
  if (activity == nullptr) return;
  DescentStep step(path, row.Identity());
  if (!step.Entered()) return;

  for (const ZORBaseUnknown_var& child : activity->GetChildren()) {
    TEVIPPRPlanningGanttProxy_var childRow(child);
    if (childRow == nullptr) continue;
    TEVIMPObject_var processObject(childRow->GetProxiedObject());
    if (processObject == nullptr) continue;
    const int processType = ProcessTypeOf(*processObject);
    if (processType == kProductionSystemType) {
      systemRows.Append(child);
    } else if (processType == kOperationType) {
      operationRows.Append(child);
      ClassifyOnPath(childRow, systemRows, operationRows, path);
    }
  }
}

void PostTreatOnPath(const TEVIPPRPlanningGanttProxy_var& row,
                     const TEVITimedActivityTimeType& timeType, DescentPath& path) {
  TEVITimedActivity_var rowActivity(row);
  if (rowActivity == nullptr) return;
  DescentStep step(path, row.Identity());
  if (!step.Entered()) return;

  ZORListValZORBaseUnknown_var systemRows;
  ZORListValZORBaseUnknown_var operationRows;
  ClassifyChildProxies(row, systemRows, operationRows);

  for (const ZORBaseUnknown_var& operation : operationRows) {
    TEVITimedActivity_var operationActivity(operation);
    TEVIPPRPlanningGanttProxy_var operationRow(operation);
    if (operationActivity == nullptr || operationRow == nullptr) continue;
    const double baseStart = operationActivity->GetStartTime(0);
    TEVIMPOperationPathDefinition_var pathDefinition(operationRow->GetProxiedObject());
    if (pathDefinition == nullptr) continue;
    ZORListValZORBaseUnknown_var items;
    // A failed read leaves the preset output, which the code below takes as none.
    IgnoreResult(pathDefinition->GetPathItems(items, 1));
    if (items.Size() == 0) continue;
    ZORListValZORBaseUnknown_var sorted;
    unsigned char changed = 0;
    IgnoreResult(SortByStartTime(items, sorted, changed));
    RetimePathItems(sorted, baseStart);
  }

  for (const ZORBaseUnknown_var& systemRow : systemRows) {
    PostTreatOnPath(TEVIPPRPlanningGanttProxy_var(systemRow), timeType, path);
  }
}

// The four link lists of one path item, as the re-timing reads them.
struct ItemLinks {
  ZORListValZORBaseUnknown_var after;
  ZORListValZORBaseUnknown_var lagged;
  ZORRawColldouble lagValues;
  ZORListValZORBaseUnknown_var start;
  ZORListValZORBaseUnknown_var end;

  explicit ItemLinks(const TEVITimedPrecedence_var& precedence) {
    if (precedence == nullptr) return;
    after = precedence->GetOtherLinkedObjects();
    lagged = precedence->GetOtherLinkedObjectsWithValue(lagValues);
    start = precedence->GetStartLinkedObjects();
    end = precedence->GetEndLinkedObjects();
  }

  bool HasLag() const { return lagged.Size() > 0 && lagValues.Size() > 0; }
  double Lag() const { return lagValues.Size() > 0 ? lagValues[lagValues.Size()] : 0.0; }
};

// The end of the first entry of a link list; false when that entry is not
// an activity (the host guarantees one; such an item is left as it is).
bool EndOfFirstLink(const ZORListValZORBaseUnknown_var& links, double& end) {
  if (links.Size() == 0) return false;
  TEVITimedActivity_var linked(links[1]);
  if (linked == nullptr) return false;
  end = linked->GetEndTime(0);
  return true;
}

// The re-timing state of one operation's items.
class PathItemRetimer {
 public:
  PathItemRetimer(const ZORListValZORBaseUnknown_var& items, double baseStart)
      : items_(items), baseStart_(baseStart), cursor_(baseStart) {}

  void Run() {
    for (int position = 1; position <= items_.Size(); ++position) Retime(position);
  }

 private:
  void PlaceForward(TEVITimedActivity_var& item, double start) {
    const double duration = item->GetDuration();
    // A row that refuses the write keeps its earlier value, a time it can still show.
    IgnoreResult(item->WriteStartTime(start, 0));
    IgnoreResult(item->WriteDuration(duration, 0));
    IgnoreResult(item->WriteEndTime(start + duration, 0));
    lastEnd_ = start + duration;
  }

  // The start is written first: a host that moves an item's end with its
  // start (keeping its length) still ends it at `end`.
  void PlaceBackward(TEVITimedActivity_var& item, double end) {
    const double duration = item->GetDuration();
    // A row that refuses the write keeps its earlier value, a time it can still show.
    IgnoreResult(item->WriteStartTime(end - duration, 0));
    IgnoreResult(item->WriteEndTime(end, 0));
    lastEnd_ = end;
  }

  // The links of the item at `position`; all empty past the last item or for
  // an item without links.
  ItemLinks LinksAt(int position) const {
    if (position < 1 || position > items_.Size()) return ItemLinks(nullptr);
    return ItemLinks(TEVITimedPrecedence_var(items_[position]));
  }

  void Retime(int position) {
    TEVITimedPrecedence_var precedence(items_[position]);
    if (precedence == nullptr) return;
    TEVITimedActivity_var item(items_[position]);
    if (item == nullptr) return;

    const ItemLinks links(precedence);
    const bool isFirst = position == 1;
    const bool isLast = position == items_.Size();
    const bool hasAfter = links.after.Size() > 0;
    const bool hasStart = links.start.Size() > 0;
    const bool hasEnd = links.end.Size() > 0;
    double linkEnd = 0.0;

    if (hasAfter && !hasStart && !hasEnd) {
      if (!EndOfFirstLink(links.after, linkEnd)) return;
      PlaceForward(item, linkEnd);
      cursor_ = lastEnd_;
    } else if (links.HasLag()) {
      if (!EndOfFirstLink(links.lagged, linkEnd)) return;
      const double lagged = linkEnd + links.Lag();
      if (hasStart) {
        PlaceForward(item, lagged);
        cursor_ = lagged;
      } else if (hasEnd) {
        if (!endGroupOpen_) {
          lastEnd_ = lagged + item->GetDuration();
          endGroupOpen_ = true;
        }
        PlaceBackward(item, lastEnd_);
        cursor_ = lastEnd_ - item->GetDuration();
      } else {
        PlaceForward(item, lagged);
        cursor_ = lastEnd_;
      }
    } else if (hasStart) {
      if (!MoveCursorForStartGroup(position, links)) return;
      PlaceForward(item, cursor_);
      const bool nextInStartGroup = !isLast && LinksAt(position + 1).start.Size() > 0;
      cursor_ = nextInStartGroup ? cursor_ : lastEnd_;
    } else if (hasEnd) {
      if (isFirst && !hasAfter && !endGroupOpen_) {
        // Nothing gives the group an end yet: the item starts with the
        // operation rather than ending at time zero.
        PlaceForward(item, baseStart_);
      } else {
        if (!SetEndGroup(position, links, isFirst, isLast)) return;
        PlaceBackward(item, lastEnd_);
      }
      const bool nextInEndGroup = !isLast && LinksAt(position + 1).end.Size() > 0;
      cursor_ = nextInEndGroup ? lastEnd_ - item->GetDuration() : lastEnd_;
    } else {
      PlaceForward(item, baseStart_);
      cursor_ = lastEnd_;
    }
  }

  // Where an item that starts with the previous one starts. False when a
  // link it must follow is not an activity.
  bool MoveCursorForStartGroup(int position, const ItemLinks& links) {
    if (links.after.Size() > 0) {
      double linkEnd = 0.0;
      if (!EndOfFirstLink(links.after, linkEnd)) return false;
      cursor_ = linkEnd;
      anchored_ = true;
    } else if (position > 1 && !anchored_ && !atBase_) {
      TEVITimedActivity_var previous(items_[position - 1]);
      if (previous != nullptr) cursor_ = previous->GetEndTime(0);
    }
    if (cursor_ == baseStart_) atBase_ = true;
    return true;
  }

  // The end that the items ending together share. False when a link it must
  // follow is not an activity.
  bool SetEndGroup(int position, const ItemLinks& links, bool isFirst, bool isLast) {
    if (endGroupOpen_) return true;
    double linkEnd = 0.0;
    if (links.after.Size() > 0) {
      if (!EndOfFirstLink(links.after, linkEnd)) return false;
      TEVITimedActivity_var item(items_[position]);
      lastEnd_ = linkEnd + item->GetDuration();
      endGroupOpen_ = true;
      return true;
    }
    if (isFirst || isLast) return true;

    TEVITimedActivity_var next(items_[position + 1]);
    const ItemLinks nextLinks = LinksAt(position + 1);
    if (next == nullptr) return true;
    if (nextLinks.after.Size() > 0 && EndOfFirstLink(nextLinks.after, linkEnd)) {
      lastEnd_ = linkEnd + next->GetDuration();
      endGroupOpen_ = true;
    }
    if (nextLinks.lagged.Size() > 0 && EndOfFirstLink(nextLinks.lagged, linkEnd)) {
      lastEnd_ = linkEnd + next->GetDuration() + nextLinks.Lag();
      endGroupOpen_ = true;
    }
    return true;
  }

  const ZORListValZORBaseUnknown_var& items_;
  const double baseStart_;
  double cursor_;
  double lastEnd_ = 0.0;
  bool anchored_ = false;
  bool atBase_ = false;
  bool endGroupOpen_ = false;
};

}  // namespace

void PostTreatTrackRow(const TEVIPPRPlanningGanttProxy_var& row,
                       const TEVITimedActivityTimeType& timeType) {
  DescentPath path;
  PostTreatOnPath(row, timeType, path);
}

void ClassifyChildProxies(const TEVIPPRPlanningGanttProxy_var& row,
                          ZORListValZORBaseUnknown_var& systemRows,
                          ZORListValZORBaseUnknown_var& operationRows) {
  DescentPath path;
  ClassifyOnPath(row, systemRows, operationRows, path);
}

namespace {

// The insertion that defines the order: each further activity goes before
// the first placed activity that starts strictly later. Kept for starts
// that are not numbers, which no ordering of a sort can place the same way.
void InsertByStartTime(const ZORListValZORBaseUnknown_var& items,
                       ZORListValZORBaseUnknown_var& sorted, unsigned char& changed) {
  sorted.Append(items[1]);
  for (int position = 2; position <= items.Size(); ++position) {
    TEVITimedActivity_var item(items[position]);
    if (item == nullptr) continue;
    const double start = item->GetStartTime(0);
    int before = 0;
    for (int placed = 1; placed <= sorted.Size() && before == 0; ++placed) {
      TEVITimedActivity_var placedItem(sorted[placed]);
      if (placedItem != nullptr && placedItem->GetStartTime(0) > start) before = placed;
    }
    if (before > 0) {
      sorted.InsertAt(before, items[position]);
      changed = 1;
    } else {
      sorted.Append(items[position]);
    }
  }
}

}  // namespace

HRESULT SortByStartTime(ZORListValZORBaseUnknown_var items, ZORListValZORBaseUnknown_var& sorted,
                        unsigned char& changed) {
  sorted.RemoveAll(1);
  changed = 0;
  if (items.Size() > 0) {
    // The first entry is kept whatever it is; a first entry that is no
    // activity stays in front, since nothing is placed before it. Further
    // entries that are no activities are dropped.
    struct Placed {
      double start;
      int position;
    };
    std::vector<Placed> activities;
    activities.reserve(static_cast<size_t>(items.Size()));
    const bool leadIsActivity = TEVITimedActivity_var(items[1]) != nullptr;
    bool numbers = true;
    for (int position = leadIsActivity ? 1 : 2; position <= items.Size(); ++position) {
      TEVITimedActivity_var item(items[position]);
      if (item == nullptr) continue;
      const double start = item->GetStartTime(0);
      if (std::isnan(start)) numbers = false;
      activities.push_back(Placed{start, position});
    }
    if (!numbers) {
      InsertByStartTime(items, sorted, changed);
    } else {
      // A stable sort gives the order of the insertion: equal starts keep
      // their input order. An entry moves exactly when some earlier one
      // starts later.
      for (size_t i = 1; i < activities.size(); ++i) {
        if (activities[i - 1].start > activities[i].start) changed = 1;
      }
      std::stable_sort(activities.begin(), activities.end(),
                       [](const Placed& a, const Placed& b) { return a.start < b.start; });
      if (!leadIsActivity) sorted.Append(items[1]);
      for (const Placed& placed : activities) sorted.Append(items[placed.position]);
    }
  }
  if (sorted.Size() == 0 || sorted.Size() < items.Size()) return E_FAIL;
  return S_OK;
}

void RetimePathItems(ZORListValZORBaseUnknown_var sortedItems, const double& baseStart) {
  PathItemRetimer(sortedItems, baseStart).Run();
}
