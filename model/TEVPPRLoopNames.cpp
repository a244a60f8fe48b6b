/*
 * Splits the loop named in an engine message into its names and joins loop steps into the start of
 * a sentence. "circular dependency: A -> B -> A" gives A, B, A.
 */
#include "model/TEVPPRLoopNames.h"

using namespace pprsolve_detail;

namespace pprsolve_detail {
std::vector<std::string> LoopNamesOf(const std::string& message) {
  static const std::string kLoop = "circular dependency: ";
  static const std::string kArrow = " -> ";
  std::vector<std::string> names;
  const size_t loopAt = message.rfind(kLoop);
  if (loopAt == std::string::npos) return names;
  const std::string loop = message.substr(loopAt + kLoop.size());
  for (size_t from = 0;;) {
    const size_t arrow = loop.find(kArrow, from);
    // Without a further arrow the length is npos, so the last name takes all remaining text.
    names.push_back(loop.substr(from, arrow == std::string::npos ? arrow : arrow - from));
    if (arrow == std::string::npos) break;
    from = arrow + kArrow.size();
  }
  return names;
}

std::string LoopStepsSubject(const std::vector<std::string>& steps) {
  std::string subject;
  for (size_t position = 0; position < steps.size(); ++position) {
    // Three steps X, Y, Z become "X, Y and Z are ".
    if (position > 0) subject += position + 1 == steps.size() ? " and " : ", ";
    subject += steps[position];
  }
  return subject + (steps.size() == 1 ? " is " : " are ");
}
}  // namespace pprsolve_detail
