// TEVPPRPlanningSolverViewServices: the library's exported time-solving
// services. Every operation is static and runs synchronously on the caller's
// thread; the class is never instantiated.
//
// A failed solve. When the engine refuses a model (a failing result or a
// message: a loop of links, a negative duration, times past the finite
// range), the solving operations return E_FAIL and the engine's reason is
// in the message argument. Its text is added to what the string held
// (after a line break), so the caller clears the string before a call and
// reads any text in it afterwards as a failure. Nothing derived from an
// unsolved model is written: no post-treatment runs, every row keeps the
// times that the view's reset gave it, no activity gets times, and no
// configuration record gets a time (TEVPPRPlanningSolverViewInfo).
#pragma once

#include "TEVIPLMLmOccurrence.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedActivity.h"
#include "TEVModelCustomizedTimeSolver.h"
#include "TEVPPRMetaClass.h"
#include "ZORHashObject.h"
#include "ZORUnicodeString.h"

class PPR_API TEVPPRPlanningSolverViewServices : public ZORBaseUnknown {
  TEVPPR_DECLARE_META_CLASS()

 public:
  // Solve-view modes.
  enum PPRPlanningSolveView : int {
    SolveViewClassic = 0,
    SolveViewSystemZero = 1,
    SolveViewProductFlowCycleTime = 2,
    SolveViewSystemZeroWrap = 3,
  };

  // Copies forward to ZORBaseUnknown (the class holds no data); no instance
  // is made through the meta class (CreateItself gives null).
  TEVPPRPlanningSolverViewServices(const TEVPPRPlanningSolverViewServices& other);
  TEVPPRPlanningSolverViewServices& operator=(const TEVPPRPlanningSolverViewServices& other);
  static ZORBaseUnknown* CreateItself() { return nullptr; }

  // Solves the view below `rootRow` in `mode`. E_INVALIDARG for a null row,
  // a mode outside 0..3 or a row without TEVITimedPrecedence; E_FAIL when
  // a solve fails (see above: the post-treatment is not run); otherwise the
  // first failing result of BuildModel / SolveModel, or the result of the
  // post-treatment. The engine's message goes into `errorMessage`, and so
  // does the message of the systems' own solve that fails a product-flow or
  // system-zero build (a loop of system links, named by the systems).
  [[nodiscard]] static HRESULT SolveView(const TEVIPPRPlanningGanttProxy_var& rootRow,
                                         const PPRPlanningSolveView& mode,
                                         const TEVITimedActivityTimeType& timeType,
                                         ZORUnicodeString& errorMessage);
  // Solves the view of `rootObject`'s own row of `proxyType`. E_INVALIDARG
  // for a null object. When a row was found, the result of the row form;
  // S_OK when the object has no row of that type.
  [[nodiscard]] static HRESULT SolveView(const TEVIPPRPlanningGanttProxied_var& rootObject,
                                         const TEVPPRPlanningGanttProxyType& proxyType,
                                         const PPRPlanningSolveView& mode,
                                         const TEVITimedActivityTimeType& timeType,
                                         ZORUnicodeString& errorMessage);
  // Re-times the path items below the activity's track row (proxy type 2).
  // E_FAIL when there is no such row, S_OK otherwise.
  [[nodiscard]] static HRESULT PostTreatmentForTracks(TEVITimedActivity_var& activity,
                                                      const TEVITimedActivityTimeType& timeType);
  // Chains the child operations of premise-using composite operations.
  // E_INVALIDARG for a null root or solver.
  [[nodiscard]] static HRESULT SequenceChildOpeConfigPremise(const ZORBaseUnknown_var& root,
                                                             TEVModelCustomizedTimeSolver*& solver);
  static unsigned char IsCalculatedTimeType();
  static void SetCalculatedTimeType(unsigned char& newValue);

  // Solves the happy path of `root` (an occurrence or a Gantt row standing
  // for one) and writes start and duration back by time type, onto the
  // occurrences: the happy path has no rows of its own. The occurrence is
  // prepared first (PrepareTimedObject), as a view's root row is, so that
  // nothing an earlier view marked reaches the build. E_INVALIDARG for a
  // null root, one that gives no occurrence or an occurrence that is not a
  // timed activity; E_FAIL, nothing written, when the solve fails;
  // otherwise the result of the model build.
  [[nodiscard]] static HRESULT SolveHappyPath(const ZORBaseUnknown_var& root,
                                              const TEVITimedActivityTimeType& timeType,
                                              ZORUnicodeString& errorMessage);
  [[nodiscard]] static HRESULT CreateSolversFromHappyPathModel(
      TEVITimedActivity_var& rootActivity, TEVModelCustomizedTimeSolver*& solver,
      const TEVITimedActivityTimeType& timeType);
  // Solves the happy path once per configuration and appends one start/end
  // pair per configuration to the record of each activity in `results`
  // (key: identity; value: TEVPPRPlanningSolverViewInfo, owned by the
  // table's owner, who releases each). `root` is prepared first, as for
  // SolveHappyPath. A nonzero `sequence` first chains, in the solver, the
  // children of every composite operation (structure mode 1) at or below
  // `root`, taken as the premise-using system whatever it is
  // (SequenceChildOpeConfigPremise instead looks for the premise-using
  // systems below its root); zero solves the stored links only. A
  // configuration whose solve fails gets the unsolved pair
  // (two quiet NaNs) in every record and writes nothing; the call then
  // returns E_FAIL. E_INVALIDARG for a null root; otherwise the result of
  // the model build. The five-argument form drops the engine's message.
  [[nodiscard]] static HRESULT SolveViewConfig(const TEVIPLMLmOccurrence_var& root,
                                               const TEVITimedActivityTimeType& timeType,
                                               const ZORListValZORBaseUnknown_var& configurations,
                                               ZORHashObject& results,
                                               const unsigned char& sequence);
  [[nodiscard]] static HRESULT SolveViewConfig(const TEVIPLMLmOccurrence_var& root,
                                               const TEVITimedActivityTimeType& timeType,
                                               const ZORListValZORBaseUnknown_var& configurations,
                                               ZORHashObject& results,
                                               const unsigned char& sequence,
                                               ZORUnicodeString& errorMessage);

 private:
  TEVPPRPlanningSolverViewServices();
  ~TEVPPRPlanningSolverViewServices() override;

  static unsigned char _bIsCalculatedTime;
};
