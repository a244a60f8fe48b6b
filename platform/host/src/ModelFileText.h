// Reads a model file whole, refusing what the loader must not read: a
// directory or anything else that is not a regular file (a device, a pipe),
// and a file larger than kMaxModelFileBytes.
#pragma once

#include <string>

namespace ppr_host {

// Fills `text` with the file's bytes and returns ""; or returns why the file
// cannot be read ("cannot read the file (...)").
std::string ReadModelFileText(const std::string& path, std::string& text);

// The size limit as messages give it: "1 GiB".
std::string ModelSizeLimitText();

}  // namespace ppr_host
