// What solving the happy path of the root gives: the activities it timed.
#pragma once

#include <string>
#include <vector>

#include "read/SolveReport.h"

namespace pprsolve {

struct HappyPathReport {
  ModelLabel model;
  int timeType = 1;
  HRESULT result = S_OK;
  std::string message;
  std::vector<ObjectTimes> activities;  // the activities the solve wrote
  std::vector<ModelWarning> warnings;
};

}  // namespace pprsolve
