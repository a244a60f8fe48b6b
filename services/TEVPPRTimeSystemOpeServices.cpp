// Navigation over production systems and operations. The drifting target
// selection and the Gantt row times of this class live in
// TEVPPRDriftingTargetSelection.cpp and TEVPPRGanttProxyTimes.cpp.
#include "TEVPPRTimeSystemOpeServices.h"

#include <unordered_set>

#include "TEVIMPObject.h"
#include "TEVIPPRCacheSystem.h"
#include "TEVPPRChildOccurrences.h"
#include "ZORIConfiguredObjectDisplay.h"

TEVPPR_DEFINE_META_CLASS(TEVPPRTimeSystemOpeServices)

TEVPPRTimeSystemOpeServices::TEVPPRTimeSystemOpeServices() = default;
TEVPPRTimeSystemOpeServices::~TEVPPRTimeSystemOpeServices() = default;
TEVPPRTimeSystemOpeServices::TEVPPRTimeSystemOpeServices(const TEVPPRTimeSystemOpeServices& other)
    : ZORBaseUnknown(other) {}
TEVPPRTimeSystemOpeServices& TEVPPRTimeSystemOpeServices::operator=(
    const TEVPPRTimeSystemOpeServices& other) {
  ZORBaseUnknown::operator=(other);
  return *this;
}

namespace {

int ReadProcessType(const TEVIMPObject_var& object) {
  int processType = 0;
  object->GetProcessType(processType);
  return processType;
}

int ReadProcessCategory(const TEVIMPObject_var& object) {
  int category = 14;
  int unusedSubCategory = 0;
  object->GetProcessCategory(category, unusedSubCategory);
  return category;
}

bool IsSystemChildCategory(int category) {
  switch (category) {
    case 10:
    case 11:
    case 41:
    case 42:
    case 72:
    case 77:
    case 83:
      return true;
    default:
      return false;
  }
}

bool IsOperationObject(const TEVIMPObject_var& object) {
  const int processType = ReadProcessType(object);
  if (processType != 4 && processType != 6) return false;
  const int category = ReadProcessCategory(object);
  return category != 34 && category != 35 && category != 55 && category != 56;
}

// A process structure is a tree; these walks keep the occurrences of the
// current descent so that a host structure with a cycle still ends. An
// occurrence met again on its own descent is passed over.
using DescentPath = std::unordered_set<const ZORBaseUnknown*>;

class DescentStep {
 public:
  DescentStep(DescentPath& path, const ZORBaseUnknown* identity)
      : path_(path), identity_(identity), entered_(path.insert(identity).second) {}
  ~DescentStep() {
    if (entered_) path_.erase(identity_);
  }
  DescentStep(const DescentStep&) = delete;
  DescentStep& operator=(const DescentStep&) = delete;

  bool Entered() const { return entered_; }

 private:
  DescentPath& path_;
  const ZORBaseUnknown* identity_;
  bool entered_;
};

void CollectSystemLeaves(const ZORIPLMNavOccurrence_var& system,
                         ZORListValZORIPLMNavOccurrence_var& leaves, DescentPath& path) {
  if (system == nullptr) return;
  DescentStep step(path, system.Identity());
  if (!step.Entered()) return;

  ChildOccurrences children(system);
  if (!children.Listed()) return;

  bool found = false;
  for (ZORIPLMNavOccurrence* child : children.Children()) {
    TEVIMPObject_var processObject(child);
    if (processObject == nullptr) continue;
    if (ReadProcessType(processObject) != 3) continue;
    if (!IsSystemChildCategory(ReadProcessCategory(processObject))) continue;
    if (path.count(processObject.Identity()) != 0) continue;

    void* queried = nullptr;
    const HRESULT queryResult =
        processObject->QueryInterface(IID_ZORIConfiguredObjectDisplay, &queried);
    ZORIConfiguredObjectDisplay_var display =
        ZORIConfiguredObjectDisplay_var::Adopt(static_cast<ZORIConfiguredObjectDisplay*>(queried));
    if (FAILED(queryResult) || display == nullptr) continue;

    if (display->GetDisplayStatus() == 0) {
      found = true;
      CollectSystemLeaves(ZORIPLMNavOccurrence_var(child), leaves, path);
    }
  }
  if (!found) leaves.Append(system);
}

void CollectOperations(const ZORIPLMNavOccurrence_var& root,
                       ZORListValZORIPLMNavOccurrence_var& operations, DescentPath& path) {
  if (root == nullptr) return;
  DescentStep step(path, root.Identity());
  if (!step.Entered()) return;

  TEVIMPObject_var processObject(root);
  if (processObject != nullptr && IsOperationObject(processObject)) operations.Append(root);

  ChildOccurrences children(root);
  if (!children.Listed()) return;
  for (ZORIPLMNavOccurrence* child : children.Children()) {
    CollectOperations(ZORIPLMNavOccurrence_var(child), operations, path);
  }
}

}  // namespace

void TEVPPRTimeSystemOpeServices::GetSystemLeaf(const ZORIPLMNavOccurrence_var& system,
                                                ZORListValZORIPLMNavOccurrence_var& leaves) {
  DescentPath path;
  CollectSystemLeaves(system, leaves, path);
}

void TEVPPRTimeSystemOpeServices::GetAllOperations(const ZORIPLMNavOccurrence_var& root,
                                                   ZORListValZORIPLMNavOccurrence_var& operations) {
  DescentPath path;
  CollectOperations(root, operations, path);
}

int TEVPPRTimeSystemOpeServices::IsALeafSystem(const ZORIPLMNavOccurrence_var& system) {
  TEVIMPObject_var processObject(system);
  if (processObject == nullptr) return 0;
  const int processType = ReadProcessType(processObject);
  if (processType != 2 && processType != 3) return 0;

  ChildOccurrences children(system);
  if (!children.Listed()) return 1;
  for (ZORIPLMNavOccurrence* child : children.Children()) {
    TEVIMPObject_var childObject(child);
    if (childObject == nullptr) continue;
    const int childType = ReadProcessType(childObject);
    if (childType == 2 || childType == 3) return 0;
  }
  return 1;
}

HRESULT TEVPPRTimeSystemOpeServices::GetAllFatherSystem(
    const ZORListValZORIPLMNavOccurrence_var& systems,
    ZORListValZORIPLMNavOccurrence_var& fathers) {
  // Keyed and valued by identity; the host's structure keeps the fathers
  // alive while the table is walked.
  ZORHashObject table(200);
  for (const ZORIPLMNavOccurrence_var& system : systems) {
    if (system == nullptr) continue;
    ZORIPLMNavOccurrence_var father;
    if (FAILED(system->GetFather(father.Receive())) || father == nullptr) continue;
    ZORBaseUnknown* identity = father.Identity();
    if (!table.Contains(identity)) {
      table.Insert(identity, identity);
      GetAllFatherSystem(father, table);
    }
  }

  table.Begin();
  void* key = nullptr;
  void* value = nullptr;
  while (table.Next(key, value)) {
    fathers.Append(ZORIPLMNavOccurrence_var(static_cast<ZORBaseUnknown*>(key)));
  }
  return S_OK;
}

void TEVPPRTimeSystemOpeServices::GetAllFatherSystem(const ZORIPLMNavOccurrence_var& occurrence,
                                                     ZORHashObject& table) {
  // The table doubles as the visited set, so a cycle of fathers ends here.
  ZORIPLMNavOccurrence_var current = occurrence;
  while (current != nullptr) {
    ZORIPLMNavOccurrence_var father;
    if (FAILED(current->GetFather(father.Receive())) || father == nullptr) return;
    ZORBaseUnknown* identity = father.Identity();
    if (table.Contains(identity)) return;
    table.Insert(identity, identity);
    current = father;
  }
}

HRESULT TEVPPRTimeSystemOpeServices::FindMaterialFlowSystemsTo(
    const ZORIPLMNavOccurrence_var& target, const ZORListValZORIPLMNavOccurrence_var& candidates,
    ZORListValZORIPLMNavOccurrence_var& found) {
  if (target == nullptr) return E_INVALIDARG;
  ZORBaseUnknown* targetIdentity = target.Identity();
  for (const ZORIPLMNavOccurrence_var& candidate : candidates) {
    TEVIPPRCacheSystem_var cache(candidate);
    if (cache == nullptr) continue;
    ZORListValTEVIPPRCacheObject_var cacheObjects;
    cache->GetMaterialFlowCacheObjects(cacheObjects);
    for (const TEVIPPRCacheObject_var& cacheObject : cacheObjects) {
      if (cacheObject != nullptr && cacheObject.Identity() == targetIdentity) {
        found.Append(candidate);
        break;
      }
    }
  }
  return S_OK;
}
