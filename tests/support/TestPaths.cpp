/*
 * Puts a root directory and a slash in front of the relative path given.
 */
#include "TestPaths.h"

namespace ppr_test {

std::string SourcePath(const std::string& relative) {
  return std::string(PPR_SOURCE_DIR) + "/" + relative;
}

std::string BinaryPath(const std::string& relative) {
  return std::string(PPR_BINARY_DIR) + "/" + relative;
}

}  // namespace ppr_test
