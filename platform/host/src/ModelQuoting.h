// Values of a model file quoted in messages.
#pragma once

#include <string>

namespace ppr_host {

// `text` in double quotes, with quotes, backslashes and control characters
// escaped as in JSON, so that a message stays one line of plain text; a
// text beyond kQuotedLength bytes is cut there, with "...".
std::string Quoted(const std::string& text);

// A key of the file as a JSON path shows it: control characters escaped,
// cut like a quoted text.
std::string PathKey(const std::string& key);

// How much of a value or key of the file a message shows.
inline constexpr size_t kQuotedLength = 200;

}  // namespace ppr_host
