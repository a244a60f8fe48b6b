// Station balance: for every system with a cycle time, how its work content
// compares with the cycle, and how much work the product-flow view lets
// drift out of it into the stations downstream, or into it from upstream.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ZORTypes.h"
#include "analysis/BalanceProposal.h"
#include "analysis/LineFigures.h"
#include "read/ModelOutline.h"
#include "read/SolveReport.h"

namespace ppr_host {
class PlantModel;
}

namespace pprsolve {

// One operation of a station, as its work content counts it (StationWork.h).
struct StationOperation {
  std::string id;
  std::string name;
  double duration = 0.0;  // the stored duration in the time set solved
  // What it adds to the station's work content: its duration, or for a
  // composite operation the part of its own duration beyond its children's
  // work.
  double work = 0.0;
  int depth = 0;  // 0 right below the station, 1 below a composite or a system in it, ...
};

struct StationLoad {
  std::string id;
  std::string name;
  double cycleTime = 0.0;
  // Every operation the station holds, in the order of the tree.
  std::vector<StationOperation> operations;
  // The sum of the operations' work: of every operation shown, every
  // configuration's mixed when no --config chose one.
  double workContent = 0.0;
  // Without --config in a model with configurations: each configuration's
  // work content, in the model's order (empty otherwise).
  std::vector<double> configurationWork;
  // The configuration the station is judged by (JudgeStation): the one
  // that loads it most; "" when one is selected or the model has none.
  std::string judgedConfiguration;
  // The work content the station is judged by: the busiest configuration's
  // without --config (its largest configurationWork), else workContent.
  double judgedWork = 0.0;
  // How the judged work content compares with the cycle time: that of the
  // configuration judged by, or workContent when there is none.
  double utilisation = -1.0;  // -1 when the cycle time is 0
  double idle = 0.0;
  double overload = 0.0;
  // The work of the station's operations that the product-flow view shows
  // under systems of other stations, and the work of other stations'
  // operations shown under this one's, in the same measure.
  double driftedOut = 0.0;
  double driftedIn = 0.0;

  bool Overloaded() const { return overload > 0.0; }
};

struct BalanceReport {
  std::string model;          // the model's name
  std::string configuration;  // the configuration measured (--config); "" for the whole model
  // Every configuration of the model, in file order; the columns of
  // StationLoad::configurationWork when none is selected.
  std::vector<std::string> configurations;
  std::vector<ModelWarning> warnings;  // the model warnings of the product-flow view
  int timeType = 1;
  std::string timeUnit;   // the model's, "" when it gives none
  HRESULT result = S_OK;  // of the product-flow solve that places the drifted work
  std::string message;
  // In flow order: a station after every station whose material flows into
  // it; stations the flows do not order keep the model's order.
  std::vector<StationLoad> stations;
  // The line figures of today's assignment.
  LineFigures line;
  // With `balance --propose`: where the search would put each operation.
  std::optional<ProposalReport> proposal;
};

// Measures each station of `outline` (read before the solve, in the time
// type of `solved`) against its cycle, with the work that the product-flow
// view `solved` (its rows alone will do) lets drift between stations.
BalanceReport MeasureBalance(const ppr_host::PlantModel& model, const ModelOutline& outline,
                             const SolveReport& solved);

// The proposal of `report` as a station balance: its stations with their
// tasks' work against the proposal's cycle time; empty without a proposal.
BalanceReport ProposalAsBalance(const BalanceReport& report);

}  // namespace pprsolve
