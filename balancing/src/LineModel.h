// LineModel: a checked balancing problem in whole time units, with the
// precedence closure the search and its bounds read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "LineBalancing.h"

namespace ppr_balancing {

// A set of tasks as bits, one word per 64 tasks.
using TaskBits = std::vector<std::uint64_t>;

inline bool HasTask(const TaskBits& bits, std::size_t task) {
  return (bits[task >> 6] >> (task & 63)) & 1u;
}
inline void AddTask(TaskBits& bits, std::size_t task) {
  bits[task >> 6] |= std::uint64_t{1} << (task & 63);
}
inline void RemoveTask(TaskBits& bits, std::size_t task) {
  bits[task >> 6] &= ~(std::uint64_t{1} << (task & 63));
}

// Constant after `BuildLineModel`.
struct LineModel {
  std::size_t taskCount = 0;
  std::size_t configurationCount = 1;
  std::size_t words = 0;  // words of a TaskBits
  // The factor from the problem's times to whole units (a power of ten).
  double scale = 1;
  // time[configuration][task], in whole units.
  std::vector<std::vector<std::int64_t>> time;
  // The largest time of a task over the configurations.
  std::vector<std::int64_t> maxTime;
  // The direct predecessors and successors of each task, without repeats.
  std::vector<std::vector<std::size_t>> predecessors;
  std::vector<std::vector<std::size_t>> successors;
  // The transitive predecessors and successors of each task.
  std::vector<TaskBits> ancestors;
  std::vector<TaskBits> descendants;
  // A topological order of the tasks.
  std::vector<std::size_t> topologicalOrder;
  // The fixed station of each task (from 1), 0 when free.
  std::vector<int> fixedStation;
  // The largest fixed station, 0 without fixed tasks.
  int largestFixedStation = 0;
  // For each task, the smallest fixed station among itself and its
  // descendants (the last station it may take), 0 when there is none.
  std::vector<int> fixedLatest;
};

// Builds the model of `problem`, or gives the status and message of what is
// wrong with it. The cycle time and the number of stations are checked by
// the caller, which knows the objective.
BalancingStatus BuildLineModel(const BalancingProblem& problem, LineModel& model,
                               std::string& message);

// `value` of the problem in the model's whole units, rounded to the nearest
// unit.
std::int64_t ToUnits(const LineModel& model, double value);

// A model time in the problem's unit.
double FromUnits(const LineModel& model, std::int64_t units);

}  // namespace ppr_balancing
