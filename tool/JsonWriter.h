// A JSON writer that streams one document as it is produced, with no
// document tree: memory stays flat however large the output.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pprsolve {

// Writes one JSON document to a stream, indented by two spaces per level:
// one member or element per line, `"key": value`, `{}` and `[]` for empty
// containers. Numbers are the shortest text that reads back as the same
// double, with ".0" on whole numbers ("4.0", "0.1", "1e+70"); a number that
// is not finite is written as null. Strings keep their text: quotes,
// backslashes and control characters are escaped (\n, \u001b, ...), and a
// byte that is not part of well-formed UTF-8 becomes U+FFFD.
//
// The caller pairs every Begin with its End and gives each member its Key
// before the value. Text is handed to the stream in large pieces; the
// stream's state tells whether it was written.
class JsonWriter {
 public:
  explicit JsonWriter(std::ostream& out);
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The name of the next member of the open object.
  void Key(std::string_view key);
  void String(std::string_view text);
  void Number(double value);
  void Integer(std::int64_t value);
  void Bool(bool value);
  void Null();
  // Ends the document with a line break and hands the rest to the stream.
  void Finish();

 private:
  struct Level {
    char open;          // '{' or '['
    bool empty = true;  // nothing written inside yet
  };

  // Separates a value (or a member) from the one before it and indents it.
  void BeforeValue();
  void Close(char open, const char* emptyText, char close);
  void FlushIfFull();

  std::ostream& out_;
  std::string pending_;  // text not yet handed to the stream
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

// Appends `text` to `out` as a JSON string literal, quotes included, escaped
// as JsonWriter escapes strings.
void AppendJsonString(std::string& out, std::string_view text);

// Appends the JSON text of `value` to `out`, as JsonWriter writes numbers.
void AppendJsonNumber(std::string& out, double value);

}  // namespace pprsolve
