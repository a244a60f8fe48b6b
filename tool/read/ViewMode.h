// The modes of a solve view, and the one table of their names: what the
// command line takes, the reports print and the charts say of each.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pprsolve {

// The library's modes, with the values of its PPRPlanningSolveView.
enum class ViewMode {
  kClassic = 0,
  kSystemZero = 1,
  kProductFlow = 2,
  kSystemZeroWrap = 3,
};

struct ViewModeName {
  ViewMode mode;
  const char* name;   // on the command line and in every report: "system-zero"
  const char* words;  // what the view shows, in a planner's words (the charts' titles)
};

// Every mode, in the order the help lists them.
const std::vector<ViewModeName>& ViewModeNames();

// The name of `mode` ("classic").
const char* ModeName(ViewMode mode);
// What the view of `mode` shows, in a planner's words.
const char* ModeWords(ViewMode mode);
// The mode named `name`; none for a name of no mode.
std::optional<ViewMode> ModeNamed(const std::string& name);

// Whether the view moves each station onto a cycle window of its own (all
// but classic), so that a chart draws the windows.
bool HasCycleWindows(ViewMode mode);

}  // namespace pprsolve
