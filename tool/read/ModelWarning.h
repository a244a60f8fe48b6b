// A model warning (analysis/ModelCheck.h says which there are): a stable
// code, the id of the object it is about and a sentence saying what the
// views will do and why. Every report carries those of its view.
#pragma once

#include <string>

namespace pprsolve {

struct ModelWarning {
  std::string code;
  std::string object;
  std::string message;
};

}  // namespace pprsolve
