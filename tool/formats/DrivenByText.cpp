// Short texts of what set a row's start, shared by the table and the CSV:
// the link's kind as planners write it, its lag and the name of the row it
// follows ("FS +1 after "Fit fork"").
#include "formats/DrivenByText.h"

#include "read/GanttRows.h"
#include "read/LinkFamilies.h"
#include "support/Text.h"

namespace pprsolve {

namespace {

// " +1", " -2", or "" for no lag.
std::string LagText(const DrivenBy& driven) {
  if (!driven.hasLag || driven.lag == 0.0) return "";
  return std::string(driven.lag > 0.0 ? " +" : " ") + FormatShort(driven.lag);
}

// "after "Fit fork"": FS links hold on the driver's end, SS and cycle links
// on its start, FF links end with it.
std::string FromText(const DrivenBy& driven) {
  if (driven.from.empty()) return "";
  const std::string name = "\"" + (driven.fromName.empty() ? driven.from : driven.fromName) + "\"";
  if (driven.kind == "parent-start") return "with " + name;
  return (driven.linkType == "FF" ? "with " : "after ") + name;
}

}  // namespace

std::string DrivenByText(const DrivenBy& driven) {
  if (driven.kind.empty()) return "";
  if (driven.kind == "time-zero") return "time zero";
  if (driven.kind == "interval-start") return "cycle window start";
  if (driven.kind == "moved-by-view") return "moved by the view";
  std::string text;
  if (driven.kind == "link" || driven.kind == "constraint") {
    text = (driven.linkType.empty() ? driven.kind : driven.linkType) + LagText(driven);
  } else if (driven.kind == "cycle-time") {
    text = "cycle" + LagText(driven);
  } else if (driven.kind == "parent-start") {
    text = "starts";
  } else if (driven.kind == "drifting") {
    text = "drift";
  } else if (driven.kind == "sequencing") {
    text = "variant order";
  } else {
    text = driven.kind + LagText(driven);
  }
  const std::string from = FromText(driven);
  if (!from.empty()) text += " " + from;
  // The driver shows other times than the one that counted.
  if (driven.fromMoved) {
    text += " (moved; solved " + driven.fromPoint + " " + FormatShort(driven.fromSolvedTime) + ")";
  }
  return text;
}

std::string SlackText(double slack) { return slack < 0.0 ? "" : FormatShort(slack); }

}  // namespace pprsolve
