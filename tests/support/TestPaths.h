// Paths of the source tree and of the build tree, for tests that read model
// files or run the built tool.
#pragma once

#include <string>

namespace ppr_test {

// `relative` below the source tree, e.g. "tests/models/line.json".
std::string SourcePath(const std::string& relative);
// `relative` below the build tree, e.g. "bin/pprsolve".
std::string BinaryPath(const std::string& relative);

}  // namespace ppr_test
