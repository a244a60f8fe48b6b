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

#include <unordered_set>

#include "ZORBaseUnknown.h"

class DescentPath {
 public:
  // Whether `identity` is on the current descent.
  bool Contains(const ZORBaseUnknown* identity) const { return onPath_.count(identity) != 0; }

 private:
  friend class DescentStep;
  std::unordered_set<const ZORBaseUnknown*> onPath_;
};

// Enters one object on a DescentPath for the step's lifetime. Entered() is
// false when the object was already on the path; the step then leaves the
// path as it found it.
class DescentStep {
 public:
  DescentStep(DescentPath& path, const ZORBaseUnknown* identity)
      : path_(path), identity_(identity), entered_(path.onPath_.insert(identity).second) {}
  ~DescentStep() {
    if (entered_) path_.onPath_.erase(identity_);
  }
  DescentStep(const DescentStep&) = delete;
  DescentStep& operator=(const DescentStep&) = delete;

  bool Entered() const { return entered_; }

 private:
  DescentPath& path_;
  const ZORBaseUnknown* identity_;
  bool entered_;
};
