#include "TEVSolveExplainer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Times equal up to rounding in the solve's additions.
bool SameTime(double a, double b) {
  return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

int StartNode(int activity) { return 2 * activity; }
int EndNode(int activity) { return 2 * activity + 1; }

// The point a constraint leaves from, and its weight into the successor's start.
int FromNode(const TEVExplainInput::Constraint& constraint) {
  return constraint.edge == TEVConstraintEdge::StartToStart ? StartNode(constraint.from)
                                                            : EndNode(constraint.from);
}

double Weight(const TEVExplainInput& input, const TEVExplainInput::Constraint& constraint) {
  return constraint.edge == TEVConstraintEdge::EndTogether
             ? constraint.lag - input.duration[static_cast<size_t>(constraint.to)]
             : constraint.lag;
}

}  // namespace

std::vector<TEVExplainResult> TEVExplainSolve(const TEVExplainInput& input) {
  const int activities = static_cast<int>(input.parent.size());
  const int nodes = 2 * activities;
  std::vector<TEVExplainResult> results(static_cast<size_t>(activities));
  if (activities == 0) return results;
  auto time = [&input](int node) {
    const size_t activity = static_cast<size_t>(node >> 1);
    return (node & 1) != 0 ? input.end[activity] : input.start[activity];
  };

  // Forward: the relation that gives each start.
  std::vector<std::vector<int>> into(static_cast<size_t>(activities));
  for (size_t index = 0; index < input.constraints.size(); ++index) {
    into[static_cast<size_t>(input.constraints[index].to)].push_back(static_cast<int>(index));
  }
  for (int activity = 0; activity < activities; ++activity) {
    TEVExplainResult& result = results[static_cast<size_t>(activity)];
    const double start = input.start[static_cast<size_t>(activity)];
    const int parent = input.parent[static_cast<size_t>(activity)];
    for (int index : into[static_cast<size_t>(activity)]) {
      const TEVExplainInput::Constraint& constraint = input.constraints[static_cast<size_t>(index)];
      if (SameTime(time(FromNode(constraint)) + Weight(input, constraint), start)) {
        result.cause = TEVStartCause::Constraint;
        result.other = constraint.from;
        result.constraint = index;
        break;
      }
    }
    if (result.cause != TEVStartCause::TimeZero) continue;
    const double offset = input.offset[static_cast<size_t>(activity)];
    if (offset > 0.0 && SameTime(offset, start)) {
      result.cause = TEVStartCause::Offset;
    } else if (parent >= 0 && SameTime(input.start[static_cast<size_t>(parent)], start)) {
      result.cause = TEVStartCause::ParentStart;
      result.other = parent;
    }
  }

  // Backward: the latest time of every point that keeps the root's end,
  // over the points in reverse topological order (Kahn's order).
  std::vector<std::vector<std::pair<int, double>>> out(static_cast<size_t>(nodes));
  std::vector<int> pending(static_cast<size_t>(nodes), 0);
  auto edge = [&](int from, int to, double weight) {
    out[static_cast<size_t>(from)].emplace_back(to, weight);
    ++pending[static_cast<size_t>(to)];
  };
  for (int activity = 0; activity < activities; ++activity) {
    edge(StartNode(activity), EndNode(activity), input.duration[static_cast<size_t>(activity)]);
    const int parent = input.parent[static_cast<size_t>(activity)];
    if (parent >= 0) {
      edge(StartNode(parent), StartNode(activity), 0.0);
      edge(EndNode(activity), EndNode(parent), 0.0);
    }
  }
  for (const TEVExplainInput::Constraint& constraint : input.constraints) {
    edge(FromNode(constraint), StartNode(constraint.to), Weight(input, constraint));
  }
  std::vector<int> order;
  order.reserve(static_cast<size_t>(nodes));
  for (int node = 0; node < nodes; ++node) {
    if (pending[static_cast<size_t>(node)] == 0) order.push_back(node);
  }
  for (size_t placed = 0; placed < order.size(); ++placed) {
    for (const auto& [to, weight] : out[static_cast<size_t>(order[placed])]) {
      if (--pending[static_cast<size_t>(to)] == 0) order.push_back(to);
    }
  }
  std::vector<double> latest(static_cast<size_t>(nodes), std::numeric_limits<double>::infinity());
  latest[static_cast<size_t>(EndNode(0))] = input.end[0];
  for (auto node = order.rbegin(); node != order.rend(); ++node) {
    double& bound = latest[static_cast<size_t>(*node)];
    for (const auto& [to, weight] : out[static_cast<size_t>(*node)]) {
      bound = std::min(bound, latest[static_cast<size_t>(to)] - weight);
    }
  }
  for (int activity = 0; activity < activities; ++activity) {
    const double start = input.start[static_cast<size_t>(activity)];
    double latestStart = latest[static_cast<size_t>(StartNode(activity))];
    // Rounding must not give a negative slack, nor a point off the model
    // (should the times not come from a solve of it) an unbounded one.
    if (latestStart < start || SameTime(latestStart, start) || !std::isfinite(latestStart)) {
      latestStart = start;
    }
    results[static_cast<size_t>(activity)].latestStart = latestStart;
  }
  return results;
}
