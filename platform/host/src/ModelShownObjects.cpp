// ReadShownModel: the shown occurrences of a model, their links and flows,
// read from the host objects in one walk with the same filters as the
// occurrences' own interfaces (ListChildren, the family getters,
// GetMaterialFlowCacheObjects, IsConfigurationEffectiveOn).
#include <algorithm>
#include <cstdint>
#include <functional>

#include "HostObjects.h"
#include "PlantModel.h"
#include "ZORIgnoreResult.h"

namespace ppr_host {

namespace {

// The position of each shown object in the walk, by address. Every link's
// predecessor is looked up here (600k on a large plant), so the table
// costs no allocation per object and as few cache misses as it can.
//
// The loader makes the objects one after another, so their addresses lie
// in a span a few times their total size: a slot per `1 << granuleShift_`
// bytes of that span, less than an object's size so that no two objects
// share one, needs no hashing and keeps the predecessors of one station,
// which most links join, in a few cache lines. When the objects spread
// wider (another allocator, another heap), a hash table of (address,
// position) slots, at most half full, takes its place.
class PositionTable {
 public:
  // Room for the model's objects; only they are ever inserted or looked up.
  explicit PositionTable(const std::vector<OwnedComponent<PlantObject>>& objects) {
    if (objects.empty()) return;
    std::uintptr_t lowest = AddressOf(objects.front().get());
    std::uintptr_t highest = lowest;
    for (const auto& object : objects) {
      lowest = std::min(lowest, AddressOf(object.get()));
      highest = std::max(highest, AddressOf(object.get()));
    }
    while ((size_t{2} << granuleShift_) <= sizeof(PlantObject)) ++granuleShift_;
    const size_t span = static_cast<size_t>((highest - lowest) >> granuleShift_) + 1;
    if (span <= kMostSlotsPerObject * objects.size()) {
      lowest_ = lowest;
      byAddress_.assign(span, -1);
      return;
    }
    size_t capacity = 16;
    while (capacity < 2 * objects.size()) capacity *= 2;
    hashed_.assign(capacity, Slot());
    while ((size_t{1} << hashShift_) < capacity) ++hashShift_;
  }

  // Records `position` for `object` unless it has one; false when it has.
  bool Insert(const PlantObject* object, int position) {
    if (!byAddress_.empty()) {
      int& slot = byAddress_[SlotByAddress(object)];
      if (slot >= 0) return false;
      slot = position;
      return true;
    }
    Slot& slot = hashed_[HashedSlotOf(object)];
    if (slot.object != nullptr) return false;
    slot = {object, position};
    return true;
  }

  // The position of `object`; -1 when it has none.
  int Find(const PlantObject* object) const {
    if (!byAddress_.empty()) return byAddress_[SlotByAddress(object)];
    if (hashed_.empty()) return -1;
    const Slot& slot = hashed_[HashedSlotOf(object)];
    return slot.object != nullptr ? slot.position : -1;
  }

 private:
  // Past this many slots per object the span is too sparse for a slot per
  // granule.
  static constexpr size_t kMostSlotsPerObject = 8;

  struct Slot {
    const PlantObject* object = nullptr;
    int position = -1;
  };

  static std::uintptr_t AddressOf(const PlantObject* object) {
    return reinterpret_cast<std::uintptr_t>(object);
  }

  size_t SlotByAddress(const PlantObject* object) const {
    return static_cast<size_t>((AddressOf(object) - lowest_) >> granuleShift_);
  }

  // The slot that holds `object`, or the empty one where it would go.
  size_t HashedSlotOf(const PlantObject* object) const {
    // Heap addresses share their low bits: a multiplicative hash spreads
    // them over the high bits.
    const auto bits = static_cast<std::uint64_t>(AddressOf(object));
    const size_t mask = hashed_.size() - 1;
    size_t at = static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - hashShift_)) & mask;
    while (hashed_[at].object != nullptr && hashed_[at].object != object) at = (at + 1) & mask;
    return at;
  }

  // By address: the position of the object that starts in each granule.
  std::vector<int> byAddress_;
  std::uintptr_t lowest_ = 0;
  int granuleShift_ = 0;
  // Hashed: a power of two long; never full, so every probe ends.
  std::vector<Slot> hashed_;
  int hashShift_ = 0;  // log2 of its length
};

class ShownModelReader {
 public:
  explicit ShownModelReader(const ModelState& state) : state_(state), positions_(state.objects) {}

  ShownModel Read(const std::function<void(const ShownObject&)>& visit) {
    shown_.configurationCount = static_cast<int>(state_.configurations.size());
    if (state_.root != nullptr) Walk();
    shown_.objectCount = walked_.size();
    shown_.links.reserve(storedLinks_);
    // Each object is described, handed over and dropped: a list of them
    // all would be 10 MB of fresh memory on a large plant.
    for (size_t position = 0; position < walked_.size(); ++position) {
      ShownObject described = Describe(*walked_[position], fathers_[position]);
      ReadLinks(position, described);
      ReadFlows(position, described);
      visit(described);
    }
    ReadEffectiveness();
    return std::move(shown_);
  }

 private:
  // Depth first, children in their stored order less the hidden ones, as
  // ListChildren gives them; an object met twice is read once.
  void Walk() {
    walked_.reserve(state_.objects.size());
    fathers_.reserve(state_.objects.size());
    std::vector<std::pair<PlantObject*, int>> pending = {{state_.root, -1}};
    while (!pending.empty()) {
      PlantObject* object = pending.back().first;
      const int father = pending.back().second;
      pending.pop_back();
      const int position = static_cast<int>(walked_.size());
      if (!positions_.Insert(object, position)) continue;
      walked_.push_back(object);
      fathers_.push_back(father);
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
    described.fixed = attributes.fixed;
    described.hasRow = attributes.hasRow;
    return described;
  }

  // The links the family getters list, family after family: a stable
  // counting sort of the stored links by family.
  void ReadLinks(size_t position, ShownObject& described) {
    PlantObject* object = walked_[position];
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
    for (const ShownLink& link : kept_)
      shown_.links[static_cast<size_t>(next[link.family]++)] = link;
    described.linkCount = static_cast<int>(kept_.size());
  }

  // Only systems answer GetMaterialFlowCacheObjects.
  void ReadFlows(size_t position, ShownObject& described) {
    PlantObject* object = walked_[position];
    described.firstFlowSource = static_cast<int>(shown_.flowSources.size());
    if (!object->IsSystem()) return;
    ZORList<TEVIPPRCacheObject_var> sources;
    IgnoreResult(
        object->GetMaterialFlowCacheObjects(sources));  // a system's own list: it cannot fail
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

  const ModelState& state_;
  ShownModel shown_;
  PositionTable positions_;
  std::vector<PlantObject*> walked_;  // by position
  std::vector<int> fathers_;          // by position: the father's position, -1 for the root
  size_t storedLinks_ = 0;            // of the walked objects, before filtering
  std::vector<ShownLink> kept_;       // the links of the object being read
};

}  // namespace

std::string_view ShownLink::FamilyName() const {
  return LinkFamilyName(static_cast<LinkFamily>(family));
}

ShownModel ReadShownModel(const PlantModel& model,
                          const std::function<void(const ShownObject&)>& visit) {
  // The model's state is reached from its root, which belongs to it.
  PlantObject* root = AsPlantObject(model.Root().get());
  const ModelState* state = root != nullptr ? root->Model() : nullptr;
  if (state == nullptr) return {};
  return ShownModelReader(*state).Read(visit);
}

}  // namespace ppr_host
