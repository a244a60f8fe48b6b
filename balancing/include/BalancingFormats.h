// BalancingFormats.h: readers of the field's two benchmark formats.
//
//  - `.alb`: tagged sections, each a tag line and its values, ending with
//    `<end>`:
//      `<number of tasks>`       n
//      `<cycle time>`            c
//      `<order strength>`        a decimal with a comma ("22,49"), ignored
//      `<task times>`            n lines "task time"
//      `<precedence relations>`  lines "i,j"
//    Other tags are skipped with their values.
//  - `.IN2`: the number n of tasks, then n task times one a line, then the
//    direct precedences "i,j" one a line, with an optional "-1,-1" end
//    mark; the file holds no cycle time.
// Both accept LF or CR LF line ends and blank lines. Task ids are "1" to
// "n", in the file's order.
//
// The readers throw nothing: a malformed text comes back as a message
// "SOURCE:LINE: what was expected".
#pragma once

#include <string>
#include <string_view>

#include "LineBalancing.h"
#include "PPRBalancingExport.h"

namespace ppr_balancing {

// A benchmark instance as read: its tasks (ids "1" to "n", one time each)
// and precedences, and the cycle time when the file gives one.
struct BenchmarkInstance {
  // Empty when the text was read; otherwise "SOURCE:LINE: message".
  std::string error;
  // The tasks and precedences; objective, cycle time and limits are the
  // defaults of `BalancingProblem` apart from `cycleTime` below.
  BalancingProblem problem;
  // The file's cycle time (`.alb`), also set in `problem.cycleTime`; 0 when
  // the file gives none.
  double cycleTime = 0;
};

// The largest number of tasks the readers accept.
inline constexpr long kMaxBenchmarkTasks = 1000000;

// Reads an `.alb` text; `source` names it in messages.
PPR_BALANCING_API BenchmarkInstance ReadAlbInstance(std::string_view text,
                                                    const std::string& source);

// Reads an `.IN2` text; `source` names it in messages.
PPR_BALANCING_API BenchmarkInstance ReadIn2Instance(std::string_view text,
                                                    const std::string& source);

// Reads the file at `path` by its extension (".alb" or ".in2", in any
// case); an unreadable file or another extension gives an error.
PPR_BALANCING_API BenchmarkInstance ReadBenchmarkFile(const std::string& path);

}  // namespace ppr_balancing
