// Reading a solved Gantt view off the host's rows into plain structs.
#pragma once

#include <string>
#include <vector>

#include "ZORHandle.h"
#include "read/GanttRows.h"
#include "read/SolveReport.h"

namespace ppr_host {
class PlantModel;
}

namespace pprsolve {

// Whether `object` is a production system of either kind (its process
// type, TEVIMPProcessCodes.h).
bool IsSystemObject(const ZORBaseUnknown_var& object);

// Reads the start and end of a timed activity in the time set of
// `timeType` (SolvedTimeSet). False, and both 0.0, when it is not a timed
// activity.
bool ReadActivityTimes(const ZORBaseUnknown_var& activity, int timeType, double& start,
                       double& end);

// The duration `object` stores in the time set of `timeType` (SolvedTimeSet). A solve overwrites a
// row's duration with its solved length; the object's own stays. 0 when it is not a timed activity.
double StoredDuration(const ZORBaseUnknown_var& object, int timeType);

// What the walk read of the host row shown as a displayed row. It holds no
// reference: the identity only names the row, which its host object keeps
// while the model lives, and is never used to reach it.
struct ShownRow {
  ZORBaseUnknown* identity = nullptr;  // the row's identity
  int proxyType = 0;                   // its proxy type
  bool timed = false;                  // it is a timed activity
};

// The displayed tree below `rootRow`, the root row first, depth first. A
// row's displayed children are its prepended children, then its own
// children less the removed ones (the first occurrence of each), then its
// appended children. A row met a second time is not shown again, which also
// ends cycles. `shownRows`, when given, receives the host row shown as each
// row, at the same index.
std::vector<GanttRow> BuildGanttRows(const ppr_host::PlantModel& model,
                                     const ZORBaseUnknown_var& rootRow, int timeType,
                                     std::vector<ShownRow>* shownRows = nullptr);

// The display name of the object with that id: its name, or the id when it
// has none (or is unknown).
std::string ObjectName(const ppr_host::PlantModel& model, const std::string& id);

// The times and names of the own row of `proxyType` of every object of the
// model, in the model's object order; objects without such a row are left
// out. `rows` and `shownRows`, when given, are those BuildGanttRows gave
// for the same time type: an object whose own row is among them takes what
// the walk read of it instead of asking the host again.
std::vector<ObjectTimes> CollectObjectTimes(const ppr_host::PlantModel& model, int proxyType,
                                            int timeType,
                                            const std::vector<GanttRow>* rows = nullptr,
                                            const std::vector<ShownRow>* shownRows = nullptr);

}  // namespace pprsolve
