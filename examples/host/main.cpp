// A host written in C++: it builds a two-station plant in code, lets the
// library solve its classic view on our engine and prints the Gantt rows.
// Exit status 0 when every row has the expected times and nothing of the
// plant is left alive afterwards.
#include <cstdio>
#include <utility>

#include "ExampleNode.h"
#include "TEVPPRPlanningSolverViewServices.h"

using example_host::ExampleNode;

namespace {

struct Row {
  ExampleNode* node;
  double start;
  double end;
};

int SolveTwoStations() {
  // Line
  //   Station 1 (cycle 10): Load 3, then Weld 5
  //   Station 2 (cycle 10), after Station 1: Paint 4, then Check 2
  ZORHandle<ExampleNode> line = ZORAdopt(ExampleNode::MakeSystem("Line", 20));
  ExampleNode* station1 = ExampleNode::MakeSystem("Station 1", 10);
  ExampleNode* station2 = ExampleNode::MakeSystem("Station 2", 10);
  ExampleNode* load = ExampleNode::MakeOperation("Load", 3);
  ExampleNode* weld = ExampleNode::MakeOperation("Weld", 5);
  ExampleNode* paint = ExampleNode::MakeOperation("Paint", 4);
  ExampleNode* check = ExampleNode::MakeOperation("Check", 2);
  // AddChild takes its own reference; the tree holds each node from here.
  for (auto [parent, child] :
       {std::pair{line.get(), station1}, std::pair{line.get(), station2}, std::pair{station1, load},
        std::pair{station1, weld}, std::pair{station2, paint}, std::pair{station2, check}}) {
    parent->AddChild(child);
    child->Release();
  }
  weld->AddPredecessor(load);
  check->AddPredecessor(paint);
  station2->AddPredecessor(station1);

  ZORUnicodeString message;
  const TEVIPPRPlanningGanttProxy_var root(static_cast<TEVIPPRPlanningGanttProxy*>(line.get()));
  const HRESULT result = TEVPPRPlanningSolverViewServices::SolveView(
      root, TEVPPRPlanningSolverViewServices::SolveViewClassic, 1, message);
  std::printf("SolveView: 0x%08X %s\n", static_cast<unsigned>(result), message.ConvertToChar());
  if (FAILED(result)) return 1;

  int wrong = 0;
  const Row expected[] = {{line.get(), 0, 14}, {station1, 0, 8}, {load, 0, 3},   {weld, 3, 8},
                          {station2, 8, 14},   {paint, 8, 12},   {check, 12, 14}};
  for (const Row& row : expected) {
    const double start = row.node->GetStartTime(0);
    const double end = row.node->GetEndTime(0);
    const bool ok = start == row.start && end == row.end;
    std::printf("%-10s %6.1f %6.1f%s\n", row.node->Name().c_str(), start, end,
                ok ? "" : "  (unexpected)");
    if (!ok) ++wrong;
  }
  return wrong == 0 ? 0 : 1;
}

}  // namespace

int main() {
  const int status = SolveTwoStations();
  // The library releases what it holds on the host's objects when the call
  // ends: with the plant dropped, no component is alive.
  if (ZORBaseUnknown::LiveObjectCount() != 0) {
    std::printf("%ld component(s) still alive\n", ZORBaseUnknown::LiveObjectCount());
    return 1;
  }
  return status;
}
