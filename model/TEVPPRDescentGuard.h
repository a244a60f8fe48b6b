// DescentPath and DescentStep: the one cycle guard of the library's walks.
//
// A process structure, a Gantt tree and a child-activity tree are trees,
// but a host may hand over child lists that loop back. Each recursive walk
// keeps the objects of its current descent in a DescentPath and enters each
// object through a DescentStep, which leaves it again when the step ends:
//
//   void Walk(const ZORBaseUnknown_var& node, DescentPath& path) {
//     DescentStep step(path, node.Identity());
//     if (!step.Entered()) return;  // already on this descent: a cycle
//     ... walk the children with the same path ...
//   }
//
// Only the path is marked: an object reached twice through different
// parents is walked twice, as in a tree.
#pragma once

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "ZORBaseUnknown.h"

namespace pprsolve_detail {
class DescentPath {
 public:
  // Whether `identity` is on the current descent.
  bool Contains(const ZORBaseUnknown* identity) const {
    if (deep_.empty()) {
      return std::find(shallow_.begin(), shallow_.end(), identity) != shallow_.end();
    }
    return deep_.count(identity) != 0;
  }

 private:
  friend class DescentStep;
  // A walk enters and leaves one object per node: the usual few levels
  // are a short array scanned in place (no allocation per step); a path
  // grown deeper than that moves into a hash set, so that a long chain
  // stays linear.
  static constexpr size_t kShallowDepth = 32;

  bool Enter(const ZORBaseUnknown* identity) {
    if (Contains(identity)) return false;
    if (deep_.empty() && shallow_.size() < kShallowDepth) {
      shallow_.push_back(identity);
      return true;
    }
    if (deep_.empty()) deep_.insert(shallow_.begin(), shallow_.end());
    deep_.insert(identity);
    shallow_.push_back(identity);
    return true;
  }
  // Leaves the object entered last (steps end in reverse order).
  void Leave(const ZORBaseUnknown* identity) {
    if (!deep_.empty()) {
      deep_.erase(identity);
      if (shallow_.size() <= kShallowDepth) deep_.clear();
    }
    shallow_.pop_back();
  }

  std::vector<const ZORBaseUnknown*> shallow_;      // the whole path, outermost first
  std::unordered_set<const ZORBaseUnknown*> deep_;  // the same, once deeper than kShallowDepth
};

// Enters one object on a DescentPath for the step's lifetime. Entered() is
// false when the object was already on the path; the step then leaves the
// path as it found it.
class DescentStep {
 public:
  DescentStep(DescentPath& path, const ZORBaseUnknown* identity)
      : path_(path), identity_(identity), entered_(path.Enter(identity)) {}
  ~DescentStep() {
    if (entered_) path_.Leave(identity_);
  }
  DescentStep(const DescentStep&) = delete;
  DescentStep& operator=(const DescentStep&) = delete;

  bool Entered() const { return entered_; }

 private:
  DescentPath& path_;
  const ZORBaseUnknown* identity_;
  bool entered_;
};
}  // namespace pprsolve_detail
