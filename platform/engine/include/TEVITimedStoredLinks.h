// TEVITimedStoredLinks: an optional companion of TEVITimedPrecedence that
// gives an activity's stored links in one call.
//
// The engine reads the stored model through the family getters of
// TEVITimedPrecedence: one list per family, one reference per linked
// object. A host may also offer this interface on its timed objects; the
// engine then reads each activity's links with one call into a list it
// reuses, and falls back to the getters for an object that does not answer
// it (or whose call fails). What it gives must be what the getters give:
// the same predecessors with the same values, each family's in its
// getter's order.
#pragma once

#include "TEVITimedPrecedence.h"

// {5B1C6F40-2A7E-4C1B-9E51-0A1D2C3B4E07}
inline const IID IID_TEVITimedStoredLinks = {
    0x5B1C6F40, 0x2A7E, 0x4C1B, {0x9E, 0x51, 0x0A, 0x1D, 0x2C, 0x3B, 0x4E, 0x07}};

// The family getter of TEVITimedPrecedence that gives a link.
enum class TEVStoredLinkFamily : int {
  Linked,      // GetLinkedObjects
  LinkedA,     // GetLinkedObjectsWithValuesA
  LinkedB,     // GetLinkedObjectsWithValuesB
  Other,       // GetOtherLinkedObjects
  OtherValue,  // GetOtherLinkedObjectsWithValue
  OtherA,      // GetOtherLinkedObjectsWithValuesA
  OtherB,      // GetOtherLinkedObjectsWithValuesB
  Start,       // GetStartLinkedObjects
  End,         // GetEndLinkedObjects
  Cycle,       // GetCycleLinkedObjects
  Extra,       // GetExtraLinkedObjects
  ExtraB,      // GetExtraLinkedObjectsB
};

// One stored link as its family getter gives it.
struct TEVStoredLink {
  // The predecessor's identity (its GetImpl(0)). No reference is held: it
  // is read during the call that gets the links, while the model lives.
  ZORBaseUnknown* predecessor = nullptr;
  TEVStoredLinkFamily family = TEVStoredLinkFamily::Linked;
  // The value a valued getter gives with the predecessor (any value for the
  // other families).
  double value = 0.0;
};

class PPR_API TEVITimedStoredLinks : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_TEVITimedStoredLinks; }

  // Appends the stored links of every family but the cycle family; the
  // families may come interleaved, each family's links in order.
  [[nodiscard]] virtual HRESULT AppendStoredLinks(ZORList<TEVStoredLink>& links) = 0;

 protected:
  ~TEVITimedStoredLinks() override = default;
};

// The smart handle of TEVITimedStoredLinks.
typedef ZORHandle<TEVITimedStoredLinks> TEVITimedStoredLinks_var;
