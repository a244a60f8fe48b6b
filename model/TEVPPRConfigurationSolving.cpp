/*
 * Solves one happy-path model once per configuration and appends each outcome to the activities'
 * records. RunConfigurationSolve collects the activities, saves the leaf durations and builds the
 * solver once; each pass then silences what its configuration leaves out, solves, writes the leaf
 * times, records them and gives the durations back. TEVPPRSavedDurations is the state shared
 * between passes: it keeps the first duration saved for an activity, so giving back must follow
 * every solve, failed ones included. A failed pass records a NaN pair, which keeps the pairs added
 * by one call in step with the order of the configurations.
 */
#include "model/TEVPPRConfigurationSolving.h"

#include <limits>

#include "TEVPLMOccurenceFilterServices.h"
#include "TEVPPRPlanningSolverViewInfo.h"
#include "TEVTimeSolverResults.h"
#include "ZORIgnoreResult.h"
#include "model/TEVPPRCheckedSolve.h"
#include "model/TEVPPRDescentGuard.h"
#include "model/TEVPPRDomainCodes.h"
#include "model/TEVPPRHappyPathModel.h"
#include "model/TEVPPRHappyPathSolving.h"
#include "model/TEVPPRPremiseSequencing.h"
#include "model/TEVPPRSolveViewTimeSolver.h"
#include "model/TEVPPRTimeSets.h"

using namespace pprsolve_detail;

namespace {

// Whether `occurrence` takes part in `configuration`; false when the host
// gives no usable answer, which leaves the occurrence as it is.
bool DecideEffectivity(const ZORIPLMNavOccurrence_var& occurrence,
                       const ZORBaseUnknown_var& configuration, bool& effective) {
  ZORIPLMNavOccurrence_var father;
  // A failed read leaves the preset output, which the code below takes as none.
  IgnoreResult(occurrence->GetFather(father.Receive()));
  if (father == nullptr || configuration == nullptr) {
    effective = true;
    return true;
  }
  // The service works on lists, so the occurrence is asked about as a list of one and exactly one
  // answer is accepted; positions count from 1.
  ZORListValZORIPLMNavOccurrence_var asked;
  asked.Append(occurrence);
  ZORListValZORBoolean answers;
  if (FAILED(TEVPLMOccurenceFilterServices::IsConfigurationEffectiveOn(asked, configuration,
                                                                       answers))) {
    return false;
  }
  if (answers.Size() != 1) return false;
  effective = answers[1] != 0;
  return true;
}

void ApplyConfigurationOnPath(const ZORIPLMNavOccurrence_var& occurrence,
                              const ZORBaseUnknown_var& configuration,
                              TEVModelCustomizedTimeSolver* solver, TEVPPRSavedDurations& saved,
                              DescentPath& onPath) {
  if (occurrence == nullptr || solver == nullptr) return;
  bool effective = true;
  if (!DecideEffectivity(occurrence, configuration, effective)) return;

  const TEVITimedActivity_var activity(occurrence);
  const ZORListValZORBaseUnknown_var children =
      activity != nullptr ? activity->GetAllChildren() : ZORListValZORBaseUnknown_var();

  // An occurrence outside the configuration takes its leaves with it: they are silenced without
  // being asked about, even if one would be effective by itself.
  if (!effective) {
    ZORListValZORBaseUnknown_var silenced;
    silenced.Append(ZORBaseUnknown_var(occurrence));
    if (children.Size() == 0) {
      silenced.Append(ZORBaseUnknown_var(occurrence));
    } else {
      for (int position = 1; position <= children.Size(); ++position) {
        CollectLeafActivities(TEVITimedActivity_var(children[position]), silenced);
      }
    }
    ZORListValZORBaseUnknown_var happyPath;
    FilterHappyPathItems(silenced, happyPath);
    const double noDuration = 0.0;
    for (int position = 1; position <= happyPath.Size(); ++position) {
      const TEVITimedActivity_var silencedActivity(happyPath[position]);
      // Saving comes before the change; an activity met again keeps its first saved duration, so a
      // repeated entry in the list changes nothing more.
      saved.Save(silencedActivity);
      // It fails only for an activity outside the model, which has no duration to change.
      IgnoreResult(solver->ChangeDurationSolver(silencedActivity, noDuration));
    }
    return;
  }

  ZORBaseUnknown* identity = occurrence.Identity();
  // The named step keeps this occurrence on the path until the function returns, so through the
  // whole recursion below. An occurrence already on the path ends the descent here, which stops a
  // child list that loops back.
  DescentStep step(onPath, identity);
  if (!step.Entered()) return;
  ZORListValZORBaseUnknown_var happyPath;
  FilterHappyPathItems(children, happyPath);
  for (int position = 1; position <= happyPath.Size(); ++position) {
    ApplyConfigurationOnPath(ZORIPLMNavOccurrence_var(happyPath[position]), configuration, solver,
                             saved, onPath);
  }
}

// Start and end of `activity` in the time set of `timeType`; the readers
// take flag 1 for the time types 1 to 7 and 0 for 8 to 14.
void ReadRecordedTimes(const TEVITimedActivity_var& activity,
                       const TEVITimedActivityTimeType& timeType, double& start, double& end) {
  start = 0.0;
  end = 0.0;
  if (!IsKnownTimeType(timeType)) return;
  const int flag = ByFlagReadFlag(timeType);
  // For example, time type 5 reads the Type5 times with flag 1, and time type 12 reads the same
  // set with flag 0.
  switch (SolvedTimeSet(timeType)) {
    case TimeSet::Type5:
      start = activity->GetStartTimeType5ByFlag(flag);
      end = activity->GetEndTimeType5ByFlag(flag);
      break;
    case TimeSet::Type7:
      start = activity->GetStartTimeType7ByFlag(flag);
      end = activity->GetEndTimeType7ByFlag(flag);
      break;
    case TimeSet::Plain:
      start = activity->GetStartTimeByFlag(flag);
      end = activity->GetEndTimeByFlag(flag);
      break;
  }
}

}  // namespace

namespace pprsolve_detail {
double ReadStoredDuration(const TEVITimedActivity_var& activity,
                          const TEVITimedActivityTimeType& timeType) {
  if (activity == nullptr || !IsKnownTimeType(timeType)) return 0.0;
  return StoredDurationIn(*activity, SolvedTimeSet(timeType));
}
}  // namespace pprsolve_detail

TEVPPRSavedDurations::TEVPPRSavedDurations(const TEVITimedActivityTimeType& timeType)
    : timeType_(timeType), durations_(0), saved_(kTableSizeHint) {}

// The table answers whether an activity is saved, while the two lists hold the data: entry n of
// durations_ belongs to entry n of activities_, so both must be appended together.
void TEVPPRSavedDurations::Save(const TEVITimedActivity_var& activity, double duration) {
  ZORBaseUnknown* identity = activity.Identity();
  if (identity == nullptr || saved_.Contains(identity)) return;
  saved_.Insert(identity, identity);
  activities_.Append(ZORBaseUnknown_var(activity));
  durations_.Append(duration);
}

void TEVPPRSavedDurations::Save(const TEVITimedActivity_var& activity) {
  if (activity == nullptr || saved_.Contains(activity.Identity())) return;
  Save(activity, ReadStoredDuration(activity, timeType_));
}

// The lists are not cleared, so the same durations can be given back after every configuration,
// including those of activities the last one left alone.
void TEVPPRSavedDurations::GiveBack(TEVModelCustomizedTimeSolver* solver) const {
  if (solver == nullptr) return;
  for (int position = 1; position <= activities_.Size(); ++position) {
    // It fails only for an activity outside the model, which has no duration to change.
    IgnoreResult(solver->ChangeDurationSolver(TEVITimedActivity_var(activities_[position]),
                                              durations_[position]));
  }
}

void ApplyConfigurationToSolver(const ZORIPLMNavOccurrence_var& occurrence,
                                const ZORBaseUnknown_var& configuration,
                                TEVModelCustomizedTimeSolver* solver, TEVPPRSavedDurations& saved) {
  DescentPath onPath;
  ApplyConfigurationOnPath(occurrence, configuration, solver, saved, onPath);
}

namespace {

// The record of `activity` in `results`, made and entered on first use.
TEVPPRPlanningSolverViewInfo* RecordOf(const TEVITimedActivity_var& activity,
                                       ZORHashObject& results) {
  ZORBaseUnknown* identity = activity.Identity();
  auto* record = static_cast<TEVPPRPlanningSolverViewInfo*>(results.Get(identity));
  if (record == nullptr) {
    record = new TEVPPRPlanningSolverViewInfo();
    results.Insert(identity, record);
  }
  return record;
}

}  // namespace

HRESULT RecordSolvedTimes(const TEVITimedActivityTimeType& timeType,
                          const ZORListValZORBaseUnknown_var& items, ZORHashObject& results) {
  // Null entries are skipped but repeated ones are not: an activity listed twice in `items` gets
  // two pairs in one call.
  for (int position = 1; position <= items.Size(); ++position) {
    const TEVITimedActivity_var activity(items[position]);
    if (activity == nullptr) continue;
    double start = 0.0;
    double end = 0.0;
    ReadRecordedTimes(activity, timeType, start, end);
    RecordOf(activity, results)->AddStartEndTime(start, end);
  }
  return S_OK;
}

namespace pprsolve_detail {
void RecordUnsolvedConfiguration(const ZORListValZORBaseUnknown_var& items,
                                 ZORHashObject& results) {
  // NaN compares unequal even to itself, so a reader must test for it with isnan and not with ==.
  const double noTime = std::numeric_limits<double>::quiet_NaN();
  for (int position = 1; position <= items.Size(); ++position) {
    const TEVITimedActivity_var activity(items[position]);
    if (activity == nullptr) continue;
    RecordOf(activity, results)->AddStartEndTime(noTime, noTime);
  }
}

HRESULT RunConfigurationSolve(const TEVIPLMLmOccurrence_var& root,
                              const TEVITimedActivityTimeType& timeType,
                              const ZORListValZORBaseUnknown_var& configurations,
                              ZORHashObject& results, const unsigned char& sequence,
                              ZORUnicodeString& errorMessage) {
  if (root == nullptr) return E_INVALIDARG;
  PrepareOccurrenceBuild(ZORBaseUnknown_var(root));

  TEVITimedActivity_var rootActivity(root);
  const ZORListValZORBaseUnknown_var rootChildren =
      rootActivity != nullptr ? rootActivity->GetAllChildren() : ZORListValZORBaseUnknown_var();

  // Two lists are gathered: `everyActivity` leads to the activities that get a record, `leaves` to
  // those whose durations are saved and whose solved times are written. A root without children is
  // its own leaf.
  ZORListValZORBaseUnknown_var everyActivity;
  everyActivity.Append(ZORBaseUnknown_var(root));
  everyActivity.Append(rootChildren);
  ZORListValZORBaseUnknown_var leaves;
  if (rootChildren.Size() == 0) leaves.Append(ZORBaseUnknown_var(root));
  for (int position = 1; position <= rootChildren.Size(); ++position) {
    const TEVITimedActivity_var child(rootChildren[position]);
    CollectSubActivities(child, everyActivity);
    CollectLeafActivities(child, leaves);
  }
  ZORListValZORBaseUnknown_var recorded;
  FilterHappyPathItems(everyActivity, recorded);
  ZORListValZORBaseUnknown_var solvedLeaves;
  FilterHappyPathItems(leaves, solvedLeaves);

  // The leaves keep the durations read before any configuration; whatever a
  // configuration changes beyond them is saved on its first change.
  TEVPPRSavedDurations saved(timeType);
  // The write-back below changes leaf durations, so a leaf first saved in a later pass could yield
  // a solved duration in place of the one it began with.
  for (int position = 1; position <= solvedLeaves.Size(); ++position) {
    const TEVITimedActivity_var leaf(solvedLeaves[position]);
    saved.Save(leaf, ReadStoredDuration(leaf, timeType));
  }

  TEVModelCustomizedTimeSolver* solver = CreateViewTimeSolver(rootActivity, timeType);
  // A failed build does not end the call: its result is kept for the return, unless a failed solve
  // replaces it with E_FAIL.
  HRESULT result = BuildHappyPathModel(rootActivity, solver, timeType);
  // A link the engine cannot read is left out of the model; the solve runs on the rest.
  IgnoreResult(solver->LinkSolversFromDatabaseModel());
  // The sequence goes into the solver once, before the first pass, so every configuration is
  // solved with it.
  if (sequence) {
    const unsigned char recursion = 0;
    IgnoreResult(SequencePremiseOperations(ZORBaseUnknown_var(root), solver, recursion));
  }

  const ZORIPLMNavOccurrence_var rootOccurrence(root);
  // Passes run in the order of `configurations`, all on the same solver. An empty list solves
  // nothing and leaves `results` as it was.
  for (int index = 1; index <= configurations.Size(); ++index) {
    if (rootOccurrence != nullptr) {
      ApplyConfigurationToSolver(rootOccurrence, configurations[index], solver, saved);
    }

    ZORHashObject solved(kTableSizeHint);
    if (FAILED(SolveCheckingFailure(*solver, timeType, solved, errorMessage))) {
      // The activities hold the times of an earlier solve, or none: this
      // configuration has no times to write or record.
      result = E_FAIL;
      ReleaseSolverResults(solved);
      RecordUnsolvedConfiguration(recorded, results);
      saved.GiveBack(solver);
      continue;
    }
    // The times must be on the leaves before RecordSolvedTimes runs, since it reads start and end
    // back from the activities and not from `solved`.
    for (int position = 1; position <= solvedLeaves.Size(); ++position) {
      const TEVITimedActivity_var leaf(solvedLeaves[position]);
      if (leaf == nullptr) continue;
      const auto* times = static_cast<const TEVTimeSolverResults*>(solved.Get(leaf.get()));
      if (times == nullptr) continue;
      const double start = times->GetStartTime();
      // A row that refuses the write keeps its earlier value, a time it can still show.
      IgnoreResult(leaf->SetStartTime(start, 0));
      // The duration is the span of the solved times: a leaf solved from 12 to 20 gets 8.
      IgnoreResult(leaf->SetDuration(times->GetEndTime() - start, 0));
    }
    ReleaseSolverResults(solved);
    // It always succeeds.
    IgnoreResult(RecordSolvedTimes(timeType, recorded, results));
    // Without this the next configuration would start from the zero durations this one set.
    saved.GiveBack(solver);
  }

  solver->Release();
  return result;
}
}  // namespace pprsolve_detail
