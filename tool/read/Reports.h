// Plain results of the pprsolve commands, filled from the host's objects
// after a solve and read by the output formats. Nothing here holds a
// reference on a host object.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "ZORTypes.h"

namespace pprsolve {

// A model warning (see ModelCheck.h): a stable code, the id of the object it
// is about and a sentence saying what the views will do and why.
struct ModelWarning {
  std::string code;
  std::string object;
  std::string message;
};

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
  double lag = 0.0;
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
  // Total slack from the solve: how far the start could slip without
  // moving the view's end; negative when unknown (a row the view moved).
  double slack = -1.0;
  bool critical = false;  // known slack of zero

  int Depth() const { return depth; }
  double Duration() const { return end - start; }
};

// Indices of the rows of the display path of row `index`, from the root row
// down to that row, into `path` (emptied first). Parents come before their
// children in display order, so the walk up always ends.
void DisplayPath(const std::vector<GanttRow>& rows, size_t index, std::vector<size_t>& path);

struct ObjectTimes {
  std::string id;
  std::string name;  // its display name (the id when it has none)
  double start = 0.0;
  double end = 0.0;
};

// An object whose own row the view's main solve timed, with what set its
// start there (whether or not the view shows that row afterwards).
struct SolvedObject {
  std::string id;
  std::string name;
  std::string system;  // name of its nearest system above it; "" for none
  double start = 0.0;  // solved times
  double end = 0.0;
  DrivenBy drivenBy;
  double slack = 0.0;
};

// What names a report and its times: the model's name, the unit of its
// times ("s", "min", "h"; "" when the model gives none) and the
// configuration shown (`--config`; "" for the whole model).
struct ModelLabel {
  std::string name;
  std::string timeUnit;
  std::string configuration;
};

struct SolveReport {
  ModelLabel model;
  std::string mode;
  int timeType = 1;
  int proxyType = 3;
  HRESULT result = S_OK;
  std::string message;
  std::vector<GanttRow> rows;        // display order, depth first
  std::vector<ObjectTimes> objects;  // own row of every object that has one
  std::vector<ModelWarning> warnings;
  std::vector<SolvedObject> solved;  // in the solve's order; empty when nothing was recorded
};

struct HappyPathReport {
  ModelLabel model;
  int timeType = 1;
  HRESULT result = S_OK;
  std::string message;
  std::vector<ObjectTimes> activities;  // the activities the solve wrote
  std::vector<ModelWarning> warnings;
};

struct ConfigRecord {
  std::string id;
  std::string name;                              // display name (the id when it has none)
  std::vector<std::pair<double, double>> times;  // one start/end pair per configuration
  // Per configuration: false when the object is not built in it (it or an
  // object above it is not effective there); its times there are
  // meaningless. Shorter than `times` for records of unknown objects.
  std::vector<bool> built;

  bool BuiltIn(size_t configuration) const {
    return configuration >= built.size() || built[configuration];
  }
};

struct ConfigsReport {
  ModelLabel model;
  int timeType = 1;
  bool sequence = false;
  HRESULT result = S_OK;
  std::string message;
  std::vector<std::string> configurations;
  std::vector<ConfigRecord> records;
  std::vector<ModelWarning> warnings;
};

// True when the run should end with exit status 1: the solve returned a
// failure code, or the engine reported why it could not solve (a cycle, for
// instance; it then leaves the times unset).
inline bool SolveFailed(HRESULT result, const std::string& message) {
  return FAILED(result) || !message.empty();
}

}  // namespace pprsolve
