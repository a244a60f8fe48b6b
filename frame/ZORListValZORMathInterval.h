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
  ZORListValZORMathInterval(const ZORListValZORMathInterval& other);
  // Not virtual: the list is not meant to be derived from.
  ~ZORListValZORMathInterval();

  ZORListValZORMathInterval& operator=(const ZORListValZORMathInterval& other);
  // 0 when both are the same object or hold equal intervals in order.
  int operator!=(const ZORListValZORMathInterval& other) const;
  int operator==(const ZORListValZORMathInterval& other) const;

  ZORMathInterval& operator[](int position);
  const ZORMathInterval& operator[](int position) const;

  void Append(const ZORMathInterval& interval);
  void InsertAt(int position, const ZORMathInterval& interval);
  void RemoveAll(int memoryHandling = 1);
  void RemovePosition(int position);
  int Size() const;

 private:
  void FreeCopies();

  ZORRawCollPV copies_;
};
