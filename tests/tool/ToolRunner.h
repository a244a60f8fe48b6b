// Runs the built pprsolve (or another program) from a test and collects its
// exit status and output, in files that belong to the running test.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "TestPaths.h"

namespace ppr_tool_test {

struct ToolResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
}

// A path of the build tree owned by the running test (parameterised tests
// included), so that tests run in parallel never share one.
inline std::string Scratch(const std::string& name) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string owner = std::string(test->test_suite_name()) + "-" + test->name();
  for (char& character : owner) {
    if (character == '/') character = '_';
  }
  return ppr_test::BinaryPath("tests/tool-" + owner + "-" + name);
}

inline std::string ToolPath() { return ppr_test::BinaryPath("bin/pprsolve"); }

// Runs `command` through the shell with its output in scratch files.
inline ToolResult RunCommand(const std::string& command) {
  const std::string out = Scratch("stdout.txt");
  const std::string err = Scratch("stderr.txt");
  const int raw = std::system((command + " >" + out + " 2>" + err).c_str());
  ToolResult run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFile(out);
  run.err = ReadFile(err);
  return run;
}

inline ToolResult RunTool(const std::string& arguments) {
  return RunCommand(ToolPath() + " " + arguments);
}

}  // namespace ppr_tool_test
