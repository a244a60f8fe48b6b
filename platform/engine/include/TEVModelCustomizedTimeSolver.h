// TEVModelCustomizedTimeSolver: the time-solver engine.
//
// A solver holds a model of timed activities (a tree under one root) and
// constraints between them, and computes the earliest start and end of
// every activity.
//
// Time sets. The time type given to the constructor chooses the set that is
// read and written: 5 and 12 the type-5 set (durations from
// GetDurationType5, times written with SetStartTimeType5/SetDurationType5),
// 7 and 14 the type-7 set, every other value the plain set (GetDuration,
// SetStartTime/SetDuration). Writers get the flag 0.
//
// Model. Activities are told apart by identity (GetImpl(0)); the model holds
// one reference on each until the solver ends. An activity's duration is
// read when it enters the model; ChangeDurationSolver replaces it.
//
// Solving. An activity starts at the latest of its parent's start, its start
// offset (GetStartOffset, read at every solve) and every constraint into it;
// it ends at the later of its start plus its duration and the ends of its
// children. The root starts at its offset. Constraints:
//   finish-to-start, lag v: successor start >= predecessor end + v
//   start-to-start, lag v:  successor start >= predecessor start + v
//   end together:           successor end >= predecessor end, met by
//                           moving the successor's start (its length stays)
// The length an end-together constraint moves by is the successor's
// duration, or for an activity with children its span: the longest path
// from its start to its end through its own subtree alone (its duration,
// its children, the constraints among them; no offsets, nothing from
// outside), so that a container ends with its predecessor unless content
// held from outside ends later.
// A cycle among these relations (containment included) is an error even
// when its lags would allow a solution.
//
// Messages. On success the message is left as it was. On failure the
// engine's text is added to it (after a line break when it was not empty)
// and nothing is written onto any activity.
//
// Cost. Building, linking and solving are linear in activities plus
// constraints, and the first solve after a change also walks, once, the
// subtree of each container that an end-together constraint ends on (its
// span); RemoveConstraintBetweenSolver costs the constraints of the pair,
// constant on average. A repeated solve allocates no new memory.
#pragma once

#include <memory>

#include "TEVITimedActivity.h"
#include "TEVITimedPrecedence.h"
#include "TEVTimeSolverResults.h"
#include "ZORHashObject.h"
#include "ZORMetaClass.h"
#include "ZORUnicodeString.h"

class PPR_API TEVModelCustomizedTimeSolver : public ZORBaseUnknown {
 public:
  // Kinds of added constraints.
  enum TEVPrecedenceCustomizedType : int {
    // The second activity starts at least `value` after the first one ends.
    FinishToStart = 1,
    // The second activity starts at least `value` after the first one starts.
    StartToStart = 4,
  };

  // A model that holds `root` alone. `flag` is accepted and not used;
  // `timeType` chooses the time set that is read and written. A null root
  // gives an empty model on which every solve fails.
  TEVModelCustomizedTimeSolver(const TEVITimedActivity_var& root, const unsigned char& flag,
                               const int& timeType);

  // Adds the root's stored subtree: each activity's GetChildActivities
  // (entries that are not timed activities skipped), depth first in child
  // order. An activity already in the model is not entered again, nor
  // walked below, which also ends the walk on cyclic child lists. E_FAIL
  // without a root, else S_OK.
  [[nodiscard]] HRESULT CreateSolversFromDatabaseModel();

  // Reads the stored links of every activity in the model (through
  // TEVITimedPrecedence; the activity is the successor, each listed object
  // a predecessor):
  //   finish-to-start: GetLinkedObjects, GetOtherLinkedObjects,
  //     GetExtraLinkedObjects, GetExtraLinkedObjectsB;
  //   finish-to-start with the listed value as lag: GetLinkedObjectsWithValuesA,
  //     GetOtherLinkedObjectsWithValuesA, GetOtherLinkedObjectsWithValue;
  //   start-to-start with the listed value as lag: GetLinkedObjectsWithValuesB,
  //     GetOtherLinkedObjectsWithValuesB;
  //   start together (start-to-start, lag 0): GetStartLinkedObjects;
  //   end together: GetEndLinkedObjects.
  // The kinds lists are not read; a missing value is lag 0.
  // GetCycleLinkedObjects is not read. Objects not in the model are ignored,
  // and so are links between a pair that RemoveConstraintBetweenSolver was
  // given earlier. Reading again replaces the links of the last read.
  // Always S_OK.
  [[nodiscard]] HRESULT LinkSolversFromDatabaseModel();

  // Adds `child` (alone, not its subtree) under `parent`. E_INVALIDARG for
  // a null handle, a parent not in the model or a child already in it.
  [[nodiscard]] HRESULT AddChild(const TEVITimedActivity_var& child,
                                 const TEVITimedActivity_var& parent);

  // Adds under `activity` an engine-made activity of duration `length` in
  // every time set (it offers TEVITimedActivity and, with empty link lists,
  // TEVITimedPrecedence) and hands it back in `fakeChild` with a reference
  // for the caller. E_INVALIDARG (and a null `fakeChild`) for a null
  // activity, one not in the model, or a negative or non-finite length.
  [[nodiscard]] HRESULT AddFakeChild(const TEVITimedActivity_var& activity, const double& length,
                                     TEVITimedActivity_var& fakeChild);

  // Adds the constraint `kind` with lag `value` from `first` to `second`.
  // E_INVALIDARG for a null handle or an unknown kind; S_FALSE, and nothing
  // added, when either activity is not in the model.
  [[nodiscard]] HRESULT AddConstraintBetweenSolver(const TEVITimedActivity_var& first,
                                                   const TEVITimedActivity_var& second,
                                                   const TEVPrecedenceCustomizedType& kind,
                                                   const double& value);

  // Removes every constraint between the two activities, in both
  // directions, stored or added, and keeps stored links between them out of
  // later reads (LinkSolversFromDatabaseModel). Constraints added afterwards
  // count. E_INVALIDARG for a null handle; S_FALSE when either activity is
  // not in the model.
  [[nodiscard]] HRESULT RemoveConstraintBetweenSolver(const TEVITimedActivity_var& first,
                                                      const TEVITimedActivity_var& second);

  // The duration that the following solves use for `activity`. A negative
  // value is accepted here and refused by the solve. E_INVALIDARG for an
  // activity not in the model.
  [[nodiscard]] HRESULT ChangeDurationSolver(const TEVITimedActivity_var& activity,
                                             const double& duration);

  // Computes the earliest times and writes start and duration (end minus
  // start) onto every activity of the model in the solver's time set. S_OK;
  // E_FAIL with, in `message`, "circular dependency: A -> B -> A" (the names
  // of one cycle in order, from the activity that entered the model first),
  // the activity whose duration is negative or not finite, or the first
  // activity whose times leave the range of finite numbers (finite
  // durations and lags that add up past it). Nothing is written then.
  [[nodiscard]] HRESULT FullSolve(ZORUnicodeString& message);

  // The same, and enters in `results` each activity's TEVITimedActivity
  // pointer with a new TEVTimeSolverResults (start, end) that carries one
  // reference for the caller. `timeType` is not used: times are written in
  // the solver's own time set. On failure `results` is left as it was.
  [[nodiscard]] HRESULT FullSolve(const TEVITimedActivityTimeType& timeType, ZORHashObject& results,
                                  ZORUnicodeString& message);

  // Meta-class answers (see ZORBaseUnknown).
  static ZORMetaClass* MetaObject();
  ZORMetaClass* GetMetaObject() const override;
  const char* IsA() const override;
  int IsAKindOf(const char* className) const override;

 protected:
  ~TEVModelCustomizedTimeSolver() override;

 private:
  struct Model;
  std::unique_ptr<Model> model_;
};
