/*
 * One static table ties each mode to its texts, and the lookups in both directions scan it, so a
 * new mode needs an entry here.
 */
#include "read/ViewMode.h"

namespace pprsolve {

const std::vector<ViewModeName>& ViewModeNames() {
  static const std::vector<ViewModeName> names = {
      {ViewMode::kClassic, "classic", "the plan as linked"},
      {ViewMode::kSystemZero, "system-zero", "every station on its own clock"},
      {ViewMode::kSystemZeroWrap, "system-zero-wrap",
       "every station on its own clock, work past the cycle folded back"},
      {ViewMode::kProductFlow, "product-flow",
       "products flowing through the stations' cycle windows"},
  };
  return names;
}

namespace {

const ViewModeName& Entry(ViewMode mode) {
  // Searched rather than indexed by enum value, because the orders differ: kProductFlow is 2 but
  // stands at position 3.
  for (const ViewModeName& entry : ViewModeNames()) {
    if (entry.mode == mode) return entry;
  }
  return ViewModeNames().front();  // every enumerator has its entry
}

}  // namespace

const char* ModeName(ViewMode mode) { return Entry(mode).name; }

const char* ModeWords(ViewMode mode) { return Entry(mode).words; }

std::optional<ViewMode> ModeNamed(const std::string& name) {
  for (const ViewModeName& entry : ViewModeNames()) {
    // Compares the text exactly, case included, so "Classic" finds nothing.
    if (name == entry.name) return entry.mode;
  }
  return std::nullopt;
}

bool HasCycleWindows(ViewMode mode) { return mode != ViewMode::kClassic; }

}  // namespace pprsolve
