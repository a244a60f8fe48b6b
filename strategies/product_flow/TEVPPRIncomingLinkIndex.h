// IncomingLinkIndex: for each linked row, the rows of a row list whose link
// descriptions name it.
//
// Built once from the link descriptions (GetPrecedenceDetails) of the rows,
// so that finding the rows that link to one object costs the links towards
// it instead of a read of every row. A row is listed once per place it has
// in the row list, in list order, however many of its links name the same
// row. Rows that are not both precedences and Gantt rows are left out.
#pragma once

#include <utility>
#include <vector>

#include "ZORHandle.h"

namespace pprsolve_detail {
class IncomingLinkIndex {
 public:
  // The positions that name one linked row: [first, last).
  class Holders {
   public:
    Holders(const int* first, const int* last) : first_(first), last_(last) {}
    const int* begin() const { return first_; }
    const int* end() const { return last_; }
    bool empty() const { return first_ == last_; }

   private:
    const int* first_;
    const int* last_;
  };

  explicit IncomingLinkIndex(const ZORListValZORBaseUnknown_var& rows);

  // The 1-based positions in the row list of the rows whose descriptions
  // name the row of identity `linked`, in list order; empty when none does.
  Holders RowsLinkingTo(const ZORBaseUnknown* linked) const;

 private:
  // One entry per (linked row, holder position), sorted by both, without
  // repeats: a flat table, where a map of lists cost two allocations per
  // linked row on models of a hundred thousand rows.
  std::vector<std::pair<const ZORBaseUnknown*, int>> entries_;
  // The positions of entries_, in the same order, for the ranges given.
  std::vector<int> positions_;
};
}  // namespace pprsolve_detail
