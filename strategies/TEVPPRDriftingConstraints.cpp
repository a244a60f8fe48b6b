/*
 * Makes operations of drift target systems wait for the driftable operations of the systems that
 * drift into them. AddDriftingConstraints drives the work: it has the drift target table filled,
 * picks out each system's driftable operations, drops those that an operation of the same system
 * links to, and constrains the rest against the unlinked operations found along each target's
 * chain. The tables map a system's identity to a heap-allocated occurrence list. Two of them are
 * caches that live for one call and are released at its end; the other two come from the caller
 * and keep their contents afterwards.
 */
#include "TEVPPRDriftingConstraints.h"

#include <vector>

#include "TEVIMPObject.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedActivity.h"
#include "TEVITimedPrecedence.h"
#include "TEVPPRChildOccurrences.h"
#include "TEVPPRTimeSystemOpeServices.h"

namespace {

// ListIn and ReleaseOccurrenceListTable cast the untyped table values to this type, so a list
// stored in one of those tables must have exactly this type.
typedef ZORListValZORIPLMNavOccurrence_var OccurrenceList;

// The object's own row of the proxy type (null parent), or null.
TEVIPPRPlanningGanttProxy_var OwnRow(const ZORBaseUnknown_var& object, const int& proxyType) {
  TEVIPPRPlanningGanttProxied_var proxied(object);
  if (proxied == nullptr) return nullptr;
  return proxied->GetGanttProxy(proxyType, nullptr);
}

// Every linked row of every link family that the drifting walk considers,
// in a fixed family order. The value collections are filled by the host and
// not read.
ZORListValZORBaseUnknown_var BuildFullLinkSet(const TEVITimedPrecedence_var& row) {
  // Rows named by several families stay in the list more than once, which does no harm because
  // both users only ask whether some entry matches.
  ZORListValZORBaseUnknown_var links;
  ZORRawColldouble values;
  ZORRawCollint kinds;
  links.Append(row->GetOtherLinkedObjects());
  links.Append(row->GetOtherLinkedObjectsWithValue(values));
  links.Append(row->GetLinkedObjects());
  links.Append(row->GetExtraLinkedObjects());
  links.Append(row->GetExtraLinkedObjectsB());
  links.Append(row->GetLinkedObjectsWithValuesA(values, kinds));
  links.Append(row->GetOtherLinkedObjectsWithValuesA(values, kinds));
  links.Append(row->GetLinkedObjectsWithValuesB(values, kinds));
  links.Append(row->GetOtherLinkedObjectsWithValuesB(values, kinds));
  return links;
}

// The occurrence that a row stands for, or null.
ZORIPLMNavOccurrence_var ProxiedOccurrence(const ZORBaseUnknown_var& row) {
  TEVIPPRPlanningGanttProxy_var proxy(row);
  if (proxy == nullptr) return nullptr;
  return ZORIPLMNavOccurrence_var(proxy->GetProxiedObject());
}

bool IsSystemType(int processType) { return processType == 2 || processType == 3; }

// The system that owns the object a linked row stands for: its father when
// that is a system, else the father's owning system; null when none.
ZORIPLMNavOccurrence_var OwningSystemOfRow(const ZORBaseUnknown_var& row) {
  ZORIPLMNavOccurrence_var owner;
  TEVITimedActivity_var activity(row);
  if (activity == nullptr) return owner;
  ZORIPLMNavOccurrence_var occurrence = ProxiedOccurrence(row);
  if (occurrence == nullptr) return owner;
  ZORIPLMNavOccurrence_var father;
  const HRESULT result = occurrence->GetFather(father.Receive());
  if (FAILED(result) || father == nullptr) return owner;
  TEVIMPObject_var process(father);
  if (process == nullptr) return owner;
  int processType = 0;
  process->GetProcessType(processType);
  // The father is tested here because FindOwningSystem begins with the father of the occurrence it
  // is given and would pass over this one.
  if (IsSystemType(processType)) {
    owner = father;
  } else {
    FindOwningSystem(father, owner);
  }
  return owner;
}

bool ChainHolds(const OccurrenceList& chain, const ZORIPLMNavOccurrence_var& system) {
  for (const ZORIPLMNavOccurrence_var& held : chain) {
    if (ZORComCmp(held, system) == 1) return true;
  }
  return false;
}

// Null stands for a system without a stored list, which is not the same as a stored empty list:
// the caches compute again only on null.
OccurrenceList* ListIn(ZORHashObject& table, const ZORIPLMNavOccurrence_var& key) {
  return static_cast<OccurrenceList*>(table.Get(key.Identity()));
}

}  // namespace

namespace {

// The drift chain of one target of `origin`: the target, then depth first
// the targets reached from it. A loop of drift targets that leads back to
// `origin` does not bring the origin into its own chain: its driftable
// operation would otherwise be constrained to finish before itself.
OccurrenceList BuildDriftChain(const ZORIPLMNavOccurrence_var& origin,
                               const ZORIPLMNavOccurrence_var& target,
                               ZORHashObject& driftTargets) {
  OccurrenceList chain;
  // A null target, or a system that names itself as target, yields an empty chain and so no
  // constraints.
  if (target == nullptr || ZORComCmp(origin, target) == 1) return chain;
  // The origin heads the list while it is built so that the chain walk
  // does not enter it; it is taken off at the end.
  chain.Append(origin);
  chain.Append(target);
  // With targets A to B, B to C and C to A, origin A and target B build the list A, B, C. The walk
  // stops on coming back to A, which is already held, and B, C is returned.
  if (const OccurrenceList* further = ListIn(driftTargets, target)) {
    for (const ZORIPLMNavOccurrence_var& next : *further) {
      CollectDriftChain(next, driftTargets, chain);
    }
  }
  chain.RemovePosition(1);
  return chain;
}

}  // namespace

// Deletes the lists as well as the entries, so the values must come from new and nobody may use a
// list taken from the table afterwards. The keys are left alone, as the table holds them as bare
// identities.
void ReleaseOccurrenceListTable(ZORHashObject& table) {
  void* key = nullptr;
  void* value = nullptr;
  table.Begin();
  while (table.Next(key, value)) delete static_cast<OccurrenceList*>(value);
  table.RemoveAll();
}

// Looks only at the fathers, never at the occurrence itself. The owner is written only when a
// system is found, so a caller must pass a null handle to be able to recognise that there is none.
void FindOwningSystem(const ZORIPLMNavOccurrence_var& occurrence, ZORIPLMNavOccurrence_var& owner) {
  // Climbs iteratively; the objects met are held so that a cycle in the
  // father chain is recognised by identity and ends the climb.
  std::vector<ZORIPLMNavOccurrence_var> met;
  ZORIPLMNavOccurrence_var current(occurrence);
  while (current != nullptr) {
    met.push_back(current);
    ZORIPLMNavOccurrence_var father;
    const HRESULT result = current->GetFather(father.Receive());
    if (FAILED(result) || father == nullptr) return;
    TEVIMPObject_var process(father);
    if (process == nullptr) return;
    int processType = 0;
    process->GetProcessType(processType);
    if (IsSystemType(processType)) {
      owner = father;
      return;
    }
    // If X and Y are each other's father, a climb from X meets Y, then finds X again in the held
    // list and returns without an owner.
    for (const ZORIPLMNavOccurrence_var& seen : met) {
      if (ZORComCmp(seen, father) == 1) return;
    }
    current = father;
  }
}

// The chain is both the result and the record of visited systems: one already in it is neither
// added nor entered again, which ends the recursion on loops and keeps the first-met, depth-first
// order.
void CollectDriftChain(const ZORIPLMNavOccurrence_var& system, ZORHashObject& driftTargets,
                       ZORListValZORIPLMNavOccurrence_var& chain) {
  if (system == nullptr || ChainHolds(chain, system)) return;
  chain.Append(system);
  const OccurrenceList* targets = ListIn(driftTargets, system);
  if (targets == nullptr) return;
  for (const ZORIPLMNavOccurrence_var& target : *targets) {
    CollectDriftChain(target, driftTargets, chain);
  }
}

// Tests the links towards the operation: it searches the link lists of the system's operations for
// the operation's row. CollectUnlinkedOperations looks the other way, at the links that an
// operation itself holds.
HRESULT IsUnlinkedInSystem(const ZORIPLMNavOccurrence_var& system, ZORHashObject& operationsTable,
                           const ZORIPLMNavOccurrence_var& operation, const int& proxyType,
                           unsigned char& unlinked) {
  // The preset stands whenever nothing can be searched, so a system without a stored operation
  // list or an operation without a row counts as unlinked.
  unlinked = 1;
  if (system == nullptr || operation == nullptr) return E_INVALIDARG;
  const OccurrenceList* operations = ListIn(operationsTable, system);
  if (operations == nullptr) return S_OK;
  const ZORBaseUnknown_var operationRow(OwnRow(operation, proxyType));
  if (operationRow == nullptr) return S_OK;

  for (const ZORIPLMNavOccurrence_var& other : *operations) {
    TEVITimedPrecedence_var otherRow(OwnRow(other, proxyType));
    if (otherRow == nullptr) continue;
    if (BuildFullLinkSet(otherRow).Locate(operationRow, 1) != 0) {
      unlinked = 0;
      break;
    }
  }
  return S_OK;
}

// Appends, system by system in chain order, the operations whose own link lists name no row owned
// by the same system. Links into other systems do not count. The result is appended to, not
// cleared.
HRESULT CollectUnlinkedOperations(const ZORListValZORIPLMNavOccurrence_var& chain,
                                  const int& proxyType, ZORHashObject& operationsTable,
                                  ZORHashObject& unlinkedTable,
                                  ZORListValZORIPLMNavOccurrence_var& result) {
  for (const ZORIPLMNavOccurrence_var& system : chain) {
    if (system == nullptr) continue;
    // Systems are shared by many chains, so the costly link search runs once per system; an empty
    // outcome is stored too and is not computed again.
    if (const OccurrenceList* known = ListIn(unlinkedTable, system)) {
      result.Append(*known);
      continue;
    }

    OccurrenceList* operations = ListIn(operationsTable, system);
    if (operations == nullptr) {
      operations = new OccurrenceList;
      TEVPPRTimeSystemOpeServices::GetAllOperations(system, *operations);
      operationsTable.Insert(system.Identity(), operations);
    }

    OccurrenceList unlinked;
    for (const ZORIPLMNavOccurrence_var& operation : *operations) {
      TEVITimedPrecedence_var row(OwnRow(operation, proxyType));
      if (row == nullptr) continue;
      bool linkedInside = false;
      for (const ZORBaseUnknown_var& linked : BuildFullLinkSet(row)) {
        if (ZORComCmp(system, OwningSystemOfRow(linked)) == 1) {
          linkedInside = true;
          break;
        }
      }
      if (linkedInside) continue;
      ZORIPLMNavOccurrence_var proxied = ProxiedOccurrence(ZORBaseUnknown_var(row));
      if (proxied != nullptr) unlinked.Append(proxied);
    }
    // The table gets its own heap copy, which it keeps until ReleaseOccurrenceListTable, while the
    // local list ends with this pass.
    unlinkedTable.Insert(system.Identity(), new OccurrenceList(unlinked));
    result.Append(unlinked);
  }
  return S_OK;
}

// The caller keeps ownership of driftTargets and driftableOperations, including the lists
// allocated here for the latter. A null root or solver is refused before either table is touched.
HRESULT AddDriftingConstraints(const ZORIPLMNavOccurrence_var& rootOccurrence,
                               TEVModelCustomizedTimeSolver* solver, const int& proxyType,
                               ZORHashObject& driftTargets, ZORHashObject& driftableOperations) {
  if (rootOccurrence == nullptr || solver == nullptr) return E_INVALIDARG;

  OccurrenceList leafSystems;
  TEVPPRTimeSystemOpeServices::GetSystemLeaf(rootOccurrence, leafSystems);
  TEVPPRTimeSystemOpeServices::StockDriftingTargetSystem(leafSystems, driftTargets, 1);

  ZORHashObject operationsTable(200);
  ZORHashObject unlinkedTable(200);

  void* key = nullptr;
  void* value = nullptr;
  driftTargets.Begin();
  // The body only looks entries up in driftTargets; inserting or removing there would disturb the
  // iteration in progress.
  while (driftTargets.Next(key, value)) {
    ZORIPLMNavOccurrence_var system(static_cast<ZORBaseUnknown*>(key));
    const OccurrenceList* targets = static_cast<const OccurrenceList*>(value);
    if (system == nullptr || targets == nullptr) continue;

    const ChildOccurrences children(system);
    for (int position = 1; children.Listed() && position <= children.Children().Size();
         ++position) {
      ZORIPLMNavOccurrence* child = children.Children()[position];
      TEVIMPObject_var process(child);
      if (process == nullptr) continue;
      int processType = 0;
      process->GetProcessType(processType);
      if (processType != 4) continue;
      const ZORIPLMNavOccurrence_var operation(child);
      unsigned char driftable = 0;
      TEVPPRTimeSystemOpeServices::GetDriftableValue(operation, driftable);
      if (driftable == 0) continue;

      OccurrenceList* driftables = ListIn(driftableOperations, system);
      if (driftables == nullptr) {
        driftables = new OccurrenceList;
        driftableOperations.Insert(system.Identity(), driftables);
      }
      // Recorded before the link test, so this table also holds driftable operations that get no
      // constraint below.
      driftables->Append(operation);

      // Must come before IsUnlinkedInSystem, which takes a missing operation list to mean unlinked
      // and would let linked operations through.
      if (ListIn(operationsTable, system) == nullptr) {
        auto* operations = new OccurrenceList;
        TEVPPRTimeSystemOpeServices::GetAllOperations(system, *operations);
        operationsTable.Insert(system.Identity(), operations);
      }

      unsigned char unlinked = 1;
      IsUnlinkedInSystem(system, operationsTable, operation, proxyType, unlinked);
      if (unlinked == 0) continue;

      const TEVITimedActivity_var operationActivity(OwnRow(operation, proxyType));
      for (const ZORIPLMNavOccurrence_var& target : *targets) {
        // Each target gets a chain of its own, so the constraints reach beyond the direct target:
        // if A drifts to B and B to C, an operation of A is set against the unlinked operations of
        // both B and C.
        const OccurrenceList chain = BuildDriftChain(system, target, driftTargets);
        OccurrenceList reachable;
        CollectUnlinkedOperations(chain, proxyType, operationsTable, unlinkedTable, reachable);
        if (operationActivity == nullptr) continue;
        for (const ZORIPLMNavOccurrence_var& downstream : reachable) {
          const TEVITimedActivity_var downstreamActivity(OwnRow(downstream, proxyType));
          if (downstreamActivity == nullptr) continue;
          // With an offset of 0.0 the downstream operation may start at the very moment the
          // driftable one ends, but not before: an end at 12 allows a start at 12.
          solver->AddConstraintBetweenSolver(operationActivity, downstreamActivity,
                                             TEVModelCustomizedTimeSolver::FinishToStart, 0.0);
        }
      }
    }
  }

  // The hash objects hold plain pointers, so their lists have to be deleted explicitly; a new
  // early return above would have to do the same.
  ReleaseOccurrenceListTable(operationsTable);
  ReleaseOccurrenceListTable(unlinkedTable);
  return S_OK;
}
