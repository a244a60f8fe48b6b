// A program that uses pprsolve as a package: it loads a plant model into
// the reference host, solves its classic view with the library and checks
// the times of the rows. Usage: app MODEL (tests/models/scenarios/scpf-two-stations.json).
// Exit status 0 when every time is as expected.
#include <cstdio>
#include <memory>

#include "PPRVersion.h"
#include "PlantModel.h"
#include "TEVPPRPlanningSolverViewServices.h"
#include "TEVPPRTimeSystemOpeServices.h"

namespace {

struct Expected {
  const char* id;
  double start;
  double end;
};

// The classic view of the two-station line: op12 runs over s1's cycle, s2
// follows s1.
constexpr Expected kTimes[] = {
    {"line", 0, 19}, {"s1", 0, 14},    {"op11", 0, 6},   {"op12", 6, 14},
    {"s2", 14, 19},  {"op21", 14, 17}, {"op22", 17, 19},
};

int Run(const char* path) {
  std::unique_ptr<ppr_host::PlantModel> model = ppr_host::PlantModel::LoadFile(path);
  const int proxyType = model->ProxyType();
  const TEVIPPRPlanningGanttProxy_var root(model->Row("line", proxyType));
  ZORUnicodeString message;
  const HRESULT result = TEVPPRPlanningSolverViewServices::SolveView(
      root, TEVPPRPlanningSolverViewServices::SolveViewClassic, 1, message);
  if (FAILED(result)) {
    std::fprintf(stderr, "solve failed (0x%08X): %s\n", static_cast<unsigned>(result),
                 message.ConvertToChar());
    return 1;
  }
  int wrong = 0;
  for (const Expected& expected : kTimes) {
    const TEVIPPRPlanningGanttProxy_var row(model->Row(expected.id, proxyType));
    double start = -1.0;
    double end = -1.0;
    TEVPPRTimeSystemOpeServices::GetStartTimeGanttProxy(1, row, start);
    TEVPPRTimeSystemOpeServices::GetEndTimeGanttProxy(1, row, end);
    if (start != expected.start || end != expected.end) {
      std::fprintf(stderr, "%s: %g..%g, expected %g..%g\n", expected.id, start, end, expected.start,
                   expected.end);
      ++wrong;
    }
  }
  if (wrong == 0) std::printf("pprsolve %s: classic view solved as expected\n", PPR_VERSION_STRING);
  return wrong == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: app MODEL\n");
    return 2;
  }
  try {
    return Run(argv[1]);
  } catch (const ppr_host::ModelError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
  }
}
