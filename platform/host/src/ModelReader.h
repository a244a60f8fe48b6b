// The model-file reader: one pass over the JSON text, straight into the
// host objects of a new model, with no parse tree.
//
// The parser's events drive a stack of frames, one per open JSON object or
// array, each knowing what it reads (the top level, an object, its links,
// ...). Objects and path items are made when their JSON object opens and
// get their file data when it closes; a link to a node read before is wired
// at once, one to a node further on once the text is read, as are flows,
// `effectiveIn` entries read before the configurations, and the check of
// configuration names against ids.
//
// Paths, places and messages are made only for a problem. A problem found
// inside an object is completed with the object's id and name once the
// reading ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "HostObjects.h"
#include "PlantModel.h"

namespace ppr_host {

// What reading a model text gave: the model, or its problems.
struct ModelReading {
  std::unique_ptr<ModelState> state;  // null when there are problems
  std::vector<ModelProblem> problems;
};

// Reads `text` and gives every problem, in file order (the first problem
// met comes first among problems at one place). The reading stops at
// invalid JSON, at the nesting limit and past kMaxModelProblems problems
// (a closing note then says so); references to what comes further on are
// checked once the whole text is read.
ModelReading ReadModelText(const std::string& text);

// How deep objects and arrays may nest in a model file.
inline constexpr size_t kMaxModelNesting = 1000;
// How many problems a reading gives at the most.
inline constexpr size_t kMaxModelProblems = 1000;

}  // namespace ppr_host
