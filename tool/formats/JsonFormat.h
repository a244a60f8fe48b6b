// The JSON document of each report, for programs.
#pragma once

#include <ostream>

#include "formats/JsonWriter.h"
#include "read/ConfigsReport.h"
#include "read/HappyPathReport.h"
#include "read/SolveReport.h"

namespace pprsolve {

// "warnings": [{"code", "object", "message"}, ...], as every report carries
// them.
void WriteWarningsJson(JsonWriter& json, const std::vector<ModelWarning>& warnings);

void WriteSolveJson(std::ostream& out, const SolveReport& report);

void WriteHappyPathJson(std::ostream& out, const HappyPathReport& report);

void WriteConfigsJson(std::ostream& out, const ConfigsReport& report);

}  // namespace pprsolve
