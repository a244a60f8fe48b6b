// ChildOccurrences: the child occurrences of one occurrence, as the host
// lists them; the one way the library lists an occurrence's children. The host hands every child
// pointer over with a reference; they are all released, and the list emptied, when this object
// goes, whatever ListChildren returned.
#pragma once

#include "ZORIPLMNavOccurrence.h"

namespace pprsolve_detail {
class ChildOccurrences {
 public:
  explicit ChildOccurrences(const ZORIPLMNavOccurrence_var& occurrence)
      : listed_(occurrence != nullptr && SUCCEEDED(occurrence->ListChildren(children_))) {}
  ~ChildOccurrences() {
    for (ZORIPLMNavOccurrence* child : children_) {
      if (child) child->Release();
    }
    children_.RemoveAll(1);
  }
  ChildOccurrences(const ChildOccurrences&) = delete;
  ChildOccurrences& operator=(const ChildOccurrences&) = delete;

  // Whether ListChildren succeeded.
  bool Listed() const { return listed_; }
  // Whether any listed child is not null.
  bool HasChildren() const {
    for (ZORIPLMNavOccurrence* child : children_) {
      if (child != nullptr) return true;
    }
    return false;
  }
  // The listed children, null entries included; meaningful when Listed().
  const ZORListPtrZORIPLMNavOccurrence& Children() const { return children_; }

 private:
  ZORListPtrZORIPLMNavOccurrence children_{0};
  bool listed_;
};
}  // namespace pprsolve_detail
