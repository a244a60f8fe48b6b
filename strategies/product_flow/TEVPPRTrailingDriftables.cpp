/*
 * Turns the links between a system's child rows into one ordered chain and keeps the driftable
 * operations at its end. For each system, OrderChildrenAsChain gathers the children that end last,
 * FindChainEnd chooses one of them, and WalkChainBackwards follows the links from there. Links
 * lead from an object to its predecessors, so the walk runs from last to first and is turned round
 * afterwards. A walk that misses a child gives no chain, and the system is then left out.
 */
#include "strategies/product_flow/TEVPPRTrailingDriftables.h"

#include <cmath>
#include <utility>

#include "TEVIPPRPlanningGanttProxied.h"
#include "ZORIPLMNavOccurrence.h"
#include "ZORIgnoreResult.h"
#include "ZORMath.h"
#include "model/TEVPPRLinkFamilies.h"
#include "model/TEVPPROwnedLists.h"
#include "strategies/TEVPPRViewTimes.h"

using namespace pprsolve_detail;

namespace {

// Position of the first entry naming the same object as `object`, or 0.
template <class List, class T>
int LocateSameObject(const List& list, const ZORHandle<T>& object) {
  // Identities are compared because handles of different interface types can name the same object.
  // Positions count from 1, which leaves 0 free for "not found".
  ZORBaseUnknown* identity = object.Identity();
  if (identity == nullptr) return 0;
  for (int position = 1; position <= list.Size(); ++position) {
    if (list[position].Identity() == identity) return position;
  }
  return 0;
}

int CountNonNull(const ZORListValZORBaseUnknown_var& list) {
  int count = 0;
  for (const ZORBaseUnknown_var& entry : list) {
    if (entry != nullptr) ++count;
  }
  return count;
}

}  // namespace

namespace pprsolve_detail {
void CollectLinkSet(const TEVITimedPrecedence_var& object, bool extended,
                    ZORListValZORBaseUnknown_var& links) {
  if (object == nullptr) return;
  using Family = TEVStoredLinkFamily;
  ZORListValZORBaseUnknown_var set;
  if (extended) {
    AppendLinkFamilies(object,
                       {Family::Other, Family::OtherA, Family::OtherB, Family::Linked,
                        Family::LinkedA, Family::LinkedB, Family::ExtraB, Family::Extra},
                       set);
  } else {
    AppendLinkFamilies(object,
                       {Family::Other, Family::OtherA, Family::OtherB, Family::Linked,
                        Family::LinkedA, Family::LinkedB, Family::Extra},
                       set);
  }
  // Most operations link to one predecessor: a set of one has no repeats,
  // and an empty `links` takes the set as it is. Both spare a copy for
  // each operation of every walk.
  if (!extended && set.Size() > 1) set.RemoveDuplicates();
  links.Append(std::move(set));
}
}  // namespace pprsolve_detail

void CollectLinkClosure(const TEVITimedPrecedence_var& object,
                        ZORListValZORBaseUnknown_var& closure, int& counter) {
  // Past the limit, each further append in a calling loop is followed by a call that empties the
  // closure again, so the outermost caller gets an empty list and not a partial one. This also
  // ends the search when links form a cycle.
  if (counter > kDriftChainVisitLimit) {
    closure.RemoveAll(1);
    return;
  }
  ++counter;
  if (object == nullptr) return;
  ZORListValZORBaseUnknown_var links;
  CollectLinkSet(object, false, links);
  for (const ZORBaseUnknown_var& link : links) {
    TEVITimedPrecedence_var linked(link);
    if (linked == nullptr) continue;
    closure.Append(ZORBaseUnknown_var(linked));
    CollectLinkClosure(linked, closure, counter);
  }
}

void WalkChainBackwards(ZORHashObject& childSet, const TEVIPPRPlanningGanttProxy_var& current,
                        ZORListValZORBaseUnknown_var& walk, int& counter) {
  // A cycle of links would repeat the same rows without end. The limit stops it, and the emptied
  // walk can no longer match the child count in OrderChildrenAsChain.
  if (counter > kDriftChainVisitLimit) {
    walk.RemoveAll(1);
    return;
  }
  ++counter;
  TEVITimedPrecedence_var precedence(current);
  if (precedence == nullptr) return;
  walk.Append(ZORBaseUnknown_var(current));

  ZORListValZORBaseUnknown_var links;
  CollectLinkSet(precedence, false, links);
  const int linkCount = links.Size();
  ZORBaseUnknown_var chosen;
  if (linkCount == 1) {
    chosen = links[1];
  } else if (linkCount > 1) {
    // The predecessor is the linked object through which every other linked
    // object is reached.
    for (int i = 1; i <= linkCount && chosen == nullptr; ++i) {
      // For C linked to A and B, with B linked to A: A reaches nothing and is passed over, B
      // reaches A, so B is chosen. The fresh counter gives each linked object the full search
      // limit.
      ZORListValZORBaseUnknown_var reach;
      int searchCounter = 0;
      CollectLinkClosure(TEVITimedPrecedence_var(links[i]), reach, searchCounter);
      if (reach.Size() == 0) continue;
      bool reachesAll = true;
      for (int j = 1; j <= linkCount && reachesAll; ++j) {
        if (j != i && LocateSameObject(reach, links[j]) == 0) reachesAll = false;
      }
      if (reachesAll) chosen = links[i];
    }
  }
  // Either no linked object reaches all the others, or the predecessor is not one of the children.
  // The walk ends with the rows it has so far.
  if (chosen == nullptr || !childSet.Contains(chosen.Identity())) return;
  WalkChainBackwards(childSet, TEVIPPRPlanningGanttProxy_var(chosen), walk, counter);
}

HRESULT FindChainEnd(const ZORListValZORBaseUnknown_var& candidates, ZORBaseUnknown_var& end) {
  const int count = candidates.Size();
  for (int i = 1; i <= count; ++i) {
    TEVIPPRPlanningGanttProxy_var candidate(candidates[i]);
    if (candidate == nullptr) continue;
    bool rejected = false;
    for (int j = 1; j <= count && !rejected; ++j) {
      if (j == i) continue;
      TEVITimedPrecedence_var other(candidates[j]);
      if (other == nullptr) continue;
      ZORListValZORBaseUnknown_var links;
      // A link names a predecessor, so a candidate found in this set has a successor among the
      // candidates and cannot be last. With X and Y both ending at 9 and Y linked to X, X is
      // rejected and Y becomes the end.
      CollectLinkSet(other, true, links);
      for (const ZORBaseUnknown_var& link : links) {
        TEVIPPRPlanningGanttProxy_var linkedRow(link);
        if (ZORComCmp(linkedRow, candidate) == 1) {
          rejected = true;
          break;
        }
      }
    }
    if (!rejected) {
      end = candidates[i];
      return S_OK;
    }
  }
  return S_OK;
}

HRESULT OrderChildrenAsChain(const TEVITimedActivityTimeType& timeType,
                             const ZORListValZORBaseUnknown_var& children,
                             ZORListValZORBaseUnknown_var& chain) {
  // Null entries are left out here and in the loops below, so that this count can be compared with
  // the length of the walk.
  const int childCount = CountNonNull(children);
  if (childCount == 0) return S_OK;

  ZORHashObject childSet(kTableSizeHint);
  for (const ZORBaseUnknown_var& child : children) {
    if (child == nullptr) continue;
    childSet.Insert(child.Identity(), child.Identity());
  }

  // The children that end last, within the tolerance of each other.
  ZORListValZORBaseUnknown_var latest;
  // Ends of 4, 9 and 9 leave both nines: 4 opens the list, the first 9 replaces it and the second
  // joins it. Because the search starts from 0.0, a child whose end lies below zero by more than
  // the tolerance is never a candidate.
  double latestEnd = 0.0;
  for (const ZORBaseUnknown_var& child : children) {
    if (child == nullptr) continue;
    const double end = ReadViewEnd(TEVITimedActivity_var(child), timeType);
    if (end > latestEnd) {
      latest.RemoveAll(1);
      latest.Append(child);
      latestEnd = end;
    } else if (ZORFunctionEpsg() > std::fabs(latestEnd - end)) {
      latest.Append(child);
    }
  }

  ZORBaseUnknown_var end;
  // It always succeeds. `end` stays null when no candidate ends the chain.
  IgnoreResult(FindChainEnd(latest, end));

  int counter = 0;
  ZORListValZORBaseUnknown_var walk;
  WalkChainBackwards(childSet, TEVIPPRPlanningGanttProxy_var(end), walk, counter);
  // A walk that came back to a row would run into the limit and be emptied, so a finished walk
  // holds no row twice. Equal sizes therefore mean that every child was reached; a branch or an
  // unlinked child leaves the walk too short.
  if (walk.Size() == childCount) {
    for (int position = walk.Size(); position >= 1; --position) chain.Append(walk[position]);
  } else {
    chain.RemoveAll(1);
  }
  return S_OK;
}

HRESULT CollectTrailingDriftableOperations(const int& proxyType,
                                           const TEVITimedActivityTimeType& timeType,
                                           ZORHashObject& driftableOperations,
                                           ZORHashObject& trailing) {
  void* key = nullptr;
  void* value = nullptr;
  driftableOperations.Begin();
  while (driftableOperations.Next(key, value)) {
    if (value == nullptr) continue;
    const auto& operations = *OccurrenceLists::ListOf(value);
    ZORIPLMNavOccurrence_var system(static_cast<ZORBaseUnknown*>(key));
    if (system == nullptr) continue;
    TEVIPPRPlanningGanttProxied_var proxied(system);
    if (proxied == nullptr) continue;
    TEVITimedActivity_var systemRow(proxied->GetGanttProxy(proxyType, nullptr));
    if (systemRow == nullptr) continue;

    const ZORListValZORBaseUnknown_var children = systemRow->GetChildren();
    ZORListValZORBaseUnknown_var chain;
    // It always succeeds.
    IgnoreResult(OrderChildrenAsChain(timeType, children, chain));
    // A failed chain is empty and so differs from the count of children. Without children both
    // sizes are 0, and the test for trailing rows below drops the system.
    if (chain.Size() != CountNonNull(children)) continue;

    // The run of driftable operations at the end of the chain, last first.
    ZORListValZORBaseUnknown_var trailingRows;
    // With the chain A, B, C, D and A, C, D driftable, D and C are taken and B ends the run. A
    // stays out although it is driftable, because a fixed operation follows it.
    for (int position = chain.Size(); position >= 1; --position) {
      TEVIPPRPlanningGanttProxy_var row(chain[position]);
      if (row == nullptr) continue;
      ZORBaseUnknown_var object = row->GetProxiedObject();
      if (object == nullptr) continue;
      if (LocateSameObject(operations, ZORIPLMNavOccurrence_var(object)) == 0) break;
      trailingRows.Append(ZORBaseUnknown_var(row));
    }
    if (trailingRows.Size() == 0) continue;

    auto trailingOperations = std::make_unique<ZORListValZORIPLMNavOccurrence_var>();
    // The rows were gathered last first, so reading them from the end restores chain order.
    for (int position = trailingRows.Size(); position >= 1; --position) {
      TEVIPPRPlanningGanttProxy_var row(trailingRows[position]);
      if (row == nullptr) continue;
      ZORIPLMNavOccurrence_var operation(row->GetProxiedObject());
      if (operation != nullptr) trailingOperations->Append(operation);
    }
    // An entry already in the table is replaced.
    OccurrenceLists::Replace(trailing, system.Identity(), std::move(trailingOperations));
  }
  return S_OK;
}
