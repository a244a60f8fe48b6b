/*
 * Stores intervals by value on top of a list of untyped pointers: an element is copied to the heap
 * on its way in, and that copy is deleted on its way out. Copy, assignment and comparison go
 * through the 1-based element access. The destructor, assignment and full removal share one step
 * that deletes the copies and nulls their slots, so that no slot still points to a deleted
 * interval while the pointer list is being emptied.
 */
#include "ZORListValZORMathInterval.h"

ZORListValZORMathInterval::ZORListValZORMathInterval() : copies_(0) {}

ZORListValZORMathInterval::ZORListValZORMathInterval(int sizeHint) : copies_(sizeHint) {}

ZORListValZORMathInterval::ZORListValZORMathInterval(int sizeHint, int) : copies_(sizeHint) {}

ZORListValZORMathInterval::ZORListValZORMathInterval(const ZORListValZORMathInterval& other)
    : copies_(other.Size()) {
  for (int position = 1; position <= other.Size(); ++position) Append(other[position]);
}

ZORListValZORMathInterval::~ZORListValZORMathInterval() { FreeCopies(); }

ZORListValZORMathInterval& ZORListValZORMathInterval::operator=(
    const ZORListValZORMathInterval& other) {
  // Without this test, self-assignment would free the very elements that the loop below copies.
  if (&other == this) return *this;
  FreeCopies();
  copies_.RemoveAll(0);
  for (int position = 1; position <= other.Size(); ++position) Append(other[position]);
  return *this;
}

int ZORListValZORMathInterval::operator!=(const ZORListValZORMathInterval& other) const {
  if (&other == this) return 0;
  if (Size() != other.Size()) return 1;
  for (int position = 1; position <= Size(); ++position) {
    if ((*this)[position] != other[position]) return 1;
  }
  return 0;
}

int ZORListValZORMathInterval::operator==(const ZORListValZORMathInterval& other) const {
  return (*this != other) ? 0 : 1;
}

ZORMathInterval& ZORListValZORMathInterval::operator[](int position) {
  return *static_cast<ZORMathInterval*>(copies_[position]);
}

const ZORMathInterval& ZORListValZORMathInterval::operator[](int position) const {
  return *static_cast<const ZORMathInterval*>(copies_[position]);
}

void ZORListValZORMathInterval::Append(const ZORMathInterval& interval) {
  copies_.Append(new ZORMathInterval(interval));
}

void ZORListValZORMathInterval::InsertAt(int position, const ZORMathInterval& interval) {
  auto* copy = new ZORMathInterval(interval);
  // When the underlying list refuses the position, nothing else holds the new copy, so it is
  // deleted here and the list keeps its elements.
  if (!copies_.InsertAt(position, copy)) delete copy;
}

void ZORListValZORMathInterval::RemoveAll(int memoryHandling) {
  FreeCopies();
  copies_.RemoveAll(memoryHandling);
}

void ZORListValZORMathInterval::RemovePosition(int position) {
  if (position < 1 || position > Size()) return;
  // The delete comes before the removal because afterwards this position no longer leads to the
  // copy.
  delete static_cast<ZORMathInterval*>(copies_[position]);
  copies_.RemovePosition(position);
}

int ZORListValZORMathInterval::Size() const { return copies_.Size(); }

void ZORListValZORMathInterval::FreeCopies() {
  for (int position = copies_.Size(); position >= 1; --position) {
    delete static_cast<ZORMathInterval*>(copies_[position]);
    copies_[position] = nullptr;
  }
}
