/*
 * Keeps the loop of the last solve refused for a cycle as object ids, and finds a step of it that
 * the model file stores. The engine fills the list through the observer; the search then takes
 * that list.
 */
#include "analysis/SolveLoop.h"

#include "PlantModel.h"
#include "TEVSolveObserver.h"

namespace pprsolve {

class LoopRecorder::Observer : public TEVSolveObserver {
 public:
  explicit Observer(const ppr_host::PlantModel& model) : model_(model) {}

  void OnSolved(const TEVSolveExplanation&) override {}
  // Only the cycle call is of use here, so explanations are declined.
  bool WantsExplanations() const override { return false; }

  void OnCycle(const std::vector<TEVITimedActivity*>& loop) override {
    loop_.clear();
    for (TEVITimedActivity* activity : loop) {
      loop_.push_back(model_.IdOf(ZORBaseUnknown_var(activity)));
    }
  }

  const ppr_host::PlantModel& model_;
  std::vector<std::string> loop_;
};

LoopRecorder::LoopRecorder(const ppr_host::PlantModel& model)
    : observer_(new Observer(model)), previous_(TEVSetSolveObserver(observer_.get())) {}

LoopRecorder::~LoopRecorder() { TEVSetSolveObserver(previous_); }

const std::vector<std::string>& LoopRecorder::Loop() const { return observer_->loop_; }

void LoopRecorder::Clear() { observer_->loop_.clear(); }

LoopLink FindLoopLink(const ppr_host::PlantModel& model, const std::vector<std::string>& loop) {
  // The ids A, B, A give the steps A to B and B to A; an empty loop gives none.
  for (size_t step = 0; step + 1 < loop.size(); ++step) {
    const std::string& from = loop[step];
    const std::string& holder = loop[step + 1];
    if (from.empty() || holder.empty()) continue;
    auto [path, family] = model.LinkPlace(holder, from);
    if (!path.empty()) return {holder, from, family, path};
  }
  return {};
}

}  // namespace pprsolve
