// Placeholder bodies; replaced by the reference host's loader.
#include "PlantModel.h"

namespace ppr_host {

struct PlantModel::Impl {
  std::vector<std::string> ids;
  std::vector<std::string> configurationNames;
};

PlantModel::PlantModel(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PlantModel::~PlantModel() = default;
std::unique_ptr<PlantModel> PlantModel::LoadFile(const std::string& path) {
  throw ModelError(path + ": the reference host is not built yet");
}
std::unique_ptr<PlantModel> PlantModel::LoadText(const std::string&, const std::string& name) {
  throw ModelError(name + ": the reference host is not built yet");
}
ZORBaseUnknown_var PlantModel::Root() const { return nullptr; }
ZORBaseUnknown_var PlantModel::Object(const std::string&) const { return nullptr; }
ZORBaseUnknown_var PlantModel::Row(const std::string&, int) const { return nullptr; }
std::string PlantModel::IdOf(const ZORBaseUnknown_var&) const { return ""; }
int PlantModel::ProxyType() const { return 3; }
const std::vector<std::string>& PlantModel::ObjectIds() const { return impl_->ids; }
ZORListValZORBaseUnknown_var PlantModel::Configurations() const { return ZORListValZORBaseUnknown_var(); }
const std::vector<std::string>& PlantModel::ConfigurationNames() const {
  return impl_->configurationNames;
}

}  // namespace ppr_host
