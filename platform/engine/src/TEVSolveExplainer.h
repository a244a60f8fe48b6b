// TEVSolveExplainer: why each activity of a solved model starts when it
// does, and its latest start that does not move the root's end. Works on
// plain arrays, free of component types; see TEVSolveObserver.h for the
// rules.
#pragma once

#include <vector>

#include "TEVSolveObserver.h"

struct TEVExplainInput {
  // The lag first: a model has millions of constraints, and so they take
  // 24 bytes each rather than 32.
  struct Constraint {
    double lag = 0.0;
    int from = -1;
    int to = -1;
    TEVConstraintEdge edge = TEVConstraintEdge::FinishToStart;
    bool stored = false;
  };
  // Per activity, by model index (0 is the root): parent (-1 for the root),
  // duration, earliest start (the offset the solve read) and solved times.
  std::vector<int> parent;
  std::vector<bool> engineMade;  // made by AddFakeChild (empty: none)
  std::vector<double> duration;
  std::vector<double> offset;
  std::vector<double> start;
  std::vector<double> end;
  // Per activity, the length an end-together constraint into it counts: a
  // container's span (TEVTimeGraph.h); empty: every activity's duration.
  std::vector<double> endTogetherLength;
  std::vector<Constraint> constraints;  // live ones, in the order given
  // Every point (2i the start of activity i, 2i + 1 its end) in an order
  // that puts each after its predecessors, as the solve met them; when it
  // does not hold every point, the explainer finds such an order itself.
  std::vector<int> order;
};

struct TEVExplainResult {
  TEVStartCause cause = TEVStartCause::TimeZero;
  int other = -1;       // the parent, or the constraint's predecessor
  int constraint = -1;  // index into TEVExplainInput::constraints: its first step
  double lag = 0.0;     // the constraint's lag, summed over the steps through junctions
  double latestStart = 0.0;
};

// Whether each activity is a junction: an activity the engine made, of
// length 0 and no offset, right below the root, without children, whose
// constraints are all added finish-to-start or start-to-start ones. A
// junction holds nothing of its own; it only joins the constraints into it
// to those out of it (a strategy uses one so that N predecessors and M
// successors cost N + M constraints instead of N * M).
std::vector<bool> TEVFindJunctions(const TEVExplainInput& input);

// One result per activity. The solved times must be those of a successful
// solve of the same model (so the graph has no cycle).
//
// Junctions are seen through: a constraint from a junction stands for the
// constraints from the activities before it, each counting as given when
// its first step was (its place among the successor's own constraints), so
// that an activity's driver is what it would be had every pair been given
// its own constraint. A junction's own result names its own driver.
std::vector<TEVExplainResult> TEVExplainSolve(const TEVExplainInput& input);
