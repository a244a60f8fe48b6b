// ZORUnicodeString: a plain text value (UTF-8 held in std::string).
#pragma once

#include <string>

class ZORUnicodeString {
 public:
  ZORUnicodeString() = default;
  // Construction from text (null is the empty text) and assignment.
  ZORUnicodeString(const char* text) : text_(text ? text : "") {}
  ZORUnicodeString(std::string text) : text_(std::move(text)) {}

  // Assigns the text (null is the empty text).
  ZORUnicodeString& operator=(const char* text) {
    text_ = text ? text : "";
    return *this;
  }

  // Text comparisons (null text compares as empty).
  bool operator==(const ZORUnicodeString& other) const { return text_ == other.text_; }
  bool operator!=(const ZORUnicodeString& other) const { return text_ != other.text_; }
  bool operator==(const char* text) const { return text_ == (text ? text : ""); }
  bool operator!=(const char* text) const { return !(*this == text); }

  // Negative, zero or positive as this text sorts before, with or after.
  int Compare(const ZORUnicodeString& other) const { return text_.compare(other.text_); }

  // Appends `other`; gives the string itself.
  ZORUnicodeString& Append(const ZORUnicodeString& other) {
    text_ += other.text_;
    return *this;
  }
  // The length in bytes of the UTF-8 text, 1 when it is empty (else 0), the
  // text as a C string and as a std::string.
  int GetLengthInChar() const { return static_cast<int>(text_.size()); }
  int IsEmpty() const { return text_.empty() ? 1 : 0; }
  const char* ConvertToChar() const { return text_.c_str(); }
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};
