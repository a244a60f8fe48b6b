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
// are stored as edges.
//
// Constraints live in one vector, alive or dead. A table from the ordered
// activity pair to the newest constraint of that pair, chained through the
// constraints, makes removal by pair cost the pair's own constraints only.
// In- and out-degrees are kept up to date as the model changes, and the
// flat adjacency is rebuilt only when the model changed since the last
// solve, so a repeated solve is one pass over the nodes and edges.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "TEVFlatIndexMap.h"

class TEVTimeGraph {
 public:
  enum class Edge : uint8_t { FinishToStart, StartToStart, EndToEnd };
  // Stored constraints come from the planning model and are dropped when it
  // is read again; added ones stay.
  enum class Origin : uint8_t { Added, Stored };
  enum class Status { Solved, InvalidDuration, Cycle };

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

  // A solve: PrepareSolve, then SetEarliestStart for every activity, then
  // Solve. On Solved, Start/End give the times. On InvalidDuration,
  // InvalidActivity names the first activity whose duration is negative or
  // not finite. On Cycle, CycleActivities lists the activities of one cycle
  // in order, the first repeated at the end.
  void PrepareSolve() {
    nodes_.resize(2 * activities_.size() + 1);
    ready_.resize(2 * activities_.size());
    readyCount_ = 0;
  }
  // Also readies the activity's two nodes for the solve, so that the nodes
  // are set up in the same pass as the host's offsets are read.
  void SetEarliestStart(int activity, double start) {
    const size_t startNode = 2 * static_cast<size_t>(activity);
    NodeRecord& startRecord = nodes_[startNode];
    startRecord.time = start;
    startRecord.pending = inDegree_[startNode];
    if (startRecord.pending == 0) ready_[readyCount_++] = static_cast<int>(startNode);
    NodeRecord& endRecord = nodes_[startNode + 1];
    endRecord.time = -std::numeric_limits<double>::infinity();
    endRecord.pending = inDegree_[startNode + 1];  // never 0: its own start
  }
  Status Solve();
  double Start(int activity) const { return nodes_[2 * static_cast<size_t>(activity)].time; }
  double End(int activity) const { return nodes_[2 * static_cast<size_t>(activity) + 1].time; }
  int InvalidActivity() const { return invalidActivity_; }
  const std::vector<int>& CycleActivities() const { return cycle_; }

 private:
  // What the solve reads of a constraint; a dead one has fromNode -1.
  struct ConstraintEdge {
    int fromNode;
    int toNode;
    double lag;
  };
  struct ConstraintInfo {
    int nextInPair;  // older constraint of the same ordered pair, or -1
    Edge edge;
    Origin origin;
  };

  static uint64_t PairKey(int predecessor, int successor) {
    return (static_cast<uint64_t>(predecessor) + 1) << 32 | (static_cast<uint64_t>(successor) + 1);
  }
  void Kill(int constraint);
  void KillPair(int predecessor, int successor);
  void BuildAdjacency();
  void FindCycle();

  // What the solve reads of an activity and of a node, together, so that
  // visiting one costs one cache line.
  struct ActivityRecord {
    double duration;
    int parent;
    int childBegin;  // into childList_, valid while the adjacency is
    int childEnd;    // current
  };
  struct NodeRecord {
    double time;
    int pending;    // unmet incoming edges during a solve
    int edgeBegin;  // into edgeTarget_/edgeLag_; the next node's is the end
  };

  // Model.
  std::vector<ActivityRecord> activities_;
  std::vector<ConstraintEdge> constraints_;
  std::vector<ConstraintInfo> constraintInfo_;
  TEVFlatIndexMap pairHead_;      // ordered pair -> newest constraint, -1 when none
  TEVFlatIndexMap removedPairs_;  // unordered pair -> 1
  std::vector<int> inDegree_;     // per node: live constraints and containment edges in
  std::vector<int> outDegree_;    // per node: live constraints out
  bool hasEndToEnd_ = false;
  bool adjacencyStale_ = true;

  // Solve tables, kept between solves so that a repeated solve allocates
  // nothing. nodes_ has one more record than there are nodes: the end of
  // the last node's edges.
  std::vector<NodeRecord> nodes_;
  std::vector<int> edgeTarget_;
  std::vector<double> edgeLag_;
  std::vector<int> childList_;
  std::vector<int> ready_;  // nodes whose incoming edges are all relaxed, in order
  int readyCount_ = 0;
  std::vector<int> cycle_;
  int invalidActivity_ = -1;
};
