/*
 * Keeps entries in a vector in insertion order, with a hash index from key to vector position.
 * Lookups use the index; a walk uses the vector and the table's single cursor, so walks cannot
 * nest. Removal marks an entry dead, and Compact later drops the dead ones and renumbers the
 * index.
 */
#include "ZORHashObject.h"

ZORHashObject::ZORHashObject(int sizeHint) {
  if (sizeHint > 0) {
    entries_.reserve(static_cast<size_t>(sizeHint));
    index_.reserve(static_cast<size_t>(sizeHint));
  }
}

int ZORHashObject::Insert(void* key, void* value) {
  auto found = index_.find(key);
  if (found != index_.end()) {
    entries_[found->second].value = value;
    return 0;
  }
  // The size before the push is the new entry's position. A key removed earlier gets a new place
  // at the end.
  index_.emplace(key, entries_.size());
  entries_.push_back(Entry{key, value, true});
  return 1;
}

void* ZORHashObject::Get(const void* key) const {
  auto found = index_.find(key);
  return found == index_.end() ? nullptr : entries_[found->second].value;
}

int ZORHashObject::Contains(const void* key) const { return index_.count(key) ? 1 : 0; }

void* ZORHashObject::RemoveValue(const void* key) {
  auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  Entry& entry = entries_[found->second];
  void* value = entry.value;
  entry.alive = false;
  index_.erase(found);
  // Dead entries stay until they are the majority, so a walk in progress
  // keeps its place.
  if (entries_.size() > 32 && index_.size() * 2 < entries_.size()) Compact();
  return value;
}

void ZORHashObject::RemoveAll() {
  entries_.clear();
  index_.clear();
  cursor_ = 0;
}

void ZORHashObject::Begin() { cursor_ = 0; }

int ZORHashObject::Next(void*& key, void*& value) {
  while (cursor_ < entries_.size() && !entries_[cursor_].alive) ++cursor_;
  if (cursor_ >= entries_.size()) return 0;
  key = entries_[cursor_].key;
  value = entries_[cursor_].value;
  ++cursor_;
  return 1;
}

void ZORHashObject::Compact() {
  size_t cursorAfter = 0;
  std::vector<Entry> kept;
  kept.reserve(index_.size());
  for (size_t i = 0; i < entries_.size(); ++i) {
    // The cursor becomes the number of live entries before it: at 5, with 1 and 3 dead, it moves
    // to 3.
    if (i == cursor_) cursorAfter = kept.size();
    if (entries_[i].alive) kept.push_back(entries_[i]);
  }
  // A finished walk must stay finished; a cursor of 0 would start it over.
  if (cursor_ >= entries_.size()) cursorAfter = kept.size();
  entries_.swap(kept);
  cursor_ = cursorAfter;
  for (size_t i = 0; i < entries_.size(); ++i) index_[entries_[i].key] = i;
}
