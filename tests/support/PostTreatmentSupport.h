// Helpers of the drifting post-treatment tests: rows timed by hand, the
// segments of an object, and owned tables of heap occurrence lists.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "DriftTestSupport.h"
#include "TEVIPPRPlanningGanttDriftingObject.h"
#include "TEVIPPRPlanningGanttProxied.h"
#include "TEVITimedPrecedence.h"
#include "ZORListValZORMathInterval.h"
#include "strategies/product_flow/TEVPPRProductFlowPostTreatment.h"

namespace pt_test {

using drift_test::Plant;

// The plain time set is the one the tests time by hand.
constexpr TEVITimedActivityTimeType kTimeType = 1;

// The system intervals [low, high], in the order given.
inline ZORListValZORMathInterval Intervals(
    std::initializer_list<std::pair<double, double>> bounds) {
  ZORListValZORMathInterval intervals;
  for (const auto& [low, high] : bounds) intervals.Append(ZORMathInterval(low, high));
  return intervals;
}

// Gives the own row of `id` the solved span [start, start + duration].
inline void Time(const Plant& plant, const std::string& id, double start, double duration) {
  TEVITimedActivity_var row = plant.Activity(id);
  row->WriteStartTime(start, 0);
  row->WriteDuration(duration, 0);
}

inline TEVIPPRPlanningGanttProxied_var Proxied(const Plant& plant, const std::string& id) {
  return TEVIPPRPlanningGanttProxied_var(plant.Model().Object(id));
}

// The row of `id` shown under `parent` (a row), or null; never creates one.
inline TEVIPPRPlanningGanttDriftingObject_var SegmentUnderRow(const Plant& plant,
                                                              const std::string& id,
                                                              const ZORBaseUnknown_var& parent) {
  ZORListValZORBaseUnknown_var rows;
  ZORListValZORBaseUnknown_var parents;
  Proxied(plant, id)->GetGanttProxies(plant.ProxyType(), rows, parents);
  for (int position = 1; position <= rows.Size() && position <= parents.Size(); ++position) {
    if (parents[position] != nullptr && parents[position].Identity() == parent.Identity()) {
      return TEVIPPRPlanningGanttDriftingObject_var(rows[position]);
    }
  }
  return nullptr;
}
inline TEVIPPRPlanningGanttDriftingObject_var SegmentUnder(const Plant& plant,
                                                           const std::string& id,
                                                           const std::string& parentRowId) {
  return SegmentUnderRow(plant, id, ZORBaseUnknown_var(plant.Row(parentRowId)));
}

// Makes (or finds) the segment of `id` under `parent` and places it.
inline TEVIPPRPlanningGanttProxy_var MakeSegment(const Plant& plant, const std::string& id,
                                                 const TEVIPPRPlanningGanttProxy_var& parent,
                                                 double start, double end) {
  TEVIPPRPlanningGanttProxy_var segment =
      Proxied(plant, id)->GetGanttProxy(plant.ProxyType(), parent);
  TEVIPPRPlanningGanttDriftingObject_var drifting(segment);
  drifting->SetStart(start);
  drifting->SetEnd(end);
  return segment;
}

// "start-end" of every segment of `id` (rows under a parent), in host order;
// an unplaced bound shows as "?".
inline std::string Segments(const Plant& plant, const std::string& id) {
  ZORListValZORBaseUnknown_var rows;
  ZORListValZORBaseUnknown_var parents;
  Proxied(plant, id)->GetGanttProxies(plant.ProxyType(), rows, parents);
  std::string text;
  auto bound = [](double value) {
    if (value < 0.0) return std::string("?");
    std::string number = std::to_string(value);
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.') number.pop_back();
    return number;
  };
  for (int position = 1; position <= rows.Size(); ++position) {
    if (parents[position] == nullptr) continue;
    TEVIPPRPlanningGanttDriftingObject_var segment(rows[position]);
    if (!text.empty()) text += ' ';
    text += plant.Model().IdOf(parents[position]) + ":" + bound(segment->GetStart()) + "-" +
            bound(segment->GetEnd());
  }
  return text;
}

// Owns a table of heap occurrence lists filled by id and frees it.
class ListTable {
 public:
  explicit ListTable(const Plant& plant) : plant_(plant) {}
  ~ListTable() { ReleaseValueLists(table_); }
  ListTable(const ListTable&) = delete;
  ListTable& operator=(const ListTable&) = delete;

  void Put(const std::string& key, const std::vector<std::string>& ids) {
    ZORBaseUnknown* identity = plant_.Model().Object(key).Identity();
    delete static_cast<ZORListValZORIPLMNavOccurrence_var*>(table_.Get(identity));
    table_.Insert(identity, new ZORListValZORIPLMNavOccurrence_var(plant_.Occurrences(ids)));
  }
  ZORHashObject& Table() { return table_; }

 private:
  const Plant& plant_;
  ZORHashObject table_{200};
};

// The ids of the rows that a drifting row's reader gives.
template <class Reader>
std::string DriftList(const Plant& plant, const TEVIPPRPlanningGanttDriftingObject_var& row,
                      Reader reader) {
  ZORListValZORBaseUnknown_var rows;
  ((*row).*reader)(rows);
  return plant.Ids(rows);
}

}  // namespace pt_test
