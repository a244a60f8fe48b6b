// Text for people and programs that every layer of the tool writes: numbers
// in short and exact form, result codes, and text made safe to print.
#pragma once

#include <string>

#include "ZORTypes.h"

namespace pprsolve {

// Shortest text that reads back as the same double ("12.5", "0.1").
std::string FormatExact(double value);

// Short text for people: at most three decimals, trailing zeros dropped;
// from 1e15 on (and for values that are not finite) the text of
// FormatExact ("1e+70"), so that a big number never shows wrong digits.
std::string FormatShort(double value);

// The text as the table shows it, every character visible and none acting
// on the terminal: \n, \r and \t for those three, \xHH for the other C0
// controls, DEL and bytes that are not well-formed UTF-8, \uHHHH for C1
// controls, bidirectional controls and the line and paragraph separators.
// Other text, backslashes included, is kept as it is.
std::string PrintableText(const std::string& text);

// PrintableText of each line of `text`, the line breaks kept: for messages
// that hold one report per line.
std::string PrintableLines(const std::string& text);

// ", configuration "NAME"" for the first line of a table, its name made
// printable; "" for the whole model (no --config).
std::string ConfigurationText(const std::string& configuration);

// "0x%08X" of the result code.
std::string FormatResult(HRESULT result);

// Appends `character` to `out` as XML text: `&`, `<` and `>` as entities,
// and `"` too where `inAttribute` (a double-quoted attribute value).
void AppendXmlCharacter(std::string& out, char character, bool inAttribute);

// Cuts `text` to at most `width` columns, ending a cut text with "...".
std::string Ellipsize(const std::string& text, int width);

// Columns `text` (UTF-8) takes in a terminal or a monospaced face: two for
// East Asian wide characters, none for combining marks, one for the others.
int TextWidth(const std::string& text);

}  // namespace pprsolve
