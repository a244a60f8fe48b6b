// The model checks of `pprsolve check` and `solve`: conditions under which
// a view silently does less than a planner expects (nothing drifts, a
// station has no cycle window, a link is dropped), each reported with what
// the views will do and why.
#pragma once

#include <string>
#include <vector>

#include "read/ModelOutline.h"
#include "read/ModelWarning.h"

namespace pprsolve {

// The warnings that matter for `view`: a solve mode ("classic",
// "system-zero", "system-zero-wrap", "product-flow"), "happy-path",
// "configs", or "" for every view. Codes:
//   no-drift                       a station with driftable operations from
//                                  which nothing can drift (product-flow)
//   no-cycle-time                  a station in a material flow without a
//                                  cycle time (product-flow, system-zero views)
//   over-cycle                     work content over the cycle time
//   flow-without-link              a material flow whose stations are not
//                                  linked, so their cycle windows overlap
//   operation-system-link          a link between an operation and a system,
//                                  with what each view does with its family
//   dropped-link                   a link to or from an object shown in no
//                                  row, which the solve views drop
//   no-time-set-durations          a time type whose durations (`duration5`,
//                                  `duration7`) the model does not give
//   no-configuration               an object built in no configuration
//   no-configurations              a model without configurations (configs)
//   ignored-cycle-link             a cycle link in a view that ignores it
//   cycle-link-without-cycle-time  a cycle link in the classic view of a root
//                                  without a cycle time
// In the order of the model's objects.
std::vector<ModelWarning> CheckModel(const ModelOutline& outline, const std::string& view);

// Whether the checks of `view` read the drift targets of the outline
// (ReadModelOutline's `driftTargets`): only the product-flow view's do.
bool ChecksReadDriftTargets(const std::string& view);

}  // namespace pprsolve
