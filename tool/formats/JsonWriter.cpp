#include "formats/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "support/Utf8.h"

namespace pprsolve {

namespace {

constexpr size_t kFlushSize = 1 << 16;
constexpr size_t kIndentStep = 2;
constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD
// The most bytes one byte of a string can become: "\u001f".
constexpr size_t kMostPerByte = 6;
// The most bytes of a number's text.
constexpr size_t kNumberRoom = 64;
// Whole numbers below this (in magnitude) are written in fixed notation.
constexpr double kWholeLimit = 1e15;

// A line break and the indentation of the deepest levels that are written
// in one copy; deeper levels add the rest in further copies.
constexpr size_t kIndentRun = 256;
// Constant tables, so that they are ready before any other file's
// constants that write JSON text.
struct LineStart {
  char text[1 + kIndentRun];
  constexpr LineStart() : text() {
    text[0] = '\n';
    for (size_t at = 1; at <= kIndentRun; ++at) text[at] = ' ';
  }
};
constexpr LineStart kLineStart;

// True for the bytes a string keeps as they are: printable ASCII other
// than the quote and the backslash.
struct PlainBytes {
  bool plain[256];
  constexpr PlainBytes() : plain() {
    for (int byte = 0; byte < 256; ++byte) {
      plain[byte] = byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
    }
  }
};
constexpr PlainBytes kPlainBytes;

// The escape of one ASCII byte that is not plain, into `out` (room for
// kMostPerByte bytes); returns the bytes written.
size_t EscapeAscii(char character, char* out) {
  char escaped = 0;
  switch (character) {
    case '"':
      escaped = '"';
      break;
    case '\\':
      escaped = '\\';
      break;
    case '\b':
      escaped = 'b';
      break;
    case '\t':
      escaped = 't';
      break;
    case '\n':
      escaped = 'n';
      break;
    case '\f':
      escaped = 'f';
      break;
    case '\r':
      escaped = 'r';
      break;
    default:
      break;
  }
  if (escaped != 0) {
    out[0] = '\\';
    out[1] = escaped;
    return 2;
  }
  static const char kHex[] = "0123456789abcdef";
  const auto code = static_cast<unsigned char>(character);
  std::memcpy(out, "\\u00", 4);
  out[4] = kHex[code >> 4];
  out[5] = kHex[code & 0x0F];
  return 6;
}

// Writes `text` as a JSON string literal, quotes included, into `out`,
// which has room for kMostPerByte bytes per byte of `text` and two more;
// returns the bytes written.
size_t EscapeString(std::string_view text, char* out) {
  char* at = out;
  *at++ = '"';
  size_t from = 0;
  while (from < text.size()) {
    // Runs of plain characters go out in one piece.
    size_t plain = from;
    while (plain < text.size() && kPlainBytes.plain[static_cast<unsigned char>(text[plain])]) {
      ++plain;
    }
    std::memcpy(at, text.data() + from, plain - from);
    at += plain - from;
    from = plain;
    if (from == text.size()) break;
    const auto byte = static_cast<unsigned char>(text[from]);
    if (byte < 0x80) {
      at += EscapeAscii(text[from], at);
      ++from;
      continue;
    }
    const int length = Utf8SequenceAt(text, from);
    if (length > 0) {
      std::memcpy(at, text.data() + from, static_cast<size_t>(length));
      at += length;
      from += static_cast<size_t>(length);
    } else {
      // One replacement for the broken sequence; the byte that broke it is
      // read again as the start of what follows.
      std::memcpy(at, kReplacement, 3);
      at += 3;
      from += static_cast<size_t>(-length);
    }
  }
  *at++ = '"';
  return static_cast<size_t>(at - out);
}

// Writes the JSON text of `value` into `out` (room for kNumberRoom bytes);
// returns the bytes written.
size_t NumberText(double value, char* out) {
  if (!std::isfinite(value)) {
    std::memcpy(out, "null", 4);
    return 4;
  }
  // Most times of a plan are whole numbers of fewer than 16 digits, which
  // that text writes as their digits and ".0" (-0.0 keeps its sign): written
  // so at once, without the shortest-digits search.
  if (value > -kWholeLimit && value < kWholeLimit && value == std::trunc(value) &&
      !(value == 0.0 && std::signbit(value))) {
    char* end = std::to_chars(out, out + kNumberRoom, static_cast<std::int64_t>(value)).ptr;
    std::memcpy(end, ".0", 2);
    return static_cast<size_t>(end + 2 - out);
  }
  // The number text of the JSON library the tool wrote its documents with
  // before, kept so that the output stays the same to the byte.
  return static_cast<size_t>(nlohmann::detail::to_chars(out, out + kNumberRoom, value) - out);
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
  const size_t at = out.size();
  out.resize(at + text.size() * kMostPerByte + 2);
  out.resize(at + EscapeString(text, out.data() + at));
}

JsonKey::JsonKey(std::string_view name) {
  AppendJsonString(text_, name);
  text_ += ": ";
}

void AppendJsonNumber(std::string& out, double value) {
  char text[kNumberRoom];
  out.append(text, NumberText(value, text));
}

JsonWriter::JsonWriter(std::ostream& out)
    : out_(out), buffer_(new char[kFlushSize * 2]), capacity_(kFlushSize * 2) {}

JsonWriter::~JsonWriter() { Flush(); }

void JsonWriter::Flush() {
  if (used_ > 0) out_.write(buffer_.get(), static_cast<std::streamsize>(used_));
  used_ = 0;
}

void JsonWriter::MakeRoom(size_t size) {
  Flush();
  if (size <= capacity_) return;
  // A piece larger than the buffer (a very long string) gets a buffer of
  // its own size.
  buffer_.reset(new char[size]);
  capacity_ = size;
}

void JsonWriter::PutString(std::string_view text) {
  char* out = Room(text.size() * kMostPerByte + 2);
  used_ += EscapeString(text, out);
}

void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  Level& level = levels_.back();
  size_t indent = levels_.size() * kIndentStep;
  char* out = Room(2 + std::min(indent, kIndentRun));
  if (level.empty) {
    *out = level.open;
    level.empty = false;
  } else {
    *out = ',';
  }
  const size_t run = std::min(indent, kIndentRun);
  std::memcpy(out + 1, kLineStart.text, 1 + run);
  used_ += 2 + run;
  for (indent -= run; indent > 0; indent -= std::min(indent, kIndentRun)) {
    Put(kLineStart.text + 1, std::min(indent, kIndentRun));
  }
}

void JsonWriter::Close(char open, const char* emptyText, char close) {
  if (levels_.empty() || levels_.back().open != open) return;
  const bool empty = levels_.back().empty;
  levels_.pop_back();
  if (empty) {
    Put(emptyText, 2);
    return;
  }
  size_t indent = levels_.size() * kIndentStep;
  const size_t run = std::min(indent, kIndentRun);
  Put(kLineStart.text, 1 + run);
  for (indent -= run; indent > 0; indent -= std::min(indent, kIndentRun)) {
    Put(kLineStart.text + 1, std::min(indent, kIndentRun));
  }
  Put(&close, 1);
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
  PutString(key);
  Put(": ", 2);
  afterKey_ = true;
}

void JsonWriter::Key(const JsonKey& key) {
  BeforeValue();
  Put(key.Text().data(), key.Text().size());
  afterKey_ = true;
}

void JsonWriter::String(std::string_view text) {
  BeforeValue();
  PutString(text);
}

void JsonWriter::StringLiteral(std::string_view literal) {
  BeforeValue();
  Put(literal.data(), literal.size());
}

void JsonWriter::Number(double value) {
  BeforeValue();
  used_ += NumberText(value, Room(kNumberRoom));
}

void JsonWriter::Integer(std::int64_t value) {
  BeforeValue();
  char* out = Room(24);
  used_ += static_cast<size_t>(std::to_chars(out, out + 24, value).ptr - out);
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  if (value) {
    Put("true", 4);
  } else {
    Put("false", 5);
  }
}

void JsonWriter::Null() {
  BeforeValue();
  Put("null", 4);
}

void JsonWriter::Finish() {
  Put("\n", 1);
  Flush();
}

}  // namespace pprsolve
