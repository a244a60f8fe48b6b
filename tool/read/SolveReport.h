// What solving one view gives the tool: the model's label, the view's
// result and message, its rows, the objects' times and what set them.
#pragma once

#include <string>
#include <vector>

#include "ZORTypes.h"
#include "read/GanttRows.h"
#include "read/ModelWarning.h"
#include "read/ViewMode.h"

namespace pprsolve {

// What names a report and its times: the model's name, the unit of its
// times ("s", "min", "h"; "" when the model gives none) and the
// configuration shown (`--config`; "" for the whole model).
struct ModelLabel {
  std::string name;
  std::string timeUnit;
  std::string configuration;
  std::vector<std::string> configurations;  // every configuration of the model, in file order
};

struct ObjectTimes {
  std::string id;
  std::string name;  // its display name (the id when it has none)
  double start = 0.0;
  double end = 0.0;
  int depth = 0;        // the happy path: levels below the root
  bool system = false;  // the happy path: a production system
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

struct SolveReport {
  ModelLabel model;
  ViewMode mode = ViewMode::kClassic;
  int timeType = 1;
  int proxyType = 3;
  int modelProxyType = 3;  // the model's own proxy type, shown when the view takes another
  HRESULT result = S_OK;
  std::string message;
  std::vector<GanttRow> rows;        // display order, depth first
  std::vector<ObjectTimes> objects;  // own row of every object that has one
  std::vector<ModelWarning> warnings;
  std::vector<SolvedObject> solved;  // in the solve's order; empty when nothing was recorded
};

// True when the run should end with exit status 1: the solve returned a
// failure code, or the engine reported why it could not solve (a cycle, for
// instance; it then leaves the times unset).
inline bool SolveFailed(HRESULT result, const std::string& message) {
  return FAILED(result) || !message.empty();
}

}  // namespace pprsolve
