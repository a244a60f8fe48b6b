// Reading UTF-8 byte by byte, for the formats that must tell well-formed
// text from stray bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace pprsolve {

// Length of the well-formed UTF-8 sequence that starts at `at` (1 to 4:
// shortest form, no surrogates, nothing above U+10FFFF). For a broken one,
// minus the count of bytes before the byte that breaks it, which starts
// what follows: -1 for a byte that starts no sequence, -1 to -3 for a
// sequence cut short (by a wrong byte or the end of the text).
int Utf8SequenceAt(std::string_view text, size_t at);

// The code point of the well-formed sequence of `length` bytes at `at`.
char32_t Utf8Decode(std::string_view text, size_t at, int length);

}  // namespace pprsolve
