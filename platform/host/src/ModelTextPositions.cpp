/*
 * Finds the line by binary search among the line starts, then counts characters from there, or
 * from the offset asked last when that lies earlier on the same line. The remembered offset
 * changes only the cost, not the result.
 */
#include "ModelTextPositions.h"

#include <algorithm>
#include <cstring>

namespace ppr_host {

void ModelTextPositions::LineAndColumn(size_t offset, int& line, int& column) {
  if (lineStarts_.empty()) {
    lineStarts_.push_back(0);
    const char* begin = text_.data();
    const char* end = begin + text_.size();
    for (const char* at = begin;
         (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at))));
         ++at) {
      lineStarts_.push_back(static_cast<size_t>(at - begin) + 1);
    }
  }
  offset = std::min(offset, text_.size());
  // The first start past the offset has the 1-based line as its index: with starts 0, 5 and 9,
  // offset 5 gives 2, and `next - 1` points at 5.
  const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  const size_t lineNumber = static_cast<size_t>(next - lineStarts_.begin());
  size_t from = *(next - 1);
  size_t characters = 0;
  if (lineNumber == lastLine_ && offset >= lastOffset_) {
    from = lastOffset_;
    characters = lastCharacters_;
  }
  for (size_t index = from; index < offset; ++index) {
    // UTF-8 continuation bytes (10xxxxxx) belong to the character before.
    if ((static_cast<unsigned char>(text_[index]) & 0xC0) != 0x80) ++characters;
  }
  lastOffset_ = offset;
  lastLine_ = lineNumber;
  lastCharacters_ = characters;
  line = static_cast<int>(lineNumber);
  column = static_cast<int>(characters) + 1;
}

}  // namespace ppr_host
