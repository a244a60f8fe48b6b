// TEVSolveExplainer: why each activity of a solved model starts when it
// does, and its latest start that does not move the root's end. Works on
// plain arrays, free of component types; see TEVSolveObserver.h for the
// rules.
#pragma once

#include <vector>

#include "TEVSolveObserver.h"

struct TEVExplainInput {
  struct Constraint {
    int from = -1;
    int to = -1;
    TEVConstraintEdge edge = TEVConstraintEdge::FinishToStart;
    double lag = 0.0;
    bool stored = false;
  };
  // Per activity, by model index (0 is the root): parent (-1 for the root),
  // duration, earliest start (the offset the solve read) and solved times.
  std::vector<int> parent;
  std::vector<double> duration;
  std::vector<double> offset;
  std::vector<double> start;
  std::vector<double> end;
  std::vector<Constraint> constraints;  // live ones, in the order given
};

struct TEVExplainResult {
  TEVStartCause cause = TEVStartCause::TimeZero;
  int other = -1;       // the parent, or the constraint's predecessor
  int constraint = -1;  // index into TEVExplainInput::constraints
  double latestStart = 0.0;
};

// One result per activity. The solved times must be those of a successful
// solve of the same model (so the graph has no cycle).
std::vector<TEVExplainResult> TEVExplainSolve(const TEVExplainInput& input);
