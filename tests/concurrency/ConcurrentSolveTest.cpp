// Two threads, each solving a model of its own, in every way the library
// solves: the four views, the happy path and the configurations. The
// library keeps no state between calls but the calculated-time-type flag
// and the meta classes, so each thread gets what the same calls give alone.
// Built with PPR_TSAN, the sanitizer watches these tests for data races.
#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PlantModel.h"
#include "TEVITimedActivity.h"
#include "TEVPPRClassicSolveView.h"
#include "TEVPPRPlanningSolverViewInfo.h"
#include "TEVPPRPlanningSolverViewServices.h"
#include "TEVPPRSystemZeroSolveView.h"
#include "TEVPPRTimeSystemOpeServices.h"
#include "TestPaths.h"
#include "ZORHashObject.h"
#include "ZORMetaClass.h"
#include "strategies/product_flow/TEVPPRProductFlowCycleTimeSolveView.h"

namespace {

using Services = TEVPPRPlanningSolverViewServices;

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::string Outcome(const char* call, HRESULT result, const ZORUnicodeString& message) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(result));
  return std::string(call) + " " + code + " " + message.str() + "\n";
}

// "id start end" of every object's own row, or of the object itself.
std::string Times(const ppr_host::PlantModel& model, bool rows) {
  std::string text;
  for (const std::string& id : model.ObjectIds()) {
    const TEVITimedActivity_var timed(rows ? model.Row(id, model.ProxyType()) : model.Object(id));
    if (timed == nullptr) continue;
    text += id + " " + Number(timed->GetStartTime(0)) + " " + Number(timed->GetEndTime(0)) + "\n";
  }
  return text;
}

// The configuration records by id, each pair in order; the records are
// released, as their owner does.
std::string Records(const ppr_host::PlantModel& model, ZORHashObject& table) {
  std::map<std::string, std::string> byId;
  void* key = nullptr;
  void* value = nullptr;
  table.Begin();
  while (table.Next(key, value)) {
    auto* record = static_cast<TEVPPRPlanningSolverViewInfo*>(value);
    ZORRawColldouble starts;
    ZORRawColldouble ends;
    record->GetStartEndTime(starts, ends);
    std::string& pairs = byId[model.IdOf(ZORBaseUnknown_var(static_cast<ZORBaseUnknown*>(key)))];
    for (int position = 1; position <= starts.Size(); ++position) {
      pairs += " " + Number(starts[position]) + ".." + Number(ends[position]);
    }
    record->Release();
  }
  table.RemoveAll();
  std::string text;
  for (const auto& [id, pairs] : byId) text += id + pairs + "\n";
  return text;
}

// Loads `file` and solves it every way, one call after the other; gives
// each call's result, message and times.
std::string SolveEveryWay(const std::string& file) {
  const std::unique_ptr<ppr_host::PlantModel> model =
      ppr_host::PlantModel::LoadFile(ppr_test::SourcePath(file));
  std::string log;
  const TEVIPPRPlanningGanttProxy_var root(
      model->Row(model->ObjectIds().front(), model->ProxyType()));
  const TEVITimedActivityTimeType timeType = 1;
  for (int mode = Services::SolveViewClassic; mode <= Services::SolveViewSystemZeroWrap; ++mode) {
    ZORUnicodeString message;
    const HRESULT result = Services::SolveView(
        root, static_cast<Services::PPRPlanningSolveView>(mode), timeType, message);
    log += Outcome(("view " + std::to_string(mode)).c_str(), result, message) + Times(*model, true);
  }
  ZORUnicodeString message;
  HRESULT result = Services::SolveHappyPath(model->Root(), timeType, message);
  log += Outcome("happy path", result, message) + Times(*model, false);
  ZORHashObject table(200);
  message = ZORUnicodeString();
  result = Services::SolveViewConfig(TEVIPLMLmOccurrence_var(model->Root()), timeType,
                                     model->Configurations(), table, 1, message);
  log += Outcome("configurations", result, message) + Records(*model, table);
  return log;
}

// Runs each task on a thread of its own, all at once; gives what each
// gave, or the exception's text.
std::vector<std::string> RunTogether(const std::vector<std::function<std::string()>>& tasks) {
  std::vector<std::string> results(tasks.size());
  std::vector<std::thread> threads;
  for (size_t index = 0; index < tasks.size(); ++index) {
    threads.emplace_back([&, index] {
      try {
        results[index] = tasks[index]();
      } catch (const std::exception& error) {
        results[index] = std::string("threw: ") + error.what();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  return results;
}

// A host may ask for the library's meta classes first on two threads at
// once: each class still has one meta class, with its name.
TEST(ConcurrentSolve, MetaClassesAskedForFirstOnTwoThreadsAreOneEach) {
  const auto ask = [] {
    std::string answers;
    for (ZORMetaClass* meta :
         {Services::MetaObject(), TEVPPRTimeSystemOpeServices::MetaObject(),
          TEVPPRPlanningSolverViewInfo::MetaObject(), TEVPPRClassicSolveView::MetaObject(),
          TEVPPRProductFlowCycleTimeSolveView::MetaObject(),
          TEVPPRSystemZeroSolveView::MetaObject()}) {
      char address[32];
      std::snprintf(address, sizeof address, "%p", static_cast<void*>(meta));
      answers += std::string(address) + " " + meta->GetName() + "\n";
    }
    return answers;
  };
  const std::vector<std::string> together = RunTogether({ask, ask});
  EXPECT_EQ(together[0], together[1]);
  EXPECT_EQ(together[0], ask());
}

// Two libraries registering their classes on two threads at once: the
// registry holds and finds every class of both.
TEST(ConcurrentSolve, RegistryTakesClassesFromTwoThreadsAtOnce) {
  const auto registerClasses = [](const std::string& prefix) {
    return [prefix] {
      std::string wrong;
      for (int index = 0; index < 100; ++index) {
        const std::string name = prefix + std::to_string(index);
        ZORMetaClass* meta = fct_RetrieveMetaObject(name.c_str(), 1, ZORBaseUnknown::MetaObject(),
                                                    "ZORNull", "TestFW", 8);
        if (ZORMetaClass::FindByName(name.c_str()) != meta || name != meta->GetName()) {
          wrong += name + "\n";
        }
      }
      return wrong;
    };
  };
  const std::vector<std::string> together =
      RunTogether({registerClasses("TestLeftClass"), registerClasses("TestRightClass")});
  EXPECT_EQ(together[0], "");
  EXPECT_EQ(together[1], "");
}

TEST(ConcurrentSolve, TwoThreadsEachWithItsOwnModelGetWhatTheyGetAlone) {
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"examples/assembly-line.json", "examples/coffee-machine.json"},
      // The same plant loaded twice: the same code on both threads.
      {"examples/assembly-line.json", "examples/assembly-line.json"},
  };
  for (const auto& pair : pairs) {
    const std::string& first = pair.first;
    const std::string& second = pair.second;
    SCOPED_TRACE(first + " with " + second);
    for (int round = 1; round <= 2; ++round) {
      const std::vector<std::string> together = RunTogether(
          {[&] { return SolveEveryWay(first); }, [&] { return SolveEveryWay(second); }});
      EXPECT_EQ(together[0], SolveEveryWay(first)) << "round " << round;
      EXPECT_EQ(together[1], SolveEveryWay(second)) << "round " << round;
    }
  }
}

}  // namespace
