/*
 * Splits validation from decoding: Utf8Decode repeats none of the checks, so it needs a positive
 * length from Utf8SequenceAt for the same position.
 */
#include "support/Utf8.h"

namespace pprsolve {

// `at` must be less than text.size(), since the lead byte is read unchecked.
int Utf8SequenceAt(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  int following = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // 0xC0 and 0xC1 could only start overlong forms, so they fall through to -1.
  if (lead >= 0xC2 && lead <= 0xDF) {
    following = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    following = 2;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    following = 3;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return -1;
  }
  for (int next = 1; next <= following; ++next) {
    if (at + static_cast<size_t>(next) >= text.size()) return -next;
    const auto byte = static_cast<unsigned char>(text[at + static_cast<size_t>(next)]);
    if (byte < low || byte > high) return -next;
    // The narrowed range binds only the second byte.
    low = 0x80;
    high = 0xBF;
  }
  return following + 1;
}

char32_t Utf8Decode(std::string_view text, size_t at, int length) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (length <= 1) return lead;
  // Keeps the lead's payload bits: for E2 82 AC, 0x7F >> 3 is 0x0F, giving 2, then 0x82, then
  // 0x20AC.
  char32_t code = lead & (0x7F >> length);
  for (int next = 1; next < length; ++next) {
    code = (code << 6) | (static_cast<unsigned char>(text[at + static_cast<size_t>(next)]) & 0x3F);
  }
  return code;
}

}  // namespace pprsolve
