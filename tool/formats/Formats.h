// The output formats of pprsolve: a table for people, JSON and CSV for
// programs, an SVG Gantt chart for planners.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "read/Reports.h"

namespace pprsolve {

// Shared text helpers.
// Shortest text that reads back as the same double ("12.5", "0.1").
std::string FormatExact(double value);
// Short text for people: at most three decimals, trailing zeros dropped;
// from 1e15 on (and for values that are not finite) the text of
// FormatExact ("1e+70"), so that a big number never shows wrong digits.
std::string FormatShort(double value);
// The text as the table shows it, every character visible and none acting
// on the terminal: \n, \r and \t for those three, \xHH for the other C0
// controls, DEL and bytes that are not well-formed UTF-8, \uHHHH for C1
// controls, bidirectional controls and the line and paragraph separators.
// Other text, backslashes included, is kept as it is.
std::string PrintableText(const std::string& text);
// PrintableText of each line of `text`, the line breaks kept: for messages
// that hold one report per line.
std::string PrintableLines(const std::string& text);
// A CSV field: quoted, its quotes doubled, when it holds a separator, a
// quote or a line break; otherwise as it is.
std::string CsvField(const std::string& text);
// ", configuration "NAME"" for the first line of a table, its name made
// printable; "" for the whole model (no --config).
std::string ConfigurationText(const std::string& configuration);
// "0x%08X" of the result code.
std::string FormatResult(HRESULT result);
// "whole", "head", "middle", "tail", or the number of an unknown kind.
std::string SegmentKindName(int kind);
// Kind of a wrap segment: "span" (the operation's span or that span moved
// back by cycles), "cycle" (a full cycle), "closing" (the piece that ends the
// operation after it crossed the cycle end), or the number.
std::string WrapKindName(int kind);
// Cuts `text` to at most `width` columns, ending a cut text with "...".
std::string Ellipsize(const std::string& text, int width);
// Columns `text` (UTF-8) takes in a terminal or a monospaced face: two for
// East Asian wide characters, none for combining marks, one for the others.
int TextWidth(const std::string& text);

// A short text of what set a row's start, for the table and CSV:
// "linked weld-roof", "linkedA +2 paint-top", "drifting weld-check",
// "cycle-time A", "parent st-weld", "interval start", "time zero",
// "moved by the view"; "" when the row was not explained.
std::string DrivenByText(const DrivenBy& driven);
// The slack as a short text; "" when unknown.
std::string SlackText(double slack);

// table
void WriteSolveTable(std::ostream& out, const SolveReport& report);
void WriteHappyPathTable(std::ostream& out, const HappyPathReport& report);
void WriteConfigsTable(std::ostream& out, const ConfigsReport& report);

// json
void WriteSolveJson(std::ostream& out, const SolveReport& report);
void WriteHappyPathJson(std::ostream& out, const HappyPathReport& report);
void WriteConfigsJson(std::ostream& out, const ConfigsReport& report);

// csv
void WriteSolveCsv(std::ostream& out, const SolveReport& report);
void WriteHappyPathCsv(std::ostream& out, const HappyPathReport& report);
void WriteConfigsCsv(std::ostream& out, const ConfigsReport& report);

// svg: a complete SVG document.
// The critical rows (no slack) are outlined in red; in the product-flow and
// system-zero views each system with a cycle time shows its cycle window;
// with `links`, each row's stored links are arrows (read into the rows'
// dependencies first), labelled with their lags.
std::string RenderGanttSvg(const SolveReport& report, bool links = false);
// The happy path's activities as a chart: the root, the activities below it.
std::string RenderHappyPathSvg(const HappyPathReport& report);
// The configurations as one chart with a band per configuration: the root's
// times there, then every object built in it (those not built are left out).
std::string RenderConfigsSvg(const ConfigsReport& report);

}  // namespace pprsolve
