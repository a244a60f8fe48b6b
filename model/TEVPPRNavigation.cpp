// Navigation over production systems and operations.
#include "model/TEVPPRNavigation.h"

#include "TEVIMPObject.h"
#include "TEVIPPRCacheSystem.h"
#include "ZORIConfiguredObjectDisplay.h"
#include "ZORIgnoreResult.h"
#include "model/TEVPPRChildOccurrences.h"
#include "model/TEVPPRDescentGuard.h"
#include "model/TEVPPRDomainCodes.h"

using namespace pprsolve_detail;

namespace {

// The category is preset to kUnknownCategory, so callers need no separate failure path.
int ReadProcessCategory(const TEVIMPObject_var& object) {
  int category = kUnknownCategory;
  int unusedSubCategory = 0;
  // A failed read leaves the preset output, which the code below takes as none.
  IgnoreResult(object->GetProcessCategory(category, unusedSubCategory));
  return category;
}

// The process type is tested first, so the category is read just for objects whose type is already
// that of an operation.
bool IsOperationObject(const TEVIMPObject_var& object) {
  if (!IsOperationProcessType(ProcessTypeOf(*object))) return false;
  return !IsNonFlowOperationCategory(ReadProcessCategory(object));
}

// Appends the systems at which the descent through displayed child systems ends. A system is
// judged after its children have been looked at, so leaves come out in depth-first order.
void CollectSystemLeaves(const ZORIPLMNavOccurrence_var& system,
                         ZORListValZORIPLMNavOccurrence_var& leaves, DescentPath& path) {
  if (system == nullptr) return;
  DescentStep step(path, system.Identity());
  if (!step.Entered()) return;

  ChildOccurrences children(system);
  // A system whose children cannot be listed is not appended, whereas IsLeafSystem answers 1 for
  // it.
  if (!children.Listed()) return;

  bool found = false;
  for (ZORIPLMNavOccurrence* child : children.Children()) {
    TEVIMPObject_var processObject(child);
    if (processObject == nullptr) continue;
    if (ProcessTypeOf(*processObject) != kProductionSystemType) continue;
    if (!IsSystemChildCategory(ReadProcessCategory(processObject))) continue;
    // A child already on the path is passed over before it can set `found`. In A -> B -> A, B
    // therefore has no child left to descend to and is appended as the leaf.
    if (path.Contains(processObject.Identity())) continue;

    void* queried = nullptr;
    const HRESULT queryResult =
        processObject->QueryInterface(IID_ZORIConfiguredObjectDisplay, &queried);
    // QueryInterface hands back a pointer that already carries a reference. The smart pointer
    // adopts it before the test below, so that leaving through `continue` gives the reference back
    // too.
    ZORIConfiguredObjectDisplay_var display =
        ZORIConfiguredObjectDisplay_var::Adopt(static_cast<ZORIConfiguredObjectDisplay*>(queried));
    if (FAILED(queryResult) || display == nullptr) continue;

    // Only a child with display status 0 keeps its parent from being a leaf. `found` is set before
    // the descent, so the parent stays out even when the child's own walk appends nothing.
    if (display->GetDisplayStatus() == 0) {
      found = true;
      CollectSystemLeaves(ZORIPLMNavOccurrence_var(child), leaves, path);
    }
  }
  if (!found) leaves.Append(system);
}

void CollectOperationsBelow(const ZORIPLMNavOccurrence_var& root,
                            ZORListValZORIPLMNavOccurrence_var& operations, DescentPath& path) {
  if (root == nullptr) return;
  DescentStep step(path, root.Identity());
  if (!step.Entered()) return;

  TEVIMPObject_var processObject(root);
  // The root itself is a candidate, and it comes before the operations below it. The descent goes
  // on whether or not it qualifies, so an operation under a non-operation is still found.
  if (processObject != nullptr && IsOperationObject(processObject)) operations.Append(root);

  ChildOccurrences children(root);
  if (!children.Listed()) return;
  for (ZORIPLMNavOccurrence* child : children.Children()) {
    CollectOperationsBelow(ZORIPLMNavOccurrence_var(child), operations, path);
  }
}

}  // namespace

namespace pprsolve_detail {
void CollectLeafSystems(const ZORIPLMNavOccurrence_var& system,
                        ZORListValZORIPLMNavOccurrence_var& leaves) {
  DescentPath path;
  CollectSystemLeaves(system, leaves, path);
}

void CollectOperations(const ZORIPLMNavOccurrence_var& root,
                       ZORListValZORIPLMNavOccurrence_var& operations) {
  DescentPath path;
  CollectOperationsBelow(root, operations, path);
}

// Looks one level down and tests process types alone: unlike the walk of CollectSystemLeaves, a
// child counts here whatever its category or display status.
int IsLeafSystem(const ZORIPLMNavOccurrence_var& system) {
  TEVIMPObject_var processObject(system);
  if (processObject == nullptr) return 0;
  const int processType = ProcessTypeOf(*processObject);
  if (!IsSystemProcessType(processType)) return 0;

  ChildOccurrences children(system);
  if (!children.Listed()) return 1;
  for (ZORIPLMNavOccurrence* child : children.Children()) {
    TEVIMPObject_var childObject(child);
    if (childObject == nullptr) continue;
    if (IsSystemProcessType(ProcessTypeOf(*childObject))) return 0;
  }
  return 1;
}

void AddFatherSystems(const ZORIPLMNavOccurrence_var& occurrence, ZORHashObject& table) {
  // The table doubles as the visited set, so a cycle of fathers ends here.
  ZORIPLMNavOccurrence_var current = occurrence;
  // Climbs one father at a time and leaves `occurrence` itself out of the table;
  // CollectFatherSystems inserts its starting father before it calls here.
  while (current != nullptr) {
    ZORIPLMNavOccurrence_var father;
    if (FAILED(current->GetFather(father.Receive())) || father == nullptr) return;
    ZORBaseUnknown* identity = father.Identity();
    // Within one collection, a father already in the table has had its own fathers followed, so
    // the climb can stop. If P and Q share father R, climbing from P adds R, and the later climb
    // from Q stops there.
    if (table.Contains(identity)) return;
    table.Insert(identity, identity);
    current = father;
  }
}

HRESULT CollectFatherSystems(const ZORListValZORIPLMNavOccurrence_var& systems,
                             ZORListValZORIPLMNavOccurrence_var& fathers) {
  // Keyed and valued by identity; the host's structure keeps the fathers
  // alive while the table is walked.
  ZORHashObject table(kTableSizeHint);
  // Systems that share a father add it once. A system enters the result itself just when it is
  // also a father of another one, or of itself through a loop.
  for (const ZORIPLMNavOccurrence_var& system : systems) {
    if (system == nullptr) continue;
    ZORIPLMNavOccurrence_var father;
    if (FAILED(system->GetFather(father.Receive())) || father == nullptr) continue;
    ZORBaseUnknown* identity = father.Identity();
    if (!table.Contains(identity)) {
      table.Insert(identity, identity);
      AddFatherSystems(father, table);
    }
  }

  table.Begin();
  void* key = nullptr;
  void* value = nullptr;
  while (table.Next(key, value)) {
    // The result follows the table's iteration order, so callers cannot rely on the order of
    // `systems`.
    fathers.Append(ZORIPLMNavOccurrence_var(static_cast<ZORBaseUnknown*>(key)));
  }
  return S_OK;
}

HRESULT FindMaterialFlowSystems(const ZORIPLMNavOccurrence_var& target,
                                const ZORListValZORIPLMNavOccurrence_var& candidates,
                                ZORListValZORIPLMNavOccurrence_var& found) {
  if (target == nullptr) return E_INVALIDARG;
  // Identities are compared because the target and the cache entries are held through different
  // interfaces.
  ZORBaseUnknown* targetIdentity = target.Identity();
  for (const ZORIPLMNavOccurrence_var& candidate : candidates) {
    TEVIPPRCacheSystem_var cache(candidate);
    if (cache == nullptr) continue;
    ZORListValTEVIPPRCacheObject_var cacheObjects;
    // A failed read leaves the preset output, which the code below takes as none.
    IgnoreResult(cache->GetMaterialFlowCacheObjects(cacheObjects));
    for (const TEVIPPRCacheObject_var& cacheObject : cacheObjects) {
      if (cacheObject != nullptr && cacheObject.Identity() == targetIdentity) {
        found.Append(candidate);
        // One match is enough: a cache that lists the target twice still reports its candidate
        // once for that position in `candidates`.
        break;
      }
    }
  }
  // A cache that could not be read does not show in the result, so S_OK with nothing appended
  // covers that case as well as no match.
  return S_OK;
}
}  // namespace pprsolve_detail
