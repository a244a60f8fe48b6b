// The readers of the .alb and .IN2 benchmark formats: what they read, and
// the line and expectation of every refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BalancingFormats.h"

namespace {

using ppr_balancing::BenchmarkInstance;
using ppr_balancing::ReadAlbInstance;
using ppr_balancing::ReadIn2Instance;

// Five tasks in the field's .alb layout, with CR LF ends and a decimal
// comma in the order strength.
const char kAlb[] =
    "<number of tasks>\r\n5\r\n\r\n<cycle time>\r\n10\r\n\r\n<order strength>\r\n"
    "40,000\r\n\r\n<task times>\r\n1 4\r\n2 3\r\n3 5\r\n4 2\r\n5 6\r\n\r\n"
    "<precedence relations>\r\n1,2\r\n1,3\r\n3,5\r\n\r\n<end>\r\n";

// The same five tasks as bare lines: the count, five times, then the precedences up to the mark
// -1,-1. The notes after the mark contain a comma too, and must not be read as a precedence.
const char kIn2[] =
    "5\r\n4\r\n3\r\n5\r\n2\r\n6\r\n1,2\r\n1,3\r\n3,5\r\n-1,-1\r\n\r\nSource (1999), notes\r\n\x1a";

void ExpectFiveTasks(const BenchmarkInstance& instance) {
  ASSERT_EQ(instance.error, "");
  // A failed ASSERT leaves only this helper, and the calling test runs on. It is needed here
  // because the loop below indexes five tasks.
  ASSERT_EQ(instance.problem.tasks.size(), 5u);
  const std::vector<double> times = {4, 3, 5, 2, 6};
  for (std::size_t task = 0; task < 5; ++task) {
    EXPECT_EQ(instance.problem.tasks[task].id, std::to_string(task + 1));
    EXPECT_EQ(instance.problem.tasks[task].times, std::vector<double>{times[task]});
  }
  ASSERT_EQ(instance.problem.precedences.size(), 3u);
  // Ids keep the numbers of the file, from 1, while precedences hold indices from 0: the third
  // relation 3,5 becomes 2 and 4.
  EXPECT_EQ(instance.problem.precedences[2].before, 2u);
  EXPECT_EQ(instance.problem.precedences[2].after, 4u);
}

TEST(BalancingFormats, ReadsAlb) {
  const BenchmarkInstance instance = ReadAlbInstance(kAlb, "five.alb");
  ExpectFiveTasks(instance);
  // Both the instance and its problem carry the cycle time, and both must hold the 10 of the text.
  EXPECT_EQ(instance.cycleTime, 10);
  EXPECT_EQ(instance.problem.cycleTime, 10);
}

TEST(BalancingFormats, ReadsIn2WithNotesAfterTheEndMark) {
  const BenchmarkInstance instance = ReadIn2Instance(kIn2, "five.IN2");
  ExpectFiveTasks(instance);
  // The .IN2 text holds no cycle time, and the instance shows this as 0.
  EXPECT_EQ(instance.cycleTime, 0);
  // Without the end mark the precedences run to the end of the text.
  ExpectFiveTasks(ReadIn2Instance("5\n4\n3\n5\n2\n6\n1,2\n1,3\n3,5\n", "plain.IN2"));
}

TEST(BalancingFormats, RefusesMalformedTextWithLineAndExpectation) {
  struct Case {
    const char* text;
    bool alb;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"", false, "x:1: expected the number of tasks"},
      {"three\n", false, "x:1: expected the number of tasks, a whole number"},
      {"3\n1\n2\n", false, "x:3: expected the time of task 3 of 3"},
      {"2\n1\nfive\n", false, "x:3: expected the time of task 2, a whole number"},
      {"2\n1\n2\n1-2\n", false, "x:4: expected a precedence \"i,j\" or the end mark -1,-1"},
      {"2\n1\n2\n1,3\n", false, "x:4: expected a precedence \"i,j\" of two tasks from 1 to 2"},
      {"2\n1\n2\n2,2\n", false, "x:4: task 2 cannot precede itself"},
      {"", true, "x:1: expected a <number of tasks> section"},
      {"hello\n", true, "x:1: expected a section tag such as <task times>"},
      {"<number of tasks>\nmany\n", true, "x:2: expected one number of tasks"},
      {"<task times>\n1 2\n", true, "x:1: expected <number of tasks> before <task times>"},
      {"<number of tasks>\n2\n<cycle time>\n0\n", true,
       "x:4: expected one cycle time, a whole number above 0"},
      {"<number of tasks>\n2\n<order strength>\n1;5\n", true,
       "x:4: expected the order strength as a decimal such as 22,49"},
      {"<number of tasks>\n2\n<task times>\n1 2\n3 4\n", true,
       "x:5: expected a task from 1 to 2, found 3"},
      {"<number of tasks>\n2\n<task times>\n1\n", true,
       "x:4: expected \"task time\", two whole numbers"},
      {"<number of tasks>\n2\n<task times>\n1 2\n1 3\n", true, "x:5: task 1 has a time already"},
      {"<number of tasks>\n2\n<task times>\n1 2\n<end>\n", true,
       "x:5: expected a time for task 2 in <task times>"},
      {"<number of tasks>\n2\n<task times>\n1 2\n2 2\n<precedence relations>\n1;2\n", true,
       "x:7: expected a precedence \"i,j\""},
      {"<number of tasks>\n2\n<end>\n", true, "x:3: expected a <task times> section"},
      // An empty file has no line 0: the refusal points at its first.
      {"", true, "x:1: expected a <number of tasks> section"},
  };
  for (const Case& test : cases) {
    const BenchmarkInstance instance =
        test.alb ? ReadAlbInstance(test.text, "x") : ReadIn2Instance(test.text, "x");
    // With position 0, rfind can match only at the start, which makes this a prefix test: the
    // expected text may stop early, but file name, line and opening words must agree.
    EXPECT_EQ(instance.error.rfind(test.error, 0), 0u)
        << "text: " << test.text << "\nerror: " << instance.error;
    // A refusal hands out no tasks, even when some lines before the fault were well formed, as
    // where task 1 is given a second time.
    EXPECT_TRUE(instance.problem.tasks.empty());
  }
}

TEST(BalancingFormats, RefusesOtherFilesByName) {
  EXPECT_EQ(ppr_balancing::ReadBenchmarkFile("plant.json").error,
            "plant.json: expected a benchmark file ending in .alb or .IN2");
  // This name has an accepted ending, so the refusal must come from the reading instead. No line
  // number follows the name, as there is no text to point into.
  EXPECT_EQ(ppr_balancing::ReadBenchmarkFile("/no/such/file.alb").error,
            "/no/such/file.alb: cannot be read");
}

}  // namespace
