#include "support/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "support/Utf8.h"

namespace pprsolve {

namespace {

constexpr double kShortUpTo = 1e15;

// Appends `\x` and two hex digits, or `\u` and four.
void AppendHexEscape(std::string& out, char32_t code, bool wide) {
  static const char kHex[] = "0123456789abcdef";
  out += wide ? "\\u" : "\\x";
  for (int shift = wide ? 12 : 4; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0x0F];
}

// Characters that steer a terminal or the direction of text rather than
// show: C1 controls, bidirectional marks, embeddings, overrides and
// isolates, and the line and paragraph separators.
bool IsFormatControl(char32_t code) {
  return (code >= 0x80 && code <= 0x9F) || code == 0x061C || code == 0x200E || code == 0x200F ||
         (code >= 0x2028 && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

}  // namespace

std::string PrintableText(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && static_cast<unsigned char>(text[at]) >= 0x20 &&
         static_cast<unsigned char>(text[at]) < 0x7F) {
    ++at;
  }
  if (at == text.size()) return text;
  std::string shown = text.substr(0, at);
  while (at < text.size()) {
    const int length = Utf8SequenceAt(text, at);
    if (length < 0) {
      // Stray bytes one by one: a terminal could read some as controls.
      for (int stray = 0; stray < -length; ++stray) {
        AppendHexEscape(shown, static_cast<unsigned char>(text[at++]), false);
      }
      continue;
    }
    const char32_t code = Utf8Decode(text, at, length);
    if (code == '\n') {
      shown += "\\n";
    } else if (code == '\r') {
      shown += "\\r";
    } else if (code == '\t') {
      shown += "\\t";
    } else if (code < 0x20 || code == 0x7F) {
      AppendHexEscape(shown, code, false);
    } else if (IsFormatControl(code)) {
      AppendHexEscape(shown, code, true);
    } else {
      shown.append(text, at, static_cast<size_t>(length));
    }
    at += static_cast<size_t>(length);
  }
  return shown;
}

std::string PrintableLines(const std::string& text) {
  std::string shown;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (start > 0) shown += '\n';
    shown += PrintableText(text.substr(start, end - start));
    start = end + 1;
  }
  return shown;
}

std::string FormatExact(double value) {
  if (value == 0.0) return "0";  // also turns -0 into 0
  char text[64];
  auto written = std::to_chars(text, text + sizeof(text), value);
  return std::string(text, written.ptr);
}

std::string FormatShort(double value) {
  // Past kShortUpTo, three decimals give a long text whose last digits say
  // nothing; the shortest text that reads back as the same value ("1e+70")
  // is both shorter and exact.
  if (!std::isfinite(value) || std::fabs(value) >= kShortUpTo) return FormatExact(value);
  char text[64];
  std::snprintf(text, sizeof(text), "%.3f", value);
  std::string shown(text);
  while (!shown.empty() && shown.back() == '0') shown.pop_back();
  if (!shown.empty() && shown.back() == '.') shown.pop_back();
  if (shown == "-0") shown = "0";
  return shown;
}

std::string ConfigurationText(const std::string& configuration) {
  return configuration.empty() ? "" : ", configuration \"" + PrintableText(configuration) + "\"";
}

std::string FormatResult(HRESULT result) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%08X", static_cast<unsigned int>(result));
  return text;
}

namespace {

// Decodes the UTF-8 sequence at `at` (advancing it); a stray byte reads as
// itself.
char32_t NextCodePoint(const std::string& text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  int following = 0;
  char32_t code = lead;
  if (lead >= 0xF0) {
    following = 3;
    code = lead & 0x07;
  } else if (lead >= 0xE0) {
    following = 2;
    code = lead & 0x0F;
  } else if (lead >= 0xC0) {
    following = 1;
    code = lead & 0x1F;
  }
  for (; following > 0 && at < text.size(); --following) {
    const auto next = static_cast<unsigned char>(text[at]);
    if ((next & 0xC0) != 0x80) break;
    code = (code << 6) | (next & 0x3F);
    ++at;
  }
  return code;
}

// Columns a character takes in a terminal or a monospaced face: 0 for
// combining marks, 2 for East Asian wide and full-width characters and
// pictographs, 1 otherwise.
int CharacterWidth(char32_t code) {
  if ((code >= 0x0300 && code <= 0x036F) || (code >= 0x200B && code <= 0x200F) ||
      (code >= 0xFE00 && code <= 0xFE0F)) {
    return 0;
  }
  const bool wide = (code >= 0x1100 && code <= 0x115F) || (code >= 0x2E80 && code <= 0x303E) ||
                    (code >= 0x3041 && code <= 0x33FF) || (code >= 0x3400 && code <= 0x4DBF) ||
                    (code >= 0x4E00 && code <= 0x9FFF) || (code >= 0xA000 && code <= 0xA4CF) ||
                    (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
                    (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFF60) ||
                    (code >= 0xFFE0 && code <= 0xFFE6) || (code >= 0x1F300 && code <= 0x1F64F) ||
                    (code >= 0x1F900 && code <= 0x1F9FF) || (code >= 0x20000 && code <= 0x3FFFD);
  return wide ? 2 : 1;
}

}  // namespace

int TextWidth(const std::string& text) {
  int width = 0;
  for (size_t at = 0; at < text.size();) width += CharacterWidth(NextCodePoint(text, at));
  return width;
}

std::string Ellipsize(const std::string& text, int width) {
  if (TextWidth(text) <= width) return text;
  if (width <= 3) return std::string(static_cast<size_t>(std::max(width, 0)), '.');
  const int kept = width - 3;
  int columns = 0;
  size_t cut = 0;
  for (size_t at = 0; at < text.size();) {
    const int characterWidth = CharacterWidth(NextCodePoint(text, at));
    if (columns + characterWidth > kept) break;
    columns += characterWidth;
    cut = at;
  }
  return text.substr(0, cut) + "...";
}

void AppendXmlCharacter(std::string& out, char character, bool inAttribute) {
  switch (character) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += inAttribute ? "&quot;" : "\"";
      break;
    default:
      out += character;
  }
}

}  // namespace pprsolve
