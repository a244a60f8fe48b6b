#include "TEVTimeGraph.h"

#include <algorithm>
#include <cmath>

namespace {

int StartNode(int activity) { return 2 * activity; }
int EndNode(int activity) { return 2 * activity + 1; }

uint64_t UnorderedPairKey(int first, int second) {
  const uint64_t low = static_cast<uint64_t>(std::min(first, second)) + 1;
  const uint64_t high = static_cast<uint64_t>(std::max(first, second)) + 1;
  return high << 32 | low;
}

bool IsValidDuration(double duration) { return duration >= 0.0 && std::isfinite(duration); }

}  // namespace

int TEVTimeGraph::AddActivity(int parent, double duration) {
  const int activity = ActivityCount();
  activities_.push_back(ActivityRecord{duration, parent, 0, 0});
  inDegree_.push_back(parent >= 0 ? 1 : 0);  // start: from the parent's start
  inDegree_.push_back(1);                    // end: from its own start
  outDegree_.push_back(0);
  outDegree_.push_back(0);
  if (parent >= 0) ++inDegree_[EndNode(parent)];
  adjacencyStale_ = true;
  return activity;
}

void TEVTimeGraph::SetDuration(int activity, double duration) {
  activities_[activity].duration = duration;
  // Durations are read as the solve goes, except in end-to-end lags.
  if (hasEndToEnd_) adjacencyStale_ = true;
}

void TEVTimeGraph::AddConstraint(int predecessor, int successor, Edge edge, double lag,
                                 Origin origin) {
  ConstraintEdge constraint{};
  switch (edge) {
    case Edge::FinishToStart:
      constraint.fromNode = EndNode(predecessor);
      constraint.toNode = StartNode(successor);
      break;
    case Edge::StartToStart:
      constraint.fromNode = StartNode(predecessor);
      constraint.toNode = StartNode(successor);
      break;
    case Edge::EndToEnd:
      // Reached through the successor's start (see BuildAdjacency), so that
      // the successor keeps its length and ends no earlier than the
      // predecessor.
      constraint.fromNode = EndNode(predecessor);
      constraint.toNode = StartNode(successor);
      hasEndToEnd_ = true;
      break;
  }
  constraint.lag = lag;
  int& head = pairHead_.FindOrInsert(PairKey(predecessor, successor), -1);
  constraintInfo_.push_back(ConstraintInfo{head, edge, origin});
  head = static_cast<int>(constraints_.size());
  constraints_.push_back(constraint);
  ++outDegree_[constraint.fromNode];
  ++inDegree_[constraint.toNode];
  adjacencyStale_ = true;
}

void TEVTimeGraph::Kill(int index) {
  ConstraintEdge& constraint = constraints_[index];
  if (constraint.fromNode < 0) return;
  --outDegree_[constraint.fromNode];
  --inDegree_[constraint.toNode];
  constraint.fromNode = -1;
  adjacencyStale_ = true;
}

void TEVTimeGraph::KillPair(int predecessor, int successor) {
  int& head = pairHead_.FindOrInsert(PairKey(predecessor, successor), -1);
  for (int index = head; index >= 0; index = constraintInfo_[index].nextInPair) Kill(index);
  head = -1;
}

void TEVTimeGraph::RemoveConstraintsBetween(int first, int second) {
  // Only pairs that hold constraints have a chain; looking the pair up
  // before inserting keeps the table from filling with empty pairs.
  if (pairHead_.Find(PairKey(first, second)) >= 0) KillPair(first, second);
  if (pairHead_.Find(PairKey(second, first)) >= 0) KillPair(second, first);
  removedPairs_.FindOrInsert(UnorderedPairKey(first, second), 1);
}

bool TEVTimeGraph::IsPairRemoved(int first, int second) const {
  return removedPairs_.Size() > 0 && removedPairs_.Find(UnorderedPairKey(first, second)) >= 0;
}

void TEVTimeGraph::DropStoredConstraints() {
  for (size_t index = 0; index < constraints_.size(); ++index) {
    if (constraintInfo_[index].origin == Origin::Stored) Kill(static_cast<int>(index));
  }
}

// Lays out the live constraint edges and the child lists as flat arrays,
// sorted by source (counting sort on the kept degrees).
void TEVTimeGraph::BuildAdjacency() {
  const int activities = ActivityCount();
  const int nodes = 2 * activities;

  nodes_.resize(static_cast<size_t>(nodes) + 1);
  int edges = 0;
  for (int node = 0; node < nodes; ++node) {
    nodes_[node].edgeBegin = edges;
    edges += outDegree_[node];
  }
  nodes_[nodes].edgeBegin = edges;
  edgeTarget_.resize(static_cast<size_t>(edges));
  edgeLag_.resize(static_cast<size_t>(edges));
  // Fill with edgeBegin as the cursor; afterwards each node's edgeBegin is
  // the next node's begin, which one shift puts right.
  for (size_t index = 0; index < constraints_.size(); ++index) {
    const ConstraintEdge& constraint = constraints_[index];
    if (constraint.fromNode < 0) continue;
    const int slot = nodes_[constraint.fromNode].edgeBegin++;
    edgeTarget_[slot] = constraint.toNode;
    edgeLag_[slot] = hasEndToEnd_ && constraintInfo_[index].edge == Edge::EndToEnd
                         ? constraint.lag - activities_[constraint.toNode >> 1].duration
                         : constraint.lag;
  }
  for (int node = nodes - 1; node > 0; --node) nodes_[node].edgeBegin = nodes_[node - 1].edgeBegin;
  if (nodes > 0) nodes_[0].edgeBegin = 0;

  // Children: count into childEnd, then place each child at its parent's
  // cursor (childEnd), which ends at the end of the parent's range.
  for (ActivityRecord& record : activities_) record.childEnd = 0;
  for (const ActivityRecord& record : activities_) {
    if (record.parent >= 0) ++activities_[record.parent].childEnd;
  }
  int children = 0;
  for (ActivityRecord& record : activities_) {
    record.childBegin = children;
    children += record.childEnd;
    record.childEnd = record.childBegin;
  }
  childList_.resize(static_cast<size_t>(children));
  for (int activity = 0; activity < activities; ++activity) {
    const int parent = activities_[activity].parent;
    if (parent >= 0) childList_[activities_[parent].childEnd++] = activity;
  }
  adjacencyStale_ = false;
}

TEVTimeGraph::Status TEVTimeGraph::Solve() {
  const int activities = ActivityCount();
  const int nodes = 2 * activities;
  invalidActivity_ = -1;
  cycle_.clear();
  if (adjacencyStale_) BuildAdjacency();

  // Kahn's order: a node is ready once all its incoming edges have been
  // relaxed, so its time is final then. Ready nodes are taken first come,
  // first served, which visits layered graphs layer by layer.
  int readyCount = readyCount_;  // the nodes SetEarliestStart found ready
  auto relax = [&](int target, double candidate) {
    NodeRecord& record = nodes_[target];
    if (candidate > record.time) record.time = candidate;
    if (--record.pending == 0) ready_[readyCount++] = target;
  };
  bool durationsValid = true;
  int placed = 0;
  for (; placed < readyCount; ++placed) {
    const int node = ready_[placed];
    const NodeRecord& record = nodes_[node];
    const double time = record.time;
    const int activity = node >> 1;
    const ActivityRecord& owner = activities_[activity];
    if ((node & 1) == 0) {
      durationsValid &= IsValidDuration(owner.duration);
      relax(EndNode(activity), time + owner.duration);
      for (int slot = owner.childBegin; slot < owner.childEnd; ++slot) {
        relax(StartNode(childList_[slot]), time);
      }
    } else if (owner.parent >= 0) {
      relax(EndNode(owner.parent), time);
    }
    const int edgeEnd = nodes_[node + 1].edgeBegin;
    for (int slot = record.edgeBegin; slot < edgeEnd; ++slot) {
      relax(edgeTarget_[slot], time + edgeLag_[slot]);
    }
  }
  // Durations are checked first even when there is also a cycle: the
  // activity to mend is then named whatever the links are.
  if (!durationsValid || placed < nodes) {
    for (int activity = 0; activity < activities; ++activity) {
      if (!IsValidDuration(activities_[activity].duration)) {
        invalidActivity_ = activity;
        return Status::InvalidDuration;
      }
    }
  }
  if (placed == nodes) return Status::Solved;
  FindCycle();
  return Status::Cycle;
}

// The nodes left unplaced each keep at least one incoming edge from another
// unplaced node. Walking such edges backwards must come back to a node
// already seen; the walk from there on is a cycle.
void TEVTimeGraph::FindCycle() {
  const int activities = ActivityCount();
  const int nodes = 2 * activities;
  auto unplaced = [&](int node) { return nodes_[node].pending > 0; };

  std::vector<int> predecessor(static_cast<size_t>(nodes), -1);
  auto offer = [&](int from, int to) {
    if (unplaced(from) && unplaced(to) && predecessor[to] < 0) predecessor[to] = from;
  };
  for (int activity = 0; activity < activities; ++activity) {
    offer(StartNode(activity), EndNode(activity));
    const int parent = activities_[activity].parent;
    if (parent >= 0) {
      offer(StartNode(parent), StartNode(activity));
      offer(EndNode(activity), EndNode(parent));
    }
  }
  for (int node = 0; node < nodes; ++node) {
    for (int slot = nodes_[node].edgeBegin; slot < nodes_[node + 1].edgeBegin; ++slot) {
      offer(node, edgeTarget_[slot]);
    }
  }

  int first = 0;
  while (!unplaced(first)) ++first;
  std::vector<int> stepOf(static_cast<size_t>(nodes), -1);
  std::vector<int> walk;
  int node = first;
  while (stepOf[node] < 0) {
    stepOf[node] = static_cast<int>(walk.size());
    walk.push_back(node);
    node = predecessor[node];
  }
  // walk[stepOf[node]..] is the cycle, latest node first.
  std::vector<int> loop;
  for (int step = static_cast<int>(walk.size()) - 1; step >= stepOf[node]; --step) {
    const int activity = walk[step] >> 1;
    if (loop.empty() || loop.back() != activity) loop.push_back(activity);
  }
  if (loop.size() > 1 && loop.front() == loop.back()) loop.pop_back();
  // Start at the earliest activity of the model so the text is stable.
  std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end()), loop.end());
  cycle_ = loop;
  cycle_.push_back(loop.front());
}
