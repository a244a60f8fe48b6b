/*
 * Finds ids by linear probing from the low bits of their hash. Insert and Find share SlotOf, which
 * ends either on the id's slot or on the free slot where it would go, while Grow keeps the table
 * sparse enough for that search to end.
 */
#include "ModelIdIndex.h"

#include <cstring>
#include <functional>

namespace ppr_host {

namespace {

std::uint32_t HashOf(std::string_view id) {
  return static_cast<std::uint32_t>(std::hash<std::string_view>()(id));
}

}  // namespace

// Doubles until half the slots can hold `count` ids: 100 ids take 256 slots.
void ModelIdIndex::Reserve(std::size_t count) {
  while (slots_.size() < 2 * count) Grow();
}

// Needs at least one free slot, or an unknown id would be probed for without end.
std::size_t ModelIdIndex::SlotOf(std::string_view id, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.length == 0) return at;
    if (slot.hash == hash && slot.length == id.size() &&
        std::memcmp(&text_[slot.text], id.data(), id.size()) == 0) {
      return at;
    }
  }
}

std::size_t ModelIdIndex::Insert(std::string_view id, std::size_t node) {
  // At most half full, so that probes stay short.
  if (2 * (size_ + 1) > slots_.size()) Grow();
  // Probe only after growing, since Grow replaces the slots that the reference below points into.
  const std::uint32_t hash = HashOf(id);
  Slot& slot = slots_[SlotOf(id, hash)];
  if (slot.length != 0) return slot.node;
  slot.hash = hash;
  slot.text = static_cast<std::uint32_t>(text_.size());
  slot.length = static_cast<std::uint32_t>(id.size());
  slot.node = static_cast<std::uint32_t>(node);
  text_.insert(text_.end(), id.begin(), id.end());
  ++size_;
  return kAbsent;
}

std::size_t ModelIdIndex::Find(std::string_view id) const {
  // An empty table has no slot to probe, and its mask would wrap round.
  if (slots_.empty() || id.empty()) return kAbsent;
  const Slot& slot = slots_[SlotOf(id, HashOf(id))];
  return slot.length == 0 ? kAbsent : slot.node;
}

void ModelIdIndex::Grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.resize(old.empty() ? 16 : 2 * old.size());
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.length == 0) continue;
    // The stored hash places the slot again without reading its id, and text offsets stay valid
    // because text_ is untouched.
    std::size_t at = slot.hash & mask;
    while (slots_[at].length != 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

void ModelIdIndex::Clear() {
  slots_.clear();
  text_.clear();
  size_ = 0;
}

}  // namespace ppr_host
