// TEVTimeGraph: the engine's time model and its earliest-time solve, free of
// any component or host type.
//
// Activities are dense indices (0 is the root). Each activity i has two
// time points, its start (node 2i) and its end (node 2i+1), and the solve is
// a longest path over the graph of those points:
//   start(i) -> end(i)        weight duration(i)
//   start(parent) -> start(i) weight 0   (a child starts within its parent)
//   end(i) -> end(parent)     weight 0   (a parent ends after its children)
//   finish-to-start           end(p) -> start(s),   weight lag
//   start-to-start            start(p) -> start(s), weight lag
//   end-to-end                end(p) -> start(s),   weight lag - length(s)
// and every start is at least its activity's earliest start (its offset).
// The length an end-to-end constraint counts is the successor's duration,
// or for a container its span: the longest path from its start to its end
// through its own subtree alone (its duration, its children, the
// constraints among them; no offset and nothing from outside), so that a
// container is moved as a whole to end with its predecessor.
// The containment edges are implied by the parent array; only constraints
// are stored as edges. Every constraint ends on a start.
//
// Constraints are stored in runs: constraints added one after the other
// from the same point with the same kind, lag and origin share one run
// header and cost one int (the successor) each. A long material flow adds
// its drifting constraints that way, one predecessor to many successors,
// so that the S*S/2 constraints of S stations take 4 bytes apiece. Killed
// constraints leave a dead slot (-1) until they are a quarter of all slots;
// the next layout then squeezes them out. From the first removal on, a
// table from the ordered activity pair to the newest constraint of that
// pair, chained through the slots, makes removal by pair cost the pair's
// own constraints only.
//
// Two solves give the same times:
//  - The sweep. When the indices number the tree depth first (as reading a
//    stored subtree does) and every constraint runs forward in that walk
//    (from a start to a later activity, from an end to an activity after
//    the predecessor's subtree), one walk in index order, keeping the open
//    containers on a stack, meets every point after all its predecessors.
//    Entering an activity, its start pulls the single constraints into it;
//    each point, once final, pushes its time along its longer runs to the
//    successors' pending starts. It needs no counts and no queue.
//  - Kahn's order over the points, for every other model (activities added
//    under earlier containers, constraints running backwards, cycles).
// The runs are grouped by their point when the model changed since the
// last solve, so a repeated solve is the walk alone.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "TEVFlatIndexMap.h"

class TEVTimeGraph {
 public:
  enum class Edge : uint8_t { FinishToStart, StartToStart, EndToEnd };
  // Stored constraints come from the planning model and are dropped when it
  // is read again; added ones stay.
  enum class Origin : uint8_t { Added, Stored };
  enum class Status { Solved, InvalidDuration, Cycle, OutOfRange };

  // Adds an activity under `parent` (-1 for the root) and gives its index.
  int AddActivity(int parent, double duration);
  int ActivityCount() const { return static_cast<int>(activities_.size()); }
  int Parent(int activity) const { return activities_[activity].parent; }
  void SetDuration(int activity, double duration);
  double Duration(int activity) const { return activities_[activity].duration; }

  // `successor` is bound by `predecessor`; see Edge.
  void AddConstraint(int predecessor, int successor, Edge edge, double lag, Origin origin);
  // Kills every constraint between the two activities, in both directions,
  // and keeps stored links between them from being read again.
  void RemoveConstraintsBetween(int first, int second);
  // Whether RemoveConstraintsBetween was called for this pair (either order).
  bool IsPairRemoved(int first, int second) const;
  // Kills every stored constraint (before the planning model is read again).
  void DropStoredConstraints();

  // Solves. `host` gives each activity's earliest start,
  //   double EarliestStart(int activity);
  // called once per activity and solve, and takes each activity's times,
  //   void Write(int activity, double start, double end);
  // once per activity, in index order, and only when the solve succeeds.
  // On Solved, Start/End also give the times. On InvalidDuration,
  // InvalidActivity names the first activity whose duration is negative or
  // not finite (nothing else is asked of the host). On OutOfRange,
  // InvalidActivity names the first activity whose start, or start plus
  // duration, is beyond the range of finite doubles (finite durations and
  // lags can add up past it). On Cycle, CycleActivities lists the
  // activities of one cycle in order, the first repeated at the end.
  template <class Host>
  Status Solve(Host& host);
  double Start(int activity) const { return activities_[activity].time[0]; }
  double End(int activity) const { return activities_[activity].time[1]; }
  int InvalidActivity() const { return invalidActivity_; }
  // The length an end-to-end constraint into `activity` counts (see the
  // top of this file), as the last solve used it.
  double EndToEndLength(int activity) const {
    return spans_.empty() ? activities_[activity].duration : spans_[activity];
  }
  // Whether some end-to-end constraint ends on a container, so that a
  // length differs from a duration.
  bool HasContainerSpans() const { return !spans_.empty(); }
  // Calls visit(predecessor, successor, edge, lag, origin) for every live
  // constraint, in the order they were added (a run gives its constraints
  // one by one, with the run's kind, lag and origin). Reads the model only:
  // it costs nothing unless called.
  template <class Visit>
  void ForEachConstraint(Visit visit) const {
    for (const Run& run : runs_) {
      for (int slot = run.begin; slot < run.end; ++slot) {
        const int successor = slotSuccessor_[static_cast<size_t>(slot)];
        if (successor < 0) continue;
        visit(run.fromNode >> 1, successor, run.edge, run.lag, run.origin);
      }
    }
  }
  const std::vector<int>& CycleActivities() const { return cycle_; }
  // After a solve that succeeded: every point (2i the start of activity i,
  // 2i + 1 its end) in the order the solve made each final, which puts
  // each after all its predecessors: the sweep's walk, or Kahn's order.
  void SolvedPointOrder(std::vector<int>& order) const;
  // How many constraints ForEachConstraint visits at most (the removed ones
  // count too), for sizing what it fills.
  size_t ConstraintSlots() const { return slotSuccessor_.size(); }

 private:
  // Constraints from one point with one kind, lag and origin; their
  // successors are slots [begin, end) of slotSuccessor_.
  struct Run {
    double lag;
    int fromNode;
    int begin;
    int end;
    Edge edge;
    Origin origin;
  };
  // A run as the solves read it, laid out by point: its successors are the
  // slots [begin, end) of slotSuccessor_ (the dead ones skipped).
  struct LaidRun {
    double lag;
    int begin;
    int end;
    Edge edge;
  };
  // Per activity, what the sweep reads and writes, in half a cache line.
  struct ActivityRecord {
    double time[2];  // solved start and end: time[node & 1] is node's time
    double duration;
    int parent;
    int pad;
  };
  // An activity whose start the sweep has met and whose end it has not.
  struct OpenActivity {
    int activity;
    double start;
    double end;  // the latest end known so far
  };
  // Per point, what Kahn's order reads and writes.
  struct NodeRecord {
    double time;
    int pending;    // unmet incoming edges during a solve
    int edgeBegin;  // into edgeTarget_/edgeLag_; the next node's is the end
  };

  static uint64_t PairKey(int predecessor, int successor) {
    return (static_cast<uint64_t>(predecessor) + 1) << 32 | (static_cast<uint64_t>(successor) + 1);
  }
  static bool IsValidDuration(double duration) {
    return duration >= 0.0 && std::isfinite(duration);
  }
  static bool SameLag(double first, double second) {
    return std::memcmp(&first, &second, sizeof first) == 0;
  }
  // The value a constraint of `run` gives the start of `successor` when its
  // point is at `time`.
  template <class AnyRun>
  double Candidate(const AnyRun& run, int successor, double time) const {
    return run.edge == Edge::EndToEnd ? time + (run.lag - EndToEndLength(successor))
                                      : time + run.lag;
  }
  void Kill(int slot);
  void KillPair(int predecessor, int successor);
  void IndexPairs();
  void Compact();
  void LayOutTree();
  void LayOutEdges();
  void LayOutKahn();
  void LayOutChildren();
  void ComputeSpans();
  bool ComputeSpan(int container);  // false on a cycle inside it
  bool SolveKahn();  // false on a cycle
  void FindCycle();
  bool TimesAreFinite();  // false, with invalidActivity_ set, when one is not

  // Gives the latest end.
  template <class Host>
  double Sweep(Host& host);

  // Model.
  std::vector<ActivityRecord> activities_;
  std::vector<int> constraintsInto_;  // per activity: live constraints into its start
  std::vector<Run> runs_;
  std::vector<int> slotSuccessor_;  // per constraint: its successor, -1 once killed
  int deadSlots_ = 0;
  bool pairsIndexed_ = false;     // pairHead_ and nextInPair_ are kept
  TEVFlatIndexMap pairHead_;      // ordered pair -> newest slot, -1 when none
  std::vector<int> nextInPair_;   // per slot: older slot of the same ordered pair, or -1
  TEVFlatIndexMap removedPairs_;  // unordered pair -> 1
  int invalidDurations_ = 0;
  bool hasEndToEnd_ = false;  // pulled end-to-end lags depend on durations
  bool treeStale_ = true;
  bool edgesStale_ = true;

  // Tree layout, redone when activities are added.
  bool depthFirst_ = false;         // the indices number the tree depth first
  std::vector<int> subtreeLast_;    // with depthFirst_: the last index of each subtree
  std::vector<OpenActivity> open_;  // the sweep's stack, as deep as the tree

  // Edge layout, redone when the model changed. A run with one live
  // constraint is laid out by successor, to be pulled: the constraints into
  // the start of activity a are [inBegin_[a], inBegin_[a + 1]) of inFrom_
  // (the predecessor's point) and inLag_ (end-to-end lags less the
  // successor's duration). A run with more is laid out by point, to be
  // pushed: the laid runs out of point n are laid_[outBegin_[n] ..
  // outBegin_[n + 1]). Pulling costs a plain link the least; pushing lets
  // a long run cost one int per constraint.
  bool sweepable_ = false;
  std::vector<int> inBegin_;
  std::vector<int> inFrom_;
  std::vector<double> inLag_;
  std::vector<int> outBegin_;
  std::vector<LaidRun> laid_;
  std::vector<double> pushed_;  // per activity: the latest start its constraints ask

  // Kahn's layout and tables, only for models the sweep cannot take, kept
  // between solves so that a repeated solve allocates nothing.
  std::vector<NodeRecord> nodes_;  // one more than there are nodes: the end of the edges
  std::vector<int> inDegree_;      // per node
  std::vector<int> edgeTarget_;    // the pulled constraints again, by point
  std::vector<double> edgeLag_;
  std::vector<int> childBegin_;  // per activity + 1, into childList_
  std::vector<int> childList_;
  std::vector<int> ready_;  // nodes whose incoming edges are all relaxed, in order

  // Spans, only while an end-to-end constraint ends on a container: per
  // activity the length such a constraint counts (empty: the durations),
  // and what computing them needs, kept with the layout.
  std::vector<double> spans_;
  std::vector<int> runsFromBegin_;  // per point + 1, into runsFrom_
  std::vector<int> runsFrom_;       // indices into runs_, by their point
  std::vector<int> spanMember_;     // per activity: the container last walked that holds it, + 1
  std::vector<int> spanMembers_;    // the subtree being walked
  std::vector<int> spanPending_;    // per point: unmet edges from inside the subtree
  std::vector<double> spanTime_;    // per point: time from the container's start

  std::vector<int> cycle_;
  int invalidActivity_ = -1;
};

template <class Host>
TEVTimeGraph::Status TEVTimeGraph::Solve(Host& host) {
  const int activities = ActivityCount();
  invalidActivity_ = -1;
  cycle_.clear();
  // Durations are checked first even when there is also a cycle: the
  // activity to mend is then named whatever the links are.
  if (invalidDurations_ > 0) {
    for (int activity = 0; activity < activities; ++activity) {
      if (!IsValidDuration(activities_[activity].duration)) {
        invalidActivity_ = activity;
        break;
      }
    }
    return Status::InvalidDuration;
  }
  if (treeStale_) LayOutTree();
  if (edgesStale_) LayOutEdges();
  if (sweepable_) {
    // The sweep knows the latest end: when it is finite, every time is (a
    // start is finite from its offset on, and no later than its end).
    if (!(Sweep(host) < std::numeric_limits<double>::infinity()) && !TimesAreFinite()) {
      return Status::OutOfRange;
    }
  } else {
    for (int activity = 0; activity < activities; ++activity) {
      nodes_[2 * static_cast<size_t>(activity)].time = host.EarliestStart(activity);
    }
    if (!SolveKahn()) return Status::Cycle;
    if (!TimesAreFinite()) return Status::OutOfRange;
  }
  // Every time is checked before any is written, so that a refused solve
  // leaves the host as it was.
  for (int activity = 0; activity < activities; ++activity) {
    host.Write(activity, Start(activity), End(activity));
  }
  return Status::Solved;
}

template <class Host>
double TEVTimeGraph::Sweep(Host& host) {
  const int activities = ActivityCount();
  ActivityRecord* const records = activities_.data();
  const int* const inBegin = inBegin_.data();
  const int* const inFrom = inFrom_.data();
  const double* const inLag = inLag_.data();
  const int* const outBegin = outBegin_.data();
  const LaidRun* const laid = laid_.data();
  const int* const successors = slotSuccessor_.data();
  double* const pushed = pushed_.data();
  OpenActivity* const open = open_.data();
  // Models without long runs (most stored models) skip the pushing.
  const bool pushing = !laid_.empty();
  if (pushing) std::fill(pushed_.begin(), pushed_.end(), -std::numeric_limits<double>::infinity());
  // A point is final: its time goes to the pending start of every
  // successor of its runs.
  auto push = [&](int node, double time) {
    const int entryEnd = outBegin[node + 1];
    for (int entry = outBegin[node]; entry < entryEnd; ++entry) {
      const LaidRun& run = laid[entry];
      for (int slot = run.begin; slot < run.end; ++slot) {
        const int successor = successors[slot];
        if (successor < 0) continue;
        const double candidate = Candidate(run, successor, time);
        if (candidate > pushed[successor]) pushed[successor] = candidate;
      }
    }
  };
  int top = -1;
  double latestEnd = -std::numeric_limits<double>::infinity();
  // The activity on top is done: its children are all closed.
  auto close = [&]() {
    const OpenActivity& done = open[top--];
    records[done.activity].time[1] = done.end;
    if (done.end > latestEnd) latestEnd = done.end;
    if (pushing) push(2 * done.activity + 1, done.end);
    if (top >= 0 && done.end > open[top].end) open[top].end = done.end;
  };
  for (int activity = 0; activity < activities; ++activity) {
    ActivityRecord& record = records[activity];
    // Depth first: the parent is open, and everything opened after it is
    // done.
    while (top >= 0 && open[top].activity != record.parent) close();
    double start = host.EarliestStart(activity);
    if (top >= 0 && open[top].start > start) start = open[top].start;
    if (pushing && pushed[activity] > start) start = pushed[activity];
    const int edgeEnd = inBegin[activity + 1];
    for (int slot = inBegin[activity]; slot < edgeEnd; ++slot) {
      const int from = inFrom[slot];
      const double candidate = records[from >> 1].time[from & 1] + inLag[slot];
      if (candidate > start) start = candidate;
    }
    record.time[0] = start;
    if (pushing) push(2 * activity, start);
    open[++top] = OpenActivity{activity, start, start + record.duration};
  }
  while (top >= 0) close();
  return latestEnd;
}
