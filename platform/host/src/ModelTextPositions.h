// Lines and columns of byte offsets into a model text, worked out only when
// a problem needs them: the line starts are indexed on the first call.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ppr_host {

class ModelTextPositions {
 public:
  explicit ModelTextPositions(const std::string& text) : text_(text) {}

  // The 1-based line and column of the byte at `offset` (or of the end of
  // the text). Columns count characters: the bytes of one UTF-8 sequence
  // are one column. Offsets asked in increasing order are counted on from
  // the one before, so that many problems on one long line stay cheap.
  void LineAndColumn(size_t offset, int& line, int& column);

 private:
  const std::string& text_;
  std::vector<size_t> lineStarts_;
  // The offset asked last, with its line and the characters before it.
  size_t lastOffset_ = 0;
  size_t lastLine_ = 0;  // 0: none yet
  size_t lastCharacters_ = 0;
};

}  // namespace ppr_host
