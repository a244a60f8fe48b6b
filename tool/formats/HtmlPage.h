// The stylesheet and script of the HTML report, kept apart from the code
// that writes the page's data.
#pragma once

namespace pprsolve {

// The Gantt page's stylesheet and script (HtmlScript.cpp).
extern const char* const kGanttPageStyle;
extern const char* const kGanttPageScript;
// The balance page's stylesheet.
extern const char* const kBalancePageStyle;

}  // namespace pprsolve
