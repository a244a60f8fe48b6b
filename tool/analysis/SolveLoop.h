// The loop of links behind a refused solve: which objects the engine found
// waiting on one another, and where the model file stores a link of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

class TEVSolveObserver;

namespace ppr_host {
class PlantModel;
}

namespace pprsolve {

// Records, while it lives, the loop of the last solve that the engine
// refused for a cycle, as object ids. One recorder at a time; it replaces
// any solve observer registered before it and puts that one back when it
// ends.
class LoopRecorder {
 public:
  explicit LoopRecorder(const ppr_host::PlantModel& model);
  ~LoopRecorder();
  LoopRecorder(const LoopRecorder&) = delete;
  LoopRecorder& operator=(const LoopRecorder&) = delete;

  // The ids of the last refused loop in the engine's order, the first
  // repeated at the end ("" for an activity the engine or a view made);
  // empty when no solve was refused for a cycle.
  const std::vector<std::string>& Loop() const;
  void Clear();

 private:
  class Observer;
  std::unique_ptr<Observer> observer_;
  TEVSolveObserver* previous_;
};

// A link of the model file that is a step of a loop.
struct LoopLink {
  std::string holder;  // the object that stores the link
  std::string from;    // its predecessor
  std::string family;
  std::string path;  // JSON path of the link in the file
};

// The first step of `loop` (ids as LoopRecorder gives them) that the model
// file stores as a link: a link of the step's second object from its
// first. Null fields when every step is the views' own or containment.
LoopLink FindLoopLink(const ppr_host::PlantModel& model, const std::vector<std::string>& loop);

}  // namespace pprsolve
