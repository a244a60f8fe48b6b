// ZORHashObject: a table from a key address to a value address.
//
// One value per key. The table owns neither keys nor values. The walk
// (Begin, then Next until it gives 0) visits entries in insertion order, so
// every result built from a walk is the same from run to run.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "PPRExport.h"

class PPR_API ZORHashObject {
 public:
  // An empty table; `sizeHint` reserves room.
  explicit ZORHashObject(int sizeHint = 200);

  // Adds `key` with `value`, or replaces the value of a present key (its
  // place in the walk stays). Returns 1 when the key is new, 0 otherwise.
  int Insert(void* key, void* value);
  // The value of `key`, or null when absent.
  void* Get(const void* key) const;
  // 1 when the key is present (its value may be null).
  int Contains(const void* key) const;
  // Removes `key`; returns its value, or null when it was absent.
  void* RemoveValue(const void* key);
  void RemoveAll();
  int Size() const { return static_cast<int>(index_.size()); }

  // Starts a walk; Next gives each entry once and returns 1, then 0.
  void Begin();
  int Next(void*& key, void*& value);

 private:
  struct Entry {
    void* key;
    void* value;
    bool alive;
  };
  void Compact();

  std::vector<Entry> entries_;
  std::unordered_map<const void*, size_t> index_;
  size_t cursor_ = 0;
};
