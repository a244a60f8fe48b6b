/*
 * Turns a solved time graph into an explanation of its start times for the registered observer.
 * The graph is copied into plain arrays, the explainer works on those, and its results are joined
 * back to the activity pointers by position. That join relies on the per-activity arrays sharing
 * one model index, with the root at 0. The graph must be solved beforehand, as its times are read
 * as they stand.
 */
#include "TEVSolveNotification.h"

#include "TEVSolveExplainer.h"
#include "TEVSolveObserver.h"

namespace {

TEVConstraintEdge EdgeOf(TEVTimeGraph::Edge edge) {
  switch (edge) {
    case TEVTimeGraph::Edge::StartToStart:
      return TEVConstraintEdge::StartToStart;
    case TEVTimeGraph::Edge::EndToEnd:
      return TEVConstraintEdge::EndTogether;
    case TEVTimeGraph::Edge::FinishToStart:
      break;
  }
  return TEVConstraintEdge::FinishToStart;
}

}  // namespace

void TEVNotifySolveObserver(const TEVTimeGraph& graph,
                            const std::vector<TEVITimedActivity*>& activities,
                            const std::vector<bool>& engineMade, const std::vector<double>& offsets,
                            int timeType) {
  TEVSolveObserver* observer = TEVGetSolveObserver();
  // Leaving here spares the copy of the whole model when nobody wants it, and the empty check
  // keeps front() below valid.
  if (observer == nullptr || !observer->WantsExplanations() || activities.empty()) return;
  const int count = graph.ActivityCount();
  TEVExplainInput input;
  const size_t size = static_cast<size_t>(count);
  input.parent.reserve(size);
  input.engineMade.reserve(size);
  input.duration.reserve(size);
  input.offset.reserve(size);
  input.start.reserve(size);
  input.end.reserve(size);
  input.constraints.reserve(graph.ConstraintSlots());
  for (int index = 0; index < count; ++index) {
    input.parent.push_back(graph.Parent(index));
    input.engineMade.push_back(engineMade[static_cast<size_t>(index)]);
    input.duration.push_back(graph.Duration(index));
    input.offset.push_back(offsets[static_cast<size_t>(index)]);
    input.start.push_back(graph.Start(index));
    input.end.push_back(graph.End(index));
  }
  // Left empty, this array makes the explainer fall back on each activity's duration.
  if (graph.HasContainerSpans()) {
    input.endTogetherLength.reserve(size);
    for (int index = 0; index < count; ++index) {
      input.endTogetherLength.push_back(graph.EndToEndLength(index));
    }
  }
  // Position in this list matters: the explainer settles ties between driving constraints by the
  // lowest index, and its results refer back by that index.
  graph.ForEachConstraint(
      [&input](int from, int to, TEVTimeGraph::Edge edge, double lag, TEVTimeGraph::Origin origin) {
        TEVExplainInput::Constraint constraint;
        constraint.from = from;
        constraint.to = to;
        constraint.edge = EdgeOf(edge);
        constraint.lag = lag;
        constraint.stored = origin == TEVTimeGraph::Origin::Stored;
        input.constraints.push_back(constraint);
      });
  graph.SolvedPointOrder(input.order);
  const std::vector<TEVExplainResult> results = TEVExplainSolve(input);

  TEVSolveExplanation explanation;
  explanation.root = activities.front();
  explanation.timeType = timeType;
  explanation.activities.reserve(size);
  for (int index = 0; index < count; ++index) {
    const TEVExplainResult& result = results[static_cast<size_t>(index)];
    TEVActivityExplanation entry;
    entry.activity = activities[static_cast<size_t>(index)];
    entry.start = input.start[static_cast<size_t>(index)];
    entry.end = input.end[static_cast<size_t>(index)];
    entry.cause = result.cause;
    // Stays unset for a start at time zero or given by an offset; a parent's start sets it without
    // any constraint.
    if (result.other >= 0) entry.from = activities[static_cast<size_t>(result.other)];
    if (result.constraint >= 0) {
      const TEVExplainInput::Constraint& constraint =
          input.constraints[static_cast<size_t>(result.constraint)];
      // Through junctions, edge and origin are those of the first step but the lag is the sum: lag
      // 2 into a junction and 3 out of it give 5.
      entry.edge = constraint.edge;
      entry.lag = result.lag;
      entry.stored = constraint.stored;
    }
    entry.engineMade = engineMade[static_cast<size_t>(index)];
    entry.latestStart = result.latestStart;
    explanation.activities.push_back(entry);
  }
  observer->OnSolved(explanation);
}
