// A program that uses pprsolve's line-balancing library as a package: it
// balances a four-task line for the fewest stations and checks the
// assignment. Exit status 0 when the line needs two stations, as it must.
#include <cstdio>

#include "AssignmentCheck.h"
#include "LineBalancing.h"

int main() {
  ppr_balancing::BalancingProblem problem;
  problem.tasks = {{"weld", {6}}, {"fit", {4}}, {"paint", {5}}, {"pack", {5}}};
  problem.precedences = {{0, 2}, {1, 3}};  // weld before paint, fit before pack
  problem.objective = ppr_balancing::BalancingObjective::kStations;
  problem.cycleTime = 10;
  const ppr_balancing::BalancingResult result = ppr_balancing::BalanceLine(problem);
  if (result.status != ppr_balancing::BalancingStatus::kOk) {
    std::fprintf(stderr, "%s\n", result.message.c_str());
    return 1;
  }
  if (!ppr_balancing::CheckAssignment(problem, result.stations, problem.cycleTime).empty() ||
      result.stationCount != 2 || !result.optimal) {
    std::fprintf(stderr, "unexpected assignment: %d stations\n", result.stationCount);
    return 1;
  }
  std::printf("line balanced in %d stations\n", result.stationCount);
  return 0;
}
