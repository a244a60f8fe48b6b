// The stored links of a timed object, read family by family the way the
// engine reads them, with each family's name and what it means for times.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ZORHandle.h"

namespace pprsolve {

// What a link asks of the times of the object that holds it (the successor).
enum class LinkRelation {
  FinishToStart,  // starts at least `lag` after the predecessor ends
  StartToStart,   // starts at least `lag` after the predecessor starts
  EndTogether,    // ends no earlier than the predecessor ends
  Cycle,          // left to the classic view's cycle-time constraints
};

// One stored link of an object towards a predecessor.
struct StoredLink {
  ZORBaseUnknown_var from;  // the predecessor as listed (a row for a row)
  std::string family;       // the model file's family name: "linked", "linkedB", ...
  LinkRelation relation = LinkRelation::FinishToStart;
  double lag = 0.0;
};

// Every link the family getters of `object` list, family by family in the
// engine's reading order, then the cycle links. Empty when the object is
// not a timed precedence.
std::vector<StoredLink> ReadStoredLinks(const ZORBaseUnknown_var& object);

// Whether a stored link's lag is the one looked for.
using LagMatch = std::function<bool(double lag)>;

// The family of the first link, in the order ReadStoredLinks lists them,
// that has `relation`, comes from the object whose identity (GetImpl(0)) is
// `fromIdentity` and whose lag `lagMatches`; null when there is none. Reads
// only the families of that relation, and stops at the first match.
const char* FindStoredFamily(const ZORBaseUnknown_var& object, LinkRelation relation,
                             ZORBaseUnknown* fromIdentity, const LagMatch& lagMatches);

// "finish-to-start", "start-to-start", "end together", "cycle".
std::string RelationName(LinkRelation relation);

// The planner's short name of a link's kind, as schedulers write it: "FS"
// (finish-to-start), "SS" (start-to-start), "FF" (finish-to-finish: the
// end-together families) or "cycle".
std::string LinkTypeName(LinkRelation relation);

// The kind of a relation named by RelationName: "FS", "SS", "FF", "cycle";
// "" for a name of none of them.
std::string LinkTypeOfRelationName(const std::string& relationName);

// The kind and lag of each family of the model file, by the family's name:
// false when `family` names none.
bool FamilyLinkType(const std::string& family, LinkRelation& relation);

}  // namespace pprsolve
