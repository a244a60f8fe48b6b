// What solving the happy path once per configuration gives: one record
// per object with its times in every configuration solved.
#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "read/SolveReport.h"

namespace pprsolve {

struct ConfigRecord {
  std::string id;
  std::string name;                              // display name (the id when it has none)
  std::vector<std::pair<double, double>> times;  // one start/end pair per configuration
  // Per configuration: false when the object is not built in it (it or an
  // object above it is not effective there); its times there are
  // meaningless. Shorter than `times` for records of unknown objects.
  std::vector<bool> built;
  int depth = 0;        // levels below the root in the model's tree
  bool system = false;  // a production system

  bool BuiltIn(size_t configuration) const {
    return configuration >= built.size() || built[configuration];
  }
  // False where that configuration's solve failed: the library records two
  // NaNs there, and the other configurations of the call keep their times.
  bool SolvedIn(size_t configuration) const {
    return configuration < times.size() && !std::isnan(times[configuration].first) &&
           !std::isnan(times[configuration].second);
  }
};

struct ConfigsReport {
  ModelLabel model;
  int timeType = 1;
  bool sequence = false;
  HRESULT result = S_OK;
  std::string message;
  std::vector<std::string> configurations;
  std::vector<ConfigRecord> records;
  std::vector<ModelWarning> warnings;
};

}  // namespace pprsolve
