/*
 * Collects a row's path by climbing parent indexes until kNoRow, the largest size_t, fails the
 * bounds test, then reverses it.
 */
#include "read/Reports.h"

#include <algorithm>

namespace pprsolve {

void DisplayPath(const std::vector<GanttRow>& rows, size_t index, std::vector<size_t>& path) {
  path.clear();
  for (size_t at = index; at < rows.size(); at = rows[at].parent) {
    path.push_back(at);
    if (rows[at].parent != kNoRow && rows[at].parent >= at) break;  // a parent always comes first
  }
  std::reverse(path.begin(), path.end());
}

}  // namespace pprsolve
