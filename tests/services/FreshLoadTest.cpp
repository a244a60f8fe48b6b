// One loaded model answers every call as a freshly loaded one does: what a
// view leaves on the host's objects (represented links, start offsets,
// drifting and wrap state, solved times) never reaches the next call. Every
// ordered pair of calls runs on each example plant, and the second call's
// result is compared with that call alone on a fresh load.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HostSnapshot.h"
#include "PlantModel.h"
#include "TEVPPRPlanningSolverViewInfo.h"
#include "TEVPPRPlanningSolverViewServices.h"
#include "TestPaths.h"

namespace {

using Services = TEVPPRPlanningSolverViewServices;
using host_snapshot::CallResult;
using host_snapshot::DescribeOccurrences;
using host_snapshot::DescribeRows;
using host_snapshot::Numbers;
using ppr_host::PlantModel;

// A call on a loaded model and what it showed.
using Call = std::function<std::string(const PlantModel&)>;

Call ViewCall(Services::PPRPlanningSolveView mode) {
  return [mode](const PlantModel& model) {
    const TEVIPPRPlanningGanttProxied_var root(model.Root());
    ZORUnicodeString message;
    const HRESULT result =
        Services::SolveView(root->GetGanttProxy(model.ProxyType(), nullptr), mode, 1, message);
    return CallResult(result, message) + DescribeRows(model);
  };
}

std::string HappyPath(const PlantModel& model) {
  ZORUnicodeString message;
  const HRESULT result = Services::SolveHappyPath(model.Root(), 1, message);
  return CallResult(result, message) + DescribeOccurrences(model);
}

Call ConfigurationCall(unsigned char sequence) {
  return [sequence](const PlantModel& model) {
    ZORHashObject records(200);
    ZORUnicodeString message;
    const HRESULT result =
        Services::SolveViewConfig(TEVIPLMLmOccurrence_var(model.Root()), 1, model.Configurations(),
                                  records, sequence, message);
    std::string text = CallResult(result, message);
    for (const std::string& id : model.ObjectIds()) {
      auto* record =
          static_cast<TEVPPRPlanningSolverViewInfo*>(records.Get(model.Object(id).Identity()));
      if (record == nullptr) continue;
      ZORRawColldouble starts(0), ends(0);
      record->GetStartEndTime(starts, ends);
      text += id + Numbers(starts) + " /" + Numbers(ends) + "\n";
    }
    void* key = nullptr;
    void* value = nullptr;
    records.Begin();
    while (records.Next(key, value)) static_cast<TEVPPRPlanningSolverViewInfo*>(value)->Release();
    records.RemoveAll();
    return text;
  };
}

struct NamedCall {
  const char* name;
  Call call;
  bool view;
};

const std::vector<NamedCall>& Calls() {
  static const std::vector<NamedCall> calls = {
      {"classic", ViewCall(Services::SolveViewClassic), true},
      {"system-zero", ViewCall(Services::SolveViewSystemZero), true},
      {"product-flow", ViewCall(Services::SolveViewProductFlowCycleTime), true},
      {"system-zero-wrap", ViewCall(Services::SolveViewSystemZeroWrap), true},
      {"happy-path", HappyPath, false},
      {"configurations", ConfigurationCall(0), false},
      {"sequenced configurations", ConfigurationCall(1), false},
  };
  return calls;
}

class FreshLoad : public ::testing::TestWithParam<const char*> {
 protected:
  std::unique_ptr<PlantModel> Load() const {
    return PlantModel::LoadFile(ppr_test::SourcePath(GetParam()));
  }
};

TEST_P(FreshLoad, EveryCallAfterAnyOtherGivesWhatItGivesAlone) {
  for (const NamedCall& second : Calls()) {
    const std::string alone = second.call(*Load());
    for (const NamedCall& first : Calls()) {
      const std::unique_ptr<PlantModel> model = Load();
      first.call(*model);
      // A happy-path or configuration solve writes onto the occurrences,
      // so the view shown before it stays as it was.
      const std::string shownRows = DescribeRows(*model);
      EXPECT_EQ(second.call(*model), alone) << second.name << " after " << first.name;
      if (first.view && !second.view) {
        EXPECT_EQ(DescribeRows(*model), shownRows) << second.name << " after " << first.name;
      }
    }
  }
}

// The example plants, and one on which every solve fails.
INSTANTIATE_TEST_SUITE_P(Plants, FreshLoad,
                         ::testing::Values("examples/assembly-line.json",
                                           "examples/coffee-machine.json",
                                           "examples/two-stations.json",
                                           "tests/models/services/failed-loop.json"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           name = name.substr(name.rfind('/') + 1);
                           name = name.substr(0, name.find('.'));
                           for (char& character : name) {
                             if (character == '-') character = '_';
                           }
                           return name;
                         });

}  // namespace
