// IncomingLinkIndex: for each linked row, the rows of a row list whose link
// descriptions name it.
//
// Built once from the link descriptions (GetPrecedenceDetails) of the rows,
// so that finding the rows that link to one object costs the links towards
// it instead of a read of every row. A row is listed once per place it has
// in the row list, in list order, however many of its links name the same
// row. Rows that are not both precedences and Gantt rows are left out.
#pragma once

#include <unordered_map>
#include <vector>

#include "ZORHandle.h"

class IncomingLinkIndex {
 public:
  explicit IncomingLinkIndex(const ZORListValZORBaseUnknown_var& rows);

  // The 1-based positions in the row list of the rows whose descriptions
  // name the row of identity `linked`, in list order; null when none does.
  const std::vector<int>* RowsLinkingTo(const ZORBaseUnknown* linked) const;

 private:
  std::unordered_map<const ZORBaseUnknown*, std::vector<int>> holders_;
};
