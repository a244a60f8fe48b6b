// Fuzz harness of the line-balancing benchmark readers: any bytes, read as
// an .alb and as an .IN2 text, are either refused with "SOURCE:LINE: what
// was expected" or read into tasks "1" to "n" with one time each and
// precedences between them. A small instance read is then balanced for a
// moment, and its assignment must pass the separate checker.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "AssignmentCheck.h"
#include "BalancingFormats.h"
#include "FuzzChecks.h"
#include "LineBalancing.h"

namespace {

// A refusal names the source and a line from 1 on.
void ExpectLocatedError(const std::string& error, const std::string& source) {
  const std::string prefix = source + ":";
  if (error.rfind(prefix, 0) != 0) ppr_fuzz::Fail("a refusal without its source: " + error);
  std::size_t position = prefix.size();
  const std::size_t digits = position;
  while (position < error.size() && error[position] >= '0' && error[position] <= '9') ++position;
  if (position == digits || error.compare(position, 2, ": ") != 0 || error[digits] == '0' ||
      error.size() <= position + 2) {
    ppr_fuzz::Fail("a refusal without its line and what was expected: " + error);
  }
}

void CheckInstance(const ppr_balancing::BenchmarkInstance& instance, const std::string& source) {
  if (!instance.error.empty()) {
    ExpectLocatedError(instance.error, source);
    if (!instance.problem.tasks.empty()) ppr_fuzz::Fail("a refused text came with tasks");
    return;
  }
  const ppr_balancing::BalancingProblem& problem = instance.problem;
  if (problem.tasks.empty()) ppr_fuzz::Fail(source + ": read with no task");
  double longest = 0;
  for (std::size_t task = 0; task < problem.tasks.size(); ++task) {
    if (problem.tasks[task].id != std::to_string(task + 1)) {
      ppr_fuzz::Fail(source + ": task " + std::to_string(task + 1) + " has the id " +
                     problem.tasks[task].id);
    }
    if (problem.tasks[task].times.size() != 1 || problem.tasks[task].times[0] < 0) {
      ppr_fuzz::Fail(source + ": a task without one time of at least 0");
    }
    longest = std::max(longest, problem.tasks[task].times[0]);
  }
  for (const ppr_balancing::BalancingPrecedence& arc : problem.precedences) {
    if (arc.before >= problem.tasks.size() || arc.after >= problem.tasks.size() ||
        arc.before == arc.after) {
      ppr_fuzz::Fail(source + ": a precedence outside the tasks");
    }
  }
  if (problem.tasks.size() > 40 || longest > 1e9) return;
  // Balance a small line briefly: a loop is refused by name, anything else
  // gives an assignment the checker passes.
  ppr_balancing::BalancingProblem line = problem;
  line.objective = ppr_balancing::BalancingObjective::kStations;
  line.cycleTime = std::max({instance.cycleTime, longest, 1.0});
  line.timeLimitSeconds = 0.02;
  line.memoryLimitBytes = std::size_t{1} << 24;
  const ppr_balancing::BalancingResult result = ppr_balancing::BalanceLine(line);
  if (result.status == ppr_balancing::BalancingStatus::kPrecedenceLoop) {
    if (result.message.find(" -> ") == std::string::npos) {
      ppr_fuzz::Fail("a loop refused without its tasks: " + result.message);
    }
    return;
  }
  if (result.status != ppr_balancing::BalancingStatus::kOk) {
    ppr_fuzz::Fail(source + ": balancing refused a read line: " + result.message);
  }
  for (const std::string& fault :
       ppr_balancing::CheckAssignment(line, result.stations, line.cycleTime)) {
    ppr_fuzz::Fail(source + ": infeasible assignment: " + fault);
  }
  if (result.lowerBound > result.stationCount ||
      (result.optimal && result.lowerBound != result.stationCount)) {
    ppr_fuzz::Fail(source + ": a lower bound above the assignment or an optimum without proof");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = ppr_fuzz::InputText(data, size);
  CheckInstance(ppr_balancing::ReadAlbInstance(text, "fuzz.alb"), "fuzz.alb");
  CheckInstance(ppr_balancing::ReadIn2Instance(text, "fuzz.IN2"), "fuzz.IN2");
  return 0;
}
