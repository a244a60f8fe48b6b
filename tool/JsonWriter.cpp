/*
 * Turns a sequence of calls into indented JSON text. Each value first goes through BeforeValue,
 * which tells from the innermost open level whether a bracket, a comma or nothing has to come
 * before it, and then adds its text to pending_. A Begin call pushes a level and the matching End
 * pops it through Close, which is also where a full buffer goes to the stream. Finish, or else the
 * destructor, hands over what remains. The two Append functions need no writer and work on any
 * string.
 */
#include "JsonWriter.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "Utf8.h"

namespace pprsolve {

namespace {

constexpr size_t kFlushSize = 1 << 16;
constexpr size_t kIndentStep = 2;
constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

void AppendEscapedAscii(std::string& out, char character) {
  switch (character) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\r':
      out += "\\r";
      return;
    default:
      break;
  }
  if (static_cast<unsigned char>(character) < 0x20) {
    static const char kHex[] = "0123456789abcdef";
    const auto code = static_cast<unsigned char>(character);
    out += "\\u00";
    out += kHex[code >> 4];
    out += kHex[code & 0x0F];
    return;
  }
  out += character;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  size_t at = 0;
  while (at < text.size()) {
    // Runs of plain characters go out in one piece.
    size_t plain = at;
    while (plain < text.size()) {
      const auto byte = static_cast<unsigned char>(text[plain]);
      if (byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x80) break;
      ++plain;
    }
    out.append(text.data() + at, plain - at);
    at = plain;
    if (at == text.size()) break;
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      AppendEscapedAscii(out, text[at]);
      ++at;
      continue;
    }
    // A positive result is the length of a well-formed sequence, which is copied unchanged;
    // otherwise its negation is the number of bytes to skip. The loop moves on only because the
    // result is not 0.
    const int length = Utf8SequenceAt(text, at);
    if (length > 0) {
      out.append(text.data() + at, static_cast<size_t>(length));
      at += static_cast<size_t>(length);
    } else {
      // One replacement for the broken sequence; the byte that broke it is
      // read again as the start of what follows.
      out += kReplacement;
      at += static_cast<size_t>(-length);
    }
  }
  out += '"';
}

void AppendJsonNumber(std::string& out, double value) {
  // JSON has no text for infinity or NaN.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // The number text of the JSON library the tool wrote its documents with
  // before, kept so that the output stays the same to the byte.
  char text[64];
  char* end = nlohmann::detail::to_chars(text, text + sizeof(text), value);
  out.append(text, end);
}

JsonWriter::JsonWriter(std::ostream& out) : out_(out) { pending_.reserve(kFlushSize * 2); }

JsonWriter::~JsonWriter() {
  if (!pending_.empty()) out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
}

// Must run before the level of a new container is pushed, since it looks at the parent. After a
// key it only clears the flag, because Key has already placed the comma and the indent.
void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  // The opening bracket is held back until the first member arrives, so that Close can still write
  // {} or [] on one line. For one member "a" this adds "{", a line break and two spaces.
  if (level.empty) {
    pending_ += level.open;
    pending_ += '\n';
    level.empty = false;
  } else {
    pending_ += ",\n";
  }
  pending_.append(levels_.size() * kIndentStep, ' ');
}

void JsonWriter::Close(char open, const char* emptyText, char close) {
  // An End that does not match the innermost open container is ignored and writes nothing.
  if (levels_.empty() || levels_.back().open != open) return;
  const bool empty = levels_.back().empty;
  // Popping first makes the indent below that of the parent, where the closing bracket belongs.
  levels_.pop_back();
  if (empty) {
    pending_ += emptyText;
  } else {
    pending_ += '\n';
    pending_.append(levels_.size() * kIndentStep, ' ');
    pending_ += close;
  }
  FlushIfFull();
}

// Called only when a container closes, so pending_ can grow past kFlushSize while a long run of
// plain values is written.
void JsonWriter::FlushIfFull() {
  if (pending_.size() < kFlushSize) return;
  out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  pending_.clear();
}

void JsonWriter::BeginObject() {
  BeforeValue();
  levels_.push_back(Level{'{'});
}

void JsonWriter::EndObject() { Close('{', "{}", '}'); }

void JsonWriter::BeginArray() {
  BeforeValue();
  levels_.push_back(Level{'['});
}

void JsonWriter::EndArray() { Close('[', "[]", ']'); }

void JsonWriter::Key(std::string_view key) {
  BeforeValue();
  AppendJsonString(pending_, key);
  pending_ += ": ";
  afterKey_ = true;
}

void JsonWriter::String(std::string_view text) {
  BeforeValue();
  AppendJsonString(pending_, text);
}

void JsonWriter::Number(double value) {
  BeforeValue();
  AppendJsonNumber(pending_, value);
}

void JsonWriter::Integer(std::int64_t value) {
  BeforeValue();
  // The longest 64-bit value, -9223372036854775808, takes 20 characters, so the conversion cannot
  // run out of room.
  char text[24];
  const auto written = std::to_chars(text, text + sizeof(text), value);
  pending_.append(text, written.ptr);
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  pending_ += value ? "true" : "false";
}

void JsonWriter::Null() {
  BeforeValue();
  pending_ += "null";
}

// Clearing pending_ leaves the destructor nothing to write a second time.
void JsonWriter::Finish() {
  pending_ += '\n';
  out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()));
  pending_.clear();
}

}  // namespace pprsolve
