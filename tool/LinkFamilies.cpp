/*
 * Collects the links stored on one object into a flat list of StoredLink entries, each with the
 * linked object, the name of its family, a relation and a lag. ReadStoredLinks asks the precedence
 * interface for one family after another; AddListed does the copying for all of them, and
 * AddValued first fetches the lags where a getter supplies them. The result follows the order of
 * those calls, and an object listed in two families appears twice.
 */
#include "LinkFamilies.h"

#include "TEVITimedPrecedence.h"

namespace pprsolve {

namespace {

// Positions count from 1 in both lists. An empty entry is skipped without shifting the rest, so
// each lag stays with its object: with three objects and the single lag 5.0, the links get 5.0,
// 0.0 and 0.0.
void AddListed(const ZORListValZORBaseUnknown_var& listed, const ZORRawColldouble* lags,
               const char* family, LinkRelation relation, std::vector<StoredLink>& links) {
  for (int position = 1; position <= listed.Size(); ++position) {
    if (!listed[position]) continue;
    StoredLink link;
    link.from = listed[position];
    link.family = family;
    link.relation = relation;
    // A missing value is lag 0, as the engine reads it.
    link.lag = lags != nullptr && position <= lags->Size() ? (*lags)[position] : 0.0;
    links.push_back(std::move(link));
  }
}

using ValuedFamily = ZORListValZORBaseUnknown_var (TEVITimedPrecedence::*)(ZORRawColldouble&,
                                                                           ZORRawCollint&);

void AddValued(TEVITimedPrecedence* precedence, ValuedFamily read, const char* family,
               LinkRelation relation, std::vector<StoredLink>& links) {
  ZORRawColldouble lags;
  // The getter requires this second list, but its content is not used.
  ZORRawCollint kinds;
  const ZORListValZORBaseUnknown_var listed = (precedence->*read)(lags, kinds);
  AddListed(listed, &lags, family, relation, links);
}

}  // namespace

std::vector<StoredLink> ReadStoredLinks(const ZORBaseUnknown_var& object) {
  std::vector<StoredLink> links;
  TEVITimedPrecedence_var precedence(object);
  // An object without the precedence interface yields an empty list, not an error.
  if (!precedence) return links;
  using Links = TEVITimedPrecedence;
  const LinkRelation fs = LinkRelation::FinishToStart;
  const LinkRelation ss = LinkRelation::StartToStart;
  AddListed(precedence->GetLinkedObjects(), nullptr, "linked", fs, links);
  AddListed(precedence->GetOtherLinkedObjects(), nullptr, "other", fs, links);
  AddListed(precedence->GetExtraLinkedObjects(), nullptr, "extra", fs, links);
  AddListed(precedence->GetExtraLinkedObjectsB(), nullptr, "extraB", fs, links);
  AddValued(precedence.get(), &Links::GetLinkedObjectsWithValuesA, "linkedA", fs, links);
  AddValued(precedence.get(), &Links::GetOtherLinkedObjectsWithValuesA, "otherA", fs, links);
  {
    // This getter fills only the lags, so it does not fit the ValuedFamily signature and is called
    // directly.
    ZORRawColldouble lags;
    const ZORListValZORBaseUnknown_var listed = precedence->GetOtherLinkedObjectsWithValue(lags);
    AddListed(listed, &lags, "otherValue", fs, links);
  }
  AddValued(precedence.get(), &Links::GetLinkedObjectsWithValuesB, "linkedB", ss, links);
  AddValued(precedence.get(), &Links::GetOtherLinkedObjectsWithValuesB, "otherB", ss, links);
  AddListed(precedence->GetStartLinkedObjects(), nullptr, "start", ss, links);
  AddListed(precedence->GetEndLinkedObjects(), nullptr, "end", LinkRelation::EndTogether, links);
  AddListed(precedence->GetCycleLinkedObjects(), nullptr, "cycle", LinkRelation::Cycle, links);
  return links;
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
  // Reached only for a value outside the enumerators. With no default case, a compiler can warn
  // when a new relation is not handled above.
  return "link";
}

}  // namespace pprsolve
