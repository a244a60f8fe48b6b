// Drifting target-system selection.
#include "model/TEVPPRDriftTargets.h"

#include <vector>

#include "TEVIMPObject.h"
#include "TEVIPLMLmMaterialFlows.h"
#include "TEVIPLMLmOperationAttributeMgt.h"
#include "TEVKweServices.h"
#include "ZORCkeGlobalFunctions.h"
#include "ZORICkeListParm.h"
#include "ZORICkeParm.h"
#include "ZORICkeParmFactory.h"
#include "ZORICkeType.h"
#include "ZORIInstance.h"
#include "ZORIValue.h"
#include "ZORIgnoreResult.h"
#include "model/TEVPPRMaterialFlowIndex.h"
#include "model/TEVPPRNavigation.h"
#include "model/TEVPPROwnedLists.h"

using namespace pprsolve_detail;

namespace {

// The selected, status and error names serve twice, to make the rule's inputs and to recognise its
// outputs, so each must match the name the rule uses.
const char* const kSelectorRuleId = "TEVPPRDriftingSystemSelector_ID";
const char* const kProposedParm = "ProposedDriftingSystemList";
const char* const kSelectedParm = "SelectedDriftingSystem";
const char* const kStatusParm = "Status";
const char* const kErrorMessageParm = "ErrorMessage";

// Objects already met on one climb; holding them keeps their identities
// valid for the comparison.
class VisitedObjects {
 public:
  bool Contains(const ZORBaseUnknown_var& object) const {
    for (const ZORBaseUnknown_var& held : held_) {
      if (ZORComCmp(held, object) == 1) return true;
    }
    return false;
  }
  void Add(const ZORBaseUnknown_var& object) { held_.push_back(object); }

 private:
  std::vector<ZORBaseUnknown_var> held_;
};

}  // namespace

namespace pprsolve_detail {
HRESULT StockDriftTargets(const ZORListValZORIPLMNavOccurrence_var& systems, ZORHashObject& table,
                          unsigned char withFathers) {
  ZORListValZORIPLMNavOccurrence_var candidates(systems);
  // Candidates only say where material flows are read from. Targets are still searched for
  // `systems` alone, so a father gets no entry by being added here.
  if (withFathers != 0) {
    ZORListValZORIPLMNavOccurrence_var fathers;
    // It always succeeds.
    IgnoreResult(CollectFatherSystems(systems, fathers));
    candidates.Append(fathers);
  }

  // The candidates' material flows are read once for every system's climb.
  const MaterialFlowIndex flows(candidates);
  for (int position = 1; position <= systems.Size(); ++position) {
    const ZORIPLMNavOccurrence_var& system = systems[position];
    ZORListValZORIPLMNavOccurrence_var targets;
    const HRESULT found = FindDriftTargets(system, flows, targets);
    // A failed search is dropped together with any targets it had found, and the loop goes on to
    // the next system. A system without targets gets no entry, so a reader must take a missing key
    // as none.
    if (FAILED(found) || targets.Size() == 0 || system == nullptr) continue;

    void* key = system.Identity();
    // A system listed twice keeps the list of its first pass: the table's
    // owner frees only what the table holds, so the later list is freed here.
    if (table.Contains(key)) continue;
    OccurrenceLists::FindOrCreate(table, key).Append(targets);
  }
  return S_OK;
}

HRESULT FindDriftTargets(const ZORIPLMNavOccurrence_var& leafSystem,
                         const ZORListValZORIPLMNavOccurrence_var& candidates,
                         ZORListValZORIPLMNavOccurrence_var& targets) {
  targets.RemoveAll(1);
  // The leaf test is made here as well so that no flow index is built for a system that cannot
  // have targets.
  if (IsLeafSystem(leafSystem) != 1) return S_OK;
  return FindDriftTargets(leafSystem, MaterialFlowIndex(candidates), targets);
}

HRESULT FindDriftTargets(const ZORIPLMNavOccurrence_var& leafSystem, const MaterialFlowIndex& flows,
                         ZORListValZORIPLMNavOccurrence_var& targets) {
  targets.RemoveAll(1);
  if (IsLeafSystem(leafSystem) != 1) return S_OK;

  // An object on the climb without the material-flow view is not searched:
  // the climb goes on to its father. No object is examined twice, so a
  // cycle in the father chain ends the search without targets.
  VisitedObjects visited;
  // The climb starts at the leaf itself, so its own flows are taken before those of a father.
  ZORIPLMNavOccurrence_var current(leafSystem);
  HRESULT result = S_OK;
  while (current != nullptr && !visited.Contains(current)) {
    visited.Add(current);

    ZORListValZORIPLMNavOccurrence_var flowSystems;
    TEVIPLMLmMaterialFlows_var materialFlows(current);
    if (materialFlows != nullptr) flows.FindSystemsTo(current, flowSystems);

    // The first level with flow systems settles the search: the climb ends there even when the
    // rule selects nothing, so flows higher up are not considered.
    if (flowSystems.Size() > 0) {
      // With three flow systems and a rule that fails on the second, the target of the first stays
      // in `targets`, the third is not tried, and the failure is returned.
      for (int position = 1; position <= flowSystems.Size() && SUCCEEDED(result); ++position) {
        const ZORIPLMNavOccurrence_var& flowSystem = flowSystems[position];
        if (flowSystem == nullptr) continue;
        ZORListValZORIPLMNavOccurrence_var proposed;
        CollectLeafSystems(flowSystem, proposed);
        ZORIPLMNavOccurrence_var selected;
        int status = 0;
        ZORUnicodeString errorMessage;
        result = SelectDriftingSystem(leafSystem, proposed, selected, status, errorMessage);
        // A status other than 0 counts as no selection and not as a failure, so the next flow
        // system is still tried.
        if (SUCCEEDED(result) && status == 0 && selected != nullptr) targets.Append(selected);
      }
      break;
    }

    ZORIPLMNavOccurrence_var father;
    // A null father from a successful read is the top of the chain and ends the loop without an
    // error; a failed read ends it with its own result.
    result = current->GetFather(father.Receive());
    current = father;
    if (FAILED(result)) break;
  }
  return result;
}

HRESULT SelectDriftingSystem(const ZORIPLMNavOccurrence_var& leafSystem,
                             const ZORListValZORIPLMNavOccurrence_var& proposed,
                             ZORIPLMNavOccurrence_var& selected, int& status,
                             ZORUnicodeString& errorMessage) {
  // The outputs are reset first, so an early return, or a rule that leaves one of them out, shows
  // no value from an earlier call.
  status = 0;
  errorMessage = "";
  selected = nullptr;

  ZORIInstance_var instance(leafSystem);
  if (instance == nullptr) return E_INVALIDARG;
  ZORICkeParmFactory_var factory = ZORCkeGlobalFunctions::GetVolatileFactory();
  if (factory == nullptr) return E_FAIL;

  ZORListValZORICkeParm_var inputs;

  ZORICkeListParm_var proposedParm = factory->CreateList(kProposedParm);
  if (proposedParm != nullptr) {
    HRESULT query = S_OK;
    // Positions follow `proposed`: for A, null, C the items are set at 1 and 3, and nothing is set
    // at 2.
    for (int position = 1; position <= proposed.Size() && SUCCEEDED(query); ++position) {
      const ZORIPLMNavOccurrence_var& system = proposed[position];
      if (system == nullptr) continue;
      void* baseObject = nullptr;
      query = system->QueryInterface(CLSID_ZORBaseUnknown, &baseObject);
      // QueryInterface hands over a counted reference; adopting it before the checks gives it an
      // owner on every path.
      ZORBaseUnknown_var base = ZORBaseUnknown_var::Adopt(static_cast<ZORBaseUnknown*>(baseObject));
      // Ignore an error from SetItem: the list is the one made just above,
      // and a position it refuses stays empty, so the rule chooses among
      // the systems it holds, as after a failed query.
      if (SUCCEEDED(query) && base != nullptr) IgnoreResult(proposedParm->SetItem(position, base));
    }
    ZORICkeParm_var asParm(proposedParm);
    if (asParm != nullptr) inputs.Append(asParm);
  }

  ZORBaseUnknown_var type = ZORBaseUnknown_var::Adopt(instance->GetType());
  ZORICkeType_var ckeType(type);
  // The parameter for the selection is made from the type of the leaf's own instance. Without a
  // type it is left out, and the rule runs with the other inputs.
  if (type != nullptr && ckeType != nullptr) {
    ZORICkeParm_var selectedParm =
        factory->CreateObjectParm(ZORBaseUnknown_var(ckeType), kSelectedParm);
    if (selectedParm != nullptr) {
      IgnoreResult(selectedParm->Valuate(nullptr));
      inputs.Append(selectedParm);
    }
  }

  ZORICkeParm_var statusParm = factory->CreateInteger(kStatusParm, 0);
  if (statusParm != nullptr) inputs.Append(statusParm);
  ZORICkeParm_var messageParm = factory->CreateString(kErrorMessageParm, "");
  if (messageParm != nullptr) inputs.Append(messageParm);

  ZORBaseUnknown_var context(instance);
  ZORListValZORICkeParm_var outputs;
  HRESULT result =
      TEVKweServices::ExecuteComputationRule(context, kSelectorRuleId, inputs, outputs);
  // No outputs is not an error in itself: after a successful rule the caller then sees a null
  // `selected` and status 0, and FindDriftTargets adds nothing.
  if (FAILED(result) || outputs.Size() == 0) return result;

  for (int position = 1; position <= outputs.Size() && SUCCEEDED(result); ++position) {
    const ZORICkeParm_var& output = outputs[position];
    if (output == nullptr) {
      // The loop condition tests the result, so this ends the reading; outputs read before it keep
      // their values.
      result = E_FAIL;
      continue;
    }
    const ZORUnicodeString name = output->GetName();
    const bool known = name == kSelectedParm || name == kStatusParm || name == kErrorMessageParm;
    // Other outputs are passed over before a value is asked of them, so one that has none cannot
    // fail the call.
    if (!known) continue;
    ZORIValue_var value(output);
    if (value == nullptr) {
      result = E_FAIL;
    } else if (name == kSelectedParm) {
      ZORBaseUnknown_var object;
      result = value->GetObjectValue(object);
      selected = object;
    } else if (name == kStatusParm) {
      result = value->GetIntegerValue(status);
    } else {
      result = value->GetStringValue(errorMessage);
    }
  }
  return result;
}

HRESULT ReadDriftable(const ZORIPLMNavOccurrence_var& occurrence, unsigned char& driftable) {
  driftable = 0;
  if (occurrence == nullptr) return E_INVALIDARG;
  ZORBaseUnknown_var instance;
  const HRESULT result = occurrence->GetInstance(instance.Receive());
  // A successful read that gives no instance is not an error: its result goes back with
  // `driftable` still 0.
  if (FAILED(result) || instance == nullptr) return result;
  TEVIPLMLmOperationAttributeMgt_var attributes(instance);
  // A failed read leaves the preset output, which the code below takes as none.
  if (attributes != nullptr) IgnoreResult(attributes->GetDriftable(driftable));
  return result;
}
}  // namespace pprsolve_detail
