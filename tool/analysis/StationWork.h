// A station's work content: the one measure of the work a station holds,
// which `check`'s over-cycle warning, `balance` and its chart all quote,
// and which any weighing of stations against their cycles is to use.
//
// A station is a system with a cycle time. Its work content is the work of
// every operation it holds: the operations below it, also those inside the
// systems below it that have no cycle time of their own. A system below it
// with a cycle time is a station of its own and holds its own work, so each
// operation counts in one station at most: the nearest one above it.
//
// An operation without children is worth its stored duration. A composite
// operation (one with children) holds its children: the engine starts them
// within it and ends it no earlier than its own duration after its start,
// and no earlier than they end. Its own duration is the time it takes as a
// whole and its children are its parts, so it is worth the larger of its
// own duration and its children's work: no part is counted twice, and time
// that the parts do not account for is not lost.
#pragma once

#include <vector>

#include "read/ModelOutline.h"

namespace pprsolve {

// Counts every operation the outline shows; a position (1-based) of the
// model's configurations counts only what that configuration builds.
constexpr int kEveryConfiguration = 0;

// Whether `node` is a station: a system with a cycle time.
bool IsStation(const OutlineNode& node);

// The station that holds the work of `node`: the nearest station above it;
// -1 when there is none.
int StationOf(const ModelOutline& outline, int node);

// The station whose work a row shown under the system `system` belongs
// to: the system itself when it is a station, else StationOf(system).
int StationAtOrAbove(const ModelOutline& outline, int system);

// The work of `node` as the station above it counts it: of an operation as
// said above, of a system without a cycle time the work of its children,
// of a station 0 (it holds its own work).
double WorkOf(const ModelOutline& outline, int node, int configuration = kEveryConfiguration);

// One operation's part in a station's work content.
struct OperationWork {
  int node = -1;
  // The objects between it and the station: 0 right below the station, 1
  // below a composite operation or a system of the station, ...
  int depth = 0;
  double duration = 0.0;  // its stored duration
  // What it adds to the work content: an operation without children its
  // duration; a composite the part of its own duration that its children's
  // work does not cover (0 when they cover it).
  double work = 0.0;
};

// A station's work content against its cycle time.
struct StationWork {
  int station = -1;
  double cycleTime = 0.0;
  // Every operation the station holds, in the order of the tree, a
  // composite operation before its children.
  std::vector<OperationWork> operations;
  double workContent = 0.0;  // the sum of the operations' work
  // workContent / cycleTime; -1 when the cycle time is 0.
  double utilisation = -1.0;
  // Cycle time left over and work beyond the cycle time, each at least 0;
  // both are 0 when the work content equals the cycle time but for the
  // rounding of the sum.
  double idle = 0.0;
  double overload = 0.0;

  bool Overloaded() const { return overload > 0.0; }
};

// Measures the station `station` (IsStation) on what `configuration`
// builds.
StationWork MeasureStation(const ModelOutline& outline, int station,
                           int configuration = kEveryConfiguration);

// A station as it is judged against its cycle. A product variant is built
// with its own operations only, so the mix of every configuration's
// operations is never built: when the outline shows every configuration
// of a model that has some, the station is judged by the configuration
// that loads it most (`measured` is that configuration's measure, the
// first in file order among equals), and `perConfiguration` holds each
// configuration's work content in file order. Otherwise (one
// configuration selected, or none in the model) `measured` is the
// measure of what the outline shows and `judgedBy` is 0; so it is, with
// `measured` the first configuration's, when every configuration builds
// the same work there.
struct JudgedStation {
  StationWork measured;
  int judgedBy = kEveryConfiguration;  // 1-based position of the configuration judged by
  std::vector<double> perConfiguration;
  double mixedWork = 0.0;  // the work content of everything shown, every variant mixed
};

JudgedStation JudgeStation(const ModelOutline& outline, int station);

// The stations of the outline in the order of its nodes.
std::vector<int> StationsOf(const ModelOutline& outline);

}  // namespace pprsolve
