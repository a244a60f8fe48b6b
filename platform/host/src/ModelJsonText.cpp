/*
 * Turns the parser's types, numbers and error codes into the wording of messages, and sorts number
 * texts into integers and others. The functions share no state.
 */
#include "ModelJsonText.h"

#include <cstdio>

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

// "%g" keeps six significant digits, so 1234567 reads "1.23457e+06"; the longest such text fits
// the buffer.
std::string NumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Looks only for a point or an exponent, so the text must already be a valid JSON number. "-12" is
// an integer, "1e3" is not, though its value is whole.
bool IsIntegerText(const char* text, size_t length) {
  for (size_t index = 0; index < length; ++index) {
    const char c = text[index];
    if (c == '.' || c == 'e' || c == 'E') return false;
  }
  return true;
}

std::string SyntaxMessage(rapidjson::ParseErrorCode code, bool atEnd) {
  using namespace rapidjson;
  // Tested before `atEnd`, because an empty text is also met at its end and deserves the more
  // exact message.
  if (code == kParseErrorDocumentEmpty) return "the text holds no JSON value";
  // At the end of the text the parser's code names only what it happened to expect next: {"a":1
  // would be reported as a missing comma or bracket.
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
    // Also takes codes without wording of their own, such as kParseErrorTermination, which
    // RapidJSON gives when a handler stops the parse.
    default:
      return "not valid JSON";
  }
}

bool IsErrorInValue(rapidjson::ParseErrorCode code) {
  using namespace rapidjson;
  // The range test relies on RapidJSON declaring its string error codes one after another, from
  // the invalid hex escape to the invalid encoding.
  return code == kParseErrorValueInvalid || code == kParseErrorNumberTooBig ||
         code == kParseErrorNumberMissFraction || code == kParseErrorNumberMissExponent ||
         (code >= kParseErrorStringUnicodeEscapeInvalidHex &&
          code <= kParseErrorStringInvalidEncoding);
}

}  // namespace ppr_host
