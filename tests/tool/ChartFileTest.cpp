// What `--svg FILE` writes to: the chart goes where the name leads, and
// nothing the name points to is replaced by something else. Every case runs
// in a folder of its own; devices and terminals are the test's own (a node
// made in that folder, a pseudo-terminal), never the machine's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ToolRunner.h"

namespace {

using ppr_tool_test::ReadFile;
using ppr_tool_test::RunCommand;
using ppr_tool_test::RunTool;
using ppr_tool_test::Scratch;
using ppr_tool_test::ToolPath;
using ppr_tool_test::ToolResult;
using ppr_tool_test::WriteFile;

std::string Model() { return ppr_test::SourcePath("tests/models/tool/tool-line.json"); }
std::string SolveWithChart(const std::string& chart) {
  return "solve " + Model() + " --format csv --svg '" + chart + "'";
}

// A new empty folder for the running test.
std::string Folder(const std::string& name) {
  const std::string folder = Scratch(name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool IsLink(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

mode_t TypeOf(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 ? (status.st_mode & S_IFMT) : 0;
}

bool IsChart(const std::string& text) {
  return text.find("<svg") != std::string::npos && text.find("</svg>") != std::string::npos;
}

bool Root() { return ::geteuid() == 0; }

TEST(ChartFile, SymbolicLinksAreWrittenThroughAndStayLinks) {
  const std::string folder = Folder("links");
  const std::string elsewhere = folder + "/elsewhere";
  std::filesystem::create_directory(elsewhere);
  WriteFile(elsewhere + "/target.svg", "earlier");
  ::chmod((elsewhere + "/target.svg").c_str(), 0640);
  // A relative link into another folder, through a second link.
  std::filesystem::create_symlink("elsewhere/target.svg", folder + "/inner.svg");
  std::filesystem::create_symlink("inner.svg", folder + "/chart.svg");
  // A link to nothing yet.
  std::filesystem::create_symlink("elsewhere/new.svg", folder + "/dangling.svg");

  for (const char* name : {"chart.svg", "dangling.svg"}) {
    const ToolResult run = RunTool(SolveWithChart(folder + "/" + name));
    EXPECT_EQ(run.status, 0) << name << ": " << run.err;
    EXPECT_TRUE(IsLink(folder + "/" + name)) << name;
  }
  EXPECT_TRUE(IsLink(folder + "/inner.svg"));
  EXPECT_TRUE(IsChart(ReadFile(elsewhere + "/target.svg")));
  EXPECT_TRUE(IsChart(ReadFile(elsewhere + "/new.svg")));
  struct stat target {};
  ASSERT_EQ(::stat((elsewhere + "/target.svg").c_str(), &target), 0);
  EXPECT_EQ(target.st_mode & 07777, 0640u);
  // The temporary files went beside the targets, and none is left.
  EXPECT_EQ(Entries(elsewhere), (std::vector<std::string>{"new.svg", "target.svg"}));
  EXPECT_EQ(Entries(folder),
            (std::vector<std::string>{"chart.svg", "dangling.svg", "elsewhere", "inner.svg"}));
}

TEST(ChartFile, WhatIsNoRegularFileIsWrittenInPlace) {
  const std::string folder = Folder("in-place");

  // A fifo: its reader gets the chart.
  const std::string fifo = folder + "/fifo.svg";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(RunTool(SolveWithChart(fifo)).status, 0);
  std::string received(1 << 16, '\0');
  const ssize_t got = ::read(reader, received.data(), received.size());
  ::close(reader);
  received.resize(got > 0 ? static_cast<size_t>(got) : 0);
  EXPECT_TRUE(IsChart(received)) << received;
  EXPECT_EQ(TypeOf(fifo), static_cast<mode_t>(S_IFIFO));

  // A terminal, reached through a link: the test's own pseudo-terminal,
  // where the machine has them.
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
  const std::string link = folder + "/terminal.svg";
  if (terminal >= 0 && ::grantpt(terminal) == 0 && ::unlockpt(terminal) == 0) {
    std::filesystem::create_symlink(::ptsname(terminal), link);
    EXPECT_EQ(RunCommand("timeout 60 " + ToolPath() + " " + SolveWithChart(link)).status, 0);
    ::fcntl(terminal, F_SETFL, O_NONBLOCK);
    std::string shown;
    char block[4096];
    for (ssize_t read; (read = ::read(terminal, block, sizeof block)) > 0;) {
      shown.append(block, static_cast<size_t>(read));
    }
    EXPECT_NE(shown.find("</svg>"), std::string::npos) << shown;
    EXPECT_TRUE(IsLink(link));
  }
  if (terminal >= 0) ::close(terminal);

  // A device node of this folder, where one can be made: it stays a device.
  const std::string device = folder + "/null.svg";
  const bool madeDevice = ::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  if (madeDevice) {
    EXPECT_EQ(RunTool(SolveWithChart(device)).status, 0);
    EXPECT_EQ(TypeOf(device), static_cast<mode_t>(S_IFCHR));
  }
  EXPECT_EQ(Entries(folder).size(), 1u + (IsLink(link) ? 1u : 0u) + (madeDevice ? 1u : 0u));
}

TEST(ChartFile, StandardOutputGetsTheChartAfterTheOutput) {
  // A link to standard output, as /dev/stdout is: with standard output a
  // file, that file holds the CSV and then the chart; through a pipe too.
  const std::string folder = Folder("stdout");
  const std::string link = folder + "/out.svg";
  std::filesystem::create_symlink("/proc/self/fd/1", link);
  for (const std::string pipe : {"", " | cat"}) {
    const ToolResult run = RunCommand(ToolPath() + " " + SolveWithChart(link) + pipe);
    EXPECT_EQ(run.status, 0) << pipe << ": " << run.err;
    const size_t table = run.out.find("Line/S2/Check,15,17,");
    const size_t chart = run.out.find("<svg");
    EXPECT_NE(table, std::string::npos) << pipe << ": " << run.out;
    EXPECT_NE(chart, std::string::npos) << pipe << ": " << run.out;
    EXPECT_LT(table, chart) << pipe;
    EXPECT_TRUE(IsLink(link)) << pipe;
  }
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"out.svg"});
}

TEST(ChartFile, AReplacedFileKeepsItsOwnerAndModeOrIsLeftAlone) {
  if (!Root()) GTEST_SKIP() << "needs to give files to other users";
  const std::string folder = Folder("owner");
  const std::string chart = folder + "/chart.svg";
  WriteFile(chart, "earlier");
  ASSERT_EQ(::chown(chart.c_str(), 1234, 1235), 0);
  ASSERT_EQ(::chmod(chart.c_str(), 0600), 0);
  const ToolResult run = RunTool(SolveWithChart(chart));
  EXPECT_EQ(run.status, 0) << run.err;
  struct stat replaced {};
  ASSERT_EQ(::stat(chart.c_str(), &replaced), 0);
  EXPECT_EQ(replaced.st_uid, 1234u);
  EXPECT_EQ(replaced.st_gid, 1235u);
  EXPECT_EQ(replaced.st_mode & 07777, 0600u);
  EXPECT_TRUE(IsChart(ReadFile(chart)));

  // A user who may write another user's file, in a folder of his own, could
  // only put a file of his own in its place: the write is refused.
  ASSERT_EQ(::chown(folder.c_str(), 1234, 1234), 0);
  WriteFile(chart, "earlier");
  ASSERT_EQ(::chown(chart.c_str(), 1235, 1235), 0);
  ASSERT_EQ(::chmod(chart.c_str(), 0666), 0);
  const ToolResult refused = RunCommand("setpriv --reuid=1234 --regid=1234 --clear-groups " +
                                        ToolPath() + " " + SolveWithChart(chart));
  EXPECT_EQ(refused.status, 2) << refused.err;
  EXPECT_NE(refused.err.find("cannot write the chart to " + chart +
                             ": the file's owner (user 1235, group 1235) cannot be kept"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(ReadFile(chart), "earlier");
  ASSERT_EQ(::stat(chart.c_str(), &replaced), 0);
  EXPECT_EQ(replaced.st_uid, 1235u);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"chart.svg"});
}

TEST(ChartFile, LongNamesAreWrittenAndAnEmptyNameIsRefused) {
  // The longest name a folder takes: the temporary file's name is cut to fit.
  const std::string folder = Folder("names");
  const std::string longest = folder + "/" + std::string(251, 'c') + ".svg";
  const ToolResult run = RunTool(SolveWithChart(longest));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(IsChart(ReadFile(longest)));
  EXPECT_EQ(Entries(folder).size(), 1u);

  for (const char* command : {"solve", "happy-path", "configs", "balance"}) {
    const ToolResult empty = RunTool(std::string(command) + " " + Model() + " --svg ''");
    EXPECT_EQ(empty.status, 2) << command;
    EXPECT_NE(empty.err.find("--svg: the chart needs a file name"), std::string::npos)
        << command << ": " << empty.err;
    EXPECT_EQ(empty.out, "") << command;
  }
}

}  // namespace
