// The outputs of `pprsolve check`, and the warning lines that every
// command prints on standard error before its solve.
#pragma once

#include <ostream>
#include <vector>

#include "analysis/CheckReport.h"

namespace pprsolve {

// One line per problem, then one per warning, then the count.
void WriteCheckTable(std::ostream& out, const CheckReport& report);
// {"file", "view", "configuration", "errors": [...], "warnings": [{code, object, message}]}
void WriteCheckJson(std::ostream& out, const CheckReport& report);

// The warnings as `solve` prints them on stderr: "warning: [code] message".
void WriteWarningLines(std::ostream& out, const std::vector<ModelWarning>& warnings);

}  // namespace pprsolve
