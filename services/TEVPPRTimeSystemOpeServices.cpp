// The exported navigation and drift-target operations, forwarded to the
// library's bodies. The Gantt row times of this class live in
// TEVPPRGanttProxyTimes.cpp.
#include "services/TEVPPRTimeSystemOpeServices.h"

#include "model/TEVPPRDriftTargets.h"
#include "model/TEVPPRNavigation.h"

using namespace pprsolve_detail;

// Gives callers a stable class interface over the library's navigation and drift-target functions.
// Each operation passes its arguments on unchanged and adds no check of its own, so the handling
// of null or empty input is decided in the function it calls. Results come back through the
// caller's lists, tables and references, and no state is kept between calls.
TEVPPR_DEFINE_META_CLASS(TEVPPRTimeSystemOpeServices)

TEVPPRTimeSystemOpeServices::TEVPPRTimeSystemOpeServices() = default;
TEVPPRTimeSystemOpeServices::~TEVPPRTimeSystemOpeServices() = default;
// There are no members to copy; only the base part is passed on, here and in the assignment.
TEVPPRTimeSystemOpeServices::TEVPPRTimeSystemOpeServices(const TEVPPRTimeSystemOpeServices& other)
    : ZORBaseUnknown(other) {}
TEVPPRTimeSystemOpeServices& TEVPPRTimeSystemOpeServices::operator=(
    const TEVPPRTimeSystemOpeServices& other) {
  ZORBaseUnknown::operator=(other);
  return *this;
}

void TEVPPRTimeSystemOpeServices::GetSystemLeaf(const ZORIPLMNavOccurrence_var& system,
                                                ZORListValZORIPLMNavOccurrence_var& leaves) {
  CollectLeafSystems(system, leaves);
}

void TEVPPRTimeSystemOpeServices::GetAllOperations(const ZORIPLMNavOccurrence_var& root,
                                                   ZORListValZORIPLMNavOccurrence_var& operations) {
  CollectOperations(root, operations);
}

// Because a system already in the table keeps its list, a second call with the same systems and
// table adds no second list to free.
HRESULT TEVPPRTimeSystemOpeServices::StockDriftingTargetSystem(
    const ZORListValZORIPLMNavOccurrence_var& systems, ZORHashObject& table,
    unsigned char withFathers) {
  return StockDriftTargets(systems, table, withFathers);
}

HRESULT TEVPPRTimeSystemOpeServices::GetDriftableValue(const ZORIPLMNavOccurrence_var& occurrence,
                                                       unsigned char& driftable) {
  return ReadDriftable(occurrence, driftable);
}

int TEVPPRTimeSystemOpeServices::IsALeafSystem(const ZORIPLMNavOccurrence_var& system) {
  return IsLeafSystem(system);
}

// This overload gathers the fathers of several systems into a list; the one at the end of the file
// takes a single occurrence and fills a hash table.
HRESULT TEVPPRTimeSystemOpeServices::GetAllFatherSystem(
    const ZORListValZORIPLMNavOccurrence_var& systems,
    ZORListValZORIPLMNavOccurrence_var& fathers) {
  return CollectFatherSystems(systems, fathers);
}

HRESULT TEVPPRTimeSystemOpeServices::FindMaterialFlowSystemsTo(
    const ZORIPLMNavOccurrence_var& target, const ZORListValZORIPLMNavOccurrence_var& candidates,
    ZORListValZORIPLMNavOccurrence_var& found) {
  return FindMaterialFlowSystems(target, candidates, found);
}

HRESULT TEVPPRTimeSystemOpeServices::GetDriftingTargetSystemBL(
    const ZORIPLMNavOccurrence_var& leafSystem,
    const ZORListValZORIPLMNavOccurrence_var& candidates,
    ZORListValZORIPLMNavOccurrence_var& targets) {
  return FindDriftTargets(leafSystem, candidates, targets);
}

// The proposed list arrives as a handle by value, so pointing it at another list would not reach
// the caller. The selection, status and message are references.
HRESULT TEVPPRTimeSystemOpeServices::TEVPPRDriftingSystemSelectorBL(
    const ZORIPLMNavOccurrence_var& leafSystem, ZORListValZORIPLMNavOccurrence_var proposed,
    ZORIPLMNavOccurrence_var& selected, int& status, ZORUnicodeString& errorMessage) {
  return SelectDriftingSystem(leafSystem, proposed, selected, status, errorMessage);
}

void TEVPPRTimeSystemOpeServices::GetAllFatherSystem(const ZORIPLMNavOccurrence_var& occurrence,
                                                     ZORHashObject& table) {
  AddFatherSystems(occurrence, table);
}
