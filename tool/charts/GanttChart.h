// The SVG Gantt chart of a solved view.
#pragma once

#include <string>
#include <vector>

#include "read/SolveReport.h"

namespace pprsolve {

// svg: a complete SVG document.
// The critical rows (no slack) are outlined in red; in the product-flow and
// system-zero views each system with a cycle time shows its cycle window;
// with `links`, each row's stored links are arrows (read into the rows'
// dependencies first), labelled with their lags.
std::string RenderGanttSvg(const SolveReport& report, bool links = false);

// What a chart says of the solve it draws: its name, what it shows in a
// planner's words, and whether each station shows its cycle window.
struct ChartView {
  std::string name;
  std::string words;
  bool cycleWindows = false;
  // The configurations of the rows' bands (GanttRow::bands), in their order.
  std::vector<std::string> bandNames;
};

// The Gantt chart of rows that another solve than a view's gave (the
// happy path, the configurations), as `view`.
std::string RenderGanttSvg(const SolveReport& report, const ChartView& view);

}  // namespace pprsolve
