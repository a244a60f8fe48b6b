/*
 * Implements the checks shared by the fuzz harnesses: each returns quietly when its condition
 * holds and otherwise ends in Fail, which prints the message and aborts.
 */
#include "FuzzChecks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "ZORBaseUnknown.h"

namespace ppr_fuzz {

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
  // Flushed before abort(), which need not write out buffered output.
  std::fflush(stderr);
  std::abort();
}

long LiveComponents() { return ZORBaseUnknown::LiveObjectCount(); }

void ExpectNoComponentLeft(long before, const char* harness) {
  const long after = ZORBaseUnknown::LiveObjectCount();
  if (after != before) {
    // The difference is signed: 2 before and 5 after reports 3, while a negative number means too
    // many were released.
    Fail(std::string(harness) + ": " + std::to_string(after - before) +
         " component(s) left alive after the model and every report were dropped");
  }
}

void ExpectJson(const std::string& text, const std::string& what) {
  if (!nlohmann::json::accept(text)) Fail(what + " is not well-formed JSON:\n" + text);
}

void ExpectNoControlCharacters(const std::string& text, const std::string& what) {
  for (size_t position = 0; position < text.size(); ++position) {
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and pass for control
    // characters.
    const unsigned char byte = static_cast<unsigned char>(text[position]);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7f) {
      Fail(what + " holds the control character " + std::to_string(byte) + " at byte " +
           std::to_string(position) + ":\n" + text);
    }
  }
}

void ExpectFinite(double value, const std::string& what) {
  if (!std::isfinite(value)) Fail(what + " has the time " + std::to_string(value));
}

std::string InputText(const uint8_t* data, size_t size) {
  // The explicit size keeps zero bytes inside the input.
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace ppr_fuzz
