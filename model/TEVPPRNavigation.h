// Navigation over production systems and operations: the bodies behind
// TEVPPRTimeSystemOpeServices' navigation, for the library's own walks.
// Result lists are appended to. Every walk ends on a cycle in the host's
// structure: an occurrence met again on its own descent is passed over.
#pragma once

#include "ZORHashObject.h"
#include "ZORIPLMNavOccurrence.h"

// pprsolve_detail holds the library's own helpers, every function and class
// that is not a named part of the library's face (the framework's TEV and ZOR
// types, the named free functions of the views). A host that links the
// static library in then sees none of them, and a helper of ours cannot
// clash with a host's global function of the same name. The name carries the
// library's so that it is not mistaken for a host's own detail namespace;
// scripts/check-exports.sh keeps the archive to that rule.
namespace pprsolve_detail {
// Appends the leaf systems below `system`: a system whose displayed system
// children (process type 3, a system-child category) are none is a leaf.
// Nothing for a null system.
void CollectLeafSystems(const ZORIPLMNavOccurrence_var& system,
                        ZORListValZORIPLMNavOccurrence_var& leaves);

// Appends `root` and every occurrence below it that is an operation of the
// flow, in depth-first order. Nothing for a null root.
void CollectOperations(const ZORIPLMNavOccurrence_var& root,
                       ZORListValZORIPLMNavOccurrence_var& operations);

// 1 when `system` is a production system with no production system among
// its children, else 0.
int IsLeafSystem(const ZORIPLMNavOccurrence_var& system);

// Appends every father, grandfather and so on of `systems`, each once.
// Always S_OK.
[[nodiscard]] HRESULT CollectFatherSystems(const ZORListValZORIPLMNavOccurrence_var& systems,
                                           ZORListValZORIPLMNavOccurrence_var& fathers);

// Adds to `table` (identity as key and value) the fathers of `occurrence`
// up to the root, or up to the first one the table already holds.
void AddFatherSystems(const ZORIPLMNavOccurrence_var& occurrence, ZORHashObject& table);

// Appends the candidates whose material-flow caches list `target`.
// E_INVALIDARG for a null target, else S_OK.
[[nodiscard]] HRESULT FindMaterialFlowSystems(const ZORIPLMNavOccurrence_var& target,
                                              const ZORListValZORIPLMNavOccurrence_var& candidates,
                                              ZORListValZORIPLMNavOccurrence_var& found);
}  // namespace pprsolve_detail
