// TEVSolveObserver: what our engine can tell a program about a solve, beside
// the engine contract. The library never sees this header: programs that
// link our engine (the tool, tests) register an observer and are told,
// after every successful FullSolve, why each activity starts when it does
// and how far it could slip.
//
// For every activity of the model:
//  - its solved start and end;
//  - the one relation that set its start: the latest of its start offset,
//    its parent's start and its constraints, preferring, among relations
//    that give the same time, a constraint (in the order they were given),
//    then a positive offset, then the parent's start; an activity held by
//    none of them (the root at offset 0) starts at time zero;
//  - its latest start: the latest time it could start, all else as solved,
//    without moving the end of the model's root; its total slack is the
//    latest start minus the start.
// A junction (an activity the engine made, of length 0 and no offset, right
// below the root, without children, with only added finish-to-start or
// start-to-start constraints) is seen through: a start it gives is reported
// as set by the activity before it, with the lags of the steps summed, as
// if that pair had a constraint of its own given when its first step was.
// Junctions keep their own entries (engineMade), which name their own
// drivers.
// Computing this costs a pass forward and one backward over the model;
// nothing is computed while no observer that wants it is registered.
#pragma once

#include <vector>

#include "PPRExport.h"
#include "TEVITimedActivity.h"

// What set an activity's start.
enum class TEVStartCause {
  TimeZero,     // nothing: the activity starts at 0
  Offset,       // its own start offset (GetStartOffset)
  ParentStart,  // it starts with its parent
  Constraint,   // a constraint from another activity
};

// The family of a constraint as the engine keeps it.
enum class TEVConstraintEdge {
  FinishToStart,  // starts at least `lag` after `from` ends
  StartToStart,   // starts at least `lag` after `from` starts
  EndTogether,    // ends no earlier than `from` ends (plus `lag`): starts its
                  // length before that (a container's: its span)
};

struct TEVActivityExplanation {
  // The activity, and for a constraint or a parent start the other one.
  // No reference is held: the pointers are valid during the notification
  // only, and serve to tell activities apart (GetImpl(0)) and to name them.
  TEVITimedActivity* activity = nullptr;
  TEVITimedActivity* from = nullptr;
  double start = 0.0;
  double end = 0.0;
  TEVStartCause cause = TEVStartCause::TimeZero;
  // For a constraint: its family (through junctions, that of its first
  // step), its lag, and whether it was read from the stored planning model
  // (LinkSolversFromDatabaseModel) or added (AddConstraintBetweenSolver).
  TEVConstraintEdge edge = TEVConstraintEdge::FinishToStart;
  double lag = 0.0;
  bool stored = false;
  // The engine made this activity (AddFakeChild).
  bool engineMade = false;
  double latestStart = 0.0;
  double Slack() const { return latestStart - start; }
};

// The explanation of one solve, in model order (the root first).
struct TEVSolveExplanation {
  TEVITimedActivity* root = nullptr;
  int timeType = 0;
  std::vector<TEVActivityExplanation> activities;
};

class PPR_API TEVSolveObserver {
 public:
  virtual ~TEVSolveObserver() = default;
  // Called after each successful FullSolve of any solver, on the solving
  // thread, before FullSolve returns.
  virtual void OnSolved(const TEVSolveExplanation& explanation) = 0;
  // Called when a FullSolve of any solver refuses a cycle, with the
  // activities of the loop that its message names, in the same order, the
  // first repeated at the end (each step is a constraint or containment
  // that makes the next activity wait for the one before it). No reference
  // is held: the pointers are valid during the call only.
  virtual void OnCycle(const std::vector<TEVITimedActivity*>& loop) { (void)loop; }
  // Whether OnSolved is wanted: an observer of refusals alone answers
  // false, and successful solves then cost nothing more than without one.
  virtual bool WantsExplanations() const { return true; }
};

// Registers the process-wide observer (null: none) and gives the one it
// replaces. The caller keeps ownership and unregisters it before it ends.
PPR_API TEVSolveObserver* TEVSetSolveObserver(TEVSolveObserver* observer);
PPR_API TEVSolveObserver* TEVGetSolveObserver();
