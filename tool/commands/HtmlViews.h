// Solving every view the HTML report embeds, so that the page switches
// between them without running the tool again.
#pragma once

#include <string>
#include <vector>

#include "formats/HtmlReport.h"
#include "read/ConfigsReport.h"

namespace ppr_host {
class PlantModel;
}

namespace pprsolve {

// The four solve modes in every configuration of the model (and first with
// every occurrence shown), each solved on a model loaded afresh from
// `modelPath`, so that no solve sees what another left on the host's rows.
// `proxyType` 0 takes the model's. Throws CommandError or ModelError.
// Each view is added to `page` as soon as it is solved.
void AddEverySolveView(const std::string& modelPath, int timeType, int proxyType, GanttPage& page);

// The happy path with every occurrence shown, then in each configuration:
// its activities in the model's tree.
void AddHappyPathViews(const std::string& modelPath, int timeType, GanttPage& page);

// One view per configuration of a configurations solve of `model`: every
// object built in it, in the model's tree.
void AddConfigurationViews(const ppr_host::PlantModel& model, const ConfigsReport& report,
                           GanttPage& page);

}  // namespace pprsolve
