// The text of a model-file problem.
#include "ModelQuoting.h"
#include "PlantModel.h"

namespace ppr_host {

namespace {

// A very long path (deep nesting) keeps its start and its end, cut where a
// key or an index starts, so that the message stays readable.
std::string ShortenedPath(const std::string& path) {
  constexpr size_t kLongest = 240;
  constexpr size_t kKept = 100;
  if (path.size() <= kLongest) return path;
  const size_t head = path.find_first_of(".[", kKept);
  const size_t tail = path.find_last_of(".[", path.size() - kKept);
  if (head == std::string::npos || tail == std::string::npos || tail <= head) return path;
  return path.substr(0, head) + " ... " + path.substr(tail);
}

}  // namespace

std::string ModelProblem::Text(const std::string& source) const {
  std::string text = source + ":";
  if (line > 0) text += std::to_string(line) + ":" + std::to_string(column) + ":";
  if (!jsonPath.empty()) text += " " + ShortenedPath(jsonPath);
  if (!objectId.empty()) {
    text += " (object " + Quoted(objectId);
    if (!objectName.empty() && objectName != objectId) text += ", " + Quoted(objectName);
    text += ")";
  } else if (!objectName.empty()) {
    text += " (object named " + Quoted(objectName) + ")";
  }
  if (!jsonPath.empty() || !objectId.empty() || !objectName.empty()) text += ":";
  text += " " + message;
  if (!suggestion.empty()) text += "; did you mean " + Quoted(suggestion) + "?";
  return text;
}

}  // namespace ppr_host
