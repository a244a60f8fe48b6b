// A host program that loads pprsolve as a plugin: it loads a plant model into
// the reference host, opens the plugin module (PLUGIN_PATH), solves the
// classic view through it, closes it, and opens and solves once more.
// Usage: plugin_host MODEL (tests/models/scenarios/scpf-two-stations.json).
// Exit status 0 when both solves give the expected times and names.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "PlantModel.h"
#include "TEVITimedActivity.h"

namespace {

using SolveViewEntry = HRESULT (*)(ZORBaseUnknown*, int, int, ZORUnicodeString*);
using ClassNameEntry = const char* (*)();

struct Expected {
  const char* id;
  double start;
  double end;
};

// The classic view of the two-station line: op12 runs over s1's cycle, s2
// follows s1.
constexpr Expected kTimes[] = {{"line", 0, 19}, {"op12", 6, 14}, {"s2", 14, 19}};

// Opens the plugin, solves, checks, closes; 0 when all is as expected.
int SolveThroughPlugin(ppr_host::PlantModel& model, int round) {
  void* module = dlopen(PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    std::fprintf(stderr, "round %d: %s\n", round, dlerror());
    return 1;
  }
  const auto solveView = reinterpret_cast<SolveViewEntry>(dlsym(module, "ppr_plugin_solve_view"));
  const auto className = reinterpret_cast<ClassNameEntry>(dlsym(module, "ppr_plugin_class_name"));
  int wrong = 0;
  if (solveView == nullptr || className == nullptr) {
    std::fprintf(stderr, "round %d: the plugin lacks its entries\n", round);
    wrong = 1;
  } else {
    if (std::strcmp(className(), "TEVPPRPlanningSolverViewServices") != 0) {
      std::fprintf(stderr, "round %d: class name \"%s\"\n", round, className());
      ++wrong;
    }
    const int proxyType = model.ProxyType();
    ZORUnicodeString message;
    const HRESULT result = solveView(model.Row("line", proxyType), 0, 1, &message);
    if (result != S_OK) {
      std::fprintf(stderr, "round %d: solve failed (0x%08X): %s\n", round,
                   static_cast<unsigned>(result), message.ConvertToChar());
      ++wrong;
    }
    for (const Expected& expected : kTimes) {
      const TEVITimedActivity_var row(model.Row(expected.id, proxyType));
      const double start = row->GetStartTime(0);
      const double end = row->GetEndTime(0);
      if (start != expected.start || end != expected.end) {
        std::fprintf(stderr, "round %d: %s: %g..%g, expected %g..%g\n", round, expected.id, start,
                     end, expected.start, expected.end);
        ++wrong;
      }
    }
  }
  dlclose(module);
  return wrong;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plugin_host MODEL\n");
    return 2;
  }
  std::unique_ptr<ppr_host::PlantModel> model = ppr_host::PlantModel::LoadFile(argv[1]);
  const int wrong = SolveThroughPlugin(*model, 1) + SolveThroughPlugin(*model, 2);
  if (wrong == 0) std::printf("plugin: solved as expected, loaded twice\n");
  return wrong == 0 ? 0 : 1;
}
