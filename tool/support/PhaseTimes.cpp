/*
 * Prints the milliseconds between successive calls, keeping the previous time in a function
 * static.
 */
#include "support/PhaseTimes.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace pprsolve {

void MarkPhase(const char* name) {
  static const bool enabled = std::getenv("PPRSOLVE_PHASE_TIMES") != nullptr;
  static std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
  if (!enabled) return;
  const auto now = std::chrono::steady_clock::now();
  std::fprintf(stderr, "phase %-12s %9.1f ms\n", name,
               std::chrono::duration<double, std::milli>(now - last).count());
  // Taken before the print, so the printing counts towards the next phase.
  last = now;
}

}  // namespace pprsolve
