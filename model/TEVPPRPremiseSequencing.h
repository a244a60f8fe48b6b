// Child-operation sequencing by configuration premise.
//
// In systems that use premises, the children of a composite operation of
// general structure mode 1 run one after another. After the engine has
// built its model, the constraints between such children are replaced by
// one finish-to-start constraint per link between siblings, and all
// children are chained into one sequence that respects those links.
#pragma once

#include "TEVModelCustomizedTimeSolver.h"
#include "ZORHashObject.h"
#include "ZORIPLMNavOccurrence.h"

// Chains the child operations of the composite operations (structure mode
// 1) of premise-using systems below `root` (a Gantt row or an occurrence).
// With `recursion` false, `root` itself is searched for composite
// operations, whatever it is. E_INVALIDARG for a null root or solver, S_OK
// otherwise (also when nothing was sequenced).
[[nodiscard]] HRESULT SequencePremiseOperations(const ZORBaseUnknown_var& root,
                                                TEVModelCustomizedTimeSolver*& solver,
                                                const unsigned char& recursion);

// Appends the first premise-using production system on each path below and
// including `occurrence` (pre-order); the search does not go below one.
void CollectPremiseSystems(const ZORIPLMNavOccurrence_var& occurrence,
                           ZORListValZORBaseUnknown_var& systems);

// Appends, parent before descendants, every occurrence at or below
// `occurrence` that has children and is of process category 15, 75 or 76.
void CollectCompositeOperations(const ZORIPLMNavOccurrence_var& occurrence,
                                ZORListValZORBaseUnknown_var& operations);

// Sequences the children of each operation. A non-zero `proxyType` works on
// the operations' own rows of that type and their GetChildren; 0 on the
// operations and their GetAllChildren. E_INVALIDARG for a null solver.
[[nodiscard]] HRESULT SequenceChildOperations(TEVModelCustomizedTimeSolver*& solver,
                                              const int& proxyType,
                                              const ZORListValZORBaseUnknown_var& operations);

// Adds a constraint (predecessor, child) for every link from a child to a
// sibling, and lists in `successors` (identity of the predecessor -> heap
// ZORListValZORBaseUnknown_var of children, in child order, one entry per
// link) who follows whom. The caller frees the lists. E_INVALIDARG for a
// null solver.
[[nodiscard]] HRESULT AddSiblingPrecedences(TEVModelCustomizedTimeSolver*& solver,
                                            const ZORListValZORBaseUnknown_var& children,
                                            ZORHashObject& successors);

// Appends the children that name no sibling as their predecessor (they
// stand in no list of `successors`), in child order, each once, as handles
// on their identities. S_OK.
[[nodiscard]] HRESULT FindSequenceStarts(const ZORListValZORBaseUnknown_var& children,
                                         const ZORHashObject& successors,
                                         ZORListValZORBaseUnknown_var& starts);

// Places `node` and, depth first, the successors it reaches at their depth
// below a sequence start: the first and latest node of each depth are kept
// in `firstAtLevel` and `lastAtLevel`, and each node follows the latest one
// of its depth. Placed nodes leave `pending`. `counter` counts the calls;
// the walk stops once it passes `limit`.
void ExpandSequenceLevels(TEVModelCustomizedTimeSolver* solver, ZORHashObject& pending,
                          const ZORBaseUnknown_var& node, const ZORHashObject& successors,
                          const int& level, ZORListValZORBaseUnknown_var& firstAtLevel,
                          ZORListValZORBaseUnknown_var& lastAtLevel, const int& limit,
                          int& counter);
