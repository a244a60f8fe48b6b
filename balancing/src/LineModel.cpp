/*
 * Turns a balancing problem into the whole-number form the solvers work on, or says why it cannot.
 * BuildLineModel checks ids, times and fixed stations first, since choosing the scale and filling
 * the tables need finite times that are not negative. It then orders the tasks along the
 * precedences; the ancestor and descendant sets and the latest stations follow that order, each
 * built from neighbours already done. The first fault found ends the work with a status and a
 * message and leaves the model partly filled, so it may be used only after kOk. ToUnits and
 * FromUnits convert by the scale it stores.
 */
#include "LineModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <unordered_set>

namespace ppr_balancing {

namespace {

std::string Quoted(const std::string& id) { return "\"" + id + "\""; }

// The first power of ten up to a million that makes every value whole;
// a million when none does. The scaled values stay below 2^53.
double ChooseScale(const BalancingProblem& problem) {
  std::vector<double> values;
  for (const BalancingTask& task : problem.tasks) {
    values.insert(values.end(), task.times.begin(), task.times.end());
  }
  // For the other objective the cycle time is a result, so it has no say in the scale.
  if (problem.objective == BalancingObjective::kStations) values.push_back(problem.cycleTime);
  double largest = 0;
  for (double value : values) largest = std::max(largest, value);
  for (double scale = 1; scale <= 1e6; scale *= 10) {
    // The largest value times the task count is an upper limit for any station's load. When the
    // next power would take this past 9e15, the previous one is used, but never less than 1.
    if (largest * scale * static_cast<double>(problem.tasks.size() + 1) > 9e15) {
      return std::max(1.0, scale / 10);
    }
    bool whole = true;
    for (double value : values) {
      const double scaled = value * scale;
      // Decimal products are often inexact: 0.07 * 100 gives 7.000000000000001, which must count
      // as whole. With times 2.5 and 0.25, scales 1 and 10 fail and 100 passes with 250 and 25.
      if (std::fabs(scaled - std::round(scaled)) > 1e-6) {
        whole = false;
        break;
      }
    }
    if (whole) return scale;
  }
  return 1e6;
}

// A loop of precedences among the tasks that Kahn's walk left over, as
// "a" -> "b" -> "a".
std::string DescribeLoop(const BalancingProblem& problem, const LineModel& model,
                         const std::vector<int>& pendingPredecessors) {
  // Walk backwards along pending predecessors: every task left over has
  // one, so the walk must come back to a task it has seen.
  std::size_t task = 0;
  while (pendingPredecessors[task] == 0) ++task;
  std::vector<std::size_t> walk;
  std::vector<int> seenAt(model.taskCount, -1);
  while (seenAt[task] < 0) {
    seenAt[task] = static_cast<int>(walk.size());
    walk.push_back(task);
    for (std::size_t predecessor : model.predecessors[task]) {
      if (pendingPredecessors[predecessor] > 0) {
        task = predecessor;
        break;
      }
    }
  }
  // The walk may start behind the loop, so what came before the repeated task is cut off. Indices
  // 4, 2, 5, 3 and then 2 again leave 2, 5, 3; reversed and rotated, that reads 2, 3, 5.
  std::vector<std::size_t> loop(walk.begin() + seenAt[task], walk.end());
  std::reverse(loop.begin(), loop.end());
  // Start at the loop's first task in the problem's order.
  std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end()), loop.end());
  std::string text;
  for (std::size_t member : loop) text += Quoted(problem.tasks[member].id) + " -> ";
  return text + Quoted(problem.tasks[loop.front()].id);
}

}  // namespace

std::int64_t ToUnits(const LineModel& model, double value) {
  // Rounds to the nearest unit, while BuildLineModel rounds task times up.
  return static_cast<std::int64_t>(std::llround(value * model.scale));
}

double FromUnits(const LineModel& model, std::int64_t units) {
  return static_cast<double>(units) / model.scale;
}

BalancingStatus BuildLineModel(const BalancingProblem& problem, LineModel& model,
                               std::string& message) {
  const std::size_t taskCount = problem.tasks.size();
  // A problem without named configurations counts as having one, so a maximum over the
  // configurations always has a value.
  const std::size_t configurationCount =
      problem.configurations.empty() ? 1 : problem.configurations.size();
  model = LineModel();
  model.taskCount = taskCount;
  model.configurationCount = configurationCount;
  // One bit per task, rounded up to 64-bit words: 64 tasks need 1 word, 65 need 2.
  model.words = (taskCount + 63) / 64;

  // Ids, times and fixed stations.
  std::unordered_set<std::string> ids;
  for (const BalancingTask& task : problem.tasks) {
    if (task.id.empty()) {
      message = "a task has an empty id";
      return BalancingStatus::kInvalidProblem;
    }
    if (!ids.insert(task.id).second) {
      message = "two tasks have the id " + Quoted(task.id);
      return BalancingStatus::kInvalidProblem;
    }
    if (task.times.size() != configurationCount) {
      message = "task " + Quoted(task.id) + " has " + std::to_string(task.times.size()) +
                " times for " + std::to_string(configurationCount) + " configurations";
      return BalancingStatus::kInvalidProblem;
    }
    for (double time : task.times) {
      // The finite check catches NaN, for which both comparisons are false.
      if (!std::isfinite(time) || time < 0 || time > 1e15) {
        message =
            "task " + Quoted(task.id) + " has a time that is negative, too large or not a number";
        return BalancingStatus::kInvalidProblem;
      }
    }
    if (task.fixedStation < 0) {
      message = "task " + Quoted(task.id) + " is fixed at station " +
                std::to_string(task.fixedStation) + "; stations count from 1";
      return BalancingStatus::kInvalidProblem;
    }
  }
  model.scale = ChooseScale(problem);
  model.time.assign(configurationCount, std::vector<std::int64_t>(taskCount, 0));
  model.maxTime.assign(taskCount, 0);
  model.fixedStation.assign(taskCount, 0);
  for (std::size_t task = 0; task < taskCount; ++task) {
    for (std::size_t configuration = 0; configuration < configurationCount; ++configuration) {
      // Rounded up: a station that fits in whole units fits in the
      // problem's own.
      const std::int64_t units = static_cast<std::int64_t>(
          std::ceil(problem.tasks[task].times[configuration] * model.scale - 1e-6));
      // The 1e-6 taken off before rounding up stops noise from adding a unit: 7.000000000000001
      // stays 7, while a real remainder such as 333333.33 becomes 333334.
      model.time[configuration][task] = std::max<std::int64_t>(0, units);
      model.maxTime[task] = std::max(model.maxTime[task], model.time[configuration][task]);
    }
    model.fixedStation[task] = problem.tasks[task].fixedStation;
    model.largestFixedStation = std::max(model.largestFixedStation, model.fixedStation[task]);
  }

  // Arcs, without repeats.
  model.predecessors.assign(taskCount, {});
  model.successors.assign(taskCount, {});
  std::set<std::pair<std::size_t, std::size_t>> arcs;
  for (const BalancingPrecedence& arc : problem.precedences) {
    if (arc.before >= taskCount || arc.after >= taskCount) {
      message = "a precedence names task index " + std::to_string(std::max(arc.before, arc.after)) +
                " of " + std::to_string(taskCount) + " tasks";
      return BalancingStatus::kInvalidProblem;
    }
    if (arc.before == arc.after) {
      message = "a loop of precedences: " + Quoted(problem.tasks[arc.before].id) + " -> " +
                Quoted(problem.tasks[arc.before].id);
      return BalancingStatus::kPrecedenceLoop;
    }
    // A repeated arc is accepted but stored once, so a neighbour list names no task twice.
    if (!arcs.insert({arc.before, arc.after}).second) continue;
    model.successors[arc.before].push_back(arc.after);
    model.predecessors[arc.after].push_back(arc.before);
  }

  // Topological order (Kahn); what is left over lies on a loop.
  std::vector<int> pending(taskCount, 0);
  for (std::size_t task = 0; task < taskCount; ++task) {
    pending[task] = static_cast<int>(model.predecessors[task].size());
  }
  std::vector<std::size_t> ready;
  // Pushed from the highest index down, so that the stack hands out the lowest starting task
  // first.
  for (std::size_t task = taskCount; task-- > 0;) {
    if (pending[task] == 0) ready.push_back(task);
  }
  while (!ready.empty()) {
    const std::size_t task = ready.back();
    ready.pop_back();
    model.topologicalOrder.push_back(task);
    for (std::size_t successor : model.successors[task]) {
      if (--pending[successor] == 0) ready.push_back(successor);
    }
  }
  // Tasks behind a loop keep pending predecessors too, so not every task left over need lie on it;
  // DescribeLoop picks out the loop itself.
  if (model.topologicalOrder.size() != taskCount) {
    message = "a loop of precedences: " + DescribeLoop(problem, model, pending);
    return BalancingStatus::kPrecedenceLoop;
  }

  // Transitive closure, in topological order both ways.
  model.ancestors.assign(taskCount, TaskBits(model.words, 0));
  model.descendants.assign(taskCount, TaskBits(model.words, 0));
  // Predecessors come first in this order, so their sets are complete when merged. A task is not
  // in its own set.
  for (std::size_t task : model.topologicalOrder) {
    for (std::size_t predecessor : model.predecessors[task]) {
      AddTask(model.ancestors[task], predecessor);
      for (std::size_t word = 0; word < model.words; ++word) {
        model.ancestors[task][word] |= model.ancestors[predecessor][word];
      }
    }
  }
  // Backwards, since here the successors' sets must be complete first.
  for (std::size_t index = taskCount; index-- > 0;) {
    const std::size_t task = model.topologicalOrder[index];
    for (std::size_t successor : model.successors[task]) {
      AddTask(model.descendants[task], successor);
      for (std::size_t word = 0; word < model.words; ++word) {
        model.descendants[task][word] |= model.descendants[successor][word];
      }
    }
  }

  // Fixed stations: no precedence from a later fixed station to an earlier
  // one; the last station each task may take.
  model.fixedLatest.assign(taskCount, 0);
  // Backwards again, as limits pass from successors to predecessors. 0 stands for no limit: an
  // unfixed task whose successors have 5, 3 and 0 gets 3.
  for (std::size_t index = taskCount; index-- > 0;) {
    const std::size_t task = model.topologicalOrder[index];
    int latest = model.fixedStation[task];
    for (std::size_t successor : model.successors[task]) {
      const int after = model.fixedLatest[successor];
      if (after > 0 && (latest == 0 || after < latest)) latest = after;
    }
    // A task fixed at 4 with a successor limited to 3 comes out at 3, a contradiction. The limit
    // stems from some fixed descendant, so the loop below finds one to name.
    if (model.fixedStation[task] > 0 && latest < model.fixedStation[task]) {
      // Find the fixed descendant at the earlier station, to name it.
      for (std::size_t other = 0; other < taskCount; ++other) {
        if (HasTask(model.descendants[task], other) && model.fixedStation[other] > 0 &&
            model.fixedStation[other] < model.fixedStation[task]) {
          message = "task " + Quoted(problem.tasks[task].id) + " is fixed at station " +
                    std::to_string(model.fixedStation[task]) + " but precedes task " +
                    Quoted(problem.tasks[other].id) + ", fixed at the earlier station " +
                    std::to_string(model.fixedStation[other]);
          return BalancingStatus::kFixedTaskCannotFit;
        }
      }
    }
    model.fixedLatest[task] = latest;
  }
  return BalancingStatus::kOk;
}

}  // namespace ppr_balancing
