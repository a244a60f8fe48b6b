// ReadShownModel: the shown occurrences of a model, their links and flows,
// read from the host objects in one walk with the same filters as the
// occurrences' own interfaces (ListChildren, the family getters,
// GetMaterialFlowCacheObjects, IsConfigurationEffectiveOn).
#include <cstdint>

#include "HostObjects.h"
#include "PlantModel.h"

namespace ppr_host {

namespace {

// The position of each shown object in the walk, by address. Every link's
// predecessor is looked up here (600k on a large plant): one array of
// slots probed in order, at most half full, costs no allocation per object
// and one cache miss per lookup.
class PositionTable {
 public:
  explicit PositionTable(size_t count) {
    size_t capacity = 16;
    while (capacity < 2 * count) capacity *= 2;
    slots_.assign(capacity, Slot());
    while ((size_t{1} << shift_) < capacity) ++shift_;
  }

  // Records `position` for `object` unless it has one; false when it has.
  bool Insert(const PlantObject* object, int position) {
    Slot& slot = slots_[SlotOf(object)];
    if (slot.object != nullptr) return false;
    slot = {object, position};
    return true;
  }

  // The position of `object`; -1 when it has none.
  int Find(const PlantObject* object) const {
    const Slot& slot = slots_[SlotOf(object)];
    return slot.object != nullptr ? slot.position : -1;
  }

 private:
  struct Slot {
    const PlantObject* object = nullptr;
    int position = -1;
  };

  size_t SlotOf(const PlantObject* object) const {
    // Heap addresses share their low bits: a multiplicative hash spreads
    // them over the high bits.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object));
    const size_t mask = slots_.size() - 1;
    size_t at = static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - shift_)) & mask;
    while (slots_[at].object != nullptr && slots_[at].object != object) at = (at + 1) & mask;
    return at;
  }

  std::vector<Slot> slots_;  // a power of two long; never full, so every probe ends
  int shift_ = 0;            // log2 of the length
};

class ShownModelReader {
 public:
  explicit ShownModelReader(const ModelState& state)
      : state_(state), positions_(state.objects.size()) {}

  ShownModel Read() {
    shown_.configurationCount = static_cast<int>(state_.configurations.size());
    if (state_.root != nullptr) Walk();
    shown_.links.reserve(storedLinks_);
    for (size_t position = 0; position < walked_.size(); ++position) ReadLinks(position);
    for (size_t position = 0; position < walked_.size(); ++position) ReadFlows(position);
    ReadEffectiveness();
    return std::move(shown_);
  }

 private:
  // Depth first, children in their stored order less the hidden ones, as
  // ListChildren gives them; an object met twice is read once.
  void Walk() {
    shown_.objects.reserve(state_.objects.size());
    walked_.reserve(state_.objects.size());
    std::vector<std::pair<PlantObject*, int>> pending = {{state_.root, -1}};
    while (!pending.empty()) {
      PlantObject* object = pending.back().first;
      const int father = pending.back().second;
      pending.pop_back();
      const int position = static_cast<int>(walked_.size());
      if (!positions_.Insert(object, position)) continue;
      walked_.push_back(object);
      shown_.objects.push_back(Describe(*object, father));
      storedLinks_ += object->Links().size();
      const std::vector<PlantObject*>& children = object->Children();
      for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->IsShown()) pending.emplace_back(*child, position);
      }
    }
  }

  static ShownObject Describe(const PlantObject& object, int father) {
    const NodeData& data = object.Data();
    const OccurrenceAttributes& attributes = object.Attributes();
    ShownObject described;
    described.id = data.id;
    described.name = data.name;
    described.processType = attributes.processType;
    described.father = father;
    described.duration = data.storedDuration[kPlainSet];
    described.durationType5 = data.storedDuration[kType5Set];
    described.durationType7 = data.storedDuration[kType7Set];
    described.hasCycleTime = attributes.hasCycleTime;
    described.cycleTime = attributes.hasCycleTime ? attributes.cycleTime : 0.0;
    described.driftable = attributes.driftable;
    return described;
  }

  // The links the family getters list, family after family: a stable
  // counting sort of the stored links by family.
  void ReadLinks(size_t position) {
    PlantObject* object = walked_[position];
    ShownObject& described = shown_.objects[position];
    described.firstLink = static_cast<int>(shown_.links.size());
    kept_.clear();
    int counts[kFamilyCount] = {};
    for (const StoredLink<PlantObject>& link : object->Links()) {
      // The walk reaches exactly the shown objects, so a predecessor
      // without a position is hidden: the table answers what IsShown
      // would, without reaching the predecessor itself.
      const int from = positions_.Find(link.from);
      if (from < 0 || object->IsMarked(link.from)) continue;
      kept_.push_back({from, link.attributes.family});
      ++counts[link.attributes.family];
    }
    int next[kFamilyCount];
    int start = described.firstLink;
    for (int family = 0; family < kFamilyCount; ++family) {
      next[family] = start;
      start += counts[family];
    }
    shown_.links.resize(static_cast<size_t>(start));
    for (const Kept& link : kept_) {
      shown_.links[static_cast<size_t>(next[link.family]++)] = {link.from,
                                                                LinkFamilyName(link.family)};
    }
    described.linkCount = static_cast<int>(kept_.size());
  }

  // Only systems answer GetMaterialFlowCacheObjects.
  void ReadFlows(size_t position) {
    PlantObject* object = walked_[position];
    if (!object->IsSystem()) return;
    ShownObject& described = shown_.objects[position];
    described.firstFlowSource = static_cast<int>(shown_.flowSources.size());
    ZORList<TEVIPPRCacheObject_var> sources;
    object->GetMaterialFlowCacheObjects(sources);
    for (const TEVIPPRCacheObject_var& source : sources) {
      const int from = positions_.Find(AsPlantObject(source.Identity()));
      if (from >= 0) shown_.flowSources.push_back(from);
    }
    described.flowSourceCount =
        static_cast<int>(shown_.flowSources.size()) - described.firstFlowSource;
  }

  void ReadEffectiveness() {
    const size_t count = state_.configurations.size();
    if (count == 0) return;
    shown_.effective.reserve(walked_.size() * count);
    for (PlantObject* object : walked_) {
      for (const auto& configuration : state_.configurations) {
        shown_.effective.push_back(object->IsEffectiveIn(configuration->Name()) ? 1 : 0);
      }
    }
  }

  struct Kept {
    int from;
    LinkFamily family;
  };

  const ModelState& state_;
  ShownModel shown_;
  PositionTable positions_;
  std::vector<PlantObject*> walked_;  // by position in shown_.objects
  size_t storedLinks_ = 0;            // of the walked objects, before filtering
  std::vector<Kept> kept_;            // the links of the object being read
};

}  // namespace

ShownModel ReadShownModel(const PlantModel& model) {
  // The model's state is reached from its root, which belongs to it.
  PlantObject* root = AsPlantObject(model.Root().get());
  const ModelState* state = root != nullptr ? root->Model() : nullptr;
  if (state == nullptr) return {};
  return ShownModelReader(*state).Read();
}

}  // namespace ppr_host
