// The checker recomputes every figure from the problem and the stations'
// task lists, and shares no code with the search.
#include "AssignmentCheck.h"

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace ppr_balancing {

namespace {

// Indexes the task list without a check, so `task` must already be known to be below the task
// count.
std::string Quoted(const BalancingProblem& problem, std::size_t task) {
  return "\"" + problem.tasks[task].id + "\"";
}

// The relative slack of a load comparison, for times given as decimals.
bool Exceeds(double load, double cycleTime) {
  // The slack is a billionth of the cycle time, but at least 1e-9. Times 0.1 and 0.2 add up to
  // slightly more than 0.3 in binary, yet still fit a cycle time of 0.3.
  return load > cycleTime + 1e-9 * std::fmax(1.0, std::fabs(cycleTime));
}

}  // namespace

// The walk over the stations fills `stationOf` and checks loads; the passes over tasks and
// precedences then rely on that table. Faults therefore come out in the order stations, tasks,
// precedences.
std::vector<std::string> CheckAssignment(const BalancingProblem& problem,
                                         const std::vector<BalancedStation>& stations,
                                         double cycleTime) {
  std::vector<std::string> faults;
  const std::size_t taskCount = problem.tasks.size();
  // Station of each task, counted from 1; 0 while unseen.
  std::vector<std::size_t> stationOf(taskCount, 0);
  const std::size_t configurationCount =
      problem.configurations.empty() ? 1 : problem.configurations.size();
  for (std::size_t index = 0; index < stations.size(); ++index) {
    // An empty station still takes a number, so the numbers match the positions in the list.
    const std::size_t station = index + 1;
    std::vector<double> loads(configurationCount, 0.0);
    for (std::size_t task : stations[index].tasks) {
      // This test must come before `stationOf` or the task list is indexed.
      if (task >= taskCount) {
        faults.push_back("station " + std::to_string(station) + " holds task index " +
                         std::to_string(task) + ", which names no task");
        continue;
      }
      // A repeated task keeps its first station, and its time is not added again. Listed at
      // stations 3 and 4, it loads station 3 alone and gives one fault.
      if (stationOf[task] != 0) {
        faults.push_back("task " + Quoted(problem, task) + " is at station " +
                         std::to_string(stationOf[task]) + " and at station " +
                         std::to_string(station));
        continue;
      }
      stationOf[task] = station;
      const std::vector<double>& times = problem.tasks[task].times;
      for (std::size_t configuration = 0; configuration < configurationCount; ++configuration) {
        if (configuration < times.size()) loads[configuration] += times[configuration];
      }
    }
    for (std::size_t configuration = 0; configuration < configurationCount; ++configuration) {
      if (Exceeds(loads[configuration], cycleTime)) {
        std::string where =
            problem.configurations.empty()
                ? std::string()
                : " in configuration \"" + problem.configurations[configuration] + "\"";
        // Two figures of ten significant digits and the words between them stay well under 96
        // characters.
        char figures[96];
        std::snprintf(figures, sizeof figures, "%.10g over the cycle time %.10g",
                      loads[configuration], cycleTime);
        faults.push_back("station " + std::to_string(station) + " works " + figures + where);
      }
    }
  }
  for (std::size_t task = 0; task < taskCount; ++task) {
    // Still 0 after every station was walked, so no list named this task.
    if (stationOf[task] == 0) {
      faults.push_back("task " + Quoted(problem, task) + " is at no station");
    } else if (problem.tasks[task].fixedStation > 0 &&
               stationOf[task] != static_cast<std::size_t>(problem.tasks[task].fixedStation)) {
      faults.push_back("task " + Quoted(problem, task) + " is fixed at station " +
                       std::to_string(problem.tasks[task].fixedStation) + " but sits at station " +
                       std::to_string(stationOf[task]));
    }
  }
  for (const BalancingPrecedence& arc : problem.precedences) {
    if (arc.before >= taskCount || arc.after >= taskCount) continue;
    const std::size_t from = stationOf[arc.before];
    const std::size_t to = stationOf[arc.after];
    // Equal station numbers pass, since a precedence may stay inside one station. A task without a
    // station was reported above and is left out here.
    if (from != 0 && to != 0 && from > to) {
      faults.push_back("task " + Quoted(problem, arc.before) + " at station " +
                       std::to_string(from) + " precedes task " + Quoted(problem, arc.after) +
                       " at the earlier station " + std::to_string(to));
    }
  }
  return faults;
}

}  // namespace ppr_balancing
