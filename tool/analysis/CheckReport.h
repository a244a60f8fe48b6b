// What `pprsolve check` found in a model file: the problems that refuse
// it, or the warnings of the views and the loops they cannot solve.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "read/ModelWarning.h"
#include "read/ViewMode.h"

namespace pprsolve {

// A problem that refuses the model file: where it is and what is wrong.
// Fields the loader cannot tell are empty (line and column 0).
struct LoadProblem {
  std::string file;
  int line = 0;
  int column = 0;
  std::string path;        // JSON path, e.g. "$.root.children[2].durartion"
  std::string object;      // id of the object it lies in
  std::string objectName;  // that object's name
  std::string message;     // what is wrong
  std::string suggestion;  // the nearest known key or id, for a misspelt one
};

struct CheckReport {
  std::string file;
  std::optional<ViewMode> view;  // none for every view
  std::string config;            // the product variant checked; "" for all
  // The load problems, or, for a model that loads, the loops of links
  // that a view cannot solve.
  std::vector<LoadProblem> errors;
  std::vector<ModelWarning> warnings;
  bool loaded = false;  // the model file was read: the errors are the views'
};

}  // namespace pprsolve
