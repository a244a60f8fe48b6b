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
  if (constraint.edge != TEVConstraintEdge::EndTogether) return constraint.lag;
  const size_t to = static_cast<size_t>(constraint.to);
  return constraint.lag -
         (input.endTogetherLength.empty() ? input.duration[to] : input.endTogetherLength[to]);
}

}  // namespace

std::vector<bool> TEVFindJunctions(const TEVExplainInput& input) {
  const size_t activities = input.parent.size();
  std::vector<bool> junction(activities, false);
  if (input.engineMade.size() != activities) return junction;
  for (size_t activity = 1; activity < activities; ++activity) {
    junction[activity] = input.engineMade[activity] && input.parent[activity] == 0 &&
                         input.duration[activity] == 0.0 && !(input.offset[activity] > 0.0);
  }
  for (size_t activity = 1; activity < activities; ++activity) {
    const int parent = input.parent[activity];
    if (parent >= 0) junction[static_cast<size_t>(parent)] = false;
  }
  for (const TEVExplainInput::Constraint& constraint : input.constraints) {
    if (constraint.stored || constraint.edge == TEVConstraintEdge::EndTogether) {
      junction[static_cast<size_t>(constraint.from)] = false;
      junction[static_cast<size_t>(constraint.to)] = false;
    }
  }
  return junction;
}

namespace {

// Every point of the model in Kahn's order (those on a cycle left out).
std::vector<int> KahnOrder(const TEVExplainInput& input) {
  const int activities = static_cast<int>(input.parent.size());
  const int nodes = 2 * activities;
  // The edges out of each point are kept in one flat array (counted, then
  // placed), in the order they are listed below: a model has millions of
  // them, and a list per point would cost an allocation each.
  auto forEachEdge = [&input, activities](auto&& visit) {
    for (int activity = 0; activity < activities; ++activity) {
      visit(StartNode(activity), EndNode(activity), input.duration[static_cast<size_t>(activity)]);
      const int parent = input.parent[static_cast<size_t>(activity)];
      if (parent >= 0) {
        visit(StartNode(parent), StartNode(activity), 0.0);
        visit(EndNode(activity), EndNode(parent), 0.0);
      }
    }
    for (const TEVExplainInput::Constraint& constraint : input.constraints) {
      visit(FromNode(constraint), StartNode(constraint.to), Weight(input, constraint));
    }
  };
  std::vector<int> outBegin(static_cast<size_t>(nodes) + 1, 0);
  std::vector<int> pending(static_cast<size_t>(nodes), 0);
  forEachEdge([&](int from, int to, double) {
    ++outBegin[static_cast<size_t>(from) + 1];
    ++pending[static_cast<size_t>(to)];
  });
  for (size_t node = 0; node < static_cast<size_t>(nodes); ++node) {
    outBegin[node + 1] += outBegin[node];
  }
  std::vector<std::pair<int, double>> out(static_cast<size_t>(outBegin.back()));
  {
    std::vector<int> next(outBegin.begin(), outBegin.end() - 1);
    forEachEdge([&](int from, int to, double weight) {
      out[static_cast<size_t>(next[static_cast<size_t>(from)]++)] = {to, weight};
    });
  }
  auto edgesOut = [&outBegin, &out](int node) {
    struct Range {
      const std::pair<int, double>* first;
      const std::pair<int, double>* last;
      const std::pair<int, double>* begin() const { return first; }
      const std::pair<int, double>* end() const { return last; }
    };
    return Range{out.data() + outBegin[static_cast<size_t>(node)],
                 out.data() + outBegin[static_cast<size_t>(node) + 1]};
  };
  std::vector<int> order;
  order.reserve(static_cast<size_t>(nodes));
  for (int node = 0; node < nodes; ++node) {
    if (pending[static_cast<size_t>(node)] == 0) order.push_back(node);
  }
  for (size_t placed = 0; placed < order.size(); ++placed) {
    for (const auto& [to, weight] : edgesOut(order[placed])) {
      if (--pending[static_cast<size_t>(to)] == 0) order.push_back(to);
    }
  }

  return order;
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

  // The points in topological order, for both passes: the forward one
  // reads what a junction was driven by before its successors. The solve's
  // own order where it is given, else Kahn's.
  const std::vector<int> found =
      input.order.size() == static_cast<size_t>(nodes) ? std::vector<int>() : KahnOrder(input);
  const std::vector<int>& order = found.empty() ? input.order : found;

  // Forward: the relation that gives each start. Through a junction, the
  // constraint seen is the one whose first step was given first among those
  // that give the junction's start: `through` keeps it per junction. The
  // constraints into each activity, in the order given, are one flat array
  // as well.
  std::vector<int> intoBegin(static_cast<size_t>(activities) + 1, 0);
  for (const TEVExplainInput::Constraint& constraint : input.constraints) {
    ++intoBegin[static_cast<size_t>(constraint.to) + 1];
  }
  for (size_t activity = 0; activity < static_cast<size_t>(activities); ++activity) {
    intoBegin[activity + 1] += intoBegin[activity];
  }
  std::vector<int> into(input.constraints.size());
  {
    std::vector<int> next(intoBegin.begin(), intoBegin.end() - 1);
    for (size_t index = 0; index < input.constraints.size(); ++index) {
      const size_t to = static_cast<size_t>(input.constraints[index].to);
      into[static_cast<size_t>(next[to]++)] = static_cast<int>(index);
    }
  }
  const std::vector<bool> junction = TEVFindJunctions(input);
  struct Through {
    int from = -1;   // the activity before the junctions
    int first = -1;  // the constraint out of it: the first step
    double lag = 0.0;
  };
  std::vector<Through> through(static_cast<size_t>(activities));
  std::vector<bool> explained(static_cast<size_t>(activities), false);
  auto explain = [&](int activity) {
    if (explained[static_cast<size_t>(activity)]) return;
    explained[static_cast<size_t>(activity)] = true;
    TEVExplainResult& result = results[static_cast<size_t>(activity)];
    const double start = input.start[static_cast<size_t>(activity)];
    const bool isJunction = junction[static_cast<size_t>(activity)];
    Through seen;
    for (int slot = intoBegin[static_cast<size_t>(activity)];
         slot < intoBegin[static_cast<size_t>(activity) + 1]; ++slot) {
      const int index = into[static_cast<size_t>(slot)];
      const TEVExplainInput::Constraint& constraint = input.constraints[static_cast<size_t>(index)];
      if (!SameTime(time(FromNode(constraint)) + Weight(input, constraint), start)) continue;
      if (isJunction && result.cause == TEVStartCause::TimeZero) {
        // A junction's own driver, as for any activity.
        result.cause = TEVStartCause::Constraint;
        result.other = constraint.from;
        result.constraint = index;
        result.lag = constraint.lag;
      }
      Through candidate{constraint.from, index, constraint.lag};
      if (junction[static_cast<size_t>(constraint.from)]) {
        // A junction that nothing before it drove gives no constraint.
        const Through& before = through[static_cast<size_t>(constraint.from)];
        if (before.from < 0) continue;
        candidate = before;
        candidate.lag += constraint.lag;
      }
      if (seen.from < 0 || candidate.first < seen.first) seen = candidate;
    }
    if (isJunction) {
      through[static_cast<size_t>(activity)] = seen;
    } else if (seen.from >= 0) {
      result.cause = TEVStartCause::Constraint;
      result.other = seen.from;
      result.constraint = seen.first;
      result.lag = seen.lag;
    }
    if (result.cause != TEVStartCause::TimeZero) return;
    const int parent = input.parent[static_cast<size_t>(activity)];
    const double offset = input.offset[static_cast<size_t>(activity)];
    if (offset > 0.0 && SameTime(offset, start)) {
      result.cause = TEVStartCause::Offset;
    } else if (parent >= 0 && SameTime(input.start[static_cast<size_t>(parent)], start)) {
      result.cause = TEVStartCause::ParentStart;
      result.other = parent;
    }
  };
  for (int node : order) {
    if ((node & 1) == 0) explain(node >> 1);
  }
  // Should the times not come from a solve (a cycle), the rest in model order.
  for (int activity = 0; activity < activities; ++activity) explain(activity);

  // Backward: the latest time of every point that keeps the root's end, in
  // reverse topological order. Each point takes the bounds of its
  // successors: the fixed ones (its end for a start, the parent's end for
  // an end) it reads, the others (a child's start, a constraint's
  // successor) have passed theirs on already. So the containment edges come
  // from the parent array and the constraints from those into each start,
  // and no list of the edges out of each point is made. A junction lasts
  // nothing, so the latest start passes through it as through the
  // constraints it stands for.
  std::vector<double> latest(static_cast<size_t>(nodes), std::numeric_limits<double>::infinity());
  latest[static_cast<size_t>(EndNode(0))] = input.end[0];
  for (auto node = order.rbegin(); node != order.rend(); ++node) {
    const size_t activity = static_cast<size_t>(*node >> 1);
    const int parent = input.parent[activity];
    double& bound = latest[static_cast<size_t>(*node)];
    if ((*node & 1) != 0) {
      if (parent >= 0) bound = std::min(bound, latest[static_cast<size_t>(EndNode(parent))]);
      continue;
    }
    bound = std::min(bound, latest[static_cast<size_t>(EndNode(static_cast<int>(activity)))] -
                                input.duration[activity]);
    if (parent >= 0) {
      double& before = latest[static_cast<size_t>(StartNode(parent))];
      before = std::min(before, bound);
    }
    for (int slot = intoBegin[activity]; slot < intoBegin[activity + 1]; ++slot) {
      const TEVExplainInput::Constraint& constraint =
          input.constraints[static_cast<size_t>(into[static_cast<size_t>(slot)])];
      double& before = latest[static_cast<size_t>(FromNode(constraint))];
      before = std::min(before, bound - Weight(input, constraint));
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
