// Fuzz harness of the plant-model loader: any bytes are either refused with
// a message that names the source, or loaded into a model whose objects,
// rows and configurations can all be reached; checking the same bytes finds
// problems exactly when loading refuses, the first of them the refusal's;
// either way nothing is left alive once the model is dropped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzChecks.h"
#include "PlantModel.h"
#include "read/ModelOutline.h"

namespace {

constexpr char kSource[] = "fuzz.json";

// Walks what a host program reaches of a loaded model.
void VisitModel(ppr_host::PlantModel& model) {
  if (!model.Root()) ppr_fuzz::Fail("a loaded model has no root");
  const std::vector<std::string>& ids = model.ObjectIds();
  if (ids.empty() || model.IdOf(model.Root()) != ids.front()) {
    ppr_fuzz::Fail("the first object id is not the root's");
  }
  for (const std::string& id : ids) {
    if (!model.Object(id)) ppr_fuzz::Fail("object \"" + id + "\" is listed but not found");
    const ZORBaseUnknown_var row = model.Row(id, model.ProxyType());
    if (row && model.IdOf(row) != id) ppr_fuzz::Fail("the row of \"" + id + "\" names another id");
  }
  const std::vector<std::string> names = model.ConfigurationNames();
  if (static_cast<int>(names.size()) != model.Configurations().Size()) {
    ppr_fuzz::Fail("configuration names and handles differ in number");
  }
  for (const std::string& name : names) {
    model.SelectConfiguration(name);
    if (!model.IsShown(ids.front()))
      ppr_fuzz::Fail("configuration \"" + name + "\" hides the root");
    pprsolve::ReadModelOutline(model, 1);
  }
  model.SelectConfiguration("");
  for (const std::string& id : ids) {
    if (!model.IsShown(id))
      ppr_fuzz::Fail("\"" + id + "\" is hidden with no configuration selected");
  }
  pprsolve::ReadModelOutline(model, 5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const long liveBefore = ppr_fuzz::LiveComponents();
  {
    const std::string text = ppr_fuzz::InputText(data, size);
    std::unique_ptr<ppr_host::PlantModel> model;
    std::string refusal;
    ppr_host::ModelProblem first;
    try {
      model = ppr_host::PlantModel::LoadText(text, kSource);
    } catch (const ppr_host::ModelError& error) {
      refusal = error.what();
      first = error.Problem();
      if (refusal.rfind(std::string(kSource) + ":", 0) != 0 || first.message.empty()) {
        ppr_fuzz::Fail("a refusal that does not name the source and what is wrong: " + refusal);
      }
    }
    if (model) VisitModel(*model);
    model.reset();

    // Checking finds every problem; loading refuses with the first of them.
    ppr_host::ModelCheck check = ppr_host::PlantModel::CheckText(text);
    if (check.problems.empty() != refusal.empty() || check.problems.empty() != !!check.model) {
      ppr_fuzz::Fail("loading and checking disagree: loading " +
                     (refusal.empty() ? std::string("accepts") : "refuses with " + refusal) +
                     ", checking finds " + std::to_string(check.problems.size()) + " problem(s)");
    }
    if (!check.problems.empty() && check.problems.front().Text(kSource) != refusal) {
      ppr_fuzz::Fail("loading refuses with \"" + refusal + "\" but checking lists \"" +
                     check.problems.front().Text(kSource) + "\" first");
    }
  }
  ppr_fuzz::ExpectNoComponentLeft(liveBefore, "model loader");
  return 0;
}
