// What a loaded plant shows, as text to compare: the rows a Gantt host
// shows for a view (times, drifting and wrap state, added links) and the
// times the occurrences hold (where the happy path writes).
#pragma once

#include <cstdio>
#include <string>

#include "PlantModel.h"
#include "TEVIPPRPlanningGanttDriftingObject.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVIPPRPlanningGanttWrapObject.h"
#include "TEVITimedActivity.h"
#include "TEVITimedPrecedence.h"
#include "ZORUnicodeString.h"

namespace host_snapshot {

using ppr_host::PlantModel;

inline std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof(text), "%.17g", value);
  return text;
}

inline std::string Ids(const PlantModel& model, const ZORListValZORBaseUnknown_var& list) {
  std::string ids;
  for (const ZORBaseUnknown_var& entry : list) ids += " " + model.IdOf(entry);
  return ids;
}

template <class Collection>
std::string Numbers(const Collection& values) {
  std::string text;
  for (int position = 1; position <= values.Size(); ++position) {
    text += " " + Number(values[position]);
  }
  return text;
}

// The result code and the message of a call.
inline std::string CallResult(HRESULT result, const ZORUnicodeString& message) {
  return "result " + std::to_string(result) + ", message \"" + message.str() + "\"\n";
}

// Everything a view shows on one row: times, drifting state, wrap segments
// and the links added to it.
inline std::string DescribeRow(const PlantModel& model, const ZORBaseUnknown_var& row) {
  std::string text;
  const TEVITimedActivity_var activity(row);
  text += " times " + Number(activity->GetStartTime(0)) + ".." + Number(activity->GetEndTime(0)) +
          " offset " + Number(activity->GetStartOffset());
  const TEVIPPRPlanningGanttDriftingObject_var drifting(row);
  if (drifting != nullptr) {
    ZORListValZORBaseUnknown_var appended, prepended, removed;
    drifting->GetAppendedChildren(appended);
    drifting->GetPrependedChildren(prepended);
    drifting->GetRemovedChildren(removed);
    text += " drift " + Number(drifting->GetStart()) + ".." + Number(drifting->GetEnd()) +
            " kind " + std::to_string(drifting->GetSegmentKind()) + " +[" + Ids(model, appended) +
            "] ^[" + Ids(model, prepended) + "] -[" + Ids(model, removed) + "]";
  }
  const TEVIPPRPlanningGanttWrapObject_var wrap(row);
  if (wrap != nullptr && wrap->GetWrapCount() > 0) {
    ZORRawColldouble starts(0), ends(0);
    ZORRawCollint kinds(0);
    wrap->GetWrapStarts(starts);
    wrap->GetWrapEnds(ends);
    wrap->GetWrapKinds(kinds);
    text += " wrap " + std::to_string(wrap->GetWrapCount()) + Numbers(starts) + " /" +
            Numbers(ends) + " /" + Numbers(kinds);
  }
  const TEVITimedPrecedence_var precedence(row);
  ZORListValZORBaseUnknown_var linked;
  ZORRawCollint types(0), firstFlags(0), secondFlags(0), further(0);
  ZORRawColldouble values(0);
  precedence->GetPrecedenceDetails(linked, types, values, firstFlags, secondFlags, further);
  return text + " links" + Ids(model, linked) + "\n";
}

// The rows a Gantt host shows, depth first from the root row: each row's
// prepended children, its own children less the removed ones, then its
// appended children.
inline void DescribeShownRows(const PlantModel& model, const ZORBaseUnknown_var& row, int depth,
                              std::string& text) {
  text +=
      std::string(static_cast<size_t>(2 * depth), ' ') + model.IdOf(row) + DescribeRow(model, row);
  if (depth > 50) return;  // a loop in the child lists shows once
  ZORListValZORBaseUnknown_var children = TEVITimedActivity_var(row)->GetChildren();
  const TEVIPPRPlanningGanttDriftingObject_var drifting(row);
  if (drifting != nullptr) {
    ZORListValZORBaseUnknown_var appended, prepended, removed;
    drifting->GetAppendedChildren(appended);
    drifting->GetPrependedChildren(prepended);
    drifting->GetRemovedChildren(removed);
    for (const ZORBaseUnknown_var& gone : removed) {
      const int position = children.Locate(gone);
      if (position > 0) children.RemovePosition(position);
    }
    for (int position = prepended.Size(); position >= 1; --position) {
      children.InsertAt(1, prepended[position]);
    }
    children.Append(appended);
  }
  for (const ZORBaseUnknown_var& child : children) {
    DescribeShownRows(model, child, depth + 1, text);
  }
}

inline std::string DescribeRows(const PlantModel& model) {
  std::string text;
  DescribeShownRows(model, model.Row(model.ObjectIds().front(), model.ProxyType()), 0, text);
  return text;
}

// Times of the occurrences themselves, where the happy path writes.
inline std::string DescribeOccurrences(const PlantModel& model) {
  std::string text;
  for (const std::string& id : model.ObjectIds()) {
    const TEVITimedActivity_var activity(model.Object(id));
    text += id + " " + Number(activity->GetStartTime(0)) + ".." + Number(activity->GetEndTime(0)) +
            "\n";
  }
  return text;
}

}  // namespace host_snapshot
