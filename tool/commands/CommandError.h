// A request the tool refuses (exit status 2): an unknown mode, a root
// without a row of the proxy type, a solve that is not available yet.
// Only the commands throw it.
#pragma once

#include <stdexcept>

namespace pprsolve {

class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace pprsolve
