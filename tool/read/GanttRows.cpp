/*
 * These helpers work on rows already read: two climb the parent indices towards the root, the
 * others turn kinds and relations into words or a yes/no.
 */
#include "read/GanttRows.h"

#include <algorithm>

#include "read/LinkFamilies.h"

namespace pprsolve {

void DisplayPath(const std::vector<GanttRow>& rows, size_t index, std::vector<size_t>& path) {
  path.clear();
  // kNoRow is the largest size_t, so the root's parent ends the loop, and an index out of range
  // leaves the path empty.
  for (size_t at = index; at < rows.size(); at = rows[at].parent) {
    path.push_back(at);
    if (rows[at].parent != kNoRow && rows[at].parent >= at) break;  // a parent always comes first
  }
  // Row 5 under 2 under 0 was collected as 5, 2, 0.
  std::reverse(path.begin(), path.end());
}

bool DrivenByStartOf(const DrivenBy& driven) {
  return driven.kind == "parent-start" || driven.kind == "cycle-time" ||
         driven.relation == RelationName(LinkRelation::StartToStart);
}

std::string SegmentKindName(int kind) {
  switch (kind) {
    case 0:
      return "whole";
    case 1:
      return "head";
    case 2:
      return "middle";
    case 3:
      return "tail";
    default:
      return std::to_string(kind);
  }
}

// Kind 0, stored when the host lists no kind, comes out as "0".
std::string WrapKindName(int kind) {
  switch (kind) {
    case 1:
      return "span";
    case 3:
      return "cycle";
    case 4:
      return "closing";
    default:
      return std::to_string(kind);
  }
}

}  // namespace pprsolve

namespace pprsolve {

bool GanttRow::ShownAway(const std::vector<GanttRow>& rows) const {
  if (!segment || homeSystem.empty()) return false;
  for (size_t above = parent; above < rows.size(); above = rows[above].parent) {
    // The nearest system row alone decides; systems further up are not compared.
    if (rows[above].system) return rows[above].object != homeSystem;
  }
  return false;
}

}  // namespace pprsolve
