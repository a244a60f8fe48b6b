// Tells the registered solve observer about a successful solve: gathers the
// model's activities and live constraints, explains them and notifies.
#pragma once

#include <vector>

#include "TEVITimedActivity.h"
#include "TEVTimeGraph.h"

// `activities`, `engineMade` and `offsets` (each activity's earliest start
// as the solve read it, a non-finite one as 0) are by model index; the
// graph holds the solved times. Does nothing while no observer is
// registered.
void TEVNotifySolveObserver(const TEVTimeGraph& graph,
                            const std::vector<TEVITimedActivity*>& activities,
                            const std::vector<bool>& engineMade, const std::vector<double>& offsets,
                            int timeType);
