// The JSON side of the model-file reader: the kinds of JSON value, a value
// as the parser gives it, the stream the parser reads, and the wording of
// syntax errors.
#pragma once

#include <rapidjson/error/error.h>

#include <cstddef>
#include <string>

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

// A number as messages show it ("-1.5", "1e+70").
std::string NumberText(double value);

// What a syntax error of the parser means; `atEnd` when it is met at the
// end of the text.
std::string SyntaxMessage(rapidjson::ParseErrorCode code, bool atEnd);

// Whether the error lies in a value (a number, a string, a literal)
// rather than between values.
bool IsErrorInValue(rapidjson::ParseErrorCode code);

// The parser reads a copy of the text and decodes its strings in place, so
// that no string is copied twice. The text's terminating NUL ends the
// reading, so that no bound check is needed (the copy ends with enough NULs
// for a UTF-8 sequence cut by the end of the text); a NUL inside the text is
// found after the reading. The parser reaches the position through this stream
// (it makes no local copy of it), so that the reader can read the position
// at every event; positions count in the text as given.
struct JsonTextStream {
  typedef char Ch;
  char* begin;
  char* at;   // where reading goes on
  char* put;  // where a string being decoded goes

  Ch Peek() const { return *at; }
  Ch Take() { return *at++; }
  std::size_t Tell() const { return static_cast<std::size_t>(at - begin); }
  Ch* PutBegin() { return put = at; }
  void Put(Ch c) { *put++ = c; }
  void Flush() {}
  std::size_t PutEnd(Ch* start) { return static_cast<std::size_t>(put - start); }
  Ch* Push(std::size_t count) {
    Ch* start = put;
    put += count;
    return start;
  }
  void Pop(std::size_t count) { put -= count; }
};

}  // namespace ppr_host
