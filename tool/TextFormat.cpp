// Number and text helpers shared by the output formats.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "Formats.h"

namespace pprsolve {

std::string FormatExact(double value) {
  if (value == 0.0) return "0";  // also turns -0 into 0
  char text[64];
  // to_chars writes the shortest text that reads back as the same value. It adds no terminating
  // zero, so the string is built from the end pointer.
  auto written = std::to_chars(text, text + sizeof(text), value);
  return std::string(text, written.ptr);
}

// Rounds to three decimals and strips what is not needed: 2.5 goes from "2.500" to "2.5", and 100
// from "100.000" over "100." to "100". A small negative such as -0.0001 becomes "-0" and then "0".
std::string FormatShort(double value) {
  if (!std::isfinite(value)) return FormatExact(value);
  char text[64];
  std::snprintf(text, sizeof(text), "%.3f", value);
  std::string shown(text);
  while (!shown.empty() && shown.back() == '0') shown.pop_back();
  if (!shown.empty() && shown.back() == '.') shown.pop_back();
  if (shown == "-0") shown = "0";
  return shown;
}

// Always eight hex digits, so zero shows as 0x00000000.
std::string FormatResult(HRESULT result) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%08X", static_cast<unsigned int>(result));
  return text;
}

std::string SegmentKindName(int kind) {
  switch (kind) {
    case 0:
      return "whole";
    case 1:
      return "head";
    case 2:
      return "middle";
    case 3:
      return "tail";
    default:
      return std::to_string(kind);
  }
}

std::string WrapKindName(int kind) {
  switch (kind) {
    case 1:
      return "span";
    case 3:
      return "cycle";
    case 4:
      return "closing";
    default:
      return std::to_string(kind);
  }
}

namespace {

// In UTF-8, continuation bytes have the form 10xxxxxx; any other byte begins a character.
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

}  // namespace

int TextWidth(const std::string& text) {
  int width = 0;
  for (char byte : text) width += StartsCharacter(byte) ? 1 : 0;
  return width;
}

// Cuts only before the start of a character, so no multi-byte character is split. At width 8,
// "conveyor-12" keeps five characters and becomes "conve...".
std::string Ellipsize(const std::string& text, int width) {
  if (TextWidth(text) <= width) return text;
  if (width <= 3) return std::string(static_cast<size_t>(std::max(width, 0)), '.');
  const int kept = width - 3;
  int characters = 0;
  size_t cut = 0;
  for (; cut < text.size(); ++cut) {
    if (StartsCharacter(text[cut])) {
      if (characters == kept) break;
      ++characters;
    }
  }
  return text.substr(0, cut) + "...";
}

}  // namespace pprsolve
