// Drifting constraints of the product-flow cycle-time view.
//
// A driftable operation of a leaf system may run on past its system's
// interval into the systems it drifts into (its drift targets). The build
// constrains each such operation, when nothing inside its own system links
// to it, to finish before the operations of its drift chain that have no
// link inside their own system start.
//
// The tables are keyed by object identity (GetImpl(0)); their values are
// heap ZORListValZORIPLMNavOccurrence_var lists owned by the table's holder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TEVModelCustomizedTimeSolver.h"
#include "ZORHashObject.h"
#include "ZORIPLMNavOccurrence.h"

// Fills `driftTargets` (leaf system -> its drift targets) and
// `driftableOperations` (leaf system with targets -> its driftable child
// operations, in child order), then adds the drifting constraints (finish to
// start, value 0) to the linked model of `solver`. E_INVALIDARG (nothing
// done) for a null root or solver, S_OK otherwise.
[[nodiscard]] HRESULT AddDriftingConstraints(const ZORIPLMNavOccurrence_var& rootOccurrence,
                                             TEVModelCustomizedTimeSolver* solver,
                                             const int& proxyType, ZORHashObject& driftTargets,
                                             ZORHashObject& driftableOperations);

// `unlinked` is 0 when the own row of `operation` is among the linked objects
// of the own row of any operation of `system` (its list in
// `operationsTable`), 1 otherwise, also when the system has no list or the
// operation no row. E_INVALIDARG (unlinked 1) for a null system or operation.
[[nodiscard]] HRESULT IsUnlinkedInSystem(const ZORIPLMNavOccurrence_var& system,
                                         ZORHashObject& operationsTable,
                                         const ZORIPLMNavOccurrence_var& operation,
                                         const int& proxyType, unsigned char& unlinked);

// Appends, for each system of `chain`, its operations whose rows hold no
// link from a row of that same system. Each system is scanned once: the
// operations table caches GetAllOperations, the unlinked table the answer.
// Always S_OK.
[[nodiscard]] HRESULT CollectUnlinkedOperations(const ZORListValZORIPLMNavOccurrence_var& chain,
                                                const int& proxyType,
                                                ZORHashObject& operationsTable,
                                                ZORHashObject& unlinkedTable,
                                                ZORListValZORIPLMNavOccurrence_var& result);

// The nearest ancestor of `occurrence` of process type 2 or 3; `owner` is
// left unchanged when there is none (or the climb meets an object that is
// no process object, or a cycle).
void FindOwningSystem(const ZORIPLMNavOccurrence_var& occurrence, ZORIPLMNavOccurrence_var& owner);

// Appends `system`, then depth first its drift targets and theirs. A system
// that the chain already holds is not entered again, so a loop of drift
// targets ends.
void CollectDriftChain(const ZORIPLMNavOccurrence_var& system, ZORHashObject& driftTargets,
                       ZORListValZORIPLMNavOccurrence_var& chain);

namespace pprsolve_detail {
// A step of a refused solve's loop that the view added: "a -> b", and why:
// "a may drift into S2, so b starts after a ends".
struct DriftingLoopStep {
  std::string step;
  std::string reason;
  bool operator==(const DriftingLoopStep& other) const {
    return step == other.step && reason == other.reason;
  }
};

// DriftingConstraintRecord: what a grouped build of the drifting constraints
// keeps, so that the same constraints can be given one by one to a new
// solver.
//
// A grouped build gives each chain head a hub: an activity of length 0 that
// the engine makes below the root, which every unlinked operation of the
// chain starts after. Each driftable operation then finishes before the hubs
// of its targets: one constraint per target instead of one per operation
// downstream, which makes a line of S stations cost S constraints rather
// than S*S/2. The solved times are the same, since a hub starts when the
// latest operation before it ends and lasts nothing. A failed solve, though,
// could name a hub in its message; the strategy then solves again with the
// constraints one by one. A hub keeps the shape of an engine junction (length
// 0, no offset, no children, right below the root, only added finish-to-start
// constraints), which an explanation of the solve looks through.
class DriftingConstraintRecord {
 public:
  DriftingConstraintRecord();
  ~DriftingConstraintRecord();
  DriftingConstraintRecord(const DriftingConstraintRecord&) = delete;
  DriftingConstraintRecord& operator=(const DriftingConstraintRecord&) = delete;

  // Whether the build placed any constraint through a hub.
  bool Grouped() const;

  // AddDriftingConstraints with hubs made below `hubParent` (the solver's
  // root activity), the build kept in this record (replacing one kept
  // before). `leafSystems` are the root's leaf systems (CollectLeafSystems),
  // which the caller has listed already. Without a hub parent, or when
  // drift targets lead in a loop (a chain then leaves its origin out, which
  // no shared hub can), the constraints go one by one. E_INVALIDARG for a
  // null root or solver.
  [[nodiscard]] HRESULT Build(const ZORIPLMNavOccurrence_var& rootOccurrence,
                              const ZORListValZORIPLMNavOccurrence_var& leafSystems,
                              TEVModelCustomizedTimeSolver* solver,
                              const TEVITimedActivity_var& hubParent, const int& proxyType,
                              ZORHashObject& driftTargets, ZORHashObject& driftableOperations);

  // Adds to `solver` every drifting constraint of the recorded build one by
  // one, in the order AddDriftingConstraints adds them.
  void AddDirectConstraints(TEVModelCustomizedTimeSolver* solver,
                            ZORHashObject& driftTargets) const;

  // The steps of `loop` (the activity names of a refused solve's cycle, in
  // order, the first repeated at the end) that are drifting constraints of
  // the recorded build, each with what it is. Activities are matched by
  // name, as the engine names them; empty when no step is a drifting
  // constraint.
  std::vector<DriftingLoopStep> DescribeLoopSteps(const std::vector<std::string>& loop,
                                                  ZORHashObject& driftTargets) const;

  struct Data;

 private:
  std::unique_ptr<Data> data_;
};
}  // namespace pprsolve_detail
