#include "TEVTimeSolverFakeActivity.h"

#include <utility>

TEVTimeSolverFakeActivity::TEVTimeSolverFakeActivity(double length, ZORUnicodeString name)
    : length_(length),
      name_(std::move(name)),
      plain_{0.0, length},
      type5_{0.0, length},
      type7_{0.0, length} {}

HRESULT TEVTimeSolverFakeActivity::QueryInterface(const IID& iid, void** out) {
  return ZORQueryInterfaces<TEVITimedActivity, TEVITimedPrecedence>(this, iid, out);
}

HRESULT TEVTimeSolverFakeActivity::SetStartOffset(const double& offset) {
  offset_ = offset;
  return S_OK;
}

HRESULT TEVTimeSolverFakeActivity::WriteStartTime(double start, int) {
  plain_.start = start;
  return S_OK;
}

HRESULT TEVTimeSolverFakeActivity::SetStartTime(double start, int) {
  plain_.start = start;
  return S_OK;
}

HRESULT TEVTimeSolverFakeActivity::WriteDuration(double duration, int) {
  plain_.duration = duration;
  return S_OK;
}

HRESULT TEVTimeSolverFakeActivity::SetDuration(double duration, int) {
  plain_.duration = duration;
  return S_OK;
}

HRESULT TEVTimeSolverFakeActivity::SetStartTimeType5(double start, int) {
  type5_.start = start;
  return S_OK;
}

HRESULT TEVTimeSolverFakeActivity::SetDurationType5(double duration, int) {
  type5_.duration = duration;
  return S_OK;
}

HRESULT TEVTimeSolverFakeActivity::SetStartTimeType7(double start, int) {
  type7_.start = start;
  return S_OK;
}

HRESULT TEVTimeSolverFakeActivity::SetDurationType7(double duration, int) {
  type7_.duration = duration;
  return S_OK;
}

HRESULT TEVTimeSolverFakeActivity::WriteEndTime(double end, int) {
  plain_.duration = end - plain_.start;
  return S_OK;
}
