// TEVITimedPrecedence: the links of a timed object to its predecessors.
//
// Each operation gives the linked objects of one link family. The operations
// with value collections append one value (and one kind) per linked object
// to the collections given, which the caller creates.
#pragma once

#include "TEVITimedActivity.h"

// {5B1C6F40-2A7E-4C1B-9E51-0A1D2C3B4E02}
inline const IID IID_TEVITimedPrecedence = {
    0x5B1C6F40, 0x2A7E, 0x4C1B, {0x9E, 0x51, 0x0A, 0x1D, 0x2C, 0x3B, 0x4E, 0x02}};

class PPR_API TEVITimedPrecedence : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_TEVITimedPrecedence; }

  // The predecessors of each link family, for the engine
  // (TEVModelCustomizedTimeSolver::LinkSolversFromDatabaseModel says how
  // it reads each family; GetCycleLinkedObjects is not read by it).
  virtual ZORListValZORBaseUnknown_var GetLinkedObjects() = 0;
  virtual ZORListValZORBaseUnknown_var GetLinkedObjectsWithValuesA(ZORRawColldouble& values,
                                                                   ZORRawCollint& kinds) = 0;
  virtual ZORListValZORBaseUnknown_var GetLinkedObjectsWithValuesB(ZORRawColldouble& values,
                                                                   ZORRawCollint& kinds) = 0;
  virtual ZORListValZORBaseUnknown_var GetOtherLinkedObjects() = 0;
  virtual ZORListValZORBaseUnknown_var GetStartLinkedObjects() = 0;
  virtual ZORListValZORBaseUnknown_var GetEndLinkedObjects() = 0;
  virtual ZORListValZORBaseUnknown_var GetOtherLinkedObjectsWithValue(ZORRawColldouble& values) = 0;
  virtual ZORListValZORBaseUnknown_var GetOtherLinkedObjectsWithValuesA(ZORRawColldouble& values,
                                                                        ZORRawCollint& kinds) = 0;
  virtual ZORListValZORBaseUnknown_var GetOtherLinkedObjectsWithValuesB(ZORRawColldouble& values,
                                                                        ZORRawCollint& kinds) = 0;
  virtual ZORListValZORBaseUnknown_var GetCycleLinkedObjects() = 0;
  virtual ZORListValZORBaseUnknown_var GetExtraLinkedObjects() = 0;
  virtual ZORListValZORBaseUnknown_var GetExtraLinkedObjectsB() = 0;

  // Adds a link held by this object towards `other`.
  [[nodiscard]] virtual HRESULT AddPrecedence(const ZORBaseUnknown_var& other, int type,
                                              double value, unsigned char firstFlag,
                                              unsigned char& secondFlag, int further, int reserved,
                                              unsigned char& notify) = 0;
  // Describes every link this object holds: the linked objects and, at the
  // same positions, type, value, first flag, second flag and further value.
  [[nodiscard]] virtual HRESULT GetPrecedenceDetails(ZORListValZORBaseUnknown_var& linked,
                                                     ZORRawCollint& types, ZORRawColldouble& values,
                                                     ZORRawCollint& firstFlags,
                                                     ZORRawCollint& secondFlags,
                                                     ZORRawCollint& further) = 0;
  // Marks the link to `linked` as represented by the view.
  [[nodiscard]] virtual HRESULT TreatLinkedObject(const ZORBaseUnknown_var& linked, int& first,
                                                  int& second) = 0;
  // Prepares the object for a new build rooted at it (the root row of a
  // view, the root occurrence of a happy-path or configuration solve): the
  // host drops what earlier calls left on the objects below that the build
  // reads (represented-link marks, added links, start offsets).
  [[nodiscard]] virtual HRESULT PrepareTimedObject() = 0;

 protected:
  ~TEVITimedPrecedence() override = default;
};

// The smart handle of TEVITimedPrecedence.
typedef ZORHandle<TEVITimedPrecedence> TEVITimedPrecedence_var;
