// Fewer moves for the same line: a proposal puts each task anywhere the
// search found room, but a planner moves an operation only for a reason.
// Each task the proposal moves goes back to its station of today wherever
// that keeps every link forward and every station within the cycle, so the
// number of stations and the cycle time stay those of the proposal.
#pragma once

#include <vector>

#include "LineBalancing.h"

namespace pprsolve {

// Moves tasks of `stations` back to `home` (each task's station of today,
// an index into the line; -1 for none) while the assignment stays valid for
// `cycleTime`; returns how many tasks went back. Each station's tasks are
// then in an order that keeps every precedence inside it, and its loads
// are its tasks' work.
int MoveTasksHome(const ppr_balancing::BalancingProblem& problem, const std::vector<int>& home,
                  double cycleTime, std::vector<ppr_balancing::BalancedStation>& stations);

}  // namespace pprsolve
