// PlantModel: the model's C++ API. The reading itself is ModelReader's;
// the file's own checks (regular file, size) are ModelFileText's.
#include "PlantModel.h"

#include <algorithm>

#include "HostObjects.h"
#include "ModelFileText.h"
#include "ModelQuoting.h"
#include "ModelReader.h"

namespace ppr_host {

// Holds the state through which every accessor below reaches the model's objects, so handles are
// made from pointers that this state keeps.
struct PlantModel::Impl {
  std::unique_ptr<ModelState> state;
};

namespace {

// Only the message is set; the problem concerns the file or text as a whole, so the other fields
// keep their defaults.
ModelProblem FileProblem(std::string message) {
  ModelProblem problem;
  problem.message = std::move(message);
  return problem;
}

ModelProblem TooLargeText() {
  return FileProblem("the text is larger than the " + ModelSizeLimitText() + " a model may have");
}

}  // namespace

PlantModel::PlantModel(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here rather than in the class, because destroying an Impl needs its complete type.
PlantModel::~PlantModel() = default;

// Throws ModelError when the file cannot be read. Otherwise LoadText does the work, with the path
// as the source name in its errors.
std::unique_ptr<PlantModel> PlantModel::LoadFile(const std::string& path) {
  std::string text;
  // Empty when the text was read, otherwise the reason it was not.
  std::string unreadable = ReadModelFileText(path, text);
  if (!unreadable.empty()) throw ModelError(path, FileProblem(std::move(unreadable)));
  return LoadText(text, path);
}

std::unique_ptr<PlantModel> PlantModel::LoadText(const std::string& json,
                                                 const std::string& sourceName) {
  // Tested before any parsing; a text of exactly the limit still passes.
  if (json.size() > kMaxModelFileBytes) throw ModelError(sourceName, TooLargeText());
  ModelReading reading = ReadModelText(json);
  // An exception carries one problem, so only the first in file order is thrown. CheckText gives
  // the whole list.
  if (!reading.problems.empty()) throw ModelError(sourceName, std::move(reading.problems[0]));
  auto impl = std::make_unique<Impl>();
  impl->state = std::move(reading.state);
  return std::unique_ptr<PlantModel>(new PlantModel(std::move(impl)));
}

// The counterpart of LoadFile that returns an unreadable file as a problem instead of throwing it.
ModelCheck PlantModel::CheckFile(const std::string& path) {
  std::string text;
  std::string unreadable = ReadModelFileText(path, text);
  if (!unreadable.empty()) {
    ModelCheck check;
    check.problems.push_back(FileProblem(std::move(unreadable)));
    return check;
  }
  return CheckText(text);
}

ModelCheck PlantModel::CheckText(const std::string& json) {
  ModelCheck check;
  if (json.size() > kMaxModelFileBytes) {
    check.problems.push_back(TooLargeText());
    return check;
  }
  ModelReading reading = ReadModelText(json);
  check.problems = std::move(reading.problems);
  // The reader gives a state only when it found no problems, so a check holds either a model or
  // problems.
  if (reading.state) {
    auto impl = std::make_unique<Impl>();
    impl->state = std::move(reading.state);
    check.model = std::unique_ptr<PlantModel>(new PlantModel(std::move(impl)));
  }
  return check;
}

ZORBaseUnknown_var PlantModel::Root() const { return ZORBaseUnknown_var(impl_->state->root); }

// Looks among objects and path items first, then among configurations by name. The order hides
// nothing, since loading refuses a configuration named like an id. An unknown id gives null.
ZORBaseUnknown_var PlantModel::Object(const std::string& id) const {
  const ModelState& state = *impl_->state;
  const size_t node = state.nodeById.Find(id);
  if (node != ModelIdIndex::kAbsent) {
    const ModelNode& named = state.nodes[node];
    if (named.object) return ZORBaseUnknown_var(named.object);
    return ZORBaseUnknown_var(named.item);
  }
  for (const auto& configuration : state.configurations) {
    if (configuration->Name() == id) return ZORBaseUnknown_var(configuration.get());
  }
  return nullptr;
}

// Gives null for an unknown id and also for a path item, as only objects have rows.
ZORBaseUnknown_var PlantModel::Row(const std::string& id, int proxyType) const {
  const ModelState& state = *impl_->state;
  const size_t node = state.nodeById.Find(id);
  if (node == ModelIdIndex::kAbsent) return nullptr;
  PlantObject* object = state.nodes[node].object;
  return object ? ZORBaseUnknown_var(object->OwnRow(proxyType)) : nullptr;
}

// Tries the kinds in turn: row, object, path item, configuration. Each must belong to this very
// model; one from another loaded model gives "", as does null, so ids of two models cannot be
// mixed up.
std::string PlantModel::IdOf(const ZORBaseUnknown_var& anything) const {
  ZORBaseUnknown* identity = anything.Identity();
  if (identity == nullptr) return "";
  const ModelState* state = impl_->state.get();
  // A row has no id of its own and answers with its owner's.
  if (GanttRow* row = AsGanttRow(identity)) {
    PlantObject* owner = row->Owner();
    return owner && owner->Model() == state ? owner->Data().id : "";
  }
  if (PlantObject* object = AsPlantObject(identity)) {
    return object->Model() == state ? object->Data().id : "";
  }
  if (PathItem* item = AsPathItem(identity)) {
    return item->Model() == state ? item->Data().id : "";
  }
  if (HostConfiguration* configuration = AsConfiguration(identity)) {
    return configuration->Model() == state ? configuration->Name() : "";
  }
  return "";
}

// Gives the JSON path and family name of the holder's first link from `fromId`, cycle links left
// out. With the holder at the root's child 2 and the match at link 1, the path grows from
// ".links[1]" to "$.root.children[2].links[1]". Both strings are empty when the holder is unknown
// or a path item, or when no link matches.
std::pair<std::string, std::string> PlantModel::LinkPlace(const std::string& holderId,
                                                          const std::string& fromId) const {
  const ModelState& state = *impl_->state;
  const size_t node = state.nodeById.Find(holderId);
  if (node == ModelIdIndex::kAbsent || state.nodes[node].object == nullptr) return {};
  const PlantObject* holder = state.nodes[node].object;
  // The loader keeps each object's links and children in file order.
  const auto links = holder->StoredLinks();
  size_t position = 0;
  // Passes over links without a predecessor before reading its id. Skipped links still count, so
  // `position` stays the index in the file.
  while (position < links.size() &&
         (links[position].from == nullptr || links[position].from->Data().id != fromId ||
          links[position].attributes.family == kCycle)) {
    ++position;
  }
  if (position == links.size()) return {};
  std::string path = ".links[" + std::to_string(position) + "]";
  // Goes from the holder up to the root, which has no father, so each step belongs in front of
  // those already written.
  for (const PlantObject* child = holder; child->Father() != nullptr; child = child->Father()) {
    const std::vector<PlantObject*>& siblings = child->Father()->Children();
    const size_t index =
        static_cast<size_t>(std::find(siblings.begin(), siblings.end(), child) - siblings.begin());
    path.insert(0, ".children[" + std::to_string(index) + "]");
  }
  return {"$.root" + path, LinkFamilyName(links[position].attributes.family)};
}

int PlantModel::ProxyType() const { return impl_->state->proxyType; }

// A model without a name of its own takes its root's; without a root the empty name is returned.
std::string PlantModel::Name() const {
  const ModelState& state = *impl_->state;
  if (!state.name.empty() || state.root == nullptr) return state.name;
  return state.root->Data().name;
}

const std::string& PlantModel::TimeUnit() const { return impl_->state->timeUnit; }

const std::string& PlantModel::DriftingSelector() const { return impl_->state->driftingSelector; }

const std::vector<std::string>& PlantModel::ObjectIds() const { return impl_->state->objectIds; }

ZORListValZORBaseUnknown_var PlantModel::Configurations() const {
  ZORListValZORBaseUnknown_var configurations;
  for (const auto& configuration : impl_->state->configurations) {
    configurations.Append(ZORBaseUnknown_var(configuration.get()));
  }
  return configurations;
}

const std::vector<std::string>& PlantModel::ConfigurationNames() const {
  return impl_->state->configurationNames;
}

// Throws for an unknown name before the state is touched, so the earlier selection stays. The
// empty string is accepted without being looked up.
void PlantModel::SelectConfiguration(const std::string& configuration) {
  ModelState& state = *impl_->state;
  const std::vector<std::string>& names = state.configurationNames;
  if (!configuration.empty() &&
      std::find(names.begin(), names.end(), configuration) == names.end()) {
    std::string known;
    for (const std::string& name : names) known += (known.empty() ? "" : ", ") + Quoted(name);
    throw ModelError(
        "unknown configuration " + Quoted(configuration) +
        (names.empty() ? " (the model has no configurations)" : " (the model has " + known + ")"));
  }
  state.SelectConfiguration(configuration);
}

const std::string& PlantModel::SelectedConfiguration() const {
  return impl_->state->selectedConfiguration;
}

// False also for an unknown id and for a path item, so false alone does not mean a hidden object.
bool PlantModel::IsShown(const std::string& id) const {
  const ModelState& state = *impl_->state;
  const size_t node = state.nodeById.Find(id);
  if (node == ModelIdIndex::kAbsent) return false;
  const PlantObject* object = state.nodes[node].object;
  return object != nullptr && object->IsShown();
}

}  // namespace ppr_host
