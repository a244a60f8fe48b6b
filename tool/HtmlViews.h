// Solving every view the HTML report embeds, so that the page switches
// between them without running the tool again.
#pragma once

#include <string>
#include <vector>

#include "HtmlReport.h"

namespace pprsolve {

// The four solve modes in every configuration of the model (and first with
// every occurrence shown), each solved on a model loaded afresh from
// `modelPath`, so that no solve sees what another left on the host's rows.
// `proxyType` 0 takes the model's. Throws CommandError or ModelError.
std::vector<HtmlGanttView> SolveEveryView(const std::string& modelPath, int timeType,
                                          int proxyType);

// The happy path with every occurrence shown, then in each configuration.
std::vector<HtmlGanttView> HappyPathViews(const std::string& modelPath, int timeType);

// One view per configuration of a configurations solve: the root, then
// every object built in it.
std::vector<HtmlGanttView> ConfigurationViews(const ConfigsReport& report);

// The index of the view of `mode` in `config`; 0 when there is none.
size_t FindView(const std::vector<HtmlGanttView>& views, const std::string& mode,
                const std::string& config);

}  // namespace pprsolve
