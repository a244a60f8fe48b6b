// The page is written in this order so that the first view draws before
// the browser has read the rest: the style, the controls, the first view's
// data, the script, then every other view's data, each in its own block
// that the script parses only when the planner switches to it.
#include "formats/HtmlReport.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <sstream>
#include <unordered_map>

#include "analysis/SolveExplanation.h"
#include "analysis/StationBalance.h"
#include "charts/BalanceChart.h"
#include "charts/ChartDrawing.h"
#include "formats/BalanceFormats.h"
#include "formats/DrivenByText.h"
#include "formats/HtmlPage.h"
#include "formats/JsonWriter.h"
#include "read/GanttRows.h"
#include "read/ModelWarning.h"
#include "read/SolveReport.h"
#include "read/ViewMode.h"
#include "support/Text.h"

namespace pprsolve {

namespace {

// A JSON text that may stand inside a <script> element: "</" never closes
// it there ("<\/" reads back as the same string).
std::string ScriptSafe(std::string json) {
  // "</" can only occur inside a string here, since JSON's own punctuation has no "<", so the
  // added backslash is always a legal escape. The search resumes at the slash of the three
  // characters just written, which cannot match again: "</b></i>" becomes "<\/b><\/i>" in two
  // steps.
  for (size_t at = json.find("</"); at != std::string::npos; at = json.find("</", at + 2)) {
    json.replace(at, 2, "<\\/");
  }
  return json;
}

// Appends JSON piece by piece to one string. It checks no structure: callers write braces,
// brackets and the commas between array entries themselves through Raw. Each method returns the
// writer itself, so that an object reads as one chain of calls.
class JsonText {
 public:
  // Copies the text unescaped, so it is meant for punctuation and fixed literals; model text goes
  // through Str.
  JsonText& Raw(const char* text) {
    out_ += text;
    return *this;
  }
  // Callers pass the plain text and put no quotes around it; the result stands as a whole JSON
  // string, as a value or as an object key.
  JsonText& Str(const std::string& text) {
    AppendJsonString(out_, text);
    return *this;
  }
  JsonText& Num(double value) {
    AppendJsonNumber(out_, value);
    return *this;
  }
  JsonText& Int(long value) {
    out_ += std::to_string(value);
    return *this;
  }
  // `,"key":`
  JsonText& Key(const char* key) {
    // The comma comes first, so the first key of an object cannot be written with Key: after
    // {"i":"a" a call of Key("n") gives {"i":"a","n": and the value follows. The key itself is not
    // escaped and has to be a plain literal.
    out_ += ",\"";
    out_ += key;
    out_ += "\":";
    return *this;
  }
  // Hands out the buffer itself, not a copy, so that a finished writer can have its text moved
  // out; nothing should be appended after that.
  std::string& Text() { return out_; }

 private:
  std::string out_;
};

// What a view is called in the page's selector.
std::string ModeLabel(const std::string& mode) {
  // The mode's own name stays the value the selector works with; only the label shown comes from
  // here. A mode not listed is labelled with its name.
  if (mode == "classic") return "classic: the plan as linked";
  if (mode == "system-zero") return "system-zero: every station on its own clock";
  if (mode == "system-zero-wrap") return "system-zero-wrap: work past the cycle folded back";
  if (mode == "product-flow") return "product-flow: through the cycle windows";
  if (mode == "happy-path") return "happy path";
  if (mode == "configurations") return "happy path per configuration";
  return mode;
}

// Kind of a row's bar: "s" system, "o" operation, "g" segment, "w" wrapped.
const char* BarKind(const GanttRow& row) {
  // The order decides for rows that fit more than one kind: a wrapped row is "w" even when it is a
  // system or a segment. The letter becomes the row's CSS class, and the script looks for "s" when
  // it searches for cycle windows, so a row marked "w" is not taken as a system there.
  if (row.wrapCount > 0) return "w";
  if (row.system) return "s";
  if (row.segment || row.segmentKind >= 0) return "g";
  return "o";
}

// Writes one row as an object with short keys, as the script reads them. Optional keys are left
// out when they have nothing to say, and the script takes a missing key as "no" or "unknown".
// Renaming a key or changing the order inside an array needs the same change in the script.
void WriteRow(JsonText& json, const GanttRow& row, const WhyChains& chains) {
  json.Raw("{\"i\":").Str(row.object).Key("n").Str(row.name);
  // The parent is an index into the same rows array, so rows may not be skipped or reordered on
  // the way out. No parent becomes -1, because the script climbs with "while p >= 0".
  json.Key("p").Int(row.parent == kNoRow ? -1 : static_cast<long>(row.parent));
  json.Key("d").Int(row.depth).Key("k").Raw("\"").Raw(BarKind(row)).Raw("\"");
  json.Key("s").Num(row.start).Key("e").Num(row.end);
  // Segments carry their object's id too; this flag keeps them out of the script's map from an id
  // to the object's own row.
  if (row.segment) json.Key("sg").Raw("1");
  // Picks the segment's fill in the script. It may be there without "sg", since the kind letter
  // "g" is given for either sign of a segment.
  if (row.segmentKind >= 0) json.Key("sk").Int(row.segmentKind);
  // Without a positive cycle time the key is missing, the script's test c > 0 fails, and the row
  // gets no cycle window.
  if (row.cycleTime > 0.0) json.Key("c").Num(row.cycleTime);
  // Each piece is [start, end, kind], read by position. Two pieces of kinds 3 and 4 could read
  // [[50,60,3],[0,5,4]]; the script stacks them as thin stripes in the row's bar, in this order.
  if (!row.wraps.empty()) {
    json.Key("w").Raw("[");
    for (size_t index = 0; index < row.wraps.size(); ++index) {
      const WrapSegment& wrap = row.wraps[index];
      json.Raw(index == 0 ? "[" : ",[").Num(wrap.start).Raw(",").Num(wrap.end).Raw(",");
      json.Int(wrap.kind).Raw("]");
    }
    json.Raw("]");
  }
  // Pairs of start and end, drawn as small marks along the bottom of the bar in two alternating
  // shades, so that neighbours can be told apart.
  if (!row.items.empty()) {
    json.Key("it").Raw("[");
    for (size_t index = 0; index < row.items.size(); ++index) {
      json.Raw(index == 0 ? "[" : ",[").Num(row.items[index].start).Raw(",");
      json.Num(row.items[index].end).Raw("]");
    }
    json.Raw("]");
  }
  const DrivenBy& driven = row.drivenBy;
  // An empty kind means that the row was not explained. All five driver keys are then missing, and
  // the tooltip leaves out its "driven by" and "link" lines.
  if (!driven.kind.empty()) {
    json.Key("dv").Str(DrivenByText(driven)).Key("dk").Str(driven.kind);
    if (!driven.from.empty()) json.Key("df").Str(driven.from);
    if (!driven.relation.empty()) json.Key("dr").Str(driven.relation);
    if (!driven.family.empty()) json.Key("fa").Str(driven.family);
  }
  // A negative slack stands for unknown and is left out. Zero must be written, because the tooltip
  // shows "slack: 0" for it but "slack: unknown" for a missing key.
  if (row.slack >= 0.0) json.Key("sl").Num(row.slack);
  if (row.critical) json.Key("cr").Raw("1");
  // Each link is [from, relation, family, lag] and is read by position in the tooltip and in the
  // row's data attributes. A lag of 0 is still written; the tooltip just does not mention it.
  if (!row.dependencies.empty()) {
    json.Key("pr").Raw("[");
    for (size_t index = 0; index < row.dependencies.size(); ++index) {
      const RowDependency& link = row.dependencies[index];
      json.Raw(index == 0 ? "[" : ",[").Str(link.from).Raw(",").Str(link.relation).Raw(",");
      json.Str(link.family).Raw(",").Num(link.lag).Raw("]");
    }
    json.Raw("]");
  }
  // A segment shares its object's id, and the script looks up "mv" on the object's own row even
  // when a segment was clicked, so writing it on segments would only repeat the text.
  if (!row.segment) {
    const std::string moved = chains.MovedStep(row.object);
    if (!moved.empty()) json.Key("mv").Str(moved);
  }
  json.Raw("}");
}

// The data of one view: its rows, the why-step of every solved object
// (text, next object, 1 when the next object's start held it rather than
// its end, and the text it takes right after a moved row's first step when
// that differs) and its warnings.
std::string ViewJson(const HtmlGanttView& view) {
  // Builds the whole block at once, in three parts that refer to each other by object id: the
  // rows, the why-steps and the warnings. The chains are made from this view's own report, so that
  // the steps belong to the times drawn with them.
  const SolveReport& report = view.report;
  const WhyChains chains(report);
  JsonText json;
  json.Raw("{\"mode\":").Str(view.mode).Key("config").Str(view.config);
  json.Key("model").Str(report.model.name).Key("unit").Str(report.model.timeUnit);
  // On a failed solve the rows are still written. The script then lists their names and shows the
  // message, but draws no bars, cycle windows or chain arrows.
  json.Key("failed").Raw(SolveFailed(report.result, report.message) ? "true" : "false");
  json.Key("result").Str(FormatResult(report.result)).Key("message").Str(report.message);
  // A view whose name is not a ViewMode gives an empty optional; the test before the dereference
  // makes such a view one without cycle windows.
  const std::optional<ViewMode> mode = ModeNamed(view.mode);
  const bool cycleWindows = mode && HasCycleWindows(*mode);
  json.Key("windows").Raw(cycleWindows ? "true" : "false");
  json.Key("rows").Raw("[");
  // Written in report order without gaps, because each "p" is a position in this array. The script
  // also relies on a parent standing directly before its block of deeper rows when it folds.
  for (size_t index = 0; index < report.rows.size(); ++index) {
    if (index > 0) json.Raw(",");
    WriteRow(json, report.rows[index], chains);
  }
  json.Raw("]").Key("why").Raw("{");
  bool first = true;
  // Keyed by object id, so that the script can follow a chain by looking up the next object until
  // one has no entry or was seen before.
  for (const SolvedObject& solved : report.solved) {
    // The id is written with Str, not Key: it is model data and needs escaping, and Key would also
    // put in a comma of its own.
    json.Raw(first ? "" : ",").Str(solved.id).Raw(":[");
    first = false;
    const std::string text = chains.SolvedStep(solved.id, false);
    // An empty next object ends the chain in the script.
    json.Str(text).Raw(",").Str(chains.NextStep(solved.id));
    // This flag picks the end of the driver's bar from which the chain arrow leaves: its start for
    // 1, its finish for 0.
    json.Raw(DrivenByStartOf(solved.drivenBy) ? ",1" : ",0");
    // The fourth entry is there only when the wording differs; the script tells by the array's
    // length (more than 3) whether to use it. This keeps most of the repeated text out of a large
    // page.
    const std::string opening = chains.SolvedStep(solved.id, true);
    if (opening != text) json.Raw(",").Str(opening);
    json.Raw("]");
  }
  json.Raw("}").Key("warnings").Raw("[");
  // The object id lets the script make a warning clickable when the view has a row of that object;
  // other warnings are shown as plain text.
  for (size_t index = 0; index < report.warnings.size(); ++index) {
    const ModelWarning& warning = report.warnings[index];
    json.Raw(index == 0 ? "{\"code\":" : ",{\"code\":").Str(warning.code);
    json.Key("object").Str(warning.object).Key("message").Str(warning.message).Raw("}");
  }
  json.Raw("]}");
  // Escaping for the script element is done once, over the finished text, so no single field has
  // to care for it. The buffer is moved out rather than copied, as the writer is not used again.
  return ScriptSafe(std::move(json.Text()));
}

// The list of views for the selectors.
std::string IndexJson(const std::vector<GanttPage::View>& views, size_t initial) {
  // The place of a view in this list is also the number in the id of its data block ("ppr-view-2"
  // for the third), so both must come from the same vector in the same order.
  JsonText json;
  json.Raw("{\"initial\":").Int(static_cast<long>(initial)).Key("views").Raw("[");
  for (size_t index = 0; index < views.size(); ++index) {
    json.Raw(index == 0 ? "{\"mode\":" : ",{\"mode\":").Str(views[index].mode);
    json.Key("label").Str(ModeLabel(views[index].mode));
    json.Key("config").Str(views[index].config).Raw("}");
  }
  json.Raw("]}");
  return ScriptSafe(std::move(json.Text()));
}

// Nothing on the page may reach another file or host: the browser is told
// so, and refuses anything but the page's own style and script.
const char* const kPageHead =
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
    "style-src 'unsafe-inline'; script-src 'unsafe-inline'\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";

// The type keeps the browser from running the block; it is inert text until the script parses it.
// Neither argument is escaped here: the JSON must have gone through ScriptSafe, and the id must be
// a plain name.
void AppendDataBlock(std::string& out, const std::string& id, const std::string& json) {
  out += "<script type=\"application/json\" id=\"";
  out += id;
  out += "\">";
  out += json;
  out += "</script>\n";
}

}  // namespace

// The order of the calls fixes the numbers of the views.
void GanttPage::Add(const HtmlGanttView& view) {
  // Only text is kept, so the caller may drop the view and its report as soon as this returns. The
  // model name is stored beside the JSON because the page's heading needs it without parsing the
  // data.
  views_.push_back({view.mode, view.config, view.report.model.name, ViewJson(view)});
}

// Both names must match exactly, and the first match wins, as in the page's own selectors. A
// result of 0 can mean the first view as well as no match, so a caller that has to know must check
// for itself.
size_t GanttPage::Find(const std::string& mode, const std::string& config) const {
  for (size_t index = 0; index < views_.size(); ++index) {
    if (views_[index].mode == mode && views_[index].config == config) return index;
  }
  return 0;
}

std::string GanttPage::Render(size_t initial) const {
  // This comes before anything uses the number, so that the index, the heading and the block
  // placed ahead of the script agree on the same view. A number past the end falls back to the
  // first view.
  if (initial >= views_.size()) initial = 0;
  // With no views there is no element to read, hence the test. An empty name leaves the heading
  // blank while the browser tab shows "plan".
  const std::string modelName = views_.empty() ? "" : views_[initial].modelName;
  std::ostringstream head;
  head << kPageHead << "<title>" << SvgText(modelName.empty() ? "plan" : modelName)
       << " - pprsolve</title>\n<style>" << kGanttPageStyle << "</style>\n</head>\n<body>\n";
  // The script finds these elements by id, so an id changed here must change there and in the
  // stylesheet. The selectors and both side lists start empty; the script fills them from the data
  // blocks.
  head << "<header><h1 id=\"title\">" << SvgText(modelName) << "</h1>\n"
       << "<label>view <select id=\"mode\"></select></label>\n"
       << "<label>configuration <select id=\"config\"></select></label>\n"
       << "<label><input type=\"checkbox\" id=\"critical\"> critical path</label>\n"
       << "<span class=\"zoom\"><button id=\"zoom-in\" title=\"zoom in (wheel)\">+</button>"
       << "<button id=\"zoom-out\" title=\"zoom out\">&#8722;</button>"
       << "<button id=\"zoom-fit\" title=\"show the whole plan\">fit</button>"
       << "<button id=\"zoom-rows\" title=\"fit the times of the rows on screen\">fit rows</button>"
          "</span>\n"
       << "<span id=\"range\"></span><span id=\"status\"></span></header>\n"
       << "<main><div id=\"chart\"><div id=\"message\"></div>"
       << "<svg id=\"axis\" xmlns=\"http://www.w3.org/2000/svg\"></svg>"
       << "<div id=\"scroller\"><div id=\"spacer\">"
       << "<svg id=\"labels\" xmlns=\"http://www.w3.org/2000/svg\"></svg>"
       << "<svg id=\"plot\" xmlns=\"http://www.w3.org/2000/svg\" preserveAspectRatio=\"none\">"
       << "</svg><svg id=\"arrows\" xmlns=\"http://www.w3.org/2000/svg\"></svg></div></div></div>\n"
       << "<aside><section><h2>Why it starts then</h2><p id=\"why-hint\">Click a row to follow "
          "what sets its start.</p><ol id=\"why\"></ol></section>\n"
       << "<section><h2>Warnings</h2><ul id=\"warnings\"></ul></section></aside></main>\n"
       << "<div id=\"tip\" role=\"tooltip\"></div>\n"
       << "<noscript>This report draws its chart with its own script, which the browser "
          "does not run: pprsolve solve MODEL --svg FILE draws the chart alone.</noscript>\n";
  const std::string index = IndexJson(views_, initial);
  // One copy of each view's data: the page of a large plan is large.
  const std::string top = head.str();
  // An estimate for one allocation: 256 for the fixed tags and 80 for the tags around each view's
  // data, which take 58 characters for a view with a one-digit number. Being too low would cost a
  // reallocation, not a wrong page.
  size_t size = top.size() + index.size() + std::strlen(kGanttPageScript) + 256;
  for (const View& view : views_) size += view.json.size() + 80;
  std::string page;
  page.reserve(size);
  page += top;
  AppendDataBlock(page, "ppr-index", index);
  // The script shows the first view while it runs, so the index and this block must already be in
  // the document ahead of it. The test covers a page without views, where views_[initial] does not
  // exist.
  if (!views_.empty()) {
    AppendDataBlock(page, "ppr-view-" + std::to_string(initial), views_[initial].json);
  }
  // An inline script runs as soon as the browser has read it, so the elements and data it looks up
  // at once have to stand above it.
  page += "<script>";
  page += kGanttPageScript;
  page += "</script>\n";
  // The initial view is skipped, as a second block would repeat its id. With three views and
  // initial 1 the order is index, 1, script, 0, 2. If the planner switches to a view whose block
  // has not been read yet, the script finds no element and says that the view is still loading.
  for (size_t view = 0; view < views_.size(); ++view) {
    if (view != initial)
      AppendDataBlock(page, "ppr-view-" + std::to_string(view), views_[view].json);
  }
  page += "</body>\n</html>\n";
  return page;
}

// For callers that already hold all reports. One that solves view by view can call GanttPage::Add
// itself and let go of each report in between.
std::string RenderGanttHtml(const std::vector<HtmlGanttView>& views, size_t initial) {
  GanttPage page;
  for (const HtmlGanttView& view : views) page.Add(view);
  return page.Render(initial);
}

// Writes a static page: the charts and tables are finished here and need no script. Names, ids and
// messages go through SvgText before they enter the markup.
std::string RenderBalanceHtml(const std::string& modelName,
                              const std::vector<HtmlBalancePanel>& panels) {
  std::ostringstream out;
  out << kPageHead << "<title>" << SvgText(modelName.empty() ? "line balance" : modelName)
      << " - line balance - pprsolve</title>\n<style>" << kBalancePageStyle
      << "</style>\n</head>\n<body>\n<header><h1>" << SvgText(modelName)
      << (modelName.empty() ? "" : ": ") << "line balance</h1></header>\n<main class=\"panels\">\n";
  for (const HtmlBalancePanel& panel : panels) {
    // The panel only points at its report, which must outlive this call; a panel without one is
    // left out together with its title.
    if (panel.report == nullptr) continue;
    const BalanceReport& report = *panel.report;
    out << "<section class=\"panel\"><h2>" << SvgText(panel.title) << "</h2>\n";
    // The message stands above the chart and table, which are still written from whatever the
    // report holds.
    if (SolveFailed(report.result, report.message)) {
      out << "<p class=\"failed\">the product-flow solve failed (" << FormatResult(report.result)
          << "): " << SvgText(report.message) << "</p>\n";
    }
    std::string svg = RenderBalanceSvg(report);
    // The chart is a complete SVG document. Anything ahead of its root element, such as an XML
    // declaration, has no place inside an HTML body and is cut off; if no root is found, the text
    // goes in as it is.
    const size_t root = svg.find("<svg");
    out << (root == std::string::npos ? svg : svg.substr(root)) << "\n";
    out << "<table><thead><tr><th>station</th><th>cycle</th><th>work</th><th>use</th>"
           "<th>idle</th><th>over</th><th>operations</th></tr></thead><tbody>\n";
    for (const StationLoad& station : report.stations) {
      // A negative utilisation means there is none to show and leaves the cell empty. Otherwise it
      // is a fraction rounded to a tenth of a percent: 0.8764 becomes 876.4, then 876, and shows
      // as 87.6%.
      out << "<tr" << (station.Overloaded() ? " class=\"over\"" : "") << " data-id=\""
          << SvgText(station.id) << "\"><td>" << SvgText(station.name) << "</td><td>"
          << FormatShort(station.cycleTime) << "</td><td>" << FormatShort(station.workContent)
          << "</td><td>"
          << (station.utilisation < 0.0
                  ? ""
                  : FormatShort(std::round(station.utilisation * 1000.0) / 10.0) + "%")
          << "</td><td>" << FormatShort(station.idle) << "</td><td>"
          << FormatShort(station.overload) << "</td><td><ul>";
      // The list is flat; the depth only sets the indent, so an operation of depth 2 stands 2em to
      // the right.
      for (const StationOperation& operation : station.operations) {
        out << "<li style=\"margin-left:" << operation.depth << "em\" data-id=\""
            << SvgText(operation.id) << "\">" << SvgText(operation.name) << " <span>"
            << FormatShort(operation.work) << "</span></li>";
      }
      out << "</ul></td></tr>\n";
    }
    out << "</tbody></table></section>\n";
  }
  out << "</main>\n</body>\n</html>\n";
  return out.str();
}

}  // namespace pprsolve
