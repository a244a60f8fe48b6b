/*
 * Gathers the linked objects of one object for a chosen set of link families. AppendLinkFamilies
 * first tries a single read of all stored links and falls back to one getter per family when that
 * read is not possible. The two roads can be chained because AppendAtOnce leaves the output list
 * untouched whenever it answers false.
 */
#include "model/TEVPPRLinkFamilies.h"

namespace {

ZORListValZORBaseUnknown_var ReadFamily(TEVITimedPrecedence& object, TEVStoredLinkFamily family,
                                        ZORRawColldouble& values, ZORRawCollint& kinds) {
  switch (family) {
    case TEVStoredLinkFamily::Linked:
      return object.GetLinkedObjects();
    case TEVStoredLinkFamily::LinkedA:
      return object.GetLinkedObjectsWithValuesA(values, kinds);
    case TEVStoredLinkFamily::LinkedB:
      return object.GetLinkedObjectsWithValuesB(values, kinds);
    case TEVStoredLinkFamily::Other:
      return object.GetOtherLinkedObjects();
    case TEVStoredLinkFamily::OtherValue:
      return object.GetOtherLinkedObjectsWithValue(values);
    case TEVStoredLinkFamily::OtherA:
      return object.GetOtherLinkedObjectsWithValuesA(values, kinds);
    case TEVStoredLinkFamily::OtherB:
      return object.GetOtherLinkedObjectsWithValuesB(values, kinds);
    case TEVStoredLinkFamily::Start:
      return object.GetStartLinkedObjects();
    case TEVStoredLinkFamily::End:
      return object.GetEndLinkedObjects();
    case TEVStoredLinkFamily::Cycle:
      return object.GetCycleLinkedObjects();
    case TEVStoredLinkFamily::Extra:
      return object.GetExtraLinkedObjects();
    case TEVStoredLinkFamily::ExtraB:
      return object.GetExtraLinkedObjectsB();
  }
  // Reached just for a value that no case names; the empty list adds nothing to the caller's
  // result.
  return ZORListValZORBaseUnknown_var();
}

bool AppendAtOnce(const TEVITimedPrecedence_var& object,
                  std::initializer_list<TEVStoredLinkFamily> families,
                  ZORListValZORBaseUnknown_var& linked) {
  // One cycle family in the request sends the whole request to the getters, which keeps the result
  // in the requested family order.
  for (const TEVStoredLinkFamily family : families) {
    if (family == TEVStoredLinkFamily::Cycle) return false;
  }
  TEVITimedStoredLinks_var reader(object);
  if (reader == nullptr) return false;
  ZORList<TEVStoredLink> links;
  // Links go to a local list first, so a read that fails partway leaves nothing behind that the
  // getters would append again.
  if (FAILED(reader->AppendStoredLinks(links))) return false;
  // Families form the outer loop so that the request sets the order: for End, Start and stored
  // links Start X, End Y, the result is Y, X.
  for (const TEVStoredLinkFamily family : families) {
    for (const TEVStoredLink& link : links) {
      if (link.family == family && link.predecessor != nullptr) {
        linked.Append(ZORBaseUnknown_var(link.predecessor));
      }
    }
  }
  return true;
}

}  // namespace

namespace pprsolve_detail {

void AppendLinkFamilies(const TEVITimedPrecedence_var& object,
                        std::initializer_list<TEVStoredLinkFamily> families,
                        ZORListValZORBaseUnknown_var& linked) {
  if (object == nullptr || AppendAtOnce(object, families, linked)) return;
  // The value collections are the host's to fill; nobody reads them.
  ZORRawColldouble values(0);
  ZORRawCollint kinds(0);
  for (const TEVStoredLinkFamily family : families) {
    linked.Append(ReadFamily(*object, family, values, kinds));
  }
}

}  // namespace pprsolve_detail
