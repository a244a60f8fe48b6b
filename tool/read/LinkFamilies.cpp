/*
 * Reads the links stored on a timed precedence object through one constant table of getters, and
 * translates between relations, their names and family names. ReadStoredLinks and FindStoredFamily
 * walk the table in the same order and take lists and lags through ReadFamily and LagAt, so they
 * agree on which link comes first and on its lag. FamilyLinkType searches the same table by name
 * and needs no object. Nothing is kept between calls.
 */
#include "read/LinkFamilies.h"

#include "TEVITimedPrecedence.h"

namespace pprsolve {

namespace {

// How a family getter lists its links: without values, with one value per
// link, or with one value and one kind per link.
enum class Listing { Plain, OneValue, ValuesAndKinds };

// One family getter of TEVITimedPrecedence, with the model file's name of
// the family and what its links mean for times.
struct FamilyGetter {
  // Points to a string literal, so FindStoredFamily can hand it out and the caller never frees it.
  const char* family;
  LinkRelation relation;
  Listing listing;
  // Each row sets just the one pointer its `listing` selects and leaves the other two null. Change
  // both together: ReadFamily calls the selected pointer without testing it.
  ZORListValZORBaseUnknown_var (TEVITimedPrecedence::*plain)();
  ZORListValZORBaseUnknown_var (TEVITimedPrecedence::*oneValue)(ZORRawColldouble&);
  ZORListValZORBaseUnknown_var (TEVITimedPrecedence::*valuesAndKinds)(ZORRawColldouble&,
                                                                      ZORRawCollint&);
};

using Links = TEVITimedPrecedence;
constexpr LinkRelation kFs = LinkRelation::FinishToStart;
constexpr LinkRelation kSs = LinkRelation::StartToStart;

// The engine's reading order, then the cycle links.
const FamilyGetter kGetters[] = {
    {"linked", kFs, Listing::Plain, &Links::GetLinkedObjects, nullptr, nullptr},
    {"other", kFs, Listing::Plain, &Links::GetOtherLinkedObjects, nullptr, nullptr},
    {"extra", kFs, Listing::Plain, &Links::GetExtraLinkedObjects, nullptr, nullptr},
    {"extraB", kFs, Listing::Plain, &Links::GetExtraLinkedObjectsB, nullptr, nullptr},
    {"linkedA", kFs, Listing::ValuesAndKinds, nullptr, nullptr,
     &Links::GetLinkedObjectsWithValuesA},
    {"otherA", kFs, Listing::ValuesAndKinds, nullptr, nullptr,
     &Links::GetOtherLinkedObjectsWithValuesA},
    {"otherValue", kFs, Listing::OneValue, nullptr, &Links::GetOtherLinkedObjectsWithValue,
     nullptr},
    {"linkedB", kSs, Listing::ValuesAndKinds, nullptr, nullptr,
     &Links::GetLinkedObjectsWithValuesB},
    {"otherB", kSs, Listing::ValuesAndKinds, nullptr, nullptr,
     &Links::GetOtherLinkedObjectsWithValuesB},
    {"start", kSs, Listing::Plain, &Links::GetStartLinkedObjects, nullptr, nullptr},
    {"end", LinkRelation::EndTogether, Listing::Plain, &Links::GetEndLinkedObjects, nullptr,
     nullptr},
    {"cycle", LinkRelation::Cycle, Listing::Plain, &Links::GetCycleLinkedObjects, nullptr,
     nullptr},
};

// Reads one family; `lags` stays empty for a family without values.
ZORListValZORBaseUnknown_var ReadFamily(TEVITimedPrecedence* precedence,
                                        const FamilyGetter& getter, ZORRawColldouble& lags) {
  switch (getter.listing) {
    case Listing::OneValue:
      return (precedence->*getter.oneValue)(lags);
    case Listing::ValuesAndKinds: {
      // The getter's signature demands this list, but its content is dropped: the relation comes
      // from the table.
      ZORRawCollint kinds;
      return (precedence->*getter.valuesAndKinds)(lags, kinds);
    }
    case Listing::Plain:
      break;
  }
  return (precedence->*getter.plain)();
}

// A missing value is lag 0, as the engine reads it.
double LagAt(const ZORRawColldouble& lags, int position) {
  // Positions count from 1. With two lags, position 2 reads the second and position 3 gives 0.0; a
  // plain family has no lags, so its links all get 0.0.
  return position <= lags.Size() ? lags[position] : 0.0;
}

}  // namespace

std::vector<StoredLink> ReadStoredLinks(const ZORBaseUnknown_var& object) {
  std::vector<StoredLink> links;
  TEVITimedPrecedence_var precedence(object);
  if (!precedence) return links;
  for (const FamilyGetter& getter : kGetters) {
    // Made anew for each family: a plain getter never touches it, so values left from an earlier
    // family would pass for its lags.
    ZORRawColldouble lags;
    const ZORListValZORBaseUnknown_var listed = ReadFamily(precedence.get(), getter, lags);
    for (int position = 1; position <= listed.Size(); ++position) {
      // Skips a null entry while the position still advances, which keeps later lags in step: for
      // A, null, B with lags 5, 0, 7, B gets 7.
      if (!listed[position]) continue;
      StoredLink link;
      link.from = listed[position];
      link.family = getter.family;
      link.relation = getter.relation;
      link.lag = LagAt(lags, position);
      links.push_back(std::move(link));
    }
  }
  return links;
}

const char* FindStoredFamily(const ZORBaseUnknown_var& object, LinkRelation relation,
                             ZORBaseUnknown* fromIdentity, const LagMatch& lagMatches) {
  TEVITimedPrecedence_var precedence(object);
  if (!precedence) return nullptr;
  // Only the getters of the relation asked for are read: a solve explains
  // most of its activities this way, and the others would be read in vain.
  for (const FamilyGetter& getter : kGetters) {
    if (getter.relation != relation) continue;
    ZORRawColldouble lags;
    const ZORListValZORBaseUnknown_var listed = ReadFamily(precedence.get(), getter, lags);
    for (int position = 1; position <= listed.Size(); ++position) {
      // One predecessor may be listed several times, so a matching identity with the wrong lag
      // does not end the search. With lags 0 and 10 and a matcher for 10, the second entry
      // decides.
      if (!listed[position] || listed[position].Identity() != fromIdentity) continue;
      if (lagMatches(LagAt(lags, position))) return getter.family;
    }
  }
  return nullptr;
}

std::string RelationName(LinkRelation relation) {
  switch (relation) {
    case LinkRelation::FinishToStart:
      return "finish-to-start";
    case LinkRelation::StartToStart:
      return "start-to-start";
    case LinkRelation::EndTogether:
      return "end together";
    case LinkRelation::Cycle:
      return "cycle";
  }
  return "link";
}

std::string LinkTypeName(LinkRelation relation) {
  switch (relation) {
    case LinkRelation::FinishToStart:
      return "FS";
    case LinkRelation::StartToStart:
      return "SS";
    case LinkRelation::EndTogether:
      return "FF";
    case LinkRelation::Cycle:
      return "cycle";
  }
  return "";
}

std::string LinkTypeOfRelationName(const std::string& relationName) {
  // Compares with RelationName's own output, so the spellings live in one place: "start-to-start"
  // fails on the first relation, matches the second and gives "SS".
  for (LinkRelation relation : {LinkRelation::FinishToStart, LinkRelation::StartToStart,
                                LinkRelation::EndTogether, LinkRelation::Cycle}) {
    if (relationName == RelationName(relation)) return LinkTypeName(relation);
  }
  return "";
}

bool FamilyLinkType(const std::string& family, LinkRelation& relation) {
  for (const FamilyGetter& getter : kGetters) {
    if (family == getter.family) {
      // Written only on a match; after false the caller's value is unchanged.
      relation = getter.relation;
      return true;
    }
  }
  return false;
}

}  // namespace pprsolve
