#include "strategies/product_flow/TEVPPRDriftingConstraints.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "TEVIMPObject.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedActivity.h"
#include "TEVITimedPrecedence.h"
#include "ZORIgnoreResult.h"
#include "model/TEVPPRChildOccurrences.h"
#include "model/TEVPPRDomainCodes.h"
#include "model/TEVPPRDriftTargets.h"
#include "model/TEVPPRLinkFamilies.h"
#include "model/TEVPPRNavigation.h"
#include "model/TEVPPROwnedLists.h"
#include "strategies/product_flow/TEVPPRDriftChainWalk.h"

using namespace pprsolve_detail;

namespace {

typedef ZORListValZORIPLMNavOccurrence_var OccurrenceList;

// The object's own row of the proxy type (null parent), or null.
TEVIPPRPlanningGanttProxy_var OwnRow(const ZORBaseUnknown_var& object, const int& proxyType) {
  TEVIPPRPlanningGanttProxied_var proxied(object);
  if (proxied == nullptr) return nullptr;
  return proxied->GetGanttProxy(proxyType, nullptr);
}

// Every linked row of every link family that the drifting walk considers,
// in a fixed family order.
ZORListValZORBaseUnknown_var BuildFullLinkSet(const TEVITimedPrecedence_var& row) {
  using Family = TEVStoredLinkFamily;
  ZORListValZORBaseUnknown_var links;
  AppendLinkFamilies(
      row,
      {Family::Other, Family::OtherValue, Family::Linked, Family::Extra, Family::ExtraB,
       Family::LinkedA, Family::OtherA, Family::LinkedB, Family::OtherB},
      links);
  return links;
}

// The occurrence that a row stands for, or null.
ZORIPLMNavOccurrence_var ProxiedOccurrence(const ZORBaseUnknown_var& row) {
  TEVIPPRPlanningGanttProxy_var proxy(row);
  if (proxy == nullptr) return nullptr;
  return ZORIPLMNavOccurrence_var(proxy->GetProxiedObject());
}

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
  const int processType = ProcessTypeOf(*process);
  if (IsSystemProcessType(processType)) {
    owner = father;
  } else {
    FindOwningSystem(father, owner);
  }
  return owner;
}

OccurrenceList* ListIn(ZORHashObject& table, const ZORIPLMNavOccurrence_var& key) {
  return OccurrenceLists::Find(table, key.Identity());
}

// The operations of `system` (CollectOperations), listed on first use into
// the owned lists of `operationsTable`.
OccurrenceList& OperationsOf(ZORHashObject& operationsTable,
                             const ZORIPLMNavOccurrence_var& system) {
  const bool listed = OccurrenceLists::Find(operationsTable, system.Identity()) != nullptr;
  OccurrenceList& operations = OccurrenceLists::FindOrCreate(operationsTable, system.Identity());
  if (!listed) CollectOperations(system, operations);
  return operations;
}

}  // namespace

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
    const int processType = ProcessTypeOf(*process);
    if (IsSystemProcessType(processType)) {
      owner = father;
      return;
    }
    for (const ZORIPLMNavOccurrence_var& seen : met) {
      if (ZORComCmp(seen, father) == 1) return;
    }
    current = father;
  }
}

void CollectDriftChain(const ZORIPLMNavOccurrence_var& system, ZORHashObject& driftTargets,
                       ZORListValZORIPLMNavOccurrence_var& chain) {
  DriftChainWalk walk(driftTargets, chain);
  walk.Visit(system);
}

HRESULT IsUnlinkedInSystem(const ZORIPLMNavOccurrence_var& system, ZORHashObject& operationsTable,
                           const ZORIPLMNavOccurrence_var& operation, const int& proxyType,
                           unsigned char& unlinked) {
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

HRESULT CollectUnlinkedOperations(const ZORListValZORIPLMNavOccurrence_var& chain,
                                  const int& proxyType, ZORHashObject& operationsTable,
                                  ZORHashObject& unlinkedTable,
                                  ZORListValZORIPLMNavOccurrence_var& result) {
  for (const ZORIPLMNavOccurrence_var& system : chain) {
    if (system == nullptr) continue;
    if (const OccurrenceList* known = ListIn(unlinkedTable, system)) {
      result.Append(*known);
      continue;
    }

    const OccurrenceList& operations = OperationsOf(operationsTable, system);
    OccurrenceList unlinked;
    for (const ZORIPLMNavOccurrence_var& operation : operations) {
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
    result.Append(unlinked);
    OccurrenceLists::Replace(unlinkedTable, system.Identity(),
                             std::make_unique<OccurrenceList>(std::move(unlinked)));
  }
  return S_OK;
}

namespace {

// What one drifting build reads of each system, read from the host once:
// the rows that the system's operations link to (read as far as a question
// needs, so the host is asked for no link list that a search from the first
// operation would not have read), and the row activities of its unlinked
// operations.
class DriftingBuildCache {
 public:
  DriftingBuildCache(const int& proxyType, ZORHashObject& operationsTable)
      : proxyType_(proxyType), operationsTable_(operationsTable) {}

  // The operations of `system` (GetAllOperations), listed on first use.
  OccurrenceList& OperationsOf(const ZORIPLMNavOccurrence_var& system) {
    return ::OperationsOf(operationsTable_, system);
  }

  // IsUnlinkedInSystem for an operation of `system`, once the system's
  // operations are listed: false when the operation's own row is among the
  // linked rows of an operation of the system.
  bool IsUnlinked(const ZORIPLMNavOccurrence_var& system,
                  const ZORIPLMNavOccurrence_var& operation) {
    const ZORBaseUnknown_var operationRow(OwnRow(operation, proxyType_));
    if (operationRow == nullptr) return true;
    const OccurrenceList& operations = OperationsOf(system);
    InSystemLinks& links = inSystemLinks_[system.Identity()];
    if (links.rows.count(operationRow.get()) != 0) return false;
    while (links.scanned < operations.Size()) {
      const ZORIPLMNavOccurrence_var& other = operations[++links.scanned];
      TEVITimedPrecedence_var otherRow(OwnRow(other, proxyType_));
      if (otherRow == nullptr) continue;
      bool found = false;
      for (const ZORBaseUnknown_var& linked : BuildFullLinkSet(otherRow)) {
        links.rows.insert(linked.get());
        if (linked.get() == operationRow.get()) found = true;
      }
      if (found) return false;
    }
    return true;
  }

  // The own row activities of the unlinked operations of `system`, in the
  // order CollectUnlinkedOperations gives them; the system is scanned once.
  const std::vector<TEVITimedActivity_var>& UnlinkedActivities(
      const ZORIPLMNavOccurrence_var& system) {
    const auto known = unlinked_.find(system.Identity());
    if (known != unlinked_.end()) return known->second;
    OccurrenceList chain;
    chain.Append(system);
    OccurrenceList unlinked;
    OperationsOf(system);
    // It always succeeds.
    IgnoreResult(
        CollectUnlinkedOperations(chain, proxyType_, operationsTable_, scratchTable_, unlinked));
    OccurrenceLists::Clear(scratchTable_);
    std::vector<TEVITimedActivity_var>& activities = unlinked_[system.Identity()];
    for (const ZORIPLMNavOccurrence_var& operation : unlinked) {
      TEVITimedActivity_var activity(OwnRow(operation, proxyType_));
      if (activity != nullptr) activities.push_back(activity);
    }
    return activities;
  }

 private:
  // The linked rows of the first `scanned` operations of one system, by
  // pointer as the list search compares them.
  struct InSystemLinks {
    int scanned = 0;
    std::unordered_set<const ZORBaseUnknown*> rows;
  };

  const int& proxyType_;
  ZORHashObject& operationsTable_;
  ZORHashObject scratchTable_{kTableSizeHint};
  std::unordered_map<const ZORBaseUnknown*, InSystemLinks> inSystemLinks_;
  std::unordered_map<const ZORBaseUnknown*, std::vector<TEVITimedActivity_var>> unlinked_;
};

}  // namespace

namespace {

// Whether following drift targets from some system can lead back to it.
// Without such a loop, the drift chain of a target is every system reached
// from it, whatever the origin.
bool HasDriftTargetLoop(ZORHashObject& driftTargets) {
  enum class Mark { kOpen, kDone };
  std::unordered_map<const ZORBaseUnknown*, Mark> marks;
  void* key = nullptr;
  void* value = nullptr;
  std::vector<std::pair<const OccurrenceList*, int>> frames;
  std::vector<const ZORBaseUnknown*> systems;
  driftTargets.Begin();
  while (driftTargets.Next(key, value)) {
    const ZORBaseUnknown* start = static_cast<ZORBaseUnknown*>(key);
    if (marks.count(start) != 0) continue;
    marks[start] = Mark::kOpen;
    frames.emplace_back(OccurrenceLists::ListOf(value), 1);
    systems.push_back(start);
    while (!frames.empty()) {
      const OccurrenceList* targets = frames.back().first;
      const int position = frames.back().second++;
      if (targets == nullptr || position > targets->Size()) {
        marks[systems.back()] = Mark::kDone;
        frames.pop_back();
        systems.pop_back();
        continue;
      }
      const ZORBaseUnknown* next = (*targets)[position].Identity();
      if (next == nullptr) continue;
      const auto mark = marks.find(next);
      if (mark != marks.end()) {
        if (mark->second == Mark::kOpen) return true;
        continue;
      }
      marks[next] = Mark::kOpen;
      frames.emplace_back(OccurrenceLists::Find(driftTargets, next), 1);
      systems.push_back(next);
    }
  }
  return false;
}

}  // namespace

namespace pprsolve_detail {
// What one build keeps: the systems' facts and, per driftable operation that
// got constraints, its activity and system, in the order of the build.
struct DriftingConstraintRecord::Data {
  explicit Data(const int& proxyType)
      : proxyType(proxyType), cache(this->proxyType, operationsTable) {}
  ~Data() { OccurrenceLists::Clear(operationsTable); }

  struct Driftable {
    TEVITimedActivity_var activity;
    ZORIPLMNavOccurrence_var system;
  };

  // Hubs: per chain head, an engine activity of length 0 that every
  // operation of its chain starts after. A driftable operation then needs
  // one constraint per target instead of one per operation downstream.
  TEVITimedActivity_var HubOf(const ZORIPLMNavOccurrence_var& head, ZORHashObject& driftTargets,
                              TEVModelCustomizedTimeSolver* solver);
  TEVITimedActivity_var NewHub(const ZORIPLMNavOccurrence_var& system,
                               TEVModelCustomizedTimeSolver* solver,
                               std::vector<ZORIPLMNavOccurrence_var>& pending);

  int proxyType;
  ZORHashObject operationsTable{kTableSizeHint};
  DriftingBuildCache cache;
  bool grouped = false;
  TEVITimedActivity_var hubParent;
  std::unordered_map<const ZORBaseUnknown*, TEVITimedActivity_var> hubs;
  std::vector<Driftable> driftables;
};
}  // namespace pprsolve_detail

TEVITimedActivity_var DriftingConstraintRecord::Data::NewHub(
    const ZORIPLMNavOccurrence_var& system, TEVModelCustomizedTimeSolver* solver,
    std::vector<ZORIPLMNavOccurrence_var>& pending) {
  TEVITimedActivity_var hub;
  if (FAILED(solver->AddFakeChild(hubParent, 0.0, hub)) || hub == nullptr) return nullptr;
  hubs.emplace(system.Identity(), hub);
  pending.push_back(system);
  return hub;
}

TEVITimedActivity_var DriftingConstraintRecord::Data::HubOf(const ZORIPLMNavOccurrence_var& head,
                                                            ZORHashObject& driftTargets,
                                                            TEVModelCustomizedTimeSolver* solver) {
  const auto known = hubs.find(head.Identity());
  if (known != hubs.end()) return known->second;
  // Each new hub leads to the unlinked operations of its system and to the
  // hubs of the system's own targets, made as they are first needed.
  std::vector<ZORIPLMNavOccurrence_var> pending;
  TEVITimedActivity_var first = NewHub(head, solver, pending);
  while (!pending.empty()) {
    const ZORIPLMNavOccurrence_var system = pending.back();
    pending.pop_back();
    const TEVITimedActivity_var hub = hubs[system.Identity()];
    for (const TEVITimedActivity_var& operation : cache.UnlinkedActivities(system)) {
      // S_FALSE (an activity outside this solver's model) and E_INVALIDARG (a null one, a kind it
      // does not know) leave the model as it was: the solve runs without that constraint.
      IgnoreResult(solver->AddConstraintBetweenSolver(
          hub, operation, TEVModelCustomizedTimeSolver::FinishToStart, 0.0));
    }
    const OccurrenceList* targets = ListIn(driftTargets, system);
    if (targets == nullptr) continue;
    for (const ZORIPLMNavOccurrence_var& target : *targets) {
      if (target == nullptr) continue;
      TEVITimedActivity_var next;
      const auto found = hubs.find(target.Identity());
      next = found != hubs.end() ? found->second : NewHub(target, solver, pending);
      if (next == nullptr) return nullptr;
      // S_FALSE (an activity outside this solver's model) and E_INVALIDARG (a null one, a kind it
      // does not know) leave the model as it was: the solve runs without that constraint.
      IgnoreResult(solver->AddConstraintBetweenSolver(
          hub, next, TEVModelCustomizedTimeSolver::FinishToStart, 0.0));
    }
  }
  return first;
}

namespace pprsolve_detail {
DriftingConstraintRecord::DriftingConstraintRecord() = default;
DriftingConstraintRecord::~DriftingConstraintRecord() = default;

bool DriftingConstraintRecord::Grouped() const { return data_ != nullptr && data_->grouped; }
}  // namespace pprsolve_detail

namespace {

// The constraints of driftable operations towards the operations of each
// of their targets' chains, one by one: the solver, the targets, the
// build's cache and the chains built so far, shared by every operation of
// one system. ForgetChains starts another system.
class DirectConstraints {
 public:
  DirectConstraints(TEVModelCustomizedTimeSolver* solver, ZORHashObject& driftTargets,
                    DriftingBuildCache& cache)
      : solver_(solver), driftTargets_(driftTargets), cache_(cache) {}

  void Add(const TEVITimedActivity_var& operationActivity, const ZORIPLMNavOccurrence_var& system,
           const OccurrenceList& targets) {
    for (const ZORIPLMNavOccurrence_var& target : targets) {
      auto chain = chains_.find(target.Identity());
      if (chain == chains_.end()) {
        chain = chains_.emplace(target.Identity(), BuildDriftChain(system, target, driftTargets_))
                    .first;
      }
      for (const ZORIPLMNavOccurrence_var& downstream : chain->second) {
        if (downstream == nullptr) continue;
        const std::vector<TEVITimedActivity_var>& activities =
            cache_.UnlinkedActivities(downstream);
        if (operationActivity == nullptr) continue;
        for (const TEVITimedActivity_var& downstreamActivity : activities) {
          // S_FALSE (an activity outside this solver's model) and E_INVALIDARG (a null one, a kind
          // it does not know) leave the model as it was: the solve runs without that constraint.
          IgnoreResult(solver_->AddConstraintBetweenSolver(
              operationActivity, downstreamActivity, TEVModelCustomizedTimeSolver::FinishToStart,
              0.0));
        }
      }
    }
  }

  // The chains are those of one system's targets (a chain leaves out the
  // system it starts from).
  void ForgetChains() { chains_.clear(); }

 private:
  TEVModelCustomizedTimeSolver* solver_;
  ZORHashObject& driftTargets_;
  DriftingBuildCache& cache_;
  std::unordered_map<const ZORBaseUnknown*, OccurrenceList> chains_;
};

}  // namespace

namespace pprsolve_detail {
void DriftingConstraintRecord::AddDirectConstraints(TEVModelCustomizedTimeSolver* solver,
                                                    ZORHashObject& driftTargets) const {
  if (data_ == nullptr || solver == nullptr) return;
  DirectConstraints direct(solver, driftTargets, data_->cache);
  const ZORBaseUnknown* chainsOf = nullptr;
  for (const Data::Driftable& driftable : data_->driftables) {
    const OccurrenceList* targets = ListIn(driftTargets, driftable.system);
    if (targets == nullptr) continue;
    if (driftable.system.Identity() != chainsOf) {
      direct.ForgetChains();
      chainsOf = driftable.system.Identity();
    }
    direct.Add(driftable.activity, driftable.system, *targets);
  }
}
}  // namespace pprsolve_detail

namespace {

// The name the engine would give the system: its own row's, else its own.
std::string SystemName(const ZORIPLMNavOccurrence_var& system, const int& proxyType) {
  TEVITimedActivity_var activity(OwnRow(system, proxyType));
  if (activity == nullptr) activity = TEVITimedActivity_var(system);
  return activity == nullptr ? std::string("a later system") : activity->GetName().str();
}

}  // namespace

namespace pprsolve_detail {
std::vector<DriftingLoopStep> DriftingConstraintRecord::DescribeLoopSteps(
    const std::vector<std::string>& loop, ZORHashObject& driftTargets) const {
  std::vector<DriftingLoopStep> steps;
  if (data_ == nullptr || loop.size() < 2) return steps;
  for (const Data::Driftable& driftable : data_->driftables) {
    if (driftable.activity == nullptr) continue;
    const std::string name = driftable.activity->GetName().str();
    const OccurrenceList* targets = ListIn(driftTargets, driftable.system);
    if (targets == nullptr) continue;
    for (size_t step = 0; step + 1 < loop.size(); ++step) {
      if (loop[step] != name) continue;
      const std::string& next = loop[step + 1];
      for (const ZORIPLMNavOccurrence_var& target : *targets) {
        for (const ZORIPLMNavOccurrence_var& downstream :
             BuildDriftChain(driftable.system, target, driftTargets)) {
          if (downstream == nullptr) continue;
          const std::vector<TEVITimedActivity_var>& operations =
              data_->cache.UnlinkedActivities(downstream);
          if (std::none_of(operations.begin(), operations.end(),
                           [&next](const TEVITimedActivity_var& operation) {
                             return operation->GetName().str() == next;
                           })) {
            continue;
          }
          const DriftingLoopStep found{
              name + " -> " + next, name + " may drift into " +
                                        SystemName(downstream, data_->proxyType) + ", so " + next +
                                        " starts after " + name + " ends"};
          if (std::find(steps.begin(), steps.end(), found) == steps.end()) steps.push_back(found);
        }
      }
    }
  }
  return steps;
}
}  // namespace pprsolve_detail

namespace {

HRESULT BuildDriftingConstraints(const OccurrenceList& leafSystems,
                                 TEVModelCustomizedTimeSolver* solver, const int& proxyType,
                                 ZORHashObject& driftTargets, ZORHashObject& driftableOperations,
                                 DriftingConstraintRecord::Data& record) {
  // It always succeeds.
  IgnoreResult(StockDriftTargets(leafSystems, driftTargets, 1));

  // Hubs give the same times only when no chain has to leave its origin out.
  if (record.hubParent != nullptr && HasDriftTargetLoop(driftTargets)) record.hubParent = nullptr;
  DriftingBuildCache& cache = record.cache;

  void* key = nullptr;
  void* value = nullptr;
  driftTargets.Begin();
  while (driftTargets.Next(key, value)) {
    ZORIPLMNavOccurrence_var system(static_cast<ZORBaseUnknown*>(key));
    const OccurrenceList* targets = OccurrenceLists::ListOf(value);
    if (system == nullptr || targets == nullptr) continue;

    // The chains of this system's targets, built once for all its
    // driftable operations.
    DirectConstraints direct(solver, driftTargets, cache);
    const ChildOccurrences children(system);
    for (int position = 1; children.Listed() && position <= children.Children().Size();
         ++position) {
      ZORIPLMNavOccurrence* child = children.Children()[position];
      TEVIMPObject_var process(child);
      if (process == nullptr) continue;
      const int processType = ProcessTypeOf(*process);
      if (processType != kOperationType) continue;
      const ZORIPLMNavOccurrence_var operation(child);
      unsigned char driftable = 0;
      // A failed read leaves `driftable` 0: the operation is taken as not driftable.
      IgnoreResult(ReadDriftable(operation, driftable));
      if (driftable == 0) continue;

      OccurrenceLists::FindOrCreate(driftableOperations, system.Identity()).Append(operation);

      cache.OperationsOf(system);
      if (!cache.IsUnlinked(system, operation)) continue;

      const TEVITimedActivity_var operationActivity(OwnRow(operation, proxyType));
      record.driftables.push_back(
          DriftingConstraintRecord::Data::Driftable{operationActivity, system});
      if (record.hubParent == nullptr) {
        direct.Add(operationActivity, system, *targets);
        continue;
      }
      for (const ZORIPLMNavOccurrence_var& target : *targets) {
        if (target == nullptr || ZORComCmp(system, target) == 1) continue;
        const TEVITimedActivity_var hub = record.HubOf(target, driftTargets, solver);
        if (hub == nullptr) {
          // No hub to be had: this target's operations one by one.
          OccurrenceList one;
          one.Append(target);
          direct.Add(operationActivity, system, one);
          continue;
        }
        record.grouped = true;
        if (operationActivity == nullptr) continue;
        // S_FALSE (an activity outside this solver's model) and E_INVALIDARG (a null one, a kind it
        // does not know) leave the model as it was: the solve runs without that constraint.
        IgnoreResult(solver->AddConstraintBetweenSolver(
            operationActivity, hub, TEVModelCustomizedTimeSolver::FinishToStart, 0.0));
      }
    }
  }
  return S_OK;
}

}  // namespace

HRESULT AddDriftingConstraints(const ZORIPLMNavOccurrence_var& rootOccurrence,
                               TEVModelCustomizedTimeSolver* solver, const int& proxyType,
                               ZORHashObject& driftTargets, ZORHashObject& driftableOperations) {
  if (rootOccurrence == nullptr || solver == nullptr) return E_INVALIDARG;
  DriftingConstraintRecord::Data record(proxyType);
  OccurrenceList leafSystems;
  CollectLeafSystems(rootOccurrence, leafSystems);
  return BuildDriftingConstraints(leafSystems, solver, proxyType, driftTargets, driftableOperations,
                                  record);
}

namespace pprsolve_detail {
HRESULT DriftingConstraintRecord::Build(const ZORIPLMNavOccurrence_var& rootOccurrence,
                                        const OccurrenceList& leafSystems,
                                        TEVModelCustomizedTimeSolver* solver,
                                        const TEVITimedActivity_var& hubParent,
                                        const int& proxyType, ZORHashObject& driftTargets,
                                        ZORHashObject& driftableOperations) {
  if (rootOccurrence == nullptr || solver == nullptr) return E_INVALIDARG;
  data_.reset(new Data(proxyType));
  data_->hubParent = hubParent;
  return BuildDriftingConstraints(leafSystems, solver, proxyType, driftTargets, driftableOperations,
                                  *data_);
}
}  // namespace pprsolve_detail
