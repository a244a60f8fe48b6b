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
//   end-to-end                end(p) -> start(s),   weight lag - duration(s)
// and every start is at least its activity's earliest start (its offset).
// The containment edges are implied by the parent array; only constraints
// are stored as edges. Every constraint ends on a start.
//
// Two solves give the same times:
//  - The sweep. When the indices number the tree depth first (as reading a
//    stored subtree does) and every constraint runs forward in that walk
//    (from a start to a later activity, from an end to an activity after
//    the predecessor's subtree), one walk in index order, keeping the open
//    containers on a stack, meets every point after all its predecessors.
//    It needs no counts and no queue, and pulls each start's constraints
//    from its own slice of an edge array sorted by successor.
//  - Kahn's order over the points, for every other model (activities added
//    under earlier containers, constraints running backwards, cycles).
//
// Constraints live in one vector, alive or dead; dead ones are squeezed out
// once they are a quarter of it. From the first removal on, a table from the
// ordered activity pair to the newest constraint of that pair, chained
// through the constraints, makes removal by pair cost the pair's own
// constraints only. The edge
// arrays are laid out again only when the model changed since the last
// solve, so a repeated solve is the walk alone.
#pragma once

#include <cmath>
#include <cstdint>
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
  // Calls visit(predecessor, successor, edge, lag, origin) for every live
  // constraint, in the order they were added.
  template <class Visit>
  void ForEachConstraint(Visit visit) const {
    for (size_t index = 0; index < constraints_.size(); ++index) {
      const ConstraintEdge& constraint = constraints_[index];
      if (constraint.fromNode < 0) continue;
      visit(constraint.fromNode >> 1, constraint.successor, constraintInfo_[index].edge,
            constraint.lag, constraintInfo_[index].origin);
    }
  }
  const std::vector<int>& CycleActivities() const { return cycle_; }

 private:
  // What the layout reads of a constraint; a dead one has fromNode -1.
  struct ConstraintEdge {
    int fromNode;
    int successor;
    double lag;
  };
  struct ConstraintInfo {
    int nextInPair;  // older constraint of the same ordered pair, or -1
    Edge edge;
    Origin origin;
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
  void Kill(int constraint);
  void KillPair(int predecessor, int successor);
  void IndexPairs();
  void Compact();
  void LayOutTree();
  void LayOutEdges();
  void LayOutKahn();
  bool SolveKahn();  // false on a cycle
  void FindCycle();
  bool TimesAreFinite();  // false, with invalidActivity_ set, when one is not

  template <class Host>
  void Sweep(Host& host);

  // Model.
  std::vector<ActivityRecord> activities_;
  std::vector<int> constraintsInto_;  // per activity: live constraints into its start
  std::vector<ConstraintEdge> constraints_;
  std::vector<ConstraintInfo> constraintInfo_;
  int deadConstraints_ = 0;
  bool pairsIndexed_ = false;     // pairHead_ and nextInPair are kept
  TEVFlatIndexMap pairHead_;      // ordered pair -> newest constraint, -1 when none
  TEVFlatIndexMap removedPairs_;  // unordered pair -> 1
  int invalidDurations_ = 0;
  bool hasEndToEnd_ = false;
  bool treeStale_ = true;
  bool edgesStale_ = true;

  // Tree layout, redone when activities are added.
  bool depthFirst_ = false;         // the indices number the tree depth first
  std::vector<int> subtreeLast_;    // with depthFirst_: the last index of each subtree
  std::vector<OpenActivity> open_;  // the sweep's stack, as deep as the tree

  // Edge layout, redone when the model changed. The constraints into the
  // start of activity a are [inBegin_[a], inBegin_[a + 1]).
  bool sweepable_ = false;
  std::vector<int> inBegin_;
  std::vector<int> inFrom_;  // the predecessor's node
  std::vector<double> inLag_;

  // Kahn's layout and tables, only for models the sweep cannot take, kept
  // between solves so that a repeated solve allocates nothing. nodes_ has
  // one more record than there are nodes: the end of the last node's edges.
  std::vector<NodeRecord> nodes_;
  std::vector<int> inDegree_;  // per node
  std::vector<int> edgeTarget_;
  std::vector<double> edgeLag_;
  std::vector<int> childBegin_;  // per activity + 1, into childList_
  std::vector<int> childList_;
  std::vector<int> ready_;  // nodes whose incoming edges are all relaxed, in order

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
    Sweep(host);
  } else {
    for (int activity = 0; activity < activities; ++activity) {
      nodes_[2 * static_cast<size_t>(activity)].time = host.EarliestStart(activity);
    }
    if (!SolveKahn()) return Status::Cycle;
  }
  // Every time is checked before any is written, so that a refused solve
  // leaves the host as it was.
  if (!TimesAreFinite()) return Status::OutOfRange;
  for (int activity = 0; activity < activities; ++activity) {
    host.Write(activity, Start(activity), End(activity));
  }
  return Status::Solved;
}

template <class Host>
void TEVTimeGraph::Sweep(Host& host) {
  const int activities = ActivityCount();
  ActivityRecord* const records = activities_.data();
  const int* const inBegin = inBegin_.data();
  const int* const inFrom = inFrom_.data();
  const double* const inLag = inLag_.data();
  OpenActivity* const open = open_.data();
  int top = -1;
  // The activity on top is done: its children are all closed.
  auto close = [&]() {
    const OpenActivity& done = open[top--];
    records[done.activity].time[1] = done.end;
    if (top >= 0 && done.end > open[top].end) open[top].end = done.end;
  };
  for (int activity = 0; activity < activities; ++activity) {
    ActivityRecord& record = records[activity];
    // Depth first: the parent is open, and everything opened after it is
    // done.
    while (top >= 0 && open[top].activity != record.parent) close();
    double start = host.EarliestStart(activity);
    if (top >= 0 && open[top].start > start) start = open[top].start;
    const int edgeEnd = inBegin[activity + 1];
    for (int slot = inBegin[activity]; slot < edgeEnd; ++slot) {
      const int from = inFrom[slot];
      const double candidate = records[from >> 1].time[from & 1] + inLag[slot];
      if (candidate > start) start = candidate;
    }
    record.time[0] = start;
    open[++top] = OpenActivity{activity, start, start + record.duration};
  }
  while (top >= 0) close();
}
