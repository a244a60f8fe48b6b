// Why each row of a solved view starts when it does: the engine's solve
// observer records the main solve of a view, and its explanation is mapped
// onto the displayed rows, in the words of the plant model.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "read/GanttRows.h"
#include "read/GanttView.h"
#include "read/SolveReport.h"

namespace ppr_host {
class PlantModel;
}

namespace pprsolve {

struct RecordedSolve;

// Listens to the engine while it lives and keeps the last solve it heard
// of: during a view solve, the view's main solve comes last. Only one
// recorder may live at a time.
class ExplanationRecorder {
 public:
  explicit ExplanationRecorder(const ppr_host::PlantModel& model);
  ~ExplanationRecorder();
  ExplanationRecorder(const ExplanationRecorder&) = delete;
  ExplanationRecorder& operator=(const ExplanationRecorder&) = delete;

  // Fills drivenBy, slack and critical of every row: a segment, a row the
  // solve did not time, or a row whose times differ from the solved ones
  // is "moved-by-view" with unknown slack; a row whose driver is such a
  // row, shown at other times than the one that counted, says so
  // (DrivenBy::fromMoved). `shownRows` holds the host row
  // shown as each row, at the same index (as BuildGanttRows gives them).
  // Also lists every solved object in `solved`.
  void ExplainRows(int proxyType, std::vector<GanttRow>& rows,
                   const std::vector<ShownRow>& shownRows, std::vector<SolvedObject>& solved) const;

 private:
  void NoteMovedDrivers(int proxyType, std::vector<GanttRow>& rows,
                        const std::vector<ShownRow>& shownRows) const;

  class Observer;
  std::unique_ptr<Observer> observer_;
};

// Reads the stored links of every displayed own row into its dependencies,
// for the chart's arrows.
void ReadRowDependencies(const ppr_host::PlantModel& model, int proxyType,
                         std::vector<GanttRow>& rows);

// One step of the chain that `why` prints: the row's start and what set it,
// in plain words.
struct WhyStep {
  std::string object;
  std::string text;
};

// The chain of driving constraints from the own row of an object back to
// time zero (or to a row the view moved), one step per row; or, for an
// object without a displayed own row, why there is none.
struct ChainExplanation {
  std::string object;  // the id explained: `object` as given, or the id of the row so named
  std::vector<WhyStep> steps;
  std::string refusal;  // "" when the chain is there
};

// The chain of `object` in the solved view `report`. `object` is an id, or
// the name of one row as the table shows it (a planner reads names).
ChainExplanation ExplainChain(const SolveReport& report, const std::string& object);

// The why-chains of one solved view, its lookups built once so that each
// chain costs only its own steps. A chain is MovedStep (when the view moved
// the row), then SolvedStep of each object from the row's on, going to
// NextStep until it is "" or an object comes again; the step right after
// MovedStep leaves out that the object was moved. Holds a reference on the
// report, which must outlive it.
class WhyChains {
 public:
  explicit WhyChains(const SolveReport& report);

  // ExplainChain's chain.
  ChainExplanation Chain(const std::string& object) const;

  // The first step of a row the view moved after the solve; "" for a row it
  // did not move.
  std::string MovedStep(const std::string& object) const;
  // The step of a solved object; "" for an object the solve did not time.
  std::string SolvedStep(const std::string& object, bool opensMovedChain) const;
  // The solved object whose time held this one; "" when the chain ends here.
  std::string NextStep(const std::string& object) const;

 private:
  const SolvedObject* Solved(const std::string& id) const;
  const GanttRow* MovedRow(const std::string& id) const;
  std::string NameOfRow(const std::string& id) const;
  std::string TimeOf(const SolvedObject* from, bool atStart) const;

  const SolveReport& report_;
  std::unordered_map<std::string, const SolvedObject*> solved_;
  std::unordered_map<std::string, const GanttRow*> shownById_;  // own rows
  std::unordered_map<std::string, const GanttRow*> tails_;      // last segment of a drifted one
};

}  // namespace pprsolve
