// ProgressMeter: reports a long search about once a second through the
// problem's progress callback. The drivers keep its best value and bound
// up to date; the station searches poll it as they check their deadline.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "LineBalancing.h"

namespace ppr_balancing {

class ProgressMeter {
 public:
  using Clock = std::chrono::steady_clock;

  ProgressMeter(std::function<void(const BalancingProgress&)> report, Clock::time_point start)
      : report_(std::move(report)), start_(start), last_(start) {}

  void SetBest(double best) { best_ = best; }
  void SetLowerBound(double bound) { bound_ = bound; }
  // Nodes of a search that has ended.
  void AddNodes(std::uint64_t nodes) { finishedNodes_ += nodes; }

  // Reports when a second has passed since the last report; `now` and the
  // running search's nodes come from the caller.
  void Poll(Clock::time_point now, std::uint64_t runningNodes) {
    if (!report_ || now - last_ < std::chrono::seconds(1)) return;
    last_ = now;
    BalancingProgress progress;
    progress.seconds = std::chrono::duration<double>(now - start_).count();
    progress.best = best_;
    progress.lowerBound = bound_;
    progress.nodes = finishedNodes_ + runningNodes;
    report_(progress);
  }

 private:
  std::function<void(const BalancingProgress&)> report_;
  Clock::time_point start_;
  Clock::time_point last_;
  double best_ = 0;
  double bound_ = 0;
  std::uint64_t finishedNodes_ = 0;
};

}  // namespace ppr_balancing
