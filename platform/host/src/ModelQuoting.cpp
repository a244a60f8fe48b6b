#include "ModelQuoting.h"

#include <cstdio>

namespace ppr_host {

namespace {

// Whether the UTF-8 sequence at `index` is a bidirectional control.
bool IsDirectionControl(const std::string& text, size_t index, size_t length) {
  if (index + 2 >= length || text[index] != '\xE2') return false;
  const unsigned char second = static_cast<unsigned char>(text[index + 1]);
  const unsigned char third = static_cast<unsigned char>(text[index + 2]);
  return (second == 0x80 && third >= 0xAA && third <= 0xAE) ||
         (second == 0x81 && third >= 0xA6 && third <= 0xA9);
}

// `text` with control characters escaped (and quotes and backslashes too
// with `quotes`), cut past kQuotedLength bytes at a character's start.
std::string Escaped(const std::string& text, bool quotes) {
  size_t length = text.size();
  if (length > kQuotedLength) {
    length = kQuotedLength;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  std::string escaped;
  for (size_t index = 0; index < length; ++index) {
    const char c = text[index];
    const unsigned char byte = static_cast<unsigned char>(c);
    if (quotes && (c == '"' || c == '\\')) {
      escaped += '\\';
      escaped += c;
    } else if (c == '\n') {
      escaped += "\\n";
    } else if (c == '\t') {
      escaped += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", byte);
      escaped += code;
    } else if (IsDirectionControl(text, index, length)) {
      // U+202A..U+202E and U+2066..U+2069 would reorder the text shown.
      const unsigned char last = static_cast<unsigned char>(text[index + 2]);
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x",
                    text[index + 1] == '\x80' ? 0x2000 + last - 0x80 : 0x2040 + last - 0x80);
      escaped += code;
      index += 2;
    } else {
      escaped += c;
    }
  }
  if (length < text.size()) escaped += "...";
  return escaped;
}

}  // namespace

std::string Quoted(const std::string& text) { return "\"" + Escaped(text, true) + "\""; }

std::string PathKey(const std::string& key) { return Escaped(key, false); }

}  // namespace ppr_host
