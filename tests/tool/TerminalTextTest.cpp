// Names holding terminal controls reach no terminal raw and break no chart:
// the station balance, the model check and the warnings every command
// prints show them escaped, as the solve table does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolRunner.h"

namespace {

using ppr_tool_test::ReadFile;
using ppr_tool_test::RunTool;
using ppr_tool_test::Scratch;

std::string Model() { return ppr_test::SourcePath("tests/models/tool/balance-controls.json"); }

// The first control character of `text` (a newline excepted) or the
// bidirectional override, with its byte offset; "" when there is none.
std::string FirstRawControl(const std::string& text) {
  for (size_t at = 0; at < text.size(); ++at) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7f) {
      return "byte " + std::to_string(byte) + " at " + std::to_string(at);
    }
    if (text.compare(at, 3, "\xE2\x80\xAE") == 0) return "U+202E at " + std::to_string(at);
  }
  return "";
}

TEST(TerminalText, TablesAndWarningsShowControlCharactersEscaped) {
  struct Case {
    std::string arguments;
    bool onStderr;
  };
  const std::vector<Case> cases = {
      {"balance " + Model(), false},
      {"check " + Model(), false},
      {"balance " + Model(), true},
      {"solve " + Model() + " --mode product-flow", true},
  };
  for (const Case& test : cases) {
    const ppr_tool_test::ToolResult run = RunTool(test.arguments);
    const std::string& shown = test.onStderr ? run.err : run.out;
    ASSERT_NE(shown.find("Weld"), std::string::npos) << test.arguments << "\n" << shown;
    EXPECT_EQ(FirstRawControl(shown), "") << test.arguments << (test.onStderr ? " (stderr)" : "");
    EXPECT_NE(shown.find("\\x1b]0;owned"), std::string::npos) << test.arguments << "\n" << shown;
  }
}

TEST(TerminalText, BalanceChartHoldsNoControlCharacter) {
  const std::string chart = Scratch("balance.svg");
  const ppr_tool_test::ToolResult run = RunTool("balance " + Model() + " --svg " + chart);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = ReadFile(chart);
  ASSERT_NE(svg.find("Weld"), std::string::npos);
  EXPECT_EQ(FirstRawControl(svg), "");
}

}  // namespace
