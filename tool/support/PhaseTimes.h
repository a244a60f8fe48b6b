// Wall time of the tool's phases (load, warnings, solve, rows, output, ...),
// printed on stderr when PPRSOLVE_PHASE_TIMES is set, for finding where a
// large plant's time goes without a profiler. Each mark prints the time
// since the previous one; the first mark starts the clock.
#pragma once

namespace pprsolve {

void MarkPhase(const char* name);

}  // namespace pprsolve
