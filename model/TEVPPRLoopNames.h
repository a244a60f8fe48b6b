// The loop that a refused solve names: the engine ends its message with
// "circular dependency: A -> B -> A".
#pragma once

#include <string>
#include <vector>

namespace pprsolve_detail {
// The names of the last loop in `message`, in order, the first repeated at
// the end; empty when the message names no loop.
std::vector<std::string> LoopNamesOf(const std::string& message);

// "A -> B and C -> D are " for the `steps` ("A -> B", ...) of a loop, and
// "A -> B is " for one: the start of a sentence that says what they are.
std::string LoopStepsSubject(const std::vector<std::string>& steps);
}  // namespace pprsolve_detail
