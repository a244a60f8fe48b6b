// salbp_bench: runs the line-balancing library on every instance of
// Scholl's SALBP-1 and SALBP-2 tables, checks every assignment with the
// separate checker and prints the summary table of docs/balancing.md.
//
//   salbp_bench DATA_DIR [--limit SECONDS] [--details FILE] [--only NAME]
//
// DATA_DIR holds salbp1.csv, salbp2.csv and IN2/ (the layout of
// ../shared/salbp/scholl1993). Exit status 1 when an assignment fails the
// check or a result contradicts a known optimum or bound.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AssignmentCheck.h"
#include "BalancingFormats.h"
#include "LineBalancing.h"

namespace {

using ppr_balancing::BalancingObjective;
using ppr_balancing::BalancingProblem;
using ppr_balancing::BalancingResult;

// One line of a CSV table, with quoted fields.
std::vector<std::string> SplitCsv(const std::string& line) {
  // Starting with one empty field means a line gives one field more than it has unquoted commas:
  // a,,b gives a, an empty field and b, and an empty line gives a single empty field.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (char c : line) {
    // Quote marks only switch the state and are dropped from the text, so "a,b",c gives the two
    // fields a,b and c.
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      // The carriage return of a CRLF line is dropped here too; kept, it would become part of the
      // last column's name and lookups by that name would fail.
      fields.emplace_back();
    } else if (c != '\r') {
      fields.back() += c;
    }
  }
  return fields;
}

// The rows of a table as maps from column name to field.
std::vector<std::map<std::string, std::string>> ReadTable(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::map<std::string, std::string>> rows;
  std::string line;
  // An unreadable or empty file gives no rows rather than an error, which is why main opens both
  // tables before it starts.
  if (!std::getline(file, line)) return rows;
  const std::vector<std::string> header = SplitCsv(line);
  while (std::getline(file, line)) {
    if (line.empty() || line == "\r") continue;
    const std::vector<std::string> fields = SplitCsv(line);
    std::map<std::string, std::string> row;
    // Fields beyond the header are ignored. A row shorter than the header lacks the trailing keys,
    // and row.at on one of them throws std::out_of_range.
    for (std::size_t index = 0; index < header.size() && index < fields.size(); ++index) {
      row[header[index]] = fields[index];
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// Takes its own copy because it sorts. An even count averages the middle two: 1, 2, 4, 10 gives 3.
// No values give 0, so an empty run still prints a row.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Largest(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// Totals of one table. Each solved instance counts either in known or in openInstances, so the two
// add up to instances; proven spans both. A row adds at most one to faults, however many FAULT
// lines it prints.
struct Tally {
  int instances = 0;
  int known = 0;    // with a known optimum
  int reached = 0;  // known optimum reached
  int openInstances = 0;
  int openAtBest = 0;  // open instances at or under the best known upper bound
  int proven = 0;
  int faults = 0;  // failed checks or contradictions
  std::vector<double> seconds;
  // SALOME's published figures (SALBP-1 only).
  int salomeFound = 0;
  int salomeProven = 0;
  std::vector<double> salomeSeconds;
};

// Runs both tables over one cache of precedence graphs. The details stream is borrowed: main opens
// and closes it, and null means no details.
class Bench {
 public:
  Bench(std::string dataDir, double limit, std::FILE* details, std::string only)
      : dataDir_(std::move(dataDir)), limit_(limit), details_(details), only_(std::move(only)) {}

  // Reads a graph file at its first use and returns the cached copy afterwards. The pointer stays
  // valid while more graphs are added, since std::map does not move its elements. A failed read
  // gives null and is not cached, so every row naming that file tries again and prints the error
  // again.
  const BalancingProblem* Graph(const std::string& file) {
    auto found = graphs_.find(file);
    if (found != graphs_.end()) return &found->second;
    const ppr_balancing::BenchmarkInstance instance =
        ppr_balancing::ReadBenchmarkFile(dataDir_ + "/IN2/" + file);
    if (!instance.error.empty()) {
      std::fprintf(stderr, "%s\n", instance.error.c_str());
      return nullptr;
    }
    return &graphs_.emplace(file, instance.problem).first->second;
  }

  // Matches any part of the instance name, and an empty filter skips nothing.
  bool Skip(const std::string& name) const {
    return !only_.empty() && name.find(only_) == std::string::npos;
  }

  // Solves each row with the cycle time given and the number of stations to be found, then holds
  // the result against the row's optimum and bounds.
  Tally RunStations() {
    Tally tally;
    for (const auto& row : ReadTable(dataDir_ + "/salbp1.csv")) {
      const std::string name = row.at("instance");
      if (Skip(name)) continue;
      const BalancingProblem* graph = Graph(row.at("file"));
      if (graph == nullptr) {
        // A row without a graph makes the exit status 1 but is not counted as an instance, so it
        // leaves the medians and the "of" totals alone.
        ++tally.faults;
        continue;
      }
      // Works on a copy, because the cached graph serves other rows that set their own objective,
      // cycle time or stations.
      BalancingProblem problem = *graph;
      problem.objective = BalancingObjective::kStations;
      problem.cycleTime = std::stod(row.at("c"));
      problem.timeLimitSeconds = limit_;
      const BalancingResult result = ppr_balancing::BalanceLine(problem);
      ++tally.instances;
      const std::string optimum = row.at("m_star");
      const int lower = std::stoi(row.at("lb"));
      const int upper = std::stoi(row.at("ub"));
      bool fault = !Verify(name, problem, result, problem.cycleTime);
      // Compared even if the assignment passed the checker: fewer stations than a proven lower
      // bound is a contradiction in itself.
      if (result.stationCount < lower) {
        std::printf("FAULT %s: %d stations, under the known lower bound %d\n", name.c_str(),
                    result.stationCount, lower);
        fault = true;
      }
      if (!optimum.empty()) {
        ++tally.known;
        const int best = std::stoi(optimum);
        if (result.stationCount == best) ++tally.reached;
        // Missing the optimum is a fault only when optimality is claimed. With an optimum of 8, an
        // unproven 9 just fails to add to reached, while a 9 marked optimal is a fault.
        if (result.optimal && result.stationCount != best) {
          std::printf("FAULT %s: claimed optimal at %d, the optimum is %d\n", name.c_str(),
                      result.stationCount, best);
          fault = true;
        }
      } else {
        ++tally.openInstances;
        if (result.stationCount <= upper) ++tally.openAtBest;
      }
      // Counts the library's own claim, including one reported as a fault just above.
      if (result.optimal) ++tally.proven;
      tally.seconds.push_back(result.seconds);
      // Summed only over the rows that were run, so with --only the published figures cover the
      // same instances as the library's.
      tally.salomeFound += std::stoi(row.at("salome_found"));
      tally.salomeProven += std::stoi(row.at("salome_proven"));
      tally.salomeSeconds.push_back(std::stod(row.at("salome_cpu_s")));
      if (fault) ++tally.faults;
      if (details_ != nullptr) {
        std::fprintf(details_, "SALBP-1 %-16s m=%3d lb=%5g optimal=%d known=%s %7.3fs %llu nodes\n",
                     name.c_str(), result.stationCount, result.lowerBound, result.optimal ? 1 : 0,
                     optimum.empty() ? "open" : optimum.c_str(), result.seconds,
                     static_cast<unsigned long long>(result.nodes));
        std::fflush(details_);
      }
    }
    return tally;
  }

  // The mirror of RunStations: the number of stations is given and the cycle time is to be found.
  Tally RunCycleTime() {
    Tally tally;
    for (const auto& row : ReadTable(dataDir_ + "/salbp2.csv")) {
      const std::string name = row.at("instance");
      if (Skip(name)) continue;
      const BalancingProblem* graph = Graph(row.at("file"));
      if (graph == nullptr) {
        ++tally.faults;
        continue;
      }
      BalancingProblem problem = *graph;
      problem.objective = BalancingObjective::kCycleTime;
      problem.stations = std::stoi(row.at("m"));
      problem.timeLimitSeconds = limit_;
      const BalancingResult result = ppr_balancing::BalanceLine(problem);
      ++tally.instances;
      const std::string optimum = row.at("c_star");
      const double lower = std::stod(row.at("lb"));
      const double upper = std::stod(row.at("ub"));
      // The cycle time checked is the one the result claims, so this shows only that the
      // assignment fits it; the comparisons below judge how good it is.
      bool fault = !Verify(name, problem, result, result.cycleTime);
      if (result.stationCount != problem.stations) {
        std::printf("FAULT %s: %d stations for %d\n", name.c_str(), result.stationCount,
                    problem.stations);
        fault = true;
      }
      if (result.cycleTime < lower) {
        std::printf("FAULT %s: cycle time %g, under the known lower bound %g\n", name.c_str(),
                    result.cycleTime, lower);
        fault = true;
      }
      if (!optimum.empty()) {
        ++tally.known;
        const double best = std::stod(optimum);
        // The doubles are compared exactly, with no tolerance.
        if (result.cycleTime == best) ++tally.reached;
        if (result.optimal && result.cycleTime != best) {
          std::printf("FAULT %s: claimed optimal at %g, the optimum is %g\n", name.c_str(),
                      result.cycleTime, best);
          fault = true;
        }
      } else {
        ++tally.openInstances;
        if (result.cycleTime <= upper) ++tally.openAtBest;
      }
      if (result.optimal) ++tally.proven;
      tally.seconds.push_back(result.seconds);
      if (fault) ++tally.faults;
      if (details_ != nullptr) {
        std::fprintf(details_, "SALBP-2 %-16s c=%6g lb=%6g optimal=%d known=%s %7.3fs %llu nodes\n",
                     name.c_str(), result.cycleTime, result.lowerBound, result.optimal ? 1 : 0,
                     optimum.empty() ? ("open<=" + row.at("ub")).c_str() : optimum.c_str(),
                     result.seconds, static_cast<unsigned long long>(result.nodes));
        std::fflush(details_);
      }
    }
    return tally;
  }

 private:
  // Any status but kOk fails at once, without looking at the assignment. Otherwise each violation
  // gets its own line, and the caller still goes on to the bound comparisons.
  bool Verify(const std::string& name, const BalancingProblem& problem,
              const BalancingResult& result, double cycleTime) {
    if (result.status != ppr_balancing::BalancingStatus::kOk) {
      std::printf("FAULT %s: %s\n", name.c_str(), result.message.c_str());
      return false;
    }
    const std::vector<std::string> faults =
        ppr_balancing::CheckAssignment(problem, result.stations, cycleTime);
    for (const std::string& fault : faults) {
      std::printf("FAULT %s: %s\n", name.c_str(), fault.c_str());
    }
    return faults.empty();
  }

  std::string dataDir_;
  double limit_;
  std::FILE* details_;
  std::string only_;
  std::map<std::string, BalancingProblem> graphs_;
};

void PrintRow(const char* problem, const Tally& tally) {
  std::printf("| %s | %d | %d of %d | %d of %d | %d | %.3f | %.3f |\n", problem, tally.instances,
              tally.reached, tally.known, tally.openAtBest, tally.openInstances, tally.proven,
              Median(tally.seconds), Largest(tally.seconds));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: salbp_bench DATA_DIR [--limit SECONDS] [--details FILE] [--only NAME]\n");
    return 2;
  }
  const std::string dataDir = argv[1];
  double limit = 1.0;
  std::FILE* details = nullptr;
  std::string only;
  for (int index = 2; index < argc; ++index) {
    const std::string option = argv[index];
    // Every option takes a value, so this is tested before the name is looked at; an unknown word
    // in last place is reported as needing a value.
    if (index + 1 >= argc) {
      std::fprintf(stderr, "%s needs a value\n", option.c_str());
      return 2;
    }
    const std::string value = argv[++index];
    if (option == "--limit") {
      limit = std::atof(value.c_str());
    } else if (option == "--details") {
      details = value == "-" ? stdout : std::fopen(value.c_str(), "w");
    } else if (option == "--only") {
      only = value;
    } else {
      std::fprintf(stderr, "unknown option %s\n", option.c_str());
      return 2;
    }
  }
  // Without this test a missing table would read as zero rows and the run would end with no faults
  // and status 0.
  for (const char* table : {"/salbp1.csv", "/salbp2.csv"}) {
    if (!std::ifstream(dataDir + table)) {
      std::fprintf(stderr, "%s%s: cannot be read (DATA_DIR holds salbp1.csv, salbp2.csv, IN2/)\n",
                   dataDir.c_str(), table);
      return 2;
    }
  }
  Bench bench(dataDir, limit, details, only);
  const Tally stations = bench.RunStations();
  const Tally cycleTime = bench.RunCycleTime();
  std::printf("\nTime limit %g s per instance; every assignment checked.\n\n", limit);
  std::printf(
      "| Problem | Instances | Known optima reached | Open instances at or under the best "
      "known bound | Proven optimal | Median s | Max s |\n|---|---|---|---|---|---|---|\n");
  PrintRow("SALBP-1", stations);
  PrintRow("SALBP-2", cycleTime);
  std::printf(
      "\nSALOME-1 as published in the same table (3,600 s limit): %d optima found, %d "
      "proven, median %.3f s, max %.3f s.\n",
      stations.salomeFound, stations.salomeProven, Median(stations.salomeSeconds),
      Largest(stations.salomeSeconds));
  const int faults = stations.faults + cycleTime.faults;
  std::printf("Faults: %d\n", faults);
  if (details != nullptr && details != stdout) std::fclose(details);
  // Unreached optima and unproven results leave the status at 0; only faults make it 1.
  return faults == 0 ? 0 : 1;
}
