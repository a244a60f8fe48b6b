// TEVIPPRPlanningGanttViewState: an optional companion of a Gantt row that
// tells whether any row of its model may still hold drifting or wrap state.
//
// Every build first resets the drifting and the wrap state of each row
// below its root row, a walk over the whole view. Most builds (the classic
// view, a first solve) meet rows that nothing has drifted or wrapped, and
// the walk then changes nothing. Where the root row offers this interface
// and answers that no row of its model may hold such state, the library
// leaves that walk out; a host that does not offer it is walked as before.
// An answer may be "may hold" when nothing is held, never the reverse.
#pragma once

#include "ZORHandle.h"

// The interface identifier of TEVIPPRPlanningGanttViewState.
inline const IID IID_TEVIPPRPlanningGanttViewState = {
    0x7E2D0014, 0x5A31, 0x4F0C, {0xB7, 0x2E, 0x61, 0x0C, 0x9D, 0x44, 0x14, 0x14}};

class PPR_API TEVIPPRPlanningGanttViewState : public virtual ZORBaseUnknown {
 public:
  // The identifier that handles query for this interface.
  static const IID& InterfaceId() { return IID_TEVIPPRPlanningGanttViewState; }

  // Zero only when no row of the model has drifting state set since its
  // last ResetDrifting (start, end, segment kind, appended, prepended or
  // removed children).
  virtual unsigned char MayHoldDriftingState() = 0;
  // Zero only when no row of the model has wrap state set since its last
  // ResetWrap.
  virtual unsigned char MayHoldWrapState() = 0;

 protected:
  ~TEVIPPRPlanningGanttViewState() override = default;
};

// The smart handle of TEVIPPRPlanningGanttViewState.
typedef ZORHandle<TEVIPPRPlanningGanttViewState> TEVIPPRPlanningGanttViewState_var;
