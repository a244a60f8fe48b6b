// The solved classic view read off the host's rows as a plan for another
// scheduler: the row tree, each row's own duration, its solved times and
// its stored links by family.
#pragma once

#include <string>
#include <vector>

#include "ZORHandle.h"
#include "read/LinkFamilies.h"

namespace ppr_host {
class PlantModel;
}

namespace pprsolve {

// One row of the view.
struct PlanTask {
  std::string object;  // id of the object the row stands for
  std::string name;
  int parent = -1;            // index of the parent task; -1 for the root
  std::vector<int> children;  // indices, in display order
  double ownDuration = 0.0;   // the object's stored duration in the solved time set
  double start = 0.0;         // solved times
  double end = 0.0;
};

// A stored link between two tasks of the plan.
struct PlanLink {
  int from = -1;  // predecessor task
  int to = -1;    // successor task (the row that holds the link)
  std::string family;
  LinkRelation relation = LinkRelation::FinishToStart;
  double lag = 0.0;
};

struct SolvedPlan {
  std::string title;            // the root's name
  double cycleTime = -1.0;      // the root system's cycle time; -1 when it has none
  std::vector<PlanTask> tasks;  // depth first, the root first
  std::vector<PlanLink> links;  // by successor in task order, then in family reading order
  // Links whose predecessor is not a row of the view, as "successor <- predecessor id".
  std::vector<std::string> outsideLinks;
};

// Reads the view below `rootRow` after a classic solve, in the time set of
// `timeType`. A row met a second time is not read again, which also ends
// cycles in the child lists.
SolvedPlan ReadSolvedPlan(const ppr_host::PlantModel& model, const ZORBaseUnknown_var& rootRow,
                          int timeType);

}  // namespace pprsolve
