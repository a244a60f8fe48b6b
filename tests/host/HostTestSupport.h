// Loading helpers shared by the host tests.
#pragma once

#include <memory>
#include <string>

#include "PlantModel.h"
#include "TestPaths.h"

namespace host_test {

inline std::unique_ptr<ppr_host::PlantModel> LoadModel(const std::string& name) {
  return ppr_host::PlantModel::LoadFile(ppr_test::SourcePath("tests/models/" + name));
}

// The typed interface of an object or row of `model` (null when absent).
template <class Interface>
ZORHandle<Interface> ObjectAs(const ppr_host::PlantModel& model, const std::string& id) {
  return ZORHandle<Interface>(model.Object(id).get());
}
template <class Interface>
ZORHandle<Interface> RowAs(const ppr_host::PlantModel& model, const std::string& id,
                           int proxyType = 3) {
  return ZORHandle<Interface>(model.Row(id, proxyType).get());
}

}  // namespace host_test
