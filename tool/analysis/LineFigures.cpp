/*
 * Totals the station times and finds the largest in one pass, then measures each station's idle
 * time against it in a second.
 */
#include "analysis/LineFigures.h"

#include <algorithm>
#include <cmath>

namespace pprsolve {

LineFigures MeasureLine(const std::vector<StationTime>& stations) {
  LineFigures figures;
  figures.stations = static_cast<int>(stations.size());
  for (const StationTime& station : stations) {
    figures.totalWork += station.time;
    // Strictly greater, so the first of equally loaded stations stays the bottleneck.
    if (figures.bottleneck.empty() || station.time > figures.cycleTime) {
      if (station.time > 0.0) figures.bottleneck = station.name;
      figures.cycleTime = std::max(figures.cycleTime, station.time);
    }
  }
  // Keeps the -1 defaults and avoids dividing by zero.
  if (figures.cycleTime <= 0.0) return figures;
  // Times 4, 6 and 6 give 16 / (3 x 6), about 0.89.
  figures.efficiency = figures.totalWork / (figures.stations * figures.cycleTime);
  figures.balanceDelay = 1.0 - figures.efficiency;
  double squares = 0.0;
  for (const StationTime& station : stations) {
    const double idle = figures.cycleTime - station.time;
    squares += idle * idle;
  }
  figures.smoothness = std::sqrt(squares);
  return figures;
}

}  // namespace pprsolve
