// The library loaded as a plugin: a shared module of the library's code
// alone, with the engine's and the host's symbols left undefined, opened
// with dlopen by this program, which provides them from our engine and
// reference host. The module solves views on the program's objects.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlantModel.h"
#include "TEVITimedActivity.h"
#include "TEVKweServices.h"
#include "TEVMPCheckServices.h"
#include "TEVModelCustomizedTimeSolver.h"
#include "TEVPLMOccurenceFilterServices.h"
#include "TEVPPREnvVariableMngt.h"
#include "TEVPPRGlobalCacheServices.h"
#include "TestPaths.h"
#include "ZORCkeGlobalFunctions.h"

namespace {

using SolveViewEntry = HRESULT (*)(ZORBaseUnknown*, int, int, ZORUnicodeString*);

// The module is opened once and stays loaded: the meta classes that the
// library makes on first use keep their names in the module's image.
void* Module() {
  static void* module = dlopen(PPR_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
  return module;
}

std::string LoadError() {
  const char* error = dlerror();
  return error ? error : "";
}

// The symbol name of a function of this program, as the dynamic linker
// knows it.
std::string SymbolOf(void* function) {
  Dl_info info{};
  if (dladdr(function, &info) == 0 || info.dli_sname == nullptr) return "";
  return info.dli_sname;
}

TEST(PluginLoad, ModuleOpensWithEverySymbolBoundToTheProgram) {
  ASSERT_NE(Module(), nullptr) << LoadError();
  EXPECT_NE(dlsym(Module(), "ppr_plugin_solve_view"), nullptr);
}

TEST(PluginLoad, EngineAndHostServicesAreTheProgramsNotTheModules) {
  ASSERT_NE(Module(), nullptr) << LoadError();
  void* const programServices[] = {
      reinterpret_cast<void*>(&TEVKweServices::ExecuteComputationRule),
      reinterpret_cast<void*>(&TEVMPCheckServices::GetGeneralOperationStructureMode),
      reinterpret_cast<void*>(&TEVPLMOccurenceFilterServices::IsConfigurationEffectiveOn),
      reinterpret_cast<void*>(&TEVPPREnvVariableMngt::Q1881z_FD03_TEVFIT_GANTT_OPERATION_TIME),
      reinterpret_cast<void*>(&TEVPPRGlobalCacheServices::RetrieveCycleTimeSystem),
      reinterpret_cast<void*>(&ZORCkeGlobalFunctions::GetVolatileFactory),
      reinterpret_cast<void*>(&TEVModelCustomizedTimeSolver::MetaObject),
  };
  for (void* service : programServices) {
    const std::string name = SymbolOf(service);
    ASSERT_FALSE(name.empty()) << "the program exports each service";
    // dlsym on the module searches the module and its own dependencies only.
    EXPECT_EQ(dlsym(Module(), name.c_str()), nullptr) << name << " is defined in the module";
    EXPECT_EQ(dlsym(RTLD_DEFAULT, name.c_str()), service) << name;
  }
}

struct Span {
  const char* id;
  double start;
  double end;
};

TEST(PluginLoad, ModuleSolvesViewsOnTheProgramsHost) {
  ASSERT_NE(Module(), nullptr) << LoadError();
  auto solveView = reinterpret_cast<SolveViewEntry>(dlsym(Module(), "ppr_plugin_solve_view"));
  ASSERT_NE(solveView, nullptr) << LoadError();
  auto model =
      ppr_host::PlantModel::LoadFile(ppr_test::SourcePath("tests/models/scenarios/scpf-two-stations.json"));
  const int proxyType = model->ProxyType();
  ZORBaseUnknown_var root = model->Row("line", proxyType);
  ZORUnicodeString message;

  // Classic: op12 runs over s1's cycle and s2 follows s1.
  ASSERT_EQ(solveView(root, 0, 1, &message), S_OK) << message.str();
  for (const Span& span : {Span{"line", 0, 19}, Span{"op12", 6, 14}, Span{"s2", 14, 19}}) {
    TEVITimedActivity_var row(model->Row(span.id, proxyType));
    EXPECT_DOUBLE_EQ(row->GetStartTime(0), span.start) << span.id;
    EXPECT_DOUBLE_EQ(row->GetEndTime(0), span.end) << span.id;
  }

  // Product flow: s2 starts at the end of s1's interval, and its first
  // operation after the part of op12 that drifted into it.
  ASSERT_EQ(solveView(root, 2, 1, &message), S_OK) << message.str();
  for (const Span& span : {Span{"s2", 10, 19}, Span{"op21", 14, 17}}) {
    TEVITimedActivity_var row(model->Row(span.id, proxyType));
    EXPECT_DOUBLE_EQ(row->GetStartTime(0), span.start) << span.id;
    EXPECT_DOUBLE_EQ(row->GetEndTime(0), span.end) << span.id;
  }
  EXPECT_TRUE(message == "");
}

}  // namespace
