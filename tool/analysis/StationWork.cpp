/*
 * Walks the outline tree to add up the work under a node and sets a station's sum against its
 * cycle time. One recursive function does the adding for both WorkOf and MeasureStation, so the
 * two count alike, and JudgeStation repeats the measurement per configuration to pick the
 * heaviest. Nodes are addressed by their index in the outline, which is only read, and the indexes
 * passed in are not range-checked.
 */
#include "analysis/StationWork.h"

#include <algorithm>

namespace pprsolve {

namespace {

const OutlineNode& NodeOf(const ModelOutline& outline, int node) {
  return outline.nodes[static_cast<size_t>(node)];
}

// The binary search needs builtIn in ascending order; a node with an empty list is built only
// under kEveryConfiguration.
bool Builds(const OutlineNode& node, int configuration) {
  return configuration == kEveryConfiguration ||
         std::binary_search(node.builtIn.begin(), node.builtIn.end(), configuration);
}

// The work of `node` (WorkOf); with `operations`, also lists its
// operations' parts at `depth` and below.
double Collect(const ModelOutline& outline, int node, int configuration, int depth,
               std::vector<OperationWork>* operations) {
  const OutlineNode& measured = NodeOf(outline, node);
  // Stopping here leaves out the whole subtree, and a station yields 0 even for itself, which is
  // why MeasureStation starts from the station's children.
  if (!Builds(measured, configuration) || IsStation(measured)) return 0.0;
  if (measured.system) {
    double work = 0.0;
    for (int child : measured.children) {
      work += Collect(outline, child, configuration, depth + 1, operations);
    }
    return work;
  }
  // An index, not a reference: the children append to the same vector and may reallocate it. The
  // entry goes in before them to keep tree order, and its work is filled in afterwards.
  const size_t entry = operations != nullptr ? operations->size() : 0;
  if (operations != nullptr) operations->push_back({node, depth, measured.duration, 0.0});
  // A composite of 10 with children of 4 and 3 adds 3 itself and returns 10; with children of 8
  // and 6 it adds 0 and returns 14.
  double parts = 0.0;
  for (int child : measured.children) {
    parts += Collect(outline, child, configuration, depth + 1, operations);
  }
  // Without children this is the duration; with them, what the own
  // duration holds beyond the parts, so that the whole is the larger of
  // the two.
  const double own =
      measured.children.empty() ? measured.duration : std::max(0.0, measured.duration - parts);
  if (operations != nullptr) (*operations)[entry].work = own;
  return parts + own;
}

}  // namespace

bool IsStation(const OutlineNode& node) { return node.system && node.hasCycleTime; }

int StationOf(const ModelOutline& outline, int node) {
  for (int above = NodeOf(outline, node).father; above >= 0;
       above = NodeOf(outline, above).father) {
    if (IsStation(NodeOf(outline, above))) return above;
  }
  return -1;
}

int StationAtOrAbove(const ModelOutline& outline, int system) {
  return IsStation(NodeOf(outline, system)) ? system : StationOf(outline, system);
}

double WorkOf(const ModelOutline& outline, int node, int configuration) {
  return Collect(outline, node, configuration, 0, nullptr);
}

StationWork MeasureStation(const ModelOutline& outline, int station, int configuration) {
  StationWork measured;
  const OutlineNode& system = NodeOf(outline, station);
  measured.station = station;
  measured.cycleTime = system.cycleTime;
  // A station the configuration does not build keeps no operations and zero work, so its whole
  // cycle counts as idle.
  if (Builds(system, configuration)) {
    for (int child : system.children) {
      measured.workContent += Collect(outline, child, configuration, 0, &measured.operations);
    }
  }
  const double cycle = measured.cycleTime;
  measured.utilisation = cycle > 0.0 ? measured.workContent / cycle : -1.0;
  // A sum of durations differs from the cycle time it equals by rounding
  // now and then (0.1 + 0.2 against 0.3): that is neither idle nor over.
  const double rounding = 1e-9 * std::max(1.0, cycle);
  // Work 12 against cycle 10 gives overload 2 and idle 0. With cycle 0, all work above the
  // tolerance is overload.
  const double beyond = measured.workContent - cycle;
  measured.overload = beyond > rounding ? beyond : 0.0;
  measured.idle = -beyond > rounding ? -beyond : 0.0;
  return measured;
}

JudgedStation JudgeStation(const ModelOutline& outline, int station) {
  JudgedStation judged;
  judged.measured = MeasureStation(outline, station);
  judged.mixedWork = judged.measured.workContent;
  if (outline.variantSelected || outline.configurationCount == 0) return judged;
  for (int position = 1; position <= outline.configurationCount; ++position) {
    StationWork variant = MeasureStation(outline, station, position);
    judged.perConfiguration.push_back(variant.workContent);
    // The first configuration always replaces the mixed measure, even when it is smaller; after
    // that only strictly more work does, so 5, 8, 8 settles on position 2.
    if (judged.judgedBy == kEveryConfiguration ||
        variant.workContent > judged.measured.workContent) {
      judged.measured = std::move(variant);
      judged.judgedBy = position;
    }
  }
  // Every configuration builds the same work: none is named.
  const double first = judged.perConfiguration.front();
  if (std::all_of(judged.perConfiguration.begin(), judged.perConfiguration.end(),
                  [first](double work) { return work == first; })) {
    judged.judgedBy = kEveryConfiguration;
  }
  return judged;
}

std::vector<int> StationsOf(const ModelOutline& outline) {
  std::vector<int> stations;
  for (size_t node = 0; node < outline.nodes.size(); ++node) {
    if (IsStation(outline.nodes[node])) stations.push_back(static_cast<int>(node));
  }
  return stations;
}

}  // namespace pprsolve
