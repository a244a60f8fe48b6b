/*
 * Words messages about JSON and finds the numbers that the parser may refuse although a double
 * holds them. When the parser stops at a number as too large, the reader asks NumberStandInLength
 * whether a second reading can help, and FindNumberStandIns then scans the whole text for such
 * numbers. Both measure a number by the JSON grammar first, then test its size roughly, then its
 * real value.
 */
#include "ModelJsonText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ppr_host {

const char* TypeName(JsonType type) {
  switch (type) {
    case JsonType::kNull:
      return "null";
    case JsonType::kBool:
      return "a boolean";
    case JsonType::kInteger:
      return "an integer";
    case JsonType::kNumber:
      return "a number";
    case JsonType::kString:
      return "a string";
    case JsonType::kObject:
      return "an object";
    case JsonType::kArray:
      return "an array";
  }
  return "a value";
}

std::string NumberText(double value) {
  char text[32];
  // Six significant digits: 1234567 shows as 1.23457e+06. The longest results, such as
  // -1.23457e-308, fit the buffer easily.
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

bool IsIntegerText(const char* text, size_t length) {
  for (size_t index = 0; index < length; ++index) {
    const char c = text[index];
    if (c == '.' || c == 'e' || c == 'E') return false;
  }
  return true;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number of digits from `at` on.
std::size_t DigitsAt(const std::string& text, std::size_t at) {
  std::size_t end = at;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - at;
}

// The value of a JSON number's text, as the reader reads it.
double NumberValue(const char* text, std::size_t length) {
  double value = 0.0;
  const auto [end, error] = std::from_chars(text, text + length, value);
  // from_chars leaves `value` untouched for overflow and underflow alike; strtod tells them apart:
  // 1e999 gives infinity, 1e-999 gives 0. It needs a NUL-ended copy, as the number lies inside a
  // longer text.
  if (error == std::errc::result_out_of_range)
    return std::strtod(std::string(text, length).c_str(), nullptr);
  return value;
}

// The length of the JSON number (as the grammar has it) that starts at
// `offset` of `text`; 0 when none does.
std::size_t JsonNumberLength(const std::string& text, std::size_t offset) {
  std::size_t at = offset;
  if (at < text.size() && text[at] == '-') ++at;
  const std::size_t whole = DigitsAt(text, at);
  if (whole == 0) return 0;
  at += whole;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction = DigitsAt(text, at + 1);
    // A point without digits refuses the whole number: `1.` gives 0, not the length of the `1`.
    if (fraction == 0) return 0;
    at += 1 + fraction;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    const std::size_t digits = DigitsAt(text, exponent);
    if (digits == 0) return 0;
    at = exponent + digits;
  }
  return at - offset;
}

// Whether the parser may refuse the number `text` as too large (see
// NumberStandIn).
bool MayBeRefusedAsTooLarge(const char* text, std::size_t length) {
  constexpr std::size_t kManyDigits = 300;
  constexpr int kLargeExponent = 300;
  // Needs a length above 0 from JsonNumberLength, which also ensures a digit after the `e` and its
  // sign, so that the reads at `at + 1` below stay inside the number.
  std::size_t at = text[0] == '-' ? 1 : 0;
  const std::size_t wholeStart = at;
  while (at < length && IsDigit(text[at])) ++at;
  if (at - wholeStart > kManyDigits) return true;
  while (at < length && text[at] != 'e' && text[at] != 'E') ++at;
  if (at == length || text[at + 1] == '-') return false;
  if (text[at + 1] == '+') ++at;
  int exponent = 0;
  // Stops once 300 is reached, so that a long exponent cannot overflow the int: 99999999999 stops
  // at 999.
  for (++at; at < length && exponent < kLargeExponent; ++at)
    exponent = exponent * 10 + (text[at] - '0');
  return exponent >= kLargeExponent;
}

}  // namespace

std::size_t NumberStandInLength(const std::string& text, std::size_t offset) {
  const std::size_t length = JsonNumberLength(text, offset);
  if (length == 0) return 0;
  const char* number = text.data() + offset;
  // The value decides after the rough test: 1e305 passes both, while 1e999 is infinite and stays
  // an error of the parser.
  return MayBeRefusedAsTooLarge(number, length) && std::isfinite(NumberValue(number, length))
             ? length
             : 0;
}

std::vector<NumberStandIn> FindNumberStandIns(const std::string& text) {
  std::vector<NumberStandIn> standIns;
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '"') {
      // Over the string, its escapes included.
      for (++at; at < text.size() && text[at] != '"'; ++at) {
        // Skips the escaped character, so that an escaped quote does not end the string. A
        // backslash at the very end takes `at` past the size, which the `<` tests allow for.
        if (text[at] == '\\') ++at;
      }
      ++at;
      continue;
    }
    if (c != '-' && !IsDigit(c)) {
      ++at;
      continue;
    }
    const std::size_t number = JsonNumberLength(text, at);
    if (number == 0) {
      ++at;
      continue;
    }
    if (NumberStandInLength(text, at) > 0) standIns.push_back({at, number});
    // Past the whole number, so that the 305 of 1e305 is not met as a number of its own. Offsets
    // thus rise through the list, which Reader::RawNumber needs, as it walks the list forward.
    at += number;
  }
  return standIns;
}

std::string SyntaxMessage(rapidjson::ParseErrorCode code, bool atEnd) {
  using namespace rapidjson;
  // Tested before `atEnd`, since an empty text also fails at its end.
  if (code == kParseErrorDocumentEmpty) return "the text holds no JSON value";
  // Goes before the parser's code: `{"a":1` cut short would otherwise be told as a missing comma
  // or bracket.
  if (atEnd) return "the text ends before the JSON value does";
  switch (code) {
    case kParseErrorDocumentRootNotSingular:
      return "more text after the JSON value";
    case kParseErrorValueInvalid:
      return "not a JSON value";
    case kParseErrorObjectMissName:
      return "expected a key in double quotes";
    case kParseErrorObjectMissColon:
      return "expected \":\" after the key";
    case kParseErrorObjectMissCommaOrCurlyBracket:
      return "expected \",\" or \"}\" after the value";
    case kParseErrorArrayMissCommaOrSquareBracket:
      return "expected \",\" or \"]\" after the value";
    case kParseErrorStringUnicodeEscapeInvalidHex:
      return "a \\u escape without four hexadecimal digits";
    case kParseErrorStringUnicodeSurrogateInvalid:
      return "a \\u escape with an unpaired surrogate";
    case kParseErrorStringEscapeInvalid:
      return "an unknown escape or a control character in a string";
    case kParseErrorStringMissQuotationMark:
      return "a string without its closing quote";
    case kParseErrorStringInvalidEncoding:
      return "a string that is not valid UTF-8";
    case kParseErrorNumberTooBig:
      return "a number too large for a double";
    case kParseErrorNumberMissFraction:
      return "a number without digits after its point";
    case kParseErrorNumberMissExponent:
      return "a number without digits in its exponent";
    default:
      return "not valid JSON";
  }
}

bool IsErrorInValue(rapidjson::ParseErrorCode code) {
  using namespace rapidjson;
  // The range test relies on rapidjson numbering its string errors in one run. The reader picks
  // the path by the answer: for `[1, 2, tru]` it names $[2], the element being read, not the
  // array.
  return code == kParseErrorValueInvalid || code == kParseErrorNumberTooBig ||
         code == kParseErrorNumberMissFraction || code == kParseErrorNumberMissExponent ||
         (code >= kParseErrorStringUnicodeEscapeInvalidHex &&
          code <= kParseErrorStringInvalidEncoding);
}

}  // namespace ppr_host
