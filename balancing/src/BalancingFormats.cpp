// The two benchmark readers share a line cursor and the number parsers;
// each reports the first fault with its line.
#include "BalancingFormats.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ppr_balancing {

namespace {

// The largest task time or cycle time the readers accept, well inside the
// range the search adds up without overflow.
constexpr long long kMaxTime = 1000000000000LL;

// Trims spaces, tabs, CR and the DOS end-of-file mark (Ctrl-Z).
std::string_view Trim(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\x1a'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // The result is still a view into the caller's characters, which `LineCursor::Unread` needs to
  // work out a position.
  return text;
}

// The lines of a text, numbered from 1, trimmed.
class LineCursor {
 public:
  // Keeps a view and no copy, so the text must outlive the cursor and the lines it hands out.
  explicit LineCursor(std::string_view text) : text_(text) {}

  // The next line that is not blank; false at the end of the text.
  bool NextFilled(std::string_view& line) {
    while (Next(line)) {
      if (!line.empty()) return true;
    }
    return false;
  }

  // The next line, blank or not; false at the end of the text.
  bool Next(std::string_view& line) {
    // Uses >= because the position ends one past the size after a last line without a newline. In
    // "a\nb" (size 3) that last step leaves it at 4.
    if (position_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', position_);
    if (end == std::string_view::npos) end = text_.size();
    line = Trim(text_.substr(position_, end - position_));
    // Steps over the newline. A text ending in a newline gives no extra blank line after it.
    position_ = end + 1;
    ++number_;
    return true;
  }

  // Puts the last line back, so that the next call reads it again.
  void Unread(std::string_view line) {
    // Derives the offset from the view's own address, so `line` must be the filled line handed out
    // last. The position lands after any leading blanks, and the next read trims to the same line.
    position_ = static_cast<std::size_t>(line.data() - text_.data());
    // Undoes the one step `Next` made, so reading the line again gives it the same number.
    --number_;
  }

  // The number of the line read last, 0 before the first read.
  int Number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
  int number_ = 0;
};

// A whole non-negative integer not above `limit`, or false.
bool ParseCount(std::string_view text, long long limit, long long& value) {
  // Eighteen digits stay below the largest `long long`, so the sum below cannot overflow before it
  // is compared with the limit.
  if (text.empty() || text.size() > 18) return false;
  value = 0;
  for (char c : text) {
    // Signs, decimal points and inner blanks all fail here. `value` may then hold a partial
    // figure, so callers use it only after true.
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= limit;
}

// "i,j" (spaces allowed around either number), or false. Negative numbers
// are read so that "-1,-1" can be recognised.
bool ParsePair(std::string_view line, long long& first, long long& second) {
  // Splits at the first comma. In "1,2,3" the second part is "2,3", which fails as a number.
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return false;
  auto parseSigned = [](std::string_view text, long long& value) {
    text = Trim(text);
    bool negative = false;
    // One minus sign is taken off, and `ParseCount` refuses anything but digits after it, so "--1"
    // and "- 1" both fail.
    if (!text.empty() && text.front() == '-') {
      negative = true;
      text.remove_prefix(1);
    }
    // The limit here only bounds the size; whether the number names a task is for `AddPrecedence`
    // to decide.
    if (!ParseCount(text, kMaxTime, value)) return false;
    if (negative) value = -value;
    return true;
  };
  return parseSigned(line.substr(0, comma), first) && parseSigned(line.substr(comma + 1), second);
}

// Collects the instance and the first error.
class InstanceBuilder {
 public:
  explicit InstanceBuilder(std::string source) : source_(std::move(source)) {}

  // Returns false in every case, so a reader can record the fault and leave in one statement.
  // Later messages never replace the first.
  bool Fail(int line, const std::string& message) {
    if (instance_.error.empty()) {
      instance_.error = source_ + ":" + std::to_string(line) + ": " + message;
    }
    return false;
  }

  // Creates the tasks "1" to "n" with no time yet.
  void SetTaskCount(long long count) {
    // The empty `times` of a new task marks it as not yet read, which `ReadAlbSections` uses to
    // find repeated and absent times.
    instance_.problem.tasks.resize(static_cast<std::size_t>(count));
    for (long long task = 0; task < count; ++task) {
      instance_.problem.tasks[static_cast<std::size_t>(task)].id = std::to_string(task + 1);
    }
  }

  std::size_t TaskCount() const { return instance_.problem.tasks.size(); }

  // Needs the task count to be set first. The file counts tasks from 1 and the problem from 0, so
  // "3,7" is stored as {2, 6}.
  bool AddPrecedence(int line, long long before, long long after) {
    const long long count = static_cast<long long>(TaskCount());
    if (before < 1 || before > count || after < 1 || after > count) {
      return Fail(line,
                  "expected a precedence \"i,j\" of two tasks from 1 to " + std::to_string(count));
    }
    if (before == after) {
      return Fail(line, "task " + std::to_string(before) + " cannot precede itself");
    }
    instance_.problem.precedences.push_back(
        {static_cast<std::size_t>(before - 1), static_cast<std::size_t>(after - 1)});
    return true;
  }

  // Takes the file's number, from 1 to `TaskCount()`, and does not check it; callers test the
  // range first.
  BalancingTask& Task(long long number) {
    return instance_.problem.tasks[static_cast<std::size_t>(number - 1)];
  }

  void SetCycleTime(long long cycleTime) {
    instance_.cycleTime = static_cast<double>(cycleTime);
    instance_.problem.cycleTime = instance_.cycleTime;
  }

  // After a fault only the message goes out, so no half-read problem reaches the caller. The
  // contents are moved out, so this is the builder's last call.
  BenchmarkInstance Take() {
    if (!instance_.error.empty()) {
      BenchmarkInstance failed;
      failed.error = std::move(instance_.error);
      return failed;
    }
    return std::move(instance_);
  }

 private:
  std::string source_;
  BenchmarkInstance instance_;
};

// A section's values end at the first line that passes this test, whether or not the tag is a
// known one.
bool IsTag(std::string_view line) { return !line.empty() && line.front() == '<'; }

// Reads the `.alb` sections into `builder`; false on the first fault.
bool ReadAlbSections(LineCursor& lines, InstanceBuilder& builder) {
  std::string_view line;
  bool haveCount = false;
  bool haveTimes = false;
  // The values of a section run up to the next tag line.
  auto values = [&lines](std::vector<std::pair<int, std::string_view>>& out) {
    std::string_view value;
    while (lines.NextFilled(value)) {
      if (IsTag(value)) {
        // The tag belongs to the next section, so it goes back for the outer loop to read.
        lines.Unread(value);
        return;
      }
      // Values are examined after the whole section is collected, when the cursor has moved on, so
      // each keeps its own line number for messages.
      out.emplace_back(lines.Number(), value);
    }
  };
  while (lines.NextFilled(line)) {
    // Saved before the values are read, so that a fault of the whole section can point at its tag.
    const int tagLine = lines.Number();
    if (!IsTag(line)) {
      return builder.Fail(tagLine, "expected a section tag such as <task times>, found \"" +
                                       std::string(line.substr(0, 40)) + "\"");
    }
    std::string tag(line);
    // Tags match in any letter case. The cast to unsigned char is needed because `tolower` is
    // undefined for negative values.
    for (char& c : tag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Nothing after the end tag is read. A text without one is accepted too, as the loop then
    // stops at the end of the text.
    if (tag == "<end>") break;
    std::vector<std::pair<int, std::string_view>> sectionValues;
    // Collecting before the tag is recognised is what lets an unknown section be skipped: its
    // values are already consumed.
    values(sectionValues);
    if (tag == "<number of tasks>") {
      long long count = 0;
      if (sectionValues.size() != 1 ||
          !ParseCount(sectionValues[0].second, kMaxBenchmarkTasks, count) || count < 1) {
        // Points at the first value when there is one, otherwise at the tag.
        return builder.Fail(
            sectionValues.empty() ? tagLine : sectionValues[0].first,
            "expected one number of tasks from 1 to " + std::to_string(kMaxBenchmarkTasks));
      }
      // A second count would resize a task list that may already hold times and precedences.
      if (haveCount) return builder.Fail(tagLine, "the number of tasks is given twice");
      builder.SetTaskCount(count);
      haveCount = true;
    } else if (tag == "<cycle time>") {
      long long cycleTime = 0;
      if (sectionValues.size() != 1 || !ParseCount(sectionValues[0].second, kMaxTime, cycleTime) ||
          cycleTime < 1) {
        return builder.Fail(sectionValues.empty() ? tagLine : sectionValues[0].first,
                            "expected one cycle time, a whole number above 0");
      }
      builder.SetCycleTime(cycleTime);
    } else if (tag == "<order strength>") {
      // Written with a decimal comma ("22,49"); the figure is not needed.
      for (const auto& [number, value] : sectionValues) {
        for (char c : value) {
          if (!std::isdigit(static_cast<unsigned char>(c)) && c != ',' && c != '.') {
            return builder.Fail(number, "expected the order strength as a decimal such as 22,49");
          }
        }
      }
    } else if (tag == "<task times>") {
      // The tasks must exist before a time can be stored or a task number checked against the
      // count.
      if (!haveCount) {
        return builder.Fail(tagLine, "expected <number of tasks> before <task times>");
      }
      for (const auto& [number, value] : sectionValues) {
        // Splits at the first space or tab, and `Trim` drops further blanks, so "3   11" gives
        // task 3 and time 11. A third figure on the line makes it fail.
        const std::size_t gap = value.find_first_of(" \t");
        long long task = 0;
        long long time = 0;
        if (gap == std::string_view::npos ||
            !ParseCount(value.substr(0, gap), kMaxBenchmarkTasks, task) ||
            !ParseCount(Trim(value.substr(gap)), kMaxTime, time)) {
          return builder.Fail(number, "expected \"task time\", two whole numbers");
        }
        // Must precede `Task`, which indexes without a check.
        if (task < 1 || task > static_cast<long long>(builder.TaskCount())) {
          return builder.Fail(number, "expected a task from 1 to " +
                                          std::to_string(builder.TaskCount()) + ", found " +
                                          std::to_string(task));
        }
        BalancingTask& entry = builder.Task(task);
        if (!entry.times.empty()) {
          return builder.Fail(number, "task " + std::to_string(task) + " has a time already");
        }
        // A time of 0 still makes the list non-empty, so the task counts as read.
        entry.times = {static_cast<double>(time)};
      }
      // Set even when the section has no values; the loop at the end then names the first task
      // without a time.
      haveTimes = true;
    } else if (tag == "<precedence relations>") {
      if (!haveCount) {
        return builder.Fail(tagLine, "expected <number of tasks> before <precedence relations>");
      }
      for (const auto& [number, value] : sectionValues) {
        long long before = 0;
        long long after = 0;
        if (!ParsePair(value, before, after)) {
          return builder.Fail(number, "expected a precedence \"i,j\"");
        }
        // `AddPrecedence` has already recorded its message, so only the false is passed on.
        if (!builder.AddPrecedence(number, before, after)) return false;
      }
    }
    // Any other section is skipped with its values.
  }
  const int lastLine = std::max(1, lines.Number());  // an empty text has its line 1
  if (!haveCount) return builder.Fail(lastLine, "expected a <number of tasks> section");
  if (!haveTimes) return builder.Fail(lastLine, "expected a <task times> section");
  // Times may come in any order and over several sections, so completeness can only be judged once
  // all sections are read.
  for (long long task = 1; task <= static_cast<long long>(builder.TaskCount()); ++task) {
    if (builder.Task(task).times.empty()) {
      return builder.Fail(lastLine,
                          "expected a time for task " + std::to_string(task) + " in <task times>");
    }
  }
  return true;
}

// Position alone tells what a line means: the first filled line is the count, the next `count`
// lines are the times of tasks 1, 2 and so on, and the rest are precedences.
bool ReadIn2Lines(LineCursor& lines, InstanceBuilder& builder) {
  std::string_view line;
  long long count = 0;
  if (!lines.NextFilled(line)) return builder.Fail(1, "expected the number of tasks");
  if (!ParseCount(line, kMaxBenchmarkTasks, count) || count < 1) {
    return builder.Fail(lines.Number(), "expected the number of tasks, a whole number from 1 to " +
                                            std::to_string(kMaxBenchmarkTasks));
  }
  builder.SetTaskCount(count);
  for (long long task = 1; task <= count; ++task) {
    long long time = 0;
    if (!lines.NextFilled(line)) {
      // The cursor stands at the end of the text here, so the message carries the number of its
      // last line.
      return builder.Fail(lines.Number(), "expected the time of task " + std::to_string(task) +
                                              " of " + std::to_string(count));
    }
    if (!ParseCount(line, kMaxTime, time)) {
      return builder.Fail(lines.Number(),
                          "expected the time of task " + std::to_string(task) + ", a whole number");
    }
    builder.Task(task).times = {static_cast<double>(time)};
  }
  // The precedences run to "-1,-1" or to the end; notes may follow the end
  // mark.
  while (lines.NextFilled(line)) {
    long long before = 0;
    long long after = 0;
    if (!ParsePair(line, before, after)) {
      return builder.Fail(lines.Number(), "expected a precedence \"i,j\" or the end mark -1,-1");
    }
    // Must come before `AddPrecedence`, which would refuse -1 as a task number.
    if (before == -1 && after == -1) break;
    if (!builder.AddPrecedence(lines.Number(), before, after)) return false;
  }
  return true;
}

}  // namespace

BenchmarkInstance ReadAlbInstance(std::string_view text, const std::string& source) {
  LineCursor lines(text);
  InstanceBuilder builder(source);
  // The returned flag can be dropped: a fault is already in the builder, and `Take` turns it into
  // the result.
  ReadAlbSections(lines, builder);
  return builder.Take();
}

BenchmarkInstance ReadIn2Instance(std::string_view text, const std::string& source) {
  LineCursor lines(text);
  InstanceBuilder builder(source);
  ReadIn2Lines(lines, builder);
  return builder.Take();
}

BenchmarkInstance ReadBenchmarkFile(const std::string& path) {
  std::string extension;
  const std::size_t dot = path.rfind('.');
  // Takes what follows the last dot, so "set.v2.IN2" gives "IN2", made lower case below. A path
  // without a dot keeps an empty extension and is refused.
  if (dot != std::string::npos) extension = path.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  BenchmarkInstance failed;
  if (extension != "alb" && extension != "in2") {
    failed.error = path + ": expected a benchmark file ending in .alb or .IN2";
    return failed;
  }
  // Opened in binary so that no platform alters line ends; `Trim` removes the CR and the Ctrl-Z
  // mark.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    failed.error = path + ": cannot be read";
    return failed;
  }
  std::ostringstream content;
  content << file.rdbuf();
  // The readers work on views into this string, so it must live until they return. The instance
  // keeps its own strings and numbers, and an empty file ends in the reader's own message.
  const std::string text = content.str();
  return extension == "alb" ? ReadAlbInstance(text, path) : ReadIn2Instance(text, path);
}

}  // namespace ppr_balancing
