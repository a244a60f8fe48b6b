// What every fuzz harness checks beyond "no crash": a fault found this way
// ends the run with a message on stderr and abort(), which libFuzzer (and
// the corpus replay of the ordinary tests) reports as a failure with the
// input that caused it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ppr_fuzz {

// Reports `what` and aborts.
[[noreturn]] void Fail(const std::string& what);

// The live-object count of the platform's components, taken before a run.
long LiveComponents();

// Fails when more or fewer components are alive than `before`: the run
// dropped every model and report, so everything it made must be gone.
void ExpectNoComponentLeft(long before, const char* harness);

// Fails when `text` is not one well-formed JSON document.
void ExpectJson(const std::string& text, const std::string& what);

// Fails when `text`, written for a terminal or an SVG viewer, holds a
// control character other than a newline (ESC, BEL, CR, NUL, DEL, ...).
void ExpectNoControlCharacters(const std::string& text, const std::string& what);

// Fails when `value`, a time of `what`, is not a finite number.
void ExpectFinite(double value, const std::string& what);

// The input as text.
std::string InputText(const uint8_t* data, size_t size);

}  // namespace ppr_fuzz
