/*
 * Starts every time set at 0 with the given length, and answers queries for the two interfaces.
 */
#include "TEVTimeSolverFakeActivity.h"

#include <utility>

TEVTimeSolverFakeActivity::TEVTimeSolverFakeActivity(double length, ZORUnicodeString name)
    : length_(length),
      name_(std::move(name)),
      plain_{0.0, length},
      type5_{0.0, length},
      type7_{0.0, length} {}

HRESULT TEVTimeSolverFakeActivity::QueryInterface(const IID& iid, void** out) {
  // A match on either adds a reference for the caller.
  return ZORQueryInterfaces<TEVITimedActivity, TEVITimedPrecedence>(this, iid, out);
}
