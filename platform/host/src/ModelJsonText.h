// The JSON side of the model-file reader: the kinds of JSON value, a value
// as the parser gives it, the stream the parser reads, and the wording of
// syntax errors.
#pragma once

#include <rapidjson/error/error.h>

#include <cstddef>
#include <string>
#include <vector>

namespace ppr_host {

// An integer is a JSON number written without a fraction or an exponent.
enum class JsonType { kNull, kBool, kInteger, kNumber, kString, kObject, kArray };

// How messages name a kind of value: "an integer", "an array", ...
const char* TypeName(JsonType type);

// A value the parser gave: a scalar with its text (strings and numbers), or
// the start of an object or an array.
struct JsonValue {
  JsonType type;
  const char* text = nullptr;
  std::size_t length = 0;
  bool boolean = false;

  std::string Text() const { return std::string(text, length); }
  bool IsContainer() const { return type == JsonType::kObject || type == JsonType::kArray; }
};

// Whether a JSON number's text is an integer's.
bool IsIntegerText(const char* text, std::size_t length);

// A number of the text that the parser is to read as the stand-in `0`,
// followed by spaces to its length, while the reader takes its value from
// the text itself: a number that the parser may refuse as too large
// although a double holds it. That is a finite number with more than 300
// digits before the point or an exponent of 300 or more: the parser gives
// up on the digits before the point past 1.8e307, and on an exponent past
// 308 less the digits after the point, whatever follows (`1` with 400
// zeros and `e-400` is 1; `0e999` is 0).
struct NumberStandIn {
  std::size_t offset;
  std::size_t length;
};

// The length of the number at `offset` of `text` when it needs a stand-in;
// 0 when it does not, or when no JSON number starts there.
std::size_t NumberStandInLength(const std::string& text, std::size_t offset);

// The numbers outside strings that need a stand-in, in text order.
std::vector<NumberStandIn> FindNumberStandIns(const std::string& text);

// A number as messages show it ("-1.5", "1e+70").
std::string NumberText(double value);

// What a syntax error of the parser means; `atEnd` when it is met at the
// end of the text.
std::string SyntaxMessage(rapidjson::ParseErrorCode code, bool atEnd);

// Whether the error lies in a value (a number, a string, a literal)
// rather than between values.
bool IsErrorInValue(rapidjson::ParseErrorCode code);

// The parser reads the text where it lies and decodes each string into its
// own stack, so that the text is never copied whole. The text's terminating
// NUL ends the reading, so that no bound check is needed; a NUL inside the
// text is found after the reading. The parser reaches the position through
// this stream (it makes no local copy of it), so that the reader can read
// the position at every event; positions count in the text as given.
struct JsonTextStream {
  typedef char Ch;
  const char* begin;
  const char* at;  // where reading goes on

  Ch Peek() const { return *at; }
  Ch Take() { return *at++; }
  std::size_t Tell() const { return static_cast<std::size_t>(at - begin); }
  // Writing is for in-place parsing only, which the reader does not use;
  // the parser's code names these all the same.
  Ch* PutBegin() { return nullptr; }
  void Put(Ch) {}
  void Flush() {}
  std::size_t PutEnd(Ch*) { return 0; }
};

}  // namespace ppr_host
