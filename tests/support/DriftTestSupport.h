// Shared helpers of the drifting and product-flow build tests: a plant model
// loaded from tests/models with handles on its objects by id.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PlantModel.h"
#include "TEVIPPRPlanningGanttProxy.h"
#include "TEVITimedActivity.h"
#include "TEVPPRSolveView.h"
#include "TestPaths.h"
#include "ZORHashObject.h"
#include "ZORIPLMNavOccurrence.h"

namespace drift_test {

inline std::string ReadModelText(const std::string& name) {
  std::ifstream in(ppr_test::SourcePath("tests/models/" + name));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the first occurrence of `from` in `text`; the text must hold it.
inline std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at == std::string::npos) {
    ADD_FAILURE() << "model text lacks: " << from;
    return text;
  }
  text.replace(at, from.size(), to);
  return text;
}

class Plant {
 public:
  explicit Plant(const std::string& modelName) : Plant(ReadModelText(modelName), modelName) {}
  Plant(const std::string& text, const std::string& sourceName)
      : model_(ppr_host::PlantModel::LoadText(text, sourceName)) {}

  ppr_host::PlantModel& Model() const { return *model_; }
  int ProxyType() const { return model_->ProxyType(); }
  ZORIPLMNavOccurrence_var Occurrence(const std::string& id) const {
    return ZORIPLMNavOccurrence_var(model_->Object(id));
  }
  ZORListValZORIPLMNavOccurrence_var Occurrences(const std::vector<std::string>& ids) const {
    ZORListValZORIPLMNavOccurrence_var list;
    for (const std::string& id : ids) list.Append(Occurrence(id));
    return list;
  }
  TEVIPPRPlanningGanttProxy_var Row(const std::string& id) const {
    return TEVIPPRPlanningGanttProxy_var(model_->Row(id, ProxyType()));
  }
  TEVITimedActivity_var Activity(const std::string& id) const {
    return TEVITimedActivity_var(model_->Row(id, ProxyType()));
  }
  double Start(const std::string& id) const { return Activity(id)->GetStartTime(0); }
  double End(const std::string& id) const { return Activity(id)->GetEndTime(0); }

  // Solves the rows below `rootId` with a bare view solver: the stored
  // subtree and links only, none of a view's own constraints.
  void SolvePlain(const std::string& rootId) const {
    TEVModelCustomizedTimeSolver* solver = new TEVPPRSolveViewTimeSolver(Activity(rootId), 1, 1);
    solver->CreateSolversFromDatabaseModel();
    solver->LinkSolversFromDatabaseModel();
    ZORUnicodeString message;
    solver->FullSolve(message);
    solver->Release();
  }

  // The ids of a list's entries, space separated ("?" for an unknown object).
  template <class List>
  std::string Ids(const List& list) const {
    std::string ids;
    for (const auto& entry : list) {
      std::string id = model_->IdOf(ZORBaseUnknown_var(entry));
      if (!ids.empty()) ids += ' ';
      ids += id.empty() ? "?" : id;
    }
    return ids;
  }

  // A table of heap occurrence lists, as "key: ids; key: ids" in walk order.
  std::string Table(ZORHashObject& table) const {
    std::string text;
    void* key = nullptr;
    void* value = nullptr;
    table.Begin();
    while (table.Next(key, value)) {
      if (!text.empty()) text += "; ";
      text += model_->IdOf(ZORBaseUnknown_var(static_cast<ZORBaseUnknown*>(key))) + ": " +
              Ids(*static_cast<ZORListValZORIPLMNavOccurrence_var*>(value));
    }
    return text;
  }

 private:
  std::unique_ptr<ppr_host::PlantModel> model_;
};

// Frees the heap lists a drift table holds, as the table's owner must.
inline void FreeListTable(ZORHashObject& table) {
  void* key = nullptr;
  void* value = nullptr;
  table.Begin();
  while (table.Next(key, value)) delete static_cast<ZORListValZORIPLMNavOccurrence_var*>(value);
  table.RemoveAll();
}

}  // namespace drift_test
