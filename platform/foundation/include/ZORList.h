// ZORList<T>: the one 1-based list behind every `ZORListVal...`,
// `ZORListPtr...` and `ZORRawColl...` name.
//
// Positions run from 1 to Size(). A list of handles holds one reference per
// element, released when the element leaves the list. A list of raw pointers
// (ZORListPtr...) owns nothing: its holder releases what the pointers carry.
#pragma once

#include <algorithm>
#include <cassert>
#include <vector>

template <class T>
class ZORList {
 public:
  // `sizeHint` reserves room; the second number of some host constructors
  // is accepted and not used.
  ZORList() = default;
  explicit ZORList(int sizeHint, int unused = 0) {
    (void)unused;
    if (sizeHint > 0) items_.reserve(static_cast<size_t>(sizeHint));
  }

  // The number of elements.
  int Size() const { return static_cast<int>(items_.size()); }

  // The element at a position from 1 to Size().
  T& operator[](int position) {
    assert(position >= 1 && position <= Size());
    return items_[static_cast<size_t>(position - 1)];
  }
  const T& operator[](int position) const {
    assert(position >= 1 && position <= Size());
    return items_[static_cast<size_t>(position - 1)];
  }

  // Appends one element; returns 1.
  int Append(const T& element) {
    items_.push_back(element);
    return 1;
  }
  // Appends every element of `other`, in order (also when `other` is this).
  int Append(const ZORList& other) {
    if (&other == this) {
      std::vector<T> copy(items_);
      items_.insert(items_.end(), copy.begin(), copy.end());
    } else {
      items_.insert(items_.end(), other.items_.begin(), other.items_.end());
    }
    return 1;
  }

  // The same for a list about to go (most often one a call returned): an
  // empty list takes over its storage instead of copying every element.
  int Append(ZORList&& other) {
    if (items_.empty() && &other != this) {
      items_.swap(other.items_);
      return 1;
    }
    return Append(static_cast<const ZORList&>(other));
  }

  // Inserts before `position` (Size() + 1 appends). Returns 0 and changes
  // nothing for a position outside 1 .. Size() + 1.
  int InsertAt(int position, const T& element) {
    if (position < 1 || position > Size() + 1) return 0;
    items_.insert(items_.begin() + (position - 1), element);
    return 1;
  }

  // The first position from `start` on that holds an element equal to
  // `element`, or 0.
  int Locate(const T& element, int start = 1) const {
    for (int position = std::max(start, 1); position <= Size(); ++position) {
      if (items_[static_cast<size_t>(position - 1)] == element) return position;
    }
    return 0;
  }

  // Removes one position; returns 0 for a position outside the list.
  int RemovePosition(int position) {
    if (position < 1 || position > Size()) return 0;
    items_.erase(items_.begin() + (position - 1));
    return 1;
  }

  // Empties the list. Handles release their references whatever the
  // memory-handling value; raw pointers are never freed here.
  void RemoveAll(int memoryHandling = 1) {
    (void)memoryHandling;
    items_.clear();
  }

  // Keeps the first of equal elements; returns the number removed.
  int RemoveDuplicates() {
    std::vector<T> kept;
    kept.reserve(items_.size());
    for (const T& element : items_) {
      if (std::find(kept.begin(), kept.end(), element) == kept.end()) kept.push_back(element);
    }
    const int removed = Size() - static_cast<int>(kept.size());
    items_.swap(kept);
    return removed;
  }

  // Iteration for C++ callers (tool, tests); positions stay 1-based.
  typename std::vector<T>::const_iterator begin() const { return items_.begin(); }
  typename std::vector<T>::const_iterator end() const { return items_.end(); }

 private:
  std::vector<T> items_;
};

// The host's names of the lists of numbers, raw pointers and booleans.
typedef ZORList<double> ZORRawColldouble;
typedef ZORList<int> ZORRawCollint;
typedef ZORList<void*> ZORRawCollPV;
typedef ZORList<unsigned char> ZORListValZORBoolean;
