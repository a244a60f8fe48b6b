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

// The shell's words for a text with an escape sequence and a carriage
// return in it (the shell that runs the tool knows no $'...').
std::string Typed(const std::string& before, const std::string& after = "") {
  return "\"$(printf '" + before + "\\033[31m\\r" + after + "')\"";
}

TEST(TerminalText, WhatTheUserTypedIsShownEscaped) {
  const std::string line = ppr_test::SourcePath("tests/models/tool/tool-line.json");
  const std::string controls = ppr_test::SourcePath("tests/models/tool/tool-controls.json");
  const struct {
    std::string arguments;
    std::string shown;  // as the terminal gets it
  } cases[] = {
      {"check " + line + " --config " + Typed("Oth"), "configuration \"Oth\\x1b[31m\\r\""},
      // A configuration of the model: as `configs` shows the same name.
      {"check " + controls + " --config \"$(printf 'Odd\\033[2J')\"",
       "configuration \"Odd\\x1b[2J\""},
      {"check " + Typed("/nonexistent/", ".json"), "check of /nonexistent/\\x1b[31m\\r.json"},
      {"why " + line + " " + Typed("x"), "\"x\\x1b[31m\\r\" has no row"},
      {"solve " + line + " --format csv --svg " + Typed("/nonexistent/", ".svg"),
       "cannot write the chart to /nonexistent/\\x1b[31m\\r.svg: "},
      {"solve " + line + " --format tjp --svg " + Typed("/nonexistent/", ".svg"),
       "cannot write the chart to /nonexistent/\\x1b[31m\\r.svg: "},
      {"solve " + line + " --format tjp --start " + Typed("2024"), "--start \"2024\\x1b[31m\\r\""},
      {"solve " + line + " --mode " + Typed("up"), "--mode: up\\x1b[31m\\r not in"},
      {"solve " + line + " --time-type " + Typed("5"), "--time-type = 5\\x1b[31m\\r"},
      {Typed("frob") + " " + line, "unknown command \"frob\\x1b[31m\\r\""},
  };
  for (const auto& test : cases) {
    const ppr_tool_test::ToolResult run = RunTool(test.arguments);
    const std::string shown = run.out + run.err;
    EXPECT_EQ(FirstRawControl(shown), "") << test.arguments << "\n" << shown;
    EXPECT_NE(shown.find(test.shown), std::string::npos) << test.arguments << "\n" << shown;
  }
}

}  // namespace
