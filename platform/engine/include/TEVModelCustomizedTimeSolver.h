// TEVModelCustomizedTimeSolver: the time-solver engine.
//
// (The engine's own header documents the solving semantics in full; this
// declaration is the contract every caller compiles against.)
#pragma once

#include <memory>

#include "TEVITimedActivity.h"
#include "TEVITimedPrecedence.h"
#include "TEVTimeSolverResults.h"
#include "ZORHashObject.h"
#include "ZORMetaClass.h"
#include "ZORUnicodeString.h"

class TEVModelCustomizedTimeSolver : public ZORBaseUnknown {
 public:
  // Kinds of added constraints.
  enum TEVPrecedenceCustomizedType : int {
    // The second activity starts at least `value` after the first one ends.
    FinishToStart = 1,
    // The second activity starts at least `value` after the first one starts.
    StartToStart = 4,
  };

  // A model that holds `root` alone. `flag` is accepted and not used;
  // `timeType` chooses the time set that is read and written.
  TEVModelCustomizedTimeSolver(const TEVITimedActivity_var& root, const unsigned char& flag,
                               const int& timeType);

  HRESULT CreateSolversFromDatabaseModel();
  HRESULT LinkSolversFromDatabaseModel();
  HRESULT AddChild(const TEVITimedActivity_var& child, const TEVITimedActivity_var& parent);
  HRESULT AddFakeChild(const TEVITimedActivity_var& activity, const double& length,
                       TEVITimedActivity_var& fakeChild);
  HRESULT AddConstraintBetweenSolver(const TEVITimedActivity_var& first,
                                     const TEVITimedActivity_var& second,
                                     const TEVPrecedenceCustomizedType& kind, const double& value);
  HRESULT RemoveConstraintBetweenSolver(const TEVITimedActivity_var& first,
                                        const TEVITimedActivity_var& second);
  HRESULT ChangeDurationSolver(const TEVITimedActivity_var& activity, const double& duration);
  HRESULT FullSolve(ZORUnicodeString& message);
  HRESULT FullSolve(const TEVITimedActivityTimeType& timeType, ZORHashObject& results,
                    ZORUnicodeString& message);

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
