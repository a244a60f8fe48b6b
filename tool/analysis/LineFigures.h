// The figures a line planner reads off an assignment of work to stations:
// how many stations, the line's cycle time and its bottleneck, and how
// evenly the work is spread.
#pragma once

#include <string>
#include <vector>

namespace pprsolve {

// One station's work, as the figures weigh it.
struct StationTime {
  std::string name;
  double time = 0.0;
};

struct LineFigures {
  int stations = 0;
  // The largest station time: the cycle the line can run at.
  double cycleTime = 0.0;
  // The first station with that time; "" for a line without work.
  std::string bottleneck;
  double totalWork = 0.0;
  // totalWork / (stations x cycleTime); -1 when the line has no work.
  double efficiency = -1.0;
  // 1 - efficiency; -1 when the line has no work.
  double balanceDelay = -1.0;
  // sqrt(sum over stations of (cycleTime - station time)^2): 0 for a line
  // whose stations all carry the same work.
  double smoothness = 0.0;
};

// The figures of stations in line order.
LineFigures MeasureLine(const std::vector<StationTime>& stations);

}  // namespace pprsolve
