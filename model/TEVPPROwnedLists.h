// OwnedLists<List> and OwnedListTable<List>: the one owner of hash tables
// whose values are heap lists.
//
// The library keeps per-object lists (a system's drifting targets, its
// driftable operations, an activity's followers) in a ZORHashObject keyed
// by identity, because the operations that hand such tables over take a
// ZORHashObject&. The table owns every list it holds: a list is made only
// by FindOrCreate or handed over to Replace, and freed only by Replace,
// ReleaseLists or Clear. A released entry keeps its key with a null value;
// every operation here passes over null values, so releasing twice, or
// clearing after releasing, is safe.
//
//   OwnedListTable<ZORListValZORBaseUnknown_var> followers;
//   followers.FindOrCreate(predecessor).Append(successor);
//   if (const auto* listed = followers.Find(identity)) ...
//
// OwnedLists holds the rule for a ZORHashObject that lives elsewhere (a
// strategy's member, a table a caller passes in); OwnedListTable is a table
// that owns its lists for its lifetime.
#pragma once

#include <memory>
#include <utility>

#include "ZORHashObject.h"
#include "ZORIPLMNavOccurrence.h"
#include "model/TEVPPRDomainCodes.h"

namespace pprsolve_detail {
template <class List>
class OwnedLists {
 public:
  // The list under `key`; null when the key is absent or released.
  static List* Find(const ZORHashObject& table, const void* key) {
    return static_cast<List*>(table.Get(key));
  }

  // The list of an entry as ZORHashObject::Next gives its value (null for
  // a released entry), for a walk that needs the table's own order.
  static List* ListOf(void* value) { return static_cast<List*>(value); }

  // The list under `key`, made empty first when there is none.
  static List& FindOrCreate(ZORHashObject& table, void* key) {
    List* list = Find(table, key);
    if (list == nullptr) {
      list = new List();
      table.Insert(key, list);
    }
    return *list;
  }

  // Puts `list` under `key`; the list it replaces is freed.
  static void Replace(ZORHashObject& table, void* key, std::unique_ptr<List> list) {
    std::unique_ptr<List> replaced(Find(table, key));
    table.Insert(key, list.release());
  }

  // Calls visit(key, list) for every entry that holds a list, in table
  // order.
  template <class Visit>
  static void ForEach(ZORHashObject& table, Visit&& visit) {
    void* key = nullptr;
    void* value = nullptr;
    table.Begin();
    while (table.Next(key, value)) {
      if (value != nullptr) visit(key, *ListOf(value));
    }
  }

  // Frees every list; each key stays, with a null value.
  static void ReleaseLists(ZORHashObject& table) {
    void* key = nullptr;
    void* value = nullptr;
    table.Begin();
    while (table.Next(key, value)) {
      if (value == nullptr) continue;
      delete ListOf(value);
      table.Insert(key, nullptr);
    }
  }

  // Frees every list and empties the table.
  static void Clear(ZORHashObject& table) {
    ReleaseLists(table);
    table.RemoveAll();
  }
};

template <class List>
class OwnedListTable {
 public:
  explicit OwnedListTable(int sizeHint = kTableSizeHint) : table_(sizeHint) {}
  ~OwnedListTable() { OwnedLists<List>::Clear(table_); }
  OwnedListTable(const OwnedListTable&) = delete;
  OwnedListTable& operator=(const OwnedListTable&) = delete;

  // The table itself, for an operation that takes a ZORHashObject&; the
  // lists stay owned by this object.
  ZORHashObject& Table() { return table_; }

  List* Find(const void* key) const { return OwnedLists<List>::Find(table_, key); }
  List& FindOrCreate(void* key) { return OwnedLists<List>::FindOrCreate(table_, key); }
  void Replace(void* key, std::unique_ptr<List> list) {
    OwnedLists<List>::Replace(table_, key, std::move(list));
  }
  template <class Visit>
  void ForEach(Visit&& visit) {
    OwnedLists<List>::ForEach(table_, std::forward<Visit>(visit));
  }
  void Clear() { OwnedLists<List>::Clear(table_); }

 private:
  ZORHashObject table_;
};

// The library's two kinds of owned list.
using OccurrenceLists = OwnedLists<ZORListValZORIPLMNavOccurrence_var>;
using ObjectLists = OwnedLists<ZORListValZORBaseUnknown_var>;
}  // namespace pprsolve_detail
