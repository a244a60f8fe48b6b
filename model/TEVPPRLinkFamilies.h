// Reading an object's stored links family by family, for the library's
// walks over links.
#pragma once

#include <initializer_list>

#include "TEVITimedPrecedence.h"
#include "TEVITimedStoredLinks.h"

namespace pprsolve_detail {

// Appends to `linked` the linked objects of `object` in `families`, family
// by family in the order given, each family's in its getter's order: what
// the family getters of TEVITimedPrecedence give, one after the other. An
// object that offers TEVITimedStoredLinks is read in one call, which spares
// a list per family; one without it, or whose call fails, through the
// getters. The cycle family is read through its getter. Nothing for a null
// object.
void AppendLinkFamilies(const TEVITimedPrecedence_var& object,
                        std::initializer_list<TEVStoredLinkFamily> families,
                        ZORListValZORBaseUnknown_var& linked);

}  // namespace pprsolve_detail
