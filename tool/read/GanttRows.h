// The rows of a solved Gantt view as the tool reads them: what each row
// shows, where it is, what set its start. Plain values filled from the
// host's objects after a solve; nothing here holds a reference on a host
// object.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pprsolve {

// Index value of "no row".
constexpr size_t kNoRow = static_cast<size_t>(-1);

struct WrapSegment {
  double start = 0.0;
  double end = 0.0;
  int kind = 0;
};

struct PathItemTimes {
  std::string id;
  double start = 0.0;
  double end = 0.0;
};

// A link of a row to the row it follows.
struct RowLink {
  size_t row = kNoRow;  // index of the linked row among the displayed rows
  std::string id;       // the linked object's id, for a row that is not displayed
  int type = 0;
};

// What set a row's start in the solve, or that the view moved the row after
// it. `kind` is one of: "link" (a stored link of the row), "cycle-time",
// "drifting", "sequencing" (premise sequencing), "constraint" (another
// added constraint), "interval-start", "parent-start", "time-zero",
// "moved-by-view"; "" when the row was not explained.
struct DrivenBy {
  std::string kind;
  std::string from;      // object id of the other row: predecessor or parent; "" for none
  std::string family;    // a link's family ("linked", "linkedB", ...); "" for none
  std::string relation;  // "finish-to-start", "start-to-start", "end together"; "" for none
  std::string
      linkType;  // the relation as planners write it: "FS", "SS", "FF", "cycle"; "" for none
  std::string fromName;  // display name of `from`; "" for none
  bool hasLag = false;
  double lag = 0.0;
  // The view moved the driver's own row after the solve, so that the time
  // of it that held this row (`fromPoint`: its "start" or its "end") is not
  // the one it shows: the solved time counted, not the shown one.
  bool fromMoved = false;
  std::string fromPoint;
  double fromSolvedTime = 0.0;
  double fromShownTime = 0.0;
};

// Which time of the driver holds a row with this driver: its start for a
// parent, start-to-start links and cycle-time constraints, else its end.
bool DrivenByStartOf(const DrivenBy& driven);

// A stored link of a row's object, for the chart's arrows.
struct RowDependency {
  std::string from;      // the predecessor's object id
  std::string family;    // "linked", "linkedB", ...
  std::string relation;  // "finish-to-start", "start-to-start", "end together", "cycle"
  std::string linkType;  // "FS", "SS", "FF", "cycle"
  double lag = 0.0;
};

// A row's times in one of several configurations drawn together (the
// chart of every configuration's happy path): one band of the row each.
struct ConfigurationBand {
  double start = 0.0;
  double end = 0.0;
  bool built = false;  // false: the object is not built in that configuration
};

// One displayed Gantt row. Its display path (the rows from the root row
// down to it) is reached through `parent`, so that a row holds nothing of
// its ancestors and deep trees stay linear in memory.
struct GanttRow {
  std::string object;      // id of the object the row stands for
  std::string name;        // its display name
  size_t parent = kNoRow;  // index of the row it is shown under; kNoRow for the root row
  int depth = 0;           // 0 for the root row
  bool segment = false;    // obtained under a parent row (not the object's own row)
  bool system = false;     // the object is a production system
  // Segments: the id of the nearest system above the object in the model,
  // the station it belongs to; "" for other rows.
  std::string homeSystem;
  double start = 0.0;
  double end = 0.0;
  double cycleTime = -1.0;  // systems with a cycle time: that time; -1 otherwise
  int segmentKind = -1;     // -1: none set
  int wrapCount = 0;        // 0: no wrap
  std::vector<WrapSegment> wraps;
  std::vector<PathItemTimes> items;
  std::vector<RowLink> links;
  DrivenBy drivenBy;
  std::vector<RowDependency> dependencies;  // read only for charts with arrows
  std::vector<ConfigurationBand> bands;     // only in the chart of every configuration
  // Total slack from the solve: how far the start could slip without
  // moving the view's end; negative when unknown (a row the view moved).
  double slack = -1.0;
  bool critical = false;  // known slack of zero

  int Depth() const { return depth; }
  // A segment shown under a station other than its own: the part of an
  // operation that drifted there. False for every other row.
  bool ShownAway(const std::vector<GanttRow>& rows) const;
  double Duration() const { return end - start; }
};

// "whole", "head", "middle", "tail", or the number of an unknown kind.
std::string SegmentKindName(int kind);

// Kind of a wrap segment: "span" (the operation's span or that span moved
// back by cycles), "cycle" (a full cycle), "closing" (the piece that ends the
// operation after it crossed the cycle end), or the number.
std::string WrapKindName(int kind);

// Indices of the rows of the display path of row `index`, from the root row
// down to that row, into `path` (emptied first). Parents come before their
// children in display order, so the walk up always ends.
void DisplayPath(const std::vector<GanttRow>& rows, size_t index, std::vector<size_t>& path);

}  // namespace pprsolve
