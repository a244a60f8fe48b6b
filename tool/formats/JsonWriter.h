// A JSON writer that streams one document as it is produced, with no
// document tree: memory stays flat however large the output.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace pprsolve {

// A member name escaped once, for the names a large document repeats on
// every row: writing it is one copy.
class JsonKey {
 public:
  explicit JsonKey(std::string_view name);
  // The name's literal followed by ": ".
  std::string_view Text() const { return text_; }

 private:
  std::string text_;
};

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
  void Key(const JsonKey& key);
  void String(std::string_view text);
  // A string value given as its literal: quotes included, escaped as
  // AppendJsonString gives it; for text written many times over, escaped
  // once.
  void StringLiteral(std::string_view literal);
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
  // Room for `size` more bytes at the end of the buffer, handing what it
  // holds to the stream first when it is full. Every piece of text is
  // written straight into the buffer: a large output is millions of
  // pieces, and this keeps each one to a copy.
  char* Room(size_t size) {
    if (size > capacity_ - used_) MakeRoom(size);
    return buffer_.get() + used_;
  }
  void MakeRoom(size_t size);
  void Put(const char* text, size_t size) {
    std::memcpy(Room(size), text, size);
    used_ += size;
  }
  void PutString(std::string_view text);
  void Flush();

  std::ostream& out_;
  std::unique_ptr<char[]> buffer_;  // text not yet handed to the stream
  size_t capacity_ = 0;
  size_t used_ = 0;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

// Appends `text` to `out` as a JSON string literal, quotes included, escaped
// as JsonWriter escapes strings.
void AppendJsonString(std::string& out, std::string_view text);

// Appends the JSON text of `value` to `out`, as JsonWriter writes numbers.
void AppendJsonNumber(std::string& out, double value);

}  // namespace pprsolve
