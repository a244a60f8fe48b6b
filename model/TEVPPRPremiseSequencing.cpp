/*
 * Replaces the constraints among the child operations of premise-using composites with one
 * constraint per sibling link plus a finish-to-start chain. SequencePremiseOperations resolves the
 * root, gathers systems and then composites, filters them, and hands them to
 * SequenceChildOperations. For each parent, SequenceSiblings removes the old pairwise constraints,
 * has AddSiblingPrecedences fill a successor map, has FindSequenceStarts choose where to begin,
 * and walks the map depth first. The order matters, since both the choice of starts and the walk
 * read that map. Siblings are told apart by Identity(), which serves as the key in the tables
 * here.
 */
#include "model/TEVPPRPremiseSequencing.h"

#include "TEVIMPObject.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVIPPRPremisesUsage.h"
#include "TEVITimedActivity.h"
#include "TEVITimedPrecedence.h"
#include "TEVMPCheckServices.h"
#include "ZORIgnoreResult.h"
#include "model/TEVPPRChildOccurrences.h"
#include "model/TEVPPRDescentGuard.h"
#include "model/TEVPPRDomainCodes.h"
#include "model/TEVPPRHappyPathModel.h"
#include "model/TEVPPROwnedLists.h"

using namespace pprsolve_detail;

namespace {

// Adds "`first` ends before `second` starts" to the solver.
void AddSequenceConstraint(TEVModelCustomizedTimeSolver* solver, const ZORBaseUnknown_var& first,
                           const ZORBaseUnknown_var& second) {
  const TEVModelCustomizedTimeSolver::TEVPrecedenceCustomizedType kind =
      TEVModelCustomizedTimeSolver::FinishToStart;
  // With no lag, `second` may start at the very moment `first` ends.
  const double lag = 0.0;
  // S_FALSE (an activity outside this solver's model) and E_INVALIDARG (a null one, a kind it does
  // not know) leave the model as it was: the solve runs without that constraint.
  IgnoreResult(solver->AddConstraintBetweenSolver(TEVITimedActivity_var(first),
                                                  TEVITimedActivity_var(second), kind, lag));
}

// The first and the last node placed at each depth below one sequence
// start (position 1 is depth 1).
struct SequenceLevels {
  // Both lists belong to the caller and grow together, so they have the same length and entry 2 of
  // each speaks of depth 2.
  ZORListValZORBaseUnknown_var& firstAtLevel;
  ZORListValZORBaseUnknown_var& lastAtLevel;
};

// One expansion below a sequence start: the solver, the children not yet
// placed, the successor map, the level lists and the call bound that every
// step of the depth-first walk shares. Expand is ExpandSequenceLevels.
class SequenceLevelExpander {
 public:
  SequenceLevelExpander(TEVModelCustomizedTimeSolver* solver, ZORHashObject& pending,
                        const ZORHashObject& successors, SequenceLevels levels, int limit,
                        int& counter)
      : solver_(solver),
        pending_(pending),
        successors_(successors),
        levels_(levels),
        limit_(limit),
        counter_(counter) {}

  // Handles one node and then its followers one depth further down. A node is placed at the depth
  // where the walk first meets it; later meetings change nothing but the counter.
  void Expand(const ZORBaseUnknown_var& node, int level) {
    ++counter_;
    // The counter has already gone up here, so calls for null or already placed nodes use up the
    // limit too.
    if (solver_ == nullptr || node == nullptr || counter_ > limit_) return;
    ZORBaseUnknown* identity = node.Identity();
    // Absent means already placed, by this start or an earlier one, or not a child of this parent
    // at all.
    if (!pending_.Contains(identity)) return;

    ZORListValZORBaseUnknown_var& lastAtLevel = levels_.lastAtLevel;
    if (lastAtLevel.Size() < level) {
      // A new depth is opened only when it directly follows the last one, which keeps list
      // position and depth equal. The first node of a depth is also its latest until another
      // arrives.
      if (lastAtLevel.Size() == level - 1) {
        lastAtLevel.Append(node);
        levels_.firstAtLevel.Append(node);
      }
    } else if (lastAtLevel[level] != nullptr) {
      // The depth already has a node, so this one queues behind it and becomes its latest;
      // firstAtLevel keeps the node that opened the depth.
      AddSequenceConstraint(solver_, lastAtLevel[level], node);
      lastAtLevel[level] = node;
    }
    // The node must leave before its followers are visited: a link leading back to it then finds
    // it gone, and the recursion ends there.
    pending_.RemoveValue(identity);

    const auto* followers = ObjectLists::Find(successors_, identity);
    if (followers == nullptr) return;
    for (int position = 1; position <= followers->Size(); ++position) {
      Expand((*followers)[position], level + 1);
    }
  }

 private:
  TEVModelCustomizedTimeSolver* solver_;
  ZORHashObject& pending_;
  const ZORHashObject& successors_;
  // Copying the struct copies references, so the walk writes straight into the caller's lists.
  SequenceLevels levels_;
  const int limit_;  // bounds the walk, also when the links form a cycle
  int& counter_;     // the calls of Expand so far, counted against limit_
};

void CollectPremiseSystemsOnPath(const ZORIPLMNavOccurrence_var& occurrence,
                                 ZORListValZORBaseUnknown_var& systems, DescentPath& path) {
  TEVIMPObject_var processObject(occurrence);
  if (processObject == nullptr) return;
  const int processType = ProcessTypeOf(*processObject);
  // The search goes down through production systems only; a system that hangs below some other
  // kind of occurrence is not reached.
  if (!IsSystemProcessType(processType)) return;
  TEVIPPRPremisesUsage_var premises(occurrence);
  if (premises == nullptr) return;
  // Stopping here loses no operations, because CollectCompositeOperations later searches the whole
  // structure below each system found.
  if (premises->IsPremisesUsed()) {
    systems.Append(ZORBaseUnknown_var(occurrence));
    return;
  }
  ZORBaseUnknown* identity = occurrence.Identity();
  DescentStep step(path, identity);
  if (!step.Entered()) return;
  const ChildOccurrences children(occurrence);
  if (!children.Listed()) return;
  for (ZORIPLMNavOccurrence* child : children.Children()) {
    CollectPremiseSystemsOnPath(ZORIPLMNavOccurrence_var(child), systems, path);
  }
}

// Unlike the system search, this one goes through any process object that has children, so
// composites nested in other composites are listed as well and get a sequence of their own.
void CollectCompositeOperationsOnPath(const ZORIPLMNavOccurrence_var& occurrence,
                                      ZORListValZORBaseUnknown_var& operations, DescentPath& path) {
  TEVIMPObject_var processObject(occurrence);
  if (processObject == nullptr) return;
  const ChildOccurrences children(occurrence);
  if (!children.Listed() || !children.HasChildren()) return;
  ZORBaseUnknown* identity = occurrence.Identity();
  DescentStep step(path, identity);
  if (!step.Entered()) return;
  int category = 9;
  int subCategory = 0;
  // A failed category query leaves out this occurrence alone; its children are still searched.
  if (SUCCEEDED(processObject->GetProcessCategory(category, subCategory)) &&
      IsCompositeCategory(category)) {
    operations.Append(ZORBaseUnknown_var(occurrence));
  }
  for (ZORIPLMNavOccurrence* child : children.Children()) {
    CollectCompositeOperationsOnPath(ZORIPLMNavOccurrence_var(child), operations, path);
  }
}

// The predecessors `child` names in the link families that sequencing
// honours; the values that come with some families are not needed.
ZORListValZORBaseUnknown_var ListSiblingPredecessors(const TEVITimedPrecedence_var& child) {
  // Nothing is filtered here: the result may name objects that are not siblings, and one named in
  // two families appears twice. AddSiblingPrecedences does the filtering.
  ZORListValZORBaseUnknown_var predecessors;
  ZORRawColldouble values;
  ZORRawCollint kinds;
  predecessors.Append(child->GetOtherLinkedObjects());
  predecessors.Append(child->GetOtherLinkedObjectsWithValuesA(values, kinds));
  predecessors.Append(child->GetOtherLinkedObjectsWithValuesB(values, kinds));
  predecessors.Append(child->GetLinkedObjects());
  predecessors.Append(child->GetLinkedObjectsWithValuesA(values, kinds));
  predecessors.Append(child->GetLinkedObjectsWithValuesB(values, kinds));
  return predecessors;
}

// Chains the children of one parent into one sequence.
void SequenceSiblings(TEVModelCustomizedTimeSolver*& solver,
                      const ZORListValZORBaseUnknown_var& children) {
  // Visits each unordered pair once, so 4 children give 6 calls. This has to come before
  // AddSiblingPrecedences, or it would take away the constraints added there. The solver must not
  // be null here; SequenceChildOperations checks that.
  for (int first = 1; first <= children.Size(); ++first) {
    const TEVITimedActivity_var firstActivity(children[first]);
    for (int second = first + 1; second <= children.Size(); ++second) {
      // S_FALSE (an activity outside this solver's model) and E_INVALIDARG (a null one, a kind it
      // does not know) leave the model as it was: the solve runs without that constraint.
      IgnoreResult(solver->RemoveConstraintBetweenSolver(firstActivity,
                                                         TEVITimedActivity_var(children[second])));
    }
  }

  ZORHashObject successors(kTableSizeHint);
  // It fails only for a null solver, which the lines below skip.
  IgnoreResult(AddSiblingPrecedences(solver, children, successors));
  if (solver != nullptr) {
    ZORListValZORBaseUnknown_var starts;
    // It always succeeds.
    IgnoreResult(FindSequenceStarts(children, successors, starts));

    // One table serves all starts, so a child placed below one start is not placed again below a
    // later one.
    ZORHashObject pending(kTableSizeHint);
    for (int position = 1; position <= children.Size(); ++position) {
      ZORBaseUnknown* identity = children[position].Identity();
      if (identity != nullptr) pending.Insert(identity, identity);
    }

    // Bounds the walk below one start, also when the links form a cycle.
    const int limit = 2 * children.Size();
    // The end of the chain built so far; null until the first start has been handled.
    ZORBaseUnknown_var previous;
    for (int position = 1; position <= starts.Size(); ++position) {
      const ZORBaseUnknown_var& start = starts[position];
      if (previous != nullptr) AddSequenceConstraint(solver, previous, start);

      // Each start gets the full limit afresh. Expand raises the counter before testing it, so
      // with 3 children the limit is 6 and the first 5 calls get through.
      int counter = 1;
      ZORListValZORBaseUnknown_var firstAtLevel;
      ZORListValZORBaseUnknown_var lastAtLevel;
      ZORBaseUnknown* startIdentity = start.Identity();
      const auto* followers = ObjectLists::Find(successors, startIdentity);
      // A start without followers skips the walk, leaves both level lists empty and is itself the
      // end of its stretch.
      if (pending.Contains(startIdentity) && followers != nullptr) {
        SequenceLevelExpander expander(solver, pending, successors, {firstAtLevel, lastAtLevel},
                                       limit, counter);
        for (int next = 1; next <= followers->Size(); ++next)
          expander.Expand((*followers)[next], 1);
      }
      // Joins the latest node of each depth to the first of the next. Say B and C follow A, and D
      // follows B: the walk places B at depth 1, D at depth 2, then C behind B. The lists are
      // first [B, D] and last [C, D], so C -> D is added here, giving A, B, C, D.
      for (int level = 1; level <= lastAtLevel.Size(); ++level) {
        if (firstAtLevel.Size() >= level + 1) {
          AddSequenceConstraint(solver, lastAtLevel[level], firstAtLevel[level + 1]);
        }
      }
      // The next start is hung behind the latest node of the deepest level, D in the example
      // above.
      previous = lastAtLevel.Size() > 0 ? lastAtLevel[lastAtLevel.Size()] : start;
    }
  }
  // The map's values are heap lists that this function has to free, as the table itself does not
  // own them.
  ObjectLists::Clear(successors);
}

}  // namespace

HRESULT SequencePremiseOperations(const ZORBaseUnknown_var& root,
                                  TEVModelCustomizedTimeSolver*& solver,
                                  const unsigned char& recursion) {
  if (root == nullptr || solver == nullptr) return E_INVALIDARG;

  // Stays 0 when the root is itself an occurrence. A Gantt row sets its own type, which later
  // makes SequenceChildOperations work on rows of that same type.
  int proxyType = 0;
  ZORIPLMNavOccurrence_var occurrence(root);
  if (occurrence == nullptr) {
    TEVIPPRPlanningGanttProxy_var row(root);
    if (row != nullptr) {
      proxyType = row->GetProxyType();
      occurrence = row->GetProxiedObject();
    }
  }
  // A root that is neither an occurrence nor a row with a proxied one leaves nothing to sequence,
  // which is not an error.
  if (occurrence == nullptr) return S_OK;

  ZORListValZORBaseUnknown_var systems;
  if (recursion) {
    CollectPremiseSystems(occurrence, systems);
  } else {
    systems.Append(ZORBaseUnknown_var(occurrence));
  }

  ZORListValZORBaseUnknown_var composites;
  for (int position = 1; position <= systems.Size(); ++position) {
    CollectCompositeOperations(ZORIPLMNavOccurrence_var(systems[position]), composites);
  }

  ZORListValZORBaseUnknown_var sequenced;
  for (int position = 1; position <= composites.Size(); ++position) {
    // Starting from None means that a lookup which fails without setting the mode leaves the
    // composite out.
    TEVOperationStructureModeEnum mode = TEVOperationStructureModeNone;
    IgnoreResult(TEVMPCheckServices::GetGeneralOperationStructureMode(
        ZORIPLMNavOccurrence_var(composites[position]), mode));
    if (mode == TEVOperationStructureModeSequence) sequenced.Append(composites[position]);
  }

  ZORListValZORBaseUnknown_var happyPath;
  FilterHappyPathItems(sequenced, happyPath);
  // The result can be dropped: the one error is a null solver, and that was ruled out on entry.
  IgnoreResult(SequenceChildOperations(solver, proxyType, happyPath));
  return S_OK;
}

void CollectPremiseSystems(const ZORIPLMNavOccurrence_var& occurrence,
                           ZORListValZORBaseUnknown_var& systems) {
  DescentPath path;
  CollectPremiseSystemsOnPath(occurrence, systems, path);
}

void CollectCompositeOperations(const ZORIPLMNavOccurrence_var& occurrence,
                                ZORListValZORBaseUnknown_var& operations) {
  // Each call has its own path, so the search below one system does not affect the search below
  // the next.
  DescentPath path;
  CollectCompositeOperationsOnPath(occurrence, operations, path);
}

HRESULT SequenceChildOperations(TEVModelCustomizedTimeSolver*& solver, const int& proxyType,
                                const ZORListValZORBaseUnknown_var& operations) {
  if (solver == nullptr) return E_INVALIDARG;

  ZORListValZORBaseUnknown_var parents;
  for (int position = 1; position <= operations.Size(); ++position) {
    if (proxyType == 0) {
      parents.Append(operations[position]);
      continue;
    }
    TEVIPPRPlanningGanttProxied_var proxied(operations[position]);
    // An operation that cannot be shown as a row, or has no row of this type, is left out without
    // failing the others.
    if (proxied == nullptr) continue;
    const TEVIPPRPlanningGanttProxy_var noParent;
    ZORBaseUnknown_var ownRow(proxied->GetGanttProxy(proxyType, noParent));
    if (ownRow != nullptr) parents.Append(ownRow);
  }

  for (int position = 1; position <= parents.Size(); ++position) {
    TEVITimedActivity_var parent(parents[position]);
    if (parent == nullptr) continue;
    const ZORListValZORBaseUnknown_var children =
        proxyType != 0 ? parent->GetChildren() : parent->GetAllChildren();
    SequenceSiblings(solver, children);
  }
  return S_OK;
}

HRESULT AddSiblingPrecedences(TEVModelCustomizedTimeSolver*& solver,
                              const ZORListValZORBaseUnknown_var& children,
                              ZORHashObject& successors) {
  if (solver == nullptr) return E_INVALIDARG;

  // Limits the links to this parent's children; a predecessor outside it gets neither a constraint
  // nor a map entry.
  ZORHashObject siblings(kTableSizeHint);
  for (int position = 1; position <= children.Size(); ++position) {
    ZORBaseUnknown* identity = children[position].Identity();
    if (identity != nullptr) siblings.Insert(identity, identity);
  }

  for (int position = 1; position <= children.Size(); ++position) {
    const ZORBaseUnknown_var& child = children[position];
    // A child without links of its own follows nobody.
    TEVITimedPrecedence_var links(child);
    if (links == nullptr) continue;
    const ZORListValZORBaseUnknown_var predecessors = ListSiblingPredecessors(links);
    for (int entry = 1; entry <= predecessors.Size(); ++entry) {
      ZORBaseUnknown* predecessor = predecessors[entry].Identity();
      if (predecessor == nullptr || !siblings.Contains(predecessor)) continue;
      AddSequenceConstraint(solver, predecessors[entry], child);
      // Two links to the same predecessor list the child twice. The walk passes over the second
      // entry, since the child has left `pending` by then.
      ObjectLists::FindOrCreate(successors, predecessor).Append(child);
    }
  }
  return S_OK;
}

HRESULT FindSequenceStarts(const ZORListValZORBaseUnknown_var& children,
                           const ZORHashObject& successors, ZORListValZORBaseUnknown_var& starts) {
  // Every key of the map is a sibling, so the children's entries are all of it.
  ZORHashObject followsSibling(kTableSizeHint);
  for (int position = 1; position <= children.Size(); ++position) {
    const auto* followers = ObjectLists::Find(successors, children[position].Identity());
    if (followers == nullptr) continue;
    for (int entry = 1; entry <= followers->Size(); ++entry) {
      ZORBaseUnknown* identity = (*followers)[entry].Identity();
      if (identity != nullptr) followsSibling.Insert(identity, identity);
    }
  }

  // Starts come in child order, each child once.
  ZORHashObject listed(kTableSizeHint);
  for (int position = 1; position <= children.Size(); ++position) {
    ZORBaseUnknown* identity = children[position].Identity();
    // Leaves out null children, children that follow a sibling, and repeats of a child already
    // listed.
    if (identity == nullptr || followsSibling.Contains(identity) || listed.Contains(identity)) {
      continue;
    }
    listed.Insert(identity, identity);
    starts.Append(ZORBaseUnknown_var(identity));
  }
  return S_OK;
}

void ExpandSequenceLevels(TEVModelCustomizedTimeSolver* solver, ZORHashObject& pending,
                          const ZORBaseUnknown_var& node, const ZORHashObject& successors,
                          const int& level, ZORListValZORBaseUnknown_var& firstAtLevel,
                          ZORListValZORBaseUnknown_var& lastAtLevel, const int& limit,
                          int& counter) {
  // The expander lives for this call only; what carries over between calls is the caller's
  // `pending`, level lists and `counter`. A fresh walk therefore needs empty lists and a `level`
  // of 1.
  SequenceLevelExpander expander(solver, pending, successors, {firstAtLevel, lastAtLevel}, limit,
                                 counter);
  expander.Expand(node, level);
}
