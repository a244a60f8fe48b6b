// The HTML report as a document: whatever the model's names hold, the page
// stays one self-contained file whose data reads back as written. What it
// does in a browser is tested in tests/browser/.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "ToolRunner.h"
#include "formats/HtmlReport.h"

namespace {

using namespace ppr_tool_test;
using nlohmann::json;

std::string Example() { return ppr_test::SourcePath("examples/assembly-line.json"); }

// The text of every <script type="application/json"> block, by its id.
std::vector<std::pair<std::string, std::string>> DataBlocks(const std::string& page) {
  std::vector<std::pair<std::string, std::string>> blocks;
  // The pattern fixes the attribute order, type before id, so a block whose opening tag is written
  // differently is not found. Its one group captures the id.
  const std::regex block("<script type=\"application/json\" id=\"([^\"]+)\">");
  for (std::sregex_iterator at(page.begin(), page.end(), block), end; at != end; ++at) {
    // The match position counts from the start of the page even for later matches, so adding the
    // tag's length gives the index just after the opening tag.
    const size_t from = static_cast<size_t>(at->position(0) + at->length(0));
    // The text stops at the first closing tag, much as a browser would end it. A name that closed
    // its block early would leave cut JSON here, and the parse in the tests would fail.
    blocks.emplace_back((*at)[1], page.substr(from, page.find("</script>", from) - from));
  }
  return blocks;
}

// Builds a view with one row and one warning, and puts markup in the model's name, the row's name
// and the message, which reach the page by different fields. The row's closing tag is in capitals
// with a space before the bracket, because HTML accepts that form too. The mode must be one that
// ModeNamed knows, since the result is dereferenced at once.
pprsolve::HtmlGanttView HostileView(const std::string& mode) {
  pprsolve::HtmlGanttView view;
  view.mode = mode;
  view.report.mode = *pprsolve::ModeNamed(mode);
  view.report.model.name = "plant </script><script>alert(1)</script>";
  pprsolve::GanttRow root;
  root.object = "root";
  root.name = "Root \"quoted\" & <b>bold</b> </SCRIPT >";
  root.system = true;
  root.end = 4.0;
  view.report.rows.push_back(root);
  view.report.warnings.push_back({"over-cycle", "root", "a </script> in a message"});
  return view;
}

TEST(HtmlReport, NamesCannotCloseTheScriptOrReachOutAndReadBackWhole) {
  const std::string page =
      pprsolve::RenderGanttHtml({HostileView("classic"), HostileView("product-flow")}, 1);
  // Nothing on the page names another file or host (the SVG namespace is a
  // name, never fetched).
  for (const char* reach : {"src=", "href=", "@import", "https:"}) {
    // The search covers the data blocks too, so the strings in HostileView must not contain these
    // words themselves.
    EXPECT_EQ(page.find(reach), std::string::npos) << reach;
  }
  // The lookahead lets through references to an element of the same page, such as url(#arrow), and
  // matches any other target.
  EXPECT_FALSE(std::regex_search(page, std::regex("url\\((?!#)"))) << "a url() off the page";
  // The namespace has to go first, or the search for http: would find it.
  const std::string withoutNamespace =
      std::regex_replace(page, std::regex("http://www\\.w3\\.org/2000/svg"), "");
  EXPECT_EQ(withoutNamespace.find("http:"), std::string::npos);
  EXPECT_NE(page.find("Content-Security-Policy\" content=\"default-src 'none'"), std::string::npos);

  const auto blocks = DataBlocks(page);
  // One index block and one block for each of the two views. They come in page order: the index,
  // view 1, which is shown first, then view 0.
  ASSERT_EQ(blocks.size(), 3u);
  // The view shown first comes before the script, the others after it.
  EXPECT_EQ(blocks[1].first, "ppr-view-1");
  EXPECT_LT(page.find("id=\"ppr-view-1\""), page.find("<script>"));
  EXPECT_GT(page.find("id=\"ppr-view-0\""), page.find("<script>"));
  // Parsing undoes the escaping, so the comparisons below use the names exactly as HostileView set
  // them.
  const json view = json::parse(blocks[1].second);
  EXPECT_EQ(view["mode"], "product-flow");
  EXPECT_EQ(view["model"], "plant </script><script>alert(1)</script>");
  EXPECT_EQ(view["rows"][0]["n"], "Root \"quoted\" & <b>bold</b> </SCRIPT >");
  EXPECT_EQ(view["warnings"][0]["message"], "a </script> in a message");
  // The title is text, not markup.
  EXPECT_NE(page.find("<title>plant &lt;/script&gt;"), std::string::npos);
  EXPECT_EQ(json::parse(blocks[0].second)["initial"], 1);
}

TEST(HtmlReport, SolveEmbedsEveryModeInEveryConfigurationAndOpensOnTheOneAsked) {
  const std::string file = Scratch("plan.html");
  ToolResult run = RunTool("solve " + Example() + " --mode product-flow --config Estate --html " +
                           file + " --format csv");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string page = ReadFile(file);
  const auto blocks = DataBlocks(page);
  // Block 0 is the index: it lists the views and says which one opens. Using at() makes a page
  // without blocks throw instead of reading past the end.
  const json index = json::parse(blocks.at(0).second);
  // Every occurrence, then the model's two configurations, four modes each.
  ASSERT_EQ(index["views"].size(), 12u);
  const json& initial = index["views"][index["initial"].get<size_t>()];
  EXPECT_EQ(initial["mode"], "product-flow");
  EXPECT_EQ(initial["config"], "Estate");
  // Starts at 1 to pass over the index block, which has no rows.
  for (size_t view = 1; view < blocks.size(); ++view) {
    const json data = json::parse(blocks[view].second);
    EXPECT_FALSE(data["rows"].empty()) << blocks[view].first;
    EXPECT_FALSE(data["failed"].get<bool>()) << blocks[view].first;
  }
}

TEST(HtmlReport, EveryDrawingCommandWritesItsPageAndAFailedWriteSaysWhere) {
  for (const char* command : {"happy-path", "configs", "balance"}) {
    SCOPED_TRACE(command);
    const std::string file = Scratch(std::string(command) + ".html");
    ToolResult run = RunTool(std::string(command) + " " + Example() + " --html " + file);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string page = ReadFile(file);
    // Searching backwards from position 0 can only match at the very start, so 0 means the page
    // begins with the doctype.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("</html>"), std::string::npos);
  }
  // A directory cannot be opened as a file for writing, which makes the write fail whatever the
  // solve gives.
  const std::string directory = ppr_test::BinaryPath("tests");
  ToolResult run = RunTool("solve " + Example() + " --html " + directory);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("cannot write the report to " + directory), std::string::npos) << run.err;
}

TEST(HtmlReport, BalancePageShowsEachAssignmentSideBySide) {
  pprsolve::BalanceReport today;
  pprsolve::StationLoad station;
  station.id = "st-weld";
  station.name = "Body welding";
  station.cycleTime = 60.0;
  station.operations.push_back({"weld-roof", "Roof framing", 12.0, 12.0, 0});
  station.workContent = 12.0;
  // The share is set by hand to agree with the load: 12 of 60 is 0.2, which the page must show as
  // 20%.
  station.utilisation = 0.2;
  today.stations.push_back(station);
  // A full copy, so renaming the operation below leaves today's report as it was and the two
  // differ in that name alone.
  pprsolve::BalanceReport proposal = today;
  proposal.stations[0].operations[0].name = "Roof framing <moved>";
  // The reports are passed by address, so both must stay alive until the page is rendered.
  const std::string page = pprsolve::RenderBalanceHtml(
      "Car plant", {{"today's assignment", &today}, {"proposal", &proposal}});
  EXPECT_NE(page.find("<h2>today's assignment</h2>"), std::string::npos);
  EXPECT_NE(page.find("<h2>proposal</h2>"), std::string::npos);
  EXPECT_NE(page.find("Roof framing &lt;moved&gt;"), std::string::npos);
  EXPECT_NE(page.find(">20%<"), std::string::npos);
}

}  // namespace
