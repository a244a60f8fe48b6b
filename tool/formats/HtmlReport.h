// The interactive HTML report of pprsolve: one self-contained page (no
// request to any other file or host) that holds every view of a plan as
// data and a small script of our own that draws it as an SVG Gantt chart,
// with folding, zoom and pan on the time axis, bar tooltips, the why-chain
// of a clicked row, the critical path on a toggle, and the model's warnings
// in a side panel. The line-balance page shows one or more assignments of
// work to stations side by side.
#pragma once

#include <string>
#include <vector>

#include "analysis/StationBalance.h"
#include "read/SolveReport.h"

namespace pprsolve {

// One view the page can switch to: a solve mode (or "happy-path",
// "configurations") in one configuration ("" for every occurrence).
struct HtmlGanttView {
  std::string mode;
  std::string config;
  // Rows with their drivers, slack and dependencies (ReadRowDependencies),
  // the solved objects for the why-chains, and the warnings of the view.
  SolveReport report;
};

// A Gantt page put together view by view: each view is turned into the
// page's data as it is added, so that a caller solving many views keeps
// only their data, not their reports.
class GanttPage {
 public:
  struct View {
    std::string mode;
    std::string config;
    std::string modelName;
    std::string json;  // the view's data block
  };

  void Add(const HtmlGanttView& view);
  // The index of the view of `mode` in `config`; 0 when there is none.
  size_t Find(const std::string& mode, const std::string& config) const;
  // The whole page, showing view `initial` first (see RenderGanttHtml).
  std::string Render(size_t initial) const;

 private:
  std::vector<View> views_;
};

// The page of `views`, showing views[initial] first. Every row of the
// chart carries its object id, parent, predecessors, driver, slack and
// link kinds as data attributes; the why-chain a click highlights is the
// one `pprsolve why` prints (WhyChains).
std::string RenderGanttHtml(const std::vector<HtmlGanttView>& views, size_t initial);

// One assignment of work to stations, under its title ("today's
// assignment", "proposal").
struct HtmlBalancePanel {
  std::string title;
  const BalanceReport* report = nullptr;
};

// The line-balance page: the panels side by side, each station's load
// against its cycle time with the names of its operations.
std::string RenderBalanceHtml(const std::string& modelName,
                              const std::vector<HtmlBalancePanel>& panels);

}  // namespace pprsolve
