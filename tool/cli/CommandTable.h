// The commands of pprsolve, in the order the help lists them. Adding a
// command is one entry here and one file in commands/.
#pragma once

#include <vector>

#include "commands/Command.h"

namespace pprsolve {

const std::vector<Command>& CommandTable();

}  // namespace pprsolve
