// ZORListValZORMathInterval: the library's 1-based owning list of intervals.
//
// Built on ZORRawCollPV: the list owns one heap copy per element, and every
// operation that takes an element out of the list frees that copy.
#pragma once

#include "ZORList.h"
#include "ZORMath.h"

class PPR_API ZORListValZORMathInterval {
 public:
  ZORListValZORMathInterval();
  // `sizeHint` sizes the underlying list; the second number is not used.
  explicit ZORListValZORMathInterval(int sizeHint);
  ZORListValZORMathInterval(int sizeHint, int unused);
  // A fresh copy of each element of `other`, in order.
  ZORListValZORMathInterval(const ZORListValZORMathInterval& other);
  // Not virtual: the list is not meant to be derived from.
  ~ZORListValZORMathInterval();

  // Frees the own copies and copies each element of `other` (nothing
  // happens when `other` is this list).
  ZORListValZORMathInterval& operator=(const ZORListValZORMathInterval& other);
  // 0 when both are the same object or hold equal intervals in order.
  int operator!=(const ZORListValZORMathInterval& other) const;
  // The negation of !=.
  int operator==(const ZORListValZORMathInterval& other) const;

  // The element at a position from 1 to Size() (the stored copy).
  ZORMathInterval& operator[](int position);
  const ZORMathInterval& operator[](int position) const;

  // Append adds a copy at the end, InsertAt before `position`; RemoveAll
  // and RemovePosition free the copies they take out (RemoveAll passes
  // `memoryHandling` to the underlying list). Size is the number of
  // elements.
  void Append(const ZORMathInterval& interval);
  void InsertAt(int position, const ZORMathInterval& interval);
  void RemoveAll(int memoryHandling = 1);
  void RemovePosition(int position);
  int Size() const;

 private:
  void FreeCopies();

  ZORRawCollPV copies_;
};
