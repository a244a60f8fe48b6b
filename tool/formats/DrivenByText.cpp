// Short texts of what set a row's start, shared by the table and the CSV.
#include "formats/DrivenByText.h"

#include "read/GanttRows.h"
#include "read/LinkFamilies.h"
#include "support/Text.h"

namespace pprsolve {

std::string DrivenByText(const DrivenBy& driven) {
  if (driven.kind.empty()) return "";
  if (driven.kind == "time-zero") return "time zero";
  if (driven.kind == "interval-start") return "interval start";
  if (driven.kind == "moved-by-view") return "moved by the view";
  std::string text = driven.kind == "link" && !driven.family.empty() ? driven.family
                     : driven.kind == "parent-start"                 ? "parent"
                                                                     : driven.kind;
  if (driven.hasLag && driven.lag != 0.0) {
    text += std::string(driven.lag > 0.0 ? " +" : " ") + FormatShort(driven.lag);
  }
  if (!driven.from.empty()) text += " " + driven.from;
  // The driver shows other times than the one that counted.
  if (driven.fromMoved) {
    text += " (moved; solved " + driven.fromPoint + " " + FormatShort(driven.fromSolvedTime) + ")";
  }
  return text;
}

std::string SlackText(double slack) { return slack < 0.0 ? "" : FormatShort(slack); }

}  // namespace pprsolve
