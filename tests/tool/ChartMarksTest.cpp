// What the charts mark, as a planner reads them: titles that name the
// model, the view and the configuration; drifted parts only where they
// drifted to; cycle windows, their overruns and the wrap's pieces; the
// model's tree in the happy-path and configurations charts; the balance
// chart's names, unit and configurations.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "TestPaths.h"
#include "ToolRunner.h"
#include "analysis/StationBalance.h"
#include "charts/BalanceChart.h"
#include "charts/ChartDrawing.h"
#include "charts/GanttChart.h"
#include "read/SolveReport.h"

namespace {

using ppr_tool_test::ReadFile;
using ppr_tool_test::RunTool;
using ppr_tool_test::Scratch;
using ppr_tool_test::ToolResult;

std::string Model(const std::string& name) { return ppr_test::SourcePath("tests/models/" + name); }

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

std::string Chart(const std::string& arguments) {
  const std::string chart = Scratch("marks.svg");
  const ToolResult run = RunTool(arguments + " -q --svg " + chart);
  EXPECT_EQ(run.status, 0) << arguments << "\n" << run.err;
  return ReadFile(chart);
}

// x and width of the rect whose tooltip starts with `title`.
void RectBefore(const std::string& svg, const std::string& title, double& x, double& width) {
  const size_t at = svg.find("<title>" + title);
  ASSERT_NE(at, std::string::npos) << title;
  const size_t rect = svg.rfind("<rect ", at);
  const std::string tag = svg.substr(rect, at - rect);
  std::smatch match;
  ASSERT_TRUE(std::regex_search(tag, match, std::regex("x=\"([-0-9.]+)\".*width=\"([0-9.]+)\"")))
      << tag;
  x = std::stod(match[1]);
  width = std::stod(match[2]);
}

TEST(ChartMarks, TitlesNameTheModelTheViewAndTheConfiguration) {
  struct Case {
    const char* configuration;
    bool modelHasConfigurations;
    const char* expected;
  };
  const Case cases[] = {
      {"", false, "Line, product-flow view: products"},
      {"", true, "Line, product-flow view, all configurations: products"},
      {"City", true, "Line, product-flow view, configuration City: products"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(pprsolve::ChartTitleText("Line", "product-flow view", test.configuration,
                                       test.modelHasConfigurations, "products"),
              test.expected);
  }
  const std::string model = ppr_test::SourcePath("examples/assembly-line.json");
  EXPECT_NE(Chart("solve " + model + " --mode product-flow --config Estate")
                .find(">Car assembly plant, product-flow view, configuration Estate<title>"),
            std::string::npos);
  const std::string balance = Chart("balance " + model + " --config Estate");
  EXPECT_NE(balance.find(">Car assembly plant, line balance, configuration Estate<title>"),
            std::string::npos);
  EXPECT_NE(balance.find(">work content (min)</text>"), std::string::npos);
}

// op12 runs past s1's window but stays in s1: it is no drifted part. s1's
// overrun is marked at its window's end; s2's window ends with the view.
TEST(ChartMarks, APartThatStayedHomeIsNoDriftAndTheOverrunIsMarked) {
  const std::string svg = Chart("solve " + Model("tool/tool-drift.json") + " --mode product-flow");
  EXPECT_NE(svg.find(">op12</text>"), std::string::npos);
  EXPECT_EQ(svg.find("\u00bb"), std::string::npos);
  EXPECT_EQ(svg.find("drifted"), std::string::npos) << "no drifted colour, none in the legend";
  EXPECT_NE(svg.find("<title>s1: work runs 4 past its cycle (ends 14, cycle window ends 10)"),
            std::string::npos);
  EXPECT_NE(svg.find(">+4</text>"), std::string::npos);
  EXPECT_EQ(Count(svg, "past its cycle ("), 1u) << "s2 ends within its window";
  double x1 = 0, width1 = 0, x2 = 0, width2 = 0;
  RectBefore(svg, "cycle window of s1", x1, width1);
  RectBefore(svg, "cycle window of s2", x2, width2);
  const double perUnit = width1 / 10.0;  // s1's window: 0 - 10
  EXPECT_NEAR(x2 - x1, 14 * perUnit, 0.05);
  EXPECT_NEAR(width2, 3 * perUnit, 0.05) << "shaded from 14 to the view's end at 17, not to 24";
}

// The example plant: only the parts shown under another station than their
// own are marked; those that never left (Roof framing, Weld inspection's
// head in Body welding) are not.
TEST(ChartMarks, OnlyPartsUnderAnotherStationAreMarkedAsDrifted) {
  const std::string svg = Chart("solve " + ppr_test::SourcePath("examples/assembly-line.json") +
                                " --mode product-flow");
  EXPECT_EQ(Count(svg, ">\u00bb "), 5u) << "four parts and the legend";
  for (const char* moved :
       {"Weld inspection", "Oven curing", "Carpet and seats", "Wheel mounting"}) {
    EXPECT_NE(svg.find(std::string(">\u00bb ") + moved + "</text>"), std::string::npos) << moved;
  }
  EXPECT_NE(svg.find(">Roof framing</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Weld inspection</text>"), std::string::npos);
  EXPECT_NE(svg.find("Weld inspection (weld-check), drifted here from Body welding"),
            std::string::npos);
  EXPECT_NE(svg.find(">\u00bb part of an operation, under the station that does it</text>"),
            std::string::npos);
}

// Bolt lies wholly past the cycle: its piece, moved back, is past-the-cycle
// work too.
TEST(ChartMarks, WorkWhollyPastTheCycleIsDrawnAsPastTheCycle) {
  const std::string svg =
      Chart("solve " + Model("tool/tool-wrap-past.json") + " --mode system-zero-wrap");
  const size_t piece =
      svg.find("<title>wrap 2 of 2 (span, past the cycle end, folded back): 2 - 5</title>");
  ASSERT_NE(piece, std::string::npos) << svg;
  EXPECT_NE(svg.rfind("fill=\"#17695f\"", piece), std::string::npos);
  EXPECT_GT(svg.rfind("fill=\"#17695f\"", piece), svg.rfind("<rect ", piece));
  // Assemble's first piece lies in the cycle: its own colour.
  EXPECT_NE(svg.find("<title>wrap 1 of 2 (span): 4 - 12</title>"), std::string::npos);
}

TEST(ChartMarks, AWrappedCriticalRowKeepsItsOutline) {
  pprsolve::SolveReport report;
  report.mode = pprsolve::ViewMode::kSystemZeroWrap;
  pprsolve::GanttRow station;
  station.object = "S";
  station.name = "S";
  station.system = true;
  station.cycleTime = 10;
  station.end = 14;
  pprsolve::GanttRow wrapped;
  wrapped.object = "A";
  wrapped.name = "A";
  wrapped.parent = 0;
  wrapped.depth = 1;
  wrapped.start = 4;
  wrapped.end = 14;
  wrapped.critical = true;
  wrapped.wrapCount = 2;
  wrapped.wraps = {{4, 14, 1}, {0, 4, 4}};
  report.rows = {station, wrapped};
  const std::string svg = pprsolve::RenderGanttSvg(report, false);
  EXPECT_EQ(Count(svg, "stroke=\"#d62828\" stroke-width=\"2\" rx=\"3\""), 1u);
}

// Systems as systems, the tree indented; the configurations as bands of
// one set of rows, what only some build marked.
TEST(ChartMarks, HappyPathAndConfigurationsShowTheModelsTree) {
  const std::string model = ppr_test::SourcePath("examples/assembly-line.json");
  const std::string happy = Chart("happy-path " + model);
  // Body welding is a system two levels down; Load underbody an operation in it.
  EXPECT_NE(happy.find("x=\"44\" y=\"161\" clip-path=\"url(#label-column)\" "
                       "font-weight=\"bold\">Body welding</text>"),
            std::string::npos)
      << happy;
  EXPECT_NE(happy.find("x=\"56\" y=\"183\" clip-path=\"url(#label-column)\">Load underbody</text>"),
            std::string::npos);
  EXPECT_GE(Count(happy, "fill=\"#4a78b5\""), 8u) << "the root, 2 areas and 5 stations in blue";

  const std::string configs = Chart("configs " + model);
  EXPECT_EQ(Count(configs, ">Roof rails (Estate only)</text>"), 1u);
  EXPECT_EQ(Count(configs, ">Rear spoiler (Sedan only)</text>"), 1u);
  EXPECT_EQ(Count(configs, ">Load underbody</text>"), 1u) << "one row per object, not per variant";
  EXPECT_NE(configs.find("<title>Roof rails (Estate only), configuration Estate: "),
            std::string::npos);
  EXPECT_EQ(configs.find("<title>Roof rails (Estate only), configuration Sedan: "),
            std::string::npos);
  std::smatch height;
  ASSERT_TRUE(std::regex_search(configs, height, std::regex("height=\"([0-9.]+)\"")));
  EXPECT_LT(std::stod(height[1]), 1300.0);
}

// Long station names on two lines; operation names where they fit; every
// configuration's work marked without a --config.
TEST(ChartMarks, TheBalanceChartNamesStationsOperationsAndConfigurations) {
  pprsolve::BalanceReport report;
  report.model = "Bicycle line";
  report.timeUnit = "min";
  report.configurations = {"City", "Sport"};
  pprsolve::StationLoad station;
  station.name = "Cockpit and handlebar assembly";
  station.cycleTime = 15;
  station.workContent = 16.5;
  station.configurationWork = {13.5, 12};
  station.operations = {{"a", "Fit stem", 10, 10, 0},
                        {"b", "Tape bar", 0.2, 0.2, 0},
                        {"c", "Fit brake levers", 6.3, 6.3, 0}};
  report.stations = {station};
  const std::string svg = pprsolve::RenderBalanceSvg(report);
  EXPECT_NE(svg.find(">Bicycle line, line balance, all configurations<title>"), std::string::npos);
  EXPECT_NE(svg.find("<tspan x=\"178\" dy=\"0\">Cockpit and handlebar</tspan>"
                     "<tspan x=\"178\" dy=\"13\">assembly</tspan>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("Fit stem</text>"), std::string::npos);
  EXPECT_EQ(svg.find("Tape bar</text>"), std::string::npos) << "too low a piece for its name";
  EXPECT_NE(svg.find("<title>Tape bar (Cockpit and handlebar assembly): 0.2 min</title>"),
            std::string::npos);
  EXPECT_NE(svg.find(">City</text>"), std::string::npos);
  EXPECT_NE(svg.find("configuration Sport: work content 12 min"), std::string::npos);
  EXPECT_NE(svg.find(">work content (min)</text>"), std::string::npos);
}

// The x and width of the first rect after `from`.
void RectAfter(const std::string& svg, size_t from, double& x, double& width) {
  const size_t rect = svg.find("<rect ", from);
  ASSERT_NE(rect, std::string::npos);
  const std::string tag = svg.substr(rect, svg.find('>', rect) - rect);
  std::smatch match;
  ASSERT_TRUE(std::regex_search(tag, match, std::regex("x=\"([-0-9.]+)\".*width=\"([0-9.]+)\"")))
      << tag;
  x = std::stod(match[1]);
  width = std::stod(match[2]);
}

// Link labels lie beside the bars, never on them: SS before the bar it
// reaches, or after it when the bar starts at the plot's left edge; FF
// after the bar.
TEST(ChartMarks, LinkLabelsStayOffTheBars) {
  const std::string svg =
      Chart("solve " + Model("tool/tool-start-links.json") + " --mode classic --links");
  struct Case {
    const char* row;
    const char* label;
  };
  for (const Case& test : {Case{"Inspect", "SS"}, Case{"Seal", "FF"}}) {
    double barX = 0, barWidth = 0, labelX = 0, labelWidth = 0;
    RectAfter(svg, svg.find(std::string(">") + test.row + "</text>"), barX, barWidth);
    const size_t label = svg.find(std::string(">") + test.label + "</text>");
    ASSERT_NE(label, std::string::npos) << test.label;
    RectAfter(svg, svg.rfind("<rect ", label), labelX, labelWidth);
    EXPECT_GE(labelX, barX + barWidth) << test.label;
  }
  EXPECT_NE(svg.find("<title>Inspect: SS after &quot;Unpack&quot; (family start)"),
            std::string::npos);
}

// Today's balance and the proposal's side by side, the proposal's
// stations stacked with their operations too.
TEST(ChartMarks, TheProposalChartStacksTheProposedStations) {
  const std::string svg = Chart("balance " + ppr_test::SourcePath("examples/assembly-line.json") +
                                " --propose --cycle-time 60");
  const size_t proposal = svg.find("<g class=\"proposal\"");
  ASSERT_NE(proposal, std::string::npos);
  EXPECT_NE(svg.find(">Car assembly plant, today's line balance, all configurations<title>"),
            std::string::npos);
  EXPECT_NE(svg.find(">Car assembly plant, proposed: ", proposal), std::string::npos);
  EXPECT_NE(svg.find("<title>Load underbody (", proposal), std::string::npos);
}

}  // namespace
