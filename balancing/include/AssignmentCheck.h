// AssignmentCheck.h: checks an assignment of tasks to stations against its
// problem, apart from the search that made it.
//
// An assignment is feasible when every task sits at exactly one station, no
// precedence runs from a later station to an earlier one, each station's
// work fits the cycle time in every configuration, and every fixed task is
// at its station. The check recomputes everything from the problem and the
// stations' task lists; it trusts no figure of the result.
#pragma once

#include <string>
#include <vector>

#include "LineBalancing.h"
#include "PPRBalancingExport.h"

namespace ppr_balancing {

// The faults of an assignment, one sentence each, naming the task or
// station ("task \"7\" is at station 3 and at station 4"); empty when the
// assignment is feasible for `cycleTime`. Only the problem's tasks,
// precedences, times and fixed stations are read.
PPR_BALANCING_API std::vector<std::string> CheckAssignment(
    const BalancingProblem& problem, const std::vector<BalancedStation>& stations,
    double cycleTime);

}  // namespace ppr_balancing
