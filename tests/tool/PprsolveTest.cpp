// End-to-end tests of the pprsolve tool: the built binary is run on small
// plant models and its output, exit status and chart are checked.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "PPRVersion.h"
#include "TestPaths.h"

namespace {

using nlohmann::json;

// Holds what one run left behind. The status is the shell's exit code, or -1 when the shell itself
// did not exit normally. A shell reports a program killed by a signal as 128 plus the signal
// number, so a crash can never match the 0, 1 or 2 that the tests expect.
struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened gives an empty string and no error. RunToolIn relies on this when
// standard output was sent elsewhere and its scratch file does not exist. Binary mode keeps the
// bytes as written, which the PNG check needs.
std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Several tests build the expected error text from this same string, so the tool has to repeat the
// path exactly as it was passed on the command line.
std::string Model(const std::string& name) { return ppr_test::SourcePath("tests/models/" + name); }

// A file of the build tree owned by the running test, so that tests run in
// parallel never share one.
std::string Scratch(const std::string& name) {
  // There is test info only while a test runs, so this helper must be called from a test body or
  // from something a test body calls. It may not be used to initialise a global.
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  // Only the test's name goes into the path, not its suite, so test names have to differ between
  // suites too. The same name asked for twice in one test gives the same path, which lets a test
  // name a file again without keeping the string.
  return ppr_test::BinaryPath("tests/tool-" + std::string(test->name()) + "-" + name);
}

// Runs the tool through the shell: `setup` runs first in the same shell
// (limits, traps), and standard output goes where `redirect` says.
ToolRun RunToolIn(const std::string& setup, const std::string& arguments,
                  const std::string& redirect) {
  const std::string out = Scratch("stdout.txt");
  const std::string err = Scratch("stderr.txt");
  // With a redirect, nothing recreates this file, and ReadAll below would return the output of the
  // test's previous run. The error file needs no such step because every command rewrites it.
  std::remove(out.c_str());
  // The parts are pasted together without quoting. The setup text must therefore end in its own
  // separator, the arguments are split by the shell as if typed, and the paths must hold no blanks
  // or shell characters.
  const std::string command = setup + ppr_test::BinaryPath("bin/pprsolve") + " " + arguments + " " +
                              (redirect.empty() ? ">" + out : redirect) + " 2>" + err;
  // The value is a wait status, not an exit code: an exit with 2 does not come back as the number
  // 2, so it has to go through the macros below.
  const int raw = std::system(command.c_str());
  ToolRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  // Stays empty when a redirect sent the output elsewhere. Tests that redirect check the status,
  // the error text or files instead.
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  return run;
}

// Captures both streams under no limits. Each call overwrites the scratch files of the call before
// it, so a test that compares two runs must use the returned strings, never the files.
ToolRun RunTool(const std::string& arguments) { return RunToolIn("", arguments, ""); }

// Names of the entries of a directory, sorted.
std::vector<std::string> FilesIn(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order, and the callers compare the result with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

// Warnings go to stderr and so do not disturb the parse. A failed solve or a failed check still
// prints a document, which is why the expected status is a parameter. Output that is not JSON
// makes the parse throw, and the test framework reports that as a failure of the running test.
json RunJson(const std::string& arguments, int expectedStatus = 0) {
  ToolRun run = RunTool(arguments + " --format json");
  // An ASSERT would not compile here, since it returns without a value and this function must
  // return a document.
  EXPECT_EQ(run.status, expectedStatus) << run.err;
  return json::parse(run.out);
}

// The newline that ends the text adds no empty entry: "a\nb\n" gives two lines, so back() is the
// last printed line. Empty lines in the middle are kept.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Gives a pointer into the document, so it is valid only while the document lives; a temporary
// document lasts to the end of the full expression and no longer. The first matching row wins, and
// null means that no row shows the object. The document must have a "rows" key, because indexing a
// const document by a missing key is undefined.
const json* FindRow(const json& document, const std::string& object) {
  for (const json& row : document["rows"]) {
    if (row["object"] == object) return &row;
  }
  return nullptr;
}

TEST(PprsolveTool, HelpForTheToolAndEachCommand) {
  for (const char* arguments : {"--help", "solve --help", "happy-path --help", "configs --help"}) {
    ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 0) << arguments;
    EXPECT_NE(run.out.find("Usage"), std::string::npos) << arguments;
  }
  EXPECT_NE(RunTool("solve --help").out.find("--svg"), std::string::npos);
  EXPECT_NE(RunTool("configs --help").out.find("--sequence"), std::string::npos);
  // Where a mode is chosen, the help says what each one does and what unit the times are in.
  for (const char* arguments : {"--help", "solve --help", "check --help", "why --help"}) {
    const std::string help = RunTool(arguments).out;
    // The newline and indent before each mode name require it to start a line of its own in a
    // list. A passing mention inside a sentence would not satisfy the check.
    for (const char* says : {"\n  classic ", "\n  system-zero ", "\n  system-zero-wrap ",
                             "\n  product-flow ", "rules.driftingSystemSelector", "`timeUnit`"}) {
      EXPECT_NE(help.find(says), std::string::npos) << arguments << ": " << says;
    }
  }
}

TEST(PprsolveTool, VersionComesFromTheBuildsVersionHeader) {
  ToolRun run = RunTool("--version");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, std::string("pprsolve ") + PPR_VERSION_STRING + "\n");
}

// Status 2 stands for a run that could not be carried out as asked: bad arguments, a refused
// model, output that cannot be written, or errors found by check. Status 1 is a solve that failed
// or a check with warnings only, and 0 is success.
TEST(PprsolveTool, BadArgumentsExitWithTwo) {
  const std::string line = Model("tool/tool-line.json");
  // The model is one that other tests solve with status 0, so each refusal comes from the
  // arguments alone. The option --sequence, for example, is accepted by configs but is refused
  // after happy-path.
  const std::vector<std::string> cases = {
      "",
      "solve",
      "frobnicate " + line,
      "solve " + line + " --mode sideways",
      "solve " + line + " --time-type many",
      "solve " + line + " --format xml",
      "solve " + line + " --proxy-type two",
      "happy-path " + line + " --sequence",
      "configs " + line + " extra-argument",
  };
  for (const std::string& arguments : cases) {
    ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_FALSE(run.err.empty()) << arguments;
  }
  EXPECT_NE(RunTool("frobnicate " + line).err.find("unknown command \"frobnicate\""),
            std::string::npos);
}

TEST(PprsolveTool, RefusedModelGivesTheLoadersMessage) {
  for (const std::string command : {"solve", "happy-path", "configs"}) {
    ToolRun run = RunTool(command + " " + Model("tool/tool-bad.json"));
    EXPECT_EQ(run.status, 2) << command;
    // The file's name has to appear in the message whichever command loaded it, and nothing may
    // reach stdout, so a reader of the output never sees half a result.
    EXPECT_NE(run.err.find("tool/tool-bad.json"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
  // Pins the whole message: tool name, file, line and column, path inside the document, then the
  // cause with the place of the first use. The numbers 6:14 follow the layout of the model file,
  // so reformatting that file breaks this test.
  EXPECT_EQ(RunTool("solve " + Model("tool/tool-bad.json")).err,
            "pprsolve: " + Model("tool/tool-bad.json") +
                ":6:14: $.root.children[1].id: duplicate id \"A\" (first at $.root.children[0])\n");
  ToolRun missing = RunTool("solve " + Model("tool-no-such-file.json"));
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("tool-no-such-file.json"), std::string::npos) << missing.err;
  // An endless input is not read.
  ToolRun endless = RunTool("solve /dev/zero");
  EXPECT_EQ(endless.status, 2);
  // The refusal rests on the kind of file, as the message says. If the tool tried to read first,
  // this test would hang or run out of memory instead of failing on a comparison.
  EXPECT_EQ(endless.err, "pprsolve: /dev/zero: cannot read the file (not a regular file)\n");
}

// Compares complete rows, so a field added to, renamed in or dropped from the row output has to be
// reflected here. The times form one chain: Load ends at 4, Weld at 4 + 6 = 10, Paint at 10 + 5 =
// 15 and Check at 15 + 2 = 17. In these rows a link's type is 1 inside one station and 2 for the
// link from Weld in S1 to Paint in S2.
TEST(PprsolveTool, ClassicJsonShowsTheDisplayedTree) {
  const json document = RunJson("solve " + Model("tool/tool-line.json"));
  EXPECT_EQ(document["result"], "0x00000000");
  EXPECT_EQ(document["message"], "");
  // Each row also says what set its start, and how far it could slip: S2
  // could start as late as 10, where its first operation starts anyway.
  const json expectedRows = json::parse(R"([
    {"object": "Line", "name": "Assembly line", "path": ["Line"], "segment": false, "start": 0.0, "end": 17.0,
     "items": [], "links": [],
     "drivenBy": {"kind": "time-zero", "from": null, "family": null, "linkType": null, "fromName": null, "lag": null},
     "slack": 0.0, "critical": true},
    {"object": "S1", "name": "S1", "path": ["Line", "S1"], "segment": false, "start": 0.0, "end": 10.0,
     "items": [], "links": [],
     "drivenBy": {"kind": "parent-start", "from": "Line", "family": null, "linkType": null, "fromName": "Assembly line", "lag": null},
     "slack": 0.0, "critical": true},
    {"object": "Load", "name": "Load", "path": ["Line", "S1", "Load"], "segment": false, "start": 0.0,
     "end": 4.0, "items": [], "links": [],
     "drivenBy": {"kind": "parent-start", "from": "S1", "family": null, "linkType": null, "fromName": "S1", "lag": null},
     "slack": 0.0, "critical": true},
    {"object": "Weld", "name": "Weld", "path": ["Line", "S1", "Weld"], "segment": false, "start": 4.0,
     "end": 10.0, "items": [], "links": [{"path": ["Line", "S1", "Load"], "type": 1}],
     "drivenBy": {"kind": "link", "from": "Load", "family": "linked", "linkType": "FS", "fromName": "Load", "lag": 0.0},
     "slack": 0.0, "critical": true},
    {"object": "S2", "name": "S2", "path": ["Line", "S2"], "segment": false, "start": 0.0, "end": 17.0,
     "items": [], "links": [],
     "drivenBy": {"kind": "parent-start", "from": "Line", "family": null, "linkType": null, "fromName": "Assembly line", "lag": null},
     "slack": 10.0, "critical": false},
    {"object": "Paint", "name": "Paint", "path": ["Line", "S2", "Paint"], "segment": false, "start": 10.0,
     "end": 15.0, "items": [], "links": [{"path": ["Line", "S1", "Weld"], "type": 2}],
     "drivenBy": {"kind": "link", "from": "Weld", "family": "linked", "linkType": "FS", "fromName": "Weld", "lag": 0.0},
     "slack": 0.0, "critical": true},
    {"object": "Check", "name": "Check", "path": ["Line", "S2", "Check"], "segment": false, "start": 15.0,
     "end": 17.0, "items": [], "links": [{"path": ["Line", "S2", "Paint"], "type": 1}],
     "drivenBy": {"kind": "link", "from": "Paint", "family": "linked", "linkType": "FS", "fromName": "Paint", "lag": 0.0},
     "slack": 0.0, "critical": true}
  ])");
  // Key order inside a row does not matter to this comparison, and numbers compare by value, but
  // the order of the rows does matter: a parent comes before its children.
  EXPECT_EQ(document["rows"], expectedRows) << document["rows"].dump(1);
  const json expectedObjects = json::parse(R"({
    "Line": {"name": "Assembly line", "start": 0.0, "end": 17.0}, "S1": {"name": "S1", "start": 0.0, "end": 10.0},
    "Load": {"name": "Load", "start": 0.0, "end": 4.0}, "Weld": {"name": "Weld", "start": 4.0, "end": 10.0},
    "S2": {"name": "S2", "start": 0.0, "end": 17.0}, "Paint": {"name": "Paint", "start": 10.0, "end": 15.0},
    "Check": {"name": "Check", "start": 15.0, "end": 17.0}
  })");
  EXPECT_EQ(document["objects"], expectedObjects);
}

TEST(PprsolveTool, TimeTypesReadTheirOwnTimeSet) {
  // Load and Weld last 2 and 3 in the type-5 set, 1 and 1 in the type-7 set.
  struct Case {
    int timeType;
    double weldStart;
    double weldEnd;
  };
  // Weld starts when Load ends, so the plain set gives 4 and 4 + 6 = 10, the type-5 set 2 and 2 +
  // 3 = 5, and the type-7 set 1 and 1 + 1 = 2. Type 12 is expected to give the times of type 5,
  // and type 14 those of type 7.
  for (const Case& c :
       {Case{1, 4, 10}, Case{5, 2, 5}, Case{12, 2, 5}, Case{7, 1, 2}, Case{14, 1, 2},
        // Any other value, inside the engine's range or not, is the plain set.
        Case{0, 4, 10}, Case{6, 4, 10}, Case{15, 4, 10}, Case{-3, 4, 10}}) {
    const json document =
        RunJson("solve " + Model("tool/tool-line.json") + " --time-type " + std::to_string(c.timeType));
    const json* weld = FindRow(document, "Weld");
    // Has to stop the test, because the next lines dereference the pointer.
    ASSERT_NE(weld, nullptr);
    EXPECT_EQ((*weld)["start"], c.weldStart) << c.timeType;
    EXPECT_EQ((*weld)["end"], c.weldEnd) << c.timeType;
  }
}

// Columns a terminal gives `text`: two for the wide characters the models
// use (kana and ideographs), one for the others.
int DisplayWidth(const std::string& text) {
  // Decodes UTF-8 by hand, one character per turn of the loop. The text must consist of whole
  // characters: a sequence cut short at the end would make the inner loop read past the string.
  int width = 0;
  for (size_t at = 0; at < text.size();) {
    // Plain char may be signed, and then bytes from 0x80 up would be negative and fail every
    // comparison with 0xC0 and above.
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // The mask drops the length bits of the lead byte, and each following byte adds six bits. For
    // the bytes E3 83 89 the length is 3 and the mask 0x0F, which leaves 3; then (3 << 6) | 3 is
    // 0xC3 and (0xC3 << 6) | 9 is 0x30C9, a kana character that counts as two columns.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t next = 1; next < length; ++next) code = (code << 6) | (text[at + next] & 0x3F);
    width += code >= 0x3000 && code <= 0x9FFF ? 2 : 1;
    at += length;
  }
  return width;
}

TEST(PprsolveTool, TableFitsOneHundredTwentyColumnsAndWideShowsNamesWhole) {
  // By default every line fits 120 columns, long names cut with "...".
  const ToolRun fitted = RunTool("solve " + Model("tool/tool-wide.json"));
  ASSERT_EQ(fitted.status, 0) << fitted.err;
  for (const std::string& line : Lines(fitted.out)) {
    if (line.rfind("pprsolve:", 0) == 0) continue;  // the header line says what it shows
    // Measured in display columns, not bytes. A name of ten kana is 30 bytes but fills 20 columns,
    // so the byte length would reject lines that fit.
    EXPECT_LE(DisplayWidth(line), 120) << line;
  }
  // Shows that the model really has a name too long for the width; without a cut the loop above
  // would prove little.
  EXPECT_NE(fitted.out.find("..."), std::string::npos) << fitted.out;

  ToolRun run = RunTool("solve " + Model("tool/tool-wide.json") + " --wide");
  ASSERT_EQ(run.status, 0) << run.err;
  // Every row's bar starts in the same terminal column.
  int barColumn = -1;
  for (const std::string& line : Lines(run.out)) {
    const size_t bar = line.find(" [");
    // Lines without a bar, such as the header and the closing lines, take no part in the
    // comparison.
    if (bar == std::string::npos) continue;
    const int column = DisplayWidth(line.substr(0, bar));
    // The first bar sets the column that all later ones must share. Counting in display columns is
    // what makes rows with wide characters comparable with plain ones.
    if (barColumn < 0) barColumn = column;
    EXPECT_EQ(column, barColumn) << line;
  }
  // Fails when no bar was found at all, in which case the loop would have compared nothing.
  EXPECT_GT(barColumn, 0) << run.out;
  // A name that fits is not cut; the deepest row keeps a readable part of its name.
  EXPECT_NE(run.out.find("  ドア取り付けと検査の工程をここで行う長い名前 "), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Inspect the far end"), std::string::npos) << run.out;
}

TEST(PprsolveTool, ClassicTableIndentsRowsAndEndsWithTheOutcome) {
  ToolRun run = RunTool("solve " + Model("tool/tool-line.json"));
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // Seven rows and the two closing lines make nine, so ten leaves room for at least one heading
  // line. The check has to stop the test because the second-to-last line is indexed below.
  ASSERT_GE(lines.size(), 10u) << run.out;
  // Finds a line by its beginning. The indent is part of what is searched, two blanks per level,
  // so a row printed at the wrong depth counts as missing. An empty result means there is no such
  // line.
  auto lineOf = [&lines](const std::string& start) -> std::string {
    for (const std::string& line : lines) {
      if (line.rfind(start, 0) == 0) return line;
    }
    return "";
  };
  EXPECT_NE(lineOf("Assembly line "), "") << run.out;
  EXPECT_NE(lineOf("  S1 "), "") << run.out;
  const std::string weld = lineOf("    Weld ");
  ASSERT_NE(weld, "") << run.out;
  // The blanks on both sides keep the 4 from matching inside a longer number such as 14.
  EXPECT_NE(weld.find(" 4 "), std::string::npos) << weld;
  EXPECT_NE(weld.find(" 10 "), std::string::npos) << weld;
  EXPECT_NE(weld.find("[        "), std::string::npos) << weld;  // bar starts after 0
  EXPECT_NE(weld.find('#'), std::string::npos) << weld;
  EXPECT_EQ(lines[lines.size() - 2], "message: (none)");
  EXPECT_EQ(lines.back(), "result: 0x00000000");
}

TEST(PprsolveTool, ClassicCsvHasOneLinePerRow) {
  ToolRun run = RunTool("solve " + Model("tool/tool-line.json") + " --format csv");
  ASSERT_EQ(run.status, 0) << run.err;
  // The whole text is pinned, including the column order. A start set by a link shows its lag even
  // when that is 0, while a start set by the parent leaves the lag empty, so a reader can tell the
  // two apart. Duration is end minus start, for example 10 - 4 = 6 for Weld.
  EXPECT_EQ(
      run.out,
      "path,start,end,duration,kind,drivenBy,from,family,lag,slack,critical,name,kindName,line,"
      "solved,timeUnit,fromMoved,fromSolved,linkType\n"
      "Line,0,17,17,,time-zero,,,,0,true,Assembly line,,row,true,,,,\n"
      "Line/S1,0,10,10,,parent-start,Line,,,0,true,S1,,row,true,,,,\n"
      "Line/S1/Load,0,4,4,,parent-start,S1,,,0,true,Load,,row,true,,,,\n"
      "Line/S1/Weld,4,10,6,,link,Load,linked,0,0,true,Weld,,row,true,,,,FS\n"
      "Line/S2,0,17,17,,parent-start,Line,,,10,false,S2,,row,true,,,,\n"
      "Line/S2/Paint,10,15,5,,link,Weld,linked,0,0,true,Paint,,row,true,,,,FS\n"
      "Line/S2/Check,15,17,2,,link,Paint,linked,0,0,true,Check,,row,true,,,,FS\n");
}

TEST(PprsolveTool, SystemZeroModesMoveSystemsToZero) {
  // S2 follows S1: classic places it after S1, the system-zero views at 0.
  struct Case {
    const char* mode;
    double systemStart;
    double systemEnd;
    double paintStart;
  };
  // S2 lasts 8 in each view: 10 to 18 in classic, 0 to 8 once it is moved. Paint goes from 10 to 0
  // with its system, which shows that the contents are shifted along and not just the system's own
  // row.
  for (const Case& c : {Case{"classic", 10, 18, 10}, Case{"system-zero", 0, 8, 0},
                        Case{"system-zero-wrap", 0, 8, 0}}) {
    const json document =
        RunJson("solve " + Model("tool/tool-zero.json") + " --mode " + std::string(c.mode));
    EXPECT_EQ(document["result"], "0x00000000") << c.mode;
    const json* system = FindRow(document, "S2");
    const json* paint = FindRow(document, "Paint");
    ASSERT_TRUE(system != nullptr && paint != nullptr) << c.mode;
    EXPECT_EQ((*system)["start"], c.systemStart) << c.mode;
    EXPECT_EQ((*system)["end"], c.systemEnd) << c.mode;
    EXPECT_EQ((*paint)["start"], c.paintStart) << c.mode;
  }
}

TEST(PprsolveTool, WrapModeShowsWrapSegments) {
  // A runs from 4 to 18 in a system of cycle 10: its span, then the closing
  // piece from the cycle start to 18 - 10.
  const json document = RunJson("solve " + Model("tool/tool-wrap.json") + " --mode system-zero-wrap");
  const json* wrapped = FindRow(document, "A");
  ASSERT_NE(wrapped, nullptr);
  EXPECT_EQ((*wrapped)["wraps"],
            json::parse(R"({"count": 2, "segments": [[4.0, 18.0, 1], [0.0, 8.0, 4]]})"));
  // An operation that does not wrap has no "wraps" key at all, and neither does A in the default
  // view, so readers must test for the key before using it.
  EXPECT_FALSE(FindRow(document, "P")->contains("wraps"));
  EXPECT_FALSE(FindRow(RunJson("solve " + Model("tool/tool-wrap.json")), "A")->contains("wraps"));

  ToolRun table = RunTool("solve " + Model("tool/tool-wrap.json") + " --mode system-zero-wrap");
  // In the table the second piece gets a line of its own, numbered within the count of pieces.
  EXPECT_NE(table.out.find("~ wrap 2/2"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("closing"), std::string::npos) << table.out;
}

TEST(PprsolveTool, ProductFlowShowsDriftedSegments) {
  const json document = RunJson("solve " + Model("tool/tool-drift.json") + " --mode product-flow");
  EXPECT_EQ(document["result"], "0x00000000");
  int segments = 0;
  for (const json& row : document["rows"]) {
    // Ordinary rows are passed over; only the pieces of drifted operations carry the flag.
    if (!row["segment"].get<bool>()) continue;
    ++segments;
    EXPECT_EQ(row["object"], "op12") << row.dump();
    EXPECT_EQ(row["path"].back(), "op12");
    // Must end the test when the key is missing, since the document is const and indexing it by an
    // absent key is undefined.
    ASSERT_TRUE(row.contains("segmentKind")) << row.dump();
    EXPECT_GE(row["segmentKind"].get<int>(), 0);
    EXPECT_LE(row["segmentKind"].get<int>(), 3);
  }
  // Without this the test would pass on a view that shows no segment, because every check in the
  // loop would be skipped.
  EXPECT_GE(segments, 1) << document["rows"].dump();
  // The own row of a drifted operation is still listed among the objects.
  EXPECT_TRUE(document["objects"].contains("op12"));

  ToolRun table = RunTool("solve " + Model("tool/tool-drift.json") + " --mode product-flow");
  EXPECT_NE(table.out.find("op12 (segment)"), std::string::npos) << table.out;
}

TEST(PprsolveTool, EngineMessageExitsWithOneAndStillPrints) {
  ToolRun run = RunTool("solve " + Model("tool/tool-cycle.json") + " --format json");
  EXPECT_EQ(run.status, 1) << run.err;
  const json document = json::parse(run.out);
  EXPECT_NE(document["message"].get<std::string>(), "");
  // The rows are printed although nothing was solved, so a failed solve still shows which objects
  // the model has.
  EXPECT_EQ(document["rows"].size(), 3u);

  ToolRun table = RunTool("solve " + Model("tool/tool-cycle.json"));
  EXPECT_EQ(table.status, 1);
  // Takes the expected wording from the JSON run, so the two formats must agree while the engine's
  // exact text stays free to change.
  EXPECT_NE(table.out.find("not solved: " + document["message"].get<std::string>()),
            std::string::npos)
      << table.out;
}

// The message of a failed solve reaches every format: the table's message
// line, the JSON "message", the chart, and stderr beside the CSV (whose
// stdout stays data only).
TEST(PprsolveTool, EveryFormatShowsTheSolvesMessage) {
  // The mode matters: the expected loop is between systems and is reported by the product-flow
  // view chosen here.
  const std::string arguments =
      "solve " + Model("shared/scother-zero-circular.json") + " --mode product-flow";
  const std::string expected = "circular dependency: S1 -> S2 -> S1";
  const std::string chart = Scratch("chart.svg");

  // A chart is asked for on a solve that fails. It is still written, with the message in it,
  // although the exit status is 1.
  ToolRun table = RunTool(arguments + " --svg " + chart);
  EXPECT_EQ(table.status, 1);
  EXPECT_NE(table.out.find("not solved: " + expected), std::string::npos) << table.out;
  // SVG is XML, so the arrows of the message appear with their greater-than sign escaped.
  // Searching for the plain arrow would miss it.
  EXPECT_NE(ReadAll(chart).find("S1 -&gt; S2 -&gt; S1"), std::string::npos);

  EXPECT_EQ(RunJson(arguments, 1)["message"], expected);

  ToolRun csv = RunTool(arguments + " --format csv");
  EXPECT_EQ(csv.status, 1);
  EXPECT_EQ(csv.out.find("circular"), std::string::npos) << csv.out;
  // Model warnings may come first; the message is the last line.
  const std::vector<std::string> errLines = Lines(csv.err);
  // Guards the call to back() on the next line, which needs at least one line.
  ASSERT_FALSE(errLines.empty());
  EXPECT_EQ(errLines.back(), "pprsolve: " + expected) << csv.err;
}

TEST(PprsolveTool, TimesBeyondTheFiniteRangeFailTheSolveAndAreNeverPrinted) {
  // 1e308 after 1e308: every solve refuses, naming B, in every format.
  const std::string model = Model("tool/tool-overflow.json");
  // Six commands in three formats make 18 runs. The sum 1e308 + 1e308 is 2e308, above the largest
  // double of about 1.8e308, so unchecked arithmetic would give infinity and carry it into the
  // output.
  for (const std::string command :
       {"solve", "solve --mode system-zero", "solve --mode system-zero-wrap",
        "solve --mode product-flow", "happy-path", "configs"}) {
    for (const char* format : {"table", "json", "csv"}) {
      // Adds the command and format to each failure message in this scope, which is the only way
      // to tell the 18 runs apart.
      SCOPED_TRACE(command + " " + format);
      ToolRun run = RunTool(command + " " + model + " --format " + format);
      EXPECT_EQ(run.status, 1) << run.err;
      // JSON escapes the quotes around the name; CSV gives the message on
      // stderr.
      const std::string formatName = format;
      // The CSV run is checked on stderr because its stdout holds data only. The other two formats
      // carry the message on stdout.
      const std::string& shown = formatName == "csv" ? run.err : run.out;
      EXPECT_NE(
          shown.find(formatName == "json" ? "activity \\\"B\\\" leave the range of finite numbers"
                                          : "activity \"B\" leave the range of finite numbers"),
          std::string::npos)
          << shown;
      // Searches all of stdout, names included, so the model must not use a name or id that
      // contains "inf" or "nan".
      EXPECT_EQ(run.out.find("inf"), std::string::npos) << run.out;
      EXPECT_EQ(run.out.find("nan"), std::string::npos) << run.out;
    }
  }
  // Nor does why explain a refused solve: it says why it failed.
  ToolRun why = RunTool("why " + model + " B");
  EXPECT_EQ(why.status, 1) << why.err;
  EXPECT_NE(why.out.find("activity \"B\" leave the range of finite numbers"), std::string::npos)
      << why.out;
  EXPECT_EQ(why.out.find("inf"), std::string::npos) << why.out;
}

TEST(PprsolveTool, TrackViewShowsPathItemsUnderTheirOperation) {
  const json document = RunJson("solve " + Model("tool/tool-track.json"));
  const json* move = FindRow(document, "Move");
  ASSERT_NE(move, nullptr);
  // The size is settled before the two elements are read, since indexing a const array past its
  // end is undefined.
  ASSERT_EQ((*move)["items"].size(), 2u) << move->dump();
  EXPECT_EQ((*move)["items"][0]["id"], "P1");
  EXPECT_EQ((*move)["items"][1]["id"], "P2");
  // The items follow one another inside the operation.
  EXPECT_LE((*move)["items"][0]["end"].get<double>(), (*move)["items"][1]["start"].get<double>());

  ToolRun table = RunTool("solve " + Model("tool/tool-track.json"));
  EXPECT_NE(table.out.find("    - P1"), std::string::npos) << table.out;
}

TEST(PprsolveTool, HappyPathListsTheActivitiesItWrote) {
  const json document = RunJson("happy-path " + Model("tool/tool-line.json"));
  EXPECT_EQ(document["result"], "0x00000000");
  const json& activities = document["activities"];
  // The model has seven objects, and this list keeps six: the root, both stations and three
  // operations, with Check left out.
  EXPECT_EQ(activities.size(), 6u) << activities.dump();
  EXPECT_FALSE(activities.contains("Check")) << "category 3 is off the happy path";
  EXPECT_EQ(activities["Weld"], json::parse(R"({"name": "Weld", "start": 4.0, "end": 10.0})"));
  EXPECT_EQ(activities["Paint"], json::parse(R"({"name": "Paint", "start": 10.0, "end": 15.0})"));

  ToolRun csv = RunTool("happy-path " + Model("tool/tool-line.json") + " --format csv");
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(Lines(csv.out).front(), "id,start,end,duration,name,solved,timeUnit");
  // The newline in front ties the match to the beginning of a line, and the one at the end shows
  // that the last column is empty.
  EXPECT_NE(csv.out.find("\nWeld,4,10,6,Weld,true,\n"), std::string::npos) << csv.out;
}

TEST(PprsolveTool, HappyPathListsTheRootAndNothingWhenTheSolveFails) {
  // The engine times the root whatever its category; Alt stays out.
  const json document = RunJson("happy-path " + Model("tool/tool-happy-root.json"));
  EXPECT_EQ(document["activities"],
            json::parse(R"({"Proc": {"name": "Proc", "start": 0.0, "end": 5.0},
      "a": {"name": "a", "start": 0.0, "end": 2.0}, "b": {"name": "b", "start": 2.0, "end": 5.0}})"));

  // A cycle: the engine reports it and writes no time.
  const json failed = RunJson("happy-path " + Model("shared/happy-cycle.json"), 1);
  EXPECT_NE(failed["message"].get<std::string>(), "");
  // An empty object, not null or a missing key, so a reader can loop over the activities whether
  // or not the solve succeeded.
  EXPECT_EQ(failed["activities"], json::object());
}

TEST(PprsolveTool, ConfigsGiveOnePairPerConfiguration) {
  // Paint is effective in "Full" only: it takes no time in "Basic".
  const json document = RunJson("configs " + Model("tool/tool-line.json"));
  EXPECT_EQ(document["result"], "0x00000000");
  const json& records = document["records"];
  // Each record holds one pair of start and end per configuration, in the order of the
  // "configurations" list checked below: Basic first, then Full. Weld is in both and has the same
  // times in both.
  EXPECT_EQ(records["Weld"], json::parse("[[4.0, 10.0], [4.0, 10.0]]"));
  // In Basic the operation is not built, so it shrinks to the moment 10; in Full it runs its 5
  // units, from 10 to 15. The zero-length pair keeps the positions of the list aligned with the
  // configurations.
  EXPECT_EQ(records["Paint"], json::parse("[[10.0, 10.0], [10.0, 15.0]]"));
  EXPECT_FALSE(records.contains("Check"));

  ToolRun csv = RunTool("configs " + Model("tool/tool-line.json") + " --format csv");
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(document["configurations"], json::parse(R"(["Basic", "Full"])"));
  EXPECT_EQ(document["absent"], json::parse(R"({"Paint": ["Basic"]})"));
  // Of the two flags near the end of a line, the first tells whether the object is built in that
  // configuration and the second whether that configuration was solved. Paint in Basic is
  // therefore false and true.
  EXPECT_NE(
      csv.out.find("\nPaint,Basic,10,10,Paint,false,true,\nPaint,Full,10,15,Paint,true,true,\n"),
      std::string::npos)
      << csv.out;
  ToolRun table = RunTool("configs " + Model("tool/tool-line.json") + " --sequence");
  EXPECT_EQ(table.status, 0);
  EXPECT_NE(table.out.find("Basic"), std::string::npos);
  EXPECT_NE(table.out.find("10 - 15"), std::string::npos) << table.out;
  // The table puts words where the JSON has the pair 10 and 10, which a reader could take for a
  // real operation of no length.
  EXPECT_NE(table.out.find("not built"), std::string::npos) << table.out;
}

TEST(PprsolveTool, SvgChartRendersToPng) {
  const std::string svg = Scratch("chart.svg");
  const std::string png = Scratch("chart.png");
  // Leftovers of an earlier run would let the checks below pass even if this run wrote nothing.
  std::remove(svg.c_str());
  std::remove(png.c_str());
  ToolRun run = RunTool("solve " + Model("tool/tool-line.json") + " --svg " + svg);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string chart = ReadAll(svg);
  EXPECT_NE(chart.find("<svg"), std::string::npos);
  EXPECT_NE(chart.find("Assembly line"), std::string::npos);
  // Needs rsvg-convert on the search path; without it the shell returns a non-zero status and the
  // test fails at the next line. A successful conversion shows that the chart is well-formed,
  // which a text search cannot.
  const std::string convert = "rsvg-convert -o " + png + " " + svg;
  ASSERT_EQ(std::system(convert.c_str()), 0);
  const std::string image = ReadAll(png);
  // A PNG file opens with a signature of 8 bytes, so a real image is longer than that. The letters
  // PNG are its second to fourth bytes.
  ASSERT_GT(image.size(), 8u);
  EXPECT_EQ(image.substr(1, 3), "PNG");
}

// The number in attribute `name` of the SVG element that starts at `at`.
double Attribute(const std::string& chart, size_t at, const std::string& name) {
  // The blank before the name stops "x" from matching the end of a longer name such as "rx", and
  // the equals sign stops it from matching "x1". The element must have the attribute: the search
  // does not stop at the end of the element and would run on into a later one.
  const size_t found = chart.find(" " + name + "=\"", at);
  // Skips the blank, the name, the equals sign and the quote, which is the name's length plus 3.
  // The conversion then stops by itself at the closing quote.
  return std::stod(chart.substr(found + name.size() + 3));
}

TEST(PprsolveTool, SvgDrawsWrapSegmentsOnTheCycle) {
  // S has cycle 10; A (4 to 18) wraps: its span and its closing piece must
  // both lie on the cycle, left of the cycle's end line.
  const std::string svg = Scratch("wrap.svg");
  ToolRun run = RunTool("solve " + Model("tool/tool-wrap.json") + " --mode system-zero-wrap --svg " +
                        svg + " --format csv");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string chart = ReadAll(svg);
  const size_t cycleTitle = chart.find("<title>cycle of S: 0 - 10</title>");
  ASSERT_NE(cycleTitle, std::string::npos) << chart;
  // The title sits inside the element it describes, so searching backwards from it finds that
  // element's own opening tag. A vertical line is placed by its x1.
  const double cycleEnd = Attribute(chart, chart.rfind("<line", cycleTitle), "x1");
  int segments = 0;
  // Visits every title that names a wrap piece. Restarting one character further on is what moves
  // the search forward.
  for (size_t title = chart.find("<title>wrap "); title != std::string::npos;
       title = chart.find("<title>wrap ", title + 1)) {
    const size_t rect = chart.rfind("<rect", title);
    const double right = Attribute(chart, rect, "x") + Attribute(chart, rect, "width");
    // The small allowance covers coordinates that were rounded when written as text.
    EXPECT_LE(right, cycleEnd + 0.01) << chart.substr(rect, title - rect);
    ++segments;
  }
  // Expects both the span and the closing piece, and at the same time shows that the loop ran.
  EXPECT_EQ(segments, 2);
  // The real span stays visible as an outline past the cycle end.
  EXPECT_NE(chart.find("stroke-dasharray=\"4 3\""), std::string::npos);
}

TEST(PprsolveTool, SvgToAnUnwritablePathIsRefused) {
  // The directory does not exist, so the write fails even for a user to whom file permissions do
  // not apply.
  ToolRun run = RunTool("solve " + Model("tool/tool-line.json") + " --svg /nonexistent-dir/chart.svg");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("/nonexistent-dir/chart.svg"), std::string::npos) << run.err;
}

// ---- check

struct CheckCase {
  // Relative to the models directory; Model turns it into a full path.
  const char* model;
  // Added after the model's path. When it names no mode, check looks at all the views, so the same
  // model can give more warnings than it does for one mode.
  const char* arguments;
  std::vector<std::pair<std::string, std::string>> warnings;  // code, object, in order
  std::vector<std::string> says;                              // parts of the messages
};

// Each case fixes the complete list of warnings, but only parts of their wording. The same model
// is used under several modes to show which view a warning belongs to: the links model, for
// instance, loses its missing cycle time warning in product-flow and its ignored link warning in
// classic.
TEST(PprsolveCheck, EachWarningNamesItsObjectAndCause) {
  // Messages about too much work state the excess: 63 against a cycle of 60 is over by 3, and 13
  // for one variant against 10 is also over by 3. Cases with an empty list matter as much as the
  // others, because they catch a warning raised where nothing is wrong.
  const std::vector<CheckCase> cases = {
      {"tool/check-no-flows.json", "", {{"no-drift", "s1"}}, {"no `flows`", "\"Press\" (s1)"}},
      {"tool/check-no-rule.json", "", {{"no-drift", "s1"}}, {"no `rules.driftingSystemSelector`"}},
      {"tool/check-chain.json",
       "--mode product-flow",
       {{"no-drift", "s1"},
        {"over-cycle", "s1"},
        {"no-drift", "s2"},
        {"no-drift", "s3"},
        {"flow-without-link", "s4"}},
       {"\"Side panel\" (side) and \"a3\" both end it", "\"Label\" (b2), is not driftable",
        "no link puts its drift target \"s4\" after it", "add {\"from\": \"s3\"}"}},
      {"tool/check-cycle-time.json",
       "--mode product-flow",
       {{"over-cycle", "s1"}, {"no-cycle-time", "s2"}},
       {"work content 63 is over the cycle time 60 by 3", "drift into \"Casing\" (s2)",
        "\"Casing\" (s2) takes part in a material flow but has no `cycleTime`"}},
      {"tool/check-links.json",
       "",
       {{"cycle-link-without-cycle-time", "b"},
        {"ignored-cycle-link", "b"},
        {"operation-system-link", "s2"},
        {"operation-system-link", "c"}},
       {"system \"s2\" is linked from operation \"b\"",
        "operation \"Fill tank\" (c) is linked from system \"s1\"", "value -1"}},
      {"tool/check-links.json",
       "--mode product-flow",
       {{"ignored-cycle-link", "b"},
        {"operation-system-link", "s2"},
        {"operation-system-link", "c"}},
       {"ignored by the product-flow view"}},
      {"tool/check-links.json",
       "--mode classic",
       {{"cycle-link-without-cycle-time", "b"},
        {"operation-system-link", "s2"},
        {"operation-system-link", "c"}},
       {}},
      {"tool/check-config.json", "", {{"no-configuration", "ghost"}}, {"\"Milk frother\" (ghost)"}},
      // Every variant fits its cycle; only the operations of both together,
      // which no variant builds, would overrun it: no warning.
      {"tool/check-variant-work.json", "--mode classic", {}, {}},
      {"tool/check-variant-work.json", "--mode classic --config Pro", {}, {}},
      // Parallel ends of a chain built in different variants: the warning
      // says which --config drifts; one variant alone is a chain.
      {"tool/check-variant-chain.json",
       "--mode product-flow",
       {{"no-drift", "s1"}, {"over-cycle", "s1"}},
       {"they belong to different configurations, so each variant drifts on its own: `--config "
        "City` or `--config Sport`",
        "work content 13 for \"Sport\" is over the cycle time 10 by 3"}},
      {"tool/check-variant-chain.json",
       "--mode product-flow --config City",
       {{"over-cycle", "s1"}},
       {"drift into \"Wheels\" (s2)"}},
      // The remedy of a parallel operation: the link that orders it.
      {"tool/check-chain.json",
       "--mode product-flow",
       {{"no-drift", "s1"},
        {"over-cycle", "s1"},
        {"no-drift", "s2"},
        {"no-drift", "s3"},
        {"flow-without-link", "s4"}},
       {"to drift, link \"a3\" after \"Side panel\" (side): add {\"from\": \"side\"} to its "
        "`links`"}},
      // Drift is the product-flow view's alone; the other views do not warn of it.
      {"tool/check-no-flows.json", "--mode classic", {}, {}},
      {"tool/tool-line.json", "", {}, {}},
      // Each link family's own effect, also for start-based links.
      {"tool/check-drift-loop.json",
       "--mode classic",
       {{"operation-system-link", "press"}},
       {"(SS link, family `start`): links join operations to operations and systems to systems; "
        "every view "
        "makes the operation start no earlier than the whole system starts"}},
      // What is shown in no row leaves its links out of every solve view, and the
      // product-flow view cannot give the row-less station a cycle window.
      {"tool/check-no-row.json",
       "",
       {{"dropped-link", "dry"}, {"dropped-link", "s3"}, {"not-solved", "line"}},
       {"the link of \"Dry\" (dry) from \"Oven\" (oven) (`linkedB`) is dropped by every solve "
        "view",
        "\"Oven\" (oven) is inside \"Oven line\" (s3), which has `\"row\": false`",
        "the product-flow view cannot be solved and shows no times: the product-flow view gives "
        "every leaf system a cycle window on its own row, and Oven line is shown in no row"}},
      {"tool/check-no-row.json",
       "--mode classic",
       {{"dropped-link", "dry"}, {"dropped-link", "s3"}},
       {}},
      // A time type whose durations the model does not give times everything at 0.
      {"tool/tool-line.json", "--time-type 5", {}, {}},
      {"tool/check-links.json",
       "--mode classic --time-type 7",
       {{"no-time-set-durations", "line"},
        {"cycle-link-without-cycle-time", "b"},
        {"operation-system-link", "s2"},
        {"operation-system-link", "c"}},
       {"time type 7 reads the durations `duration7`, and no object of the model gives one, so "
        "every operation is timed at 0"}},
  };
  for (const CheckCase& test : cases) {
    const std::string arguments =
        std::string("check ") + Model(test.model) + " " + test.arguments + " --format json";
    ToolRun run = RunTool(arguments);
    // Warnings alone give 1 and a model without findings gives 0. Status 2 is kept for errors,
    // which none of these models has.
    EXPECT_EQ(run.status, test.warnings.empty() ? 0 : 1) << arguments << run.err;
    const json document = json::parse(run.out);
    EXPECT_TRUE(document["errors"].empty()) << arguments;
    std::vector<std::pair<std::string, std::string>> found;
    std::string messages;
    for (const json& warning : document["warnings"]) {
      found.emplace_back(warning["code"], warning["object"]);
      // The line end keeps a searched part from matching across the seam between two messages.
      messages += warning["message"].get<std::string>() + "\n";
    }
    // Order and repeats count in this comparison, so a warning given twice or in another place
    // fails it. The messages are printed along because codes alone seldom explain a difference.
    EXPECT_EQ(found, test.warnings) << arguments << "\n" << messages;
    for (const std::string& part : test.says) {
      // Looks through all messages of the run joined together, so a match does not tell which of
      // the warnings contains the part.
      EXPECT_NE(messages.find(part), std::string::npos) << arguments << ": " << part << "\n"
                                                        << messages;
    }
  }
}

// A loop of links is an error of each view that it breaks, placed at a link
// of the model file that closes it; the view's own steps are said as such.
TEST(PprsolveCheck, LoopsAreErrorsAtALinkThatClosesThem) {
  // Each case names the one link that has to be blamed, both by its place in the file and by its
  // path in the document, together with the object that owns it.
  struct LoopCase {
    const char* model;
    const char* arguments;
    // Line and column depend on how the model file is laid out, so a change of whitespace there
    // has to be followed here.
    int line;
    int column;
    const char* path;
    const char* object;
    std::vector<std::string> says;
  };
  // The first two cases use one model: without a mode the error names all four views it breaks,
  // and with a mode only the chosen one. The third has its loop in a single view, where one step
  // comes from the view itself, so the blame falls on the step that the author of a model can
  // change.
  const std::vector<LoopCase> cases = {
      {"tool/tool-cycle.json",
       "",
       6,
       65,
       "$.root.children[1].links[0]",
       "B",
       {"a loop of links: the classic, system-zero, system-zero-wrap and product-flow views "
        "cannot be solved and show no times: circular dependency: A -> B -> A; the link of "
        "\"B\" from \"A\" (`linked`) closes it"}},
      {"tool/tool-cycle.json",
       "--mode system-zero-wrap",
       6,
       65,
       "$.root.children[1].links[0]",
       "B",
       {"the system-zero-wrap view cannot be solved"}},
      // Only the product-flow view has the loop; the model's link in it is
      // Press's second one.
      {"tool/check-drift-loop.json",
       "",
       10,
       55,
       "$.root.children[0].children[0].links[1]",
       "press",
       {"the product-flow view cannot be solved and shows no times: circular dependency: Press "
        "-> Spray -> Press (Press -> Spray is a drifting constraint of the product-flow view, "
        "not a link of the model: Press may drift into Paint, so Spray starts after Press ends)",
        "the link of \"Press\" (press) from \"Spray\" (spray) (`linked`) closes it"}},
  };
  for (const LoopCase& test : cases) {
    const std::string arguments = std::string("check ") + Model(test.model) + " " + test.arguments;
    const json document = RunJson(arguments, 2);
    // Exactly one error, even when four views fail on the same loop. It has to stop the test
    // because the first element is read next.
    ASSERT_EQ(document["errors"].size(), 1u) << arguments << document.dump(1);
    const json& error = document["errors"][0];
    EXPECT_EQ(error["line"], test.line) << arguments;
    EXPECT_EQ(error["column"], test.column) << arguments;
    EXPECT_EQ(error["path"], test.path) << arguments;
    EXPECT_EQ(error["object"], test.object) << arguments;
    for (const std::string& part : test.says) {
      EXPECT_NE(error["message"].get<std::string>().find(part), std::string::npos)
          << arguments << ": " << part << "\n"
          << error["message"];
    }
    // The general warning that a view cannot be solved is left out here, since the loop error
    // already says so.
    for (const json& warning : document["warnings"]) EXPECT_NE(warning["code"], "not-solved");
  }
  // The classic view alone solves the drift loop's model.
  EXPECT_EQ(RunTool("check " + Model("tool/check-drift-loop.json") + " --mode classic").status, 1);
  ToolRun table = RunTool("check " + Model("tool/tool-cycle.json"));
  EXPECT_EQ(table.status, 2);
  // The table gives the place as file, line, column and path, the same facts the JSON document
  // holds in separate keys.
  EXPECT_NE(table.out.find("error: " + Model("tool/tool-cycle.json") +
                           ":6:65: $.root.children[1].links[0] (object \"B\"): a loop of links"),
            std::string::npos)
      << table.out;
  // The count line uses the singular for one and the plural for none.
  EXPECT_NE(table.out.find("\n1 error, 0 warnings\n"), std::string::npos) << table.out;
}

// Covers the three endings of the table: a model that could not be loaded, one without findings,
// and a variant the model does not have. The first and the last both exit with 2.
TEST(PprsolveCheck, ErrorsExitWithTwoAndTheTableCountsThem) {
  ToolRun refused = RunTool("check " + Model("tool/tool-bad.json"));
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.out.find("error: " + Model("tool/tool-bad.json") +
                             ":6:14: $.root.children[1].id: duplicate id \"A\""),
            std::string::npos)
      << refused.out;
  // The note in brackets tells that loading failed, so the count of 0 warnings does not mean that
  // the views were examined.
  EXPECT_NE(refused.out.find("1 error, 0 warnings (the model was refused)"), std::string::npos)
      << refused.out;

  ToolRun clean = RunTool("check " + Model("tool/tool-line.json"));
  EXPECT_EQ(clean.status, 0);
  EXPECT_NE(clean.out.find("no problems found"), std::string::npos) << clean.out;

  ToolRun variant = RunTool("check " + Model("tool/check-config.json") + " --config Deluxe");
  EXPECT_EQ(variant.status, 2);
  // The message lists the configurations that do exist, so a mistyped name can be put right
  // without opening the model.
  EXPECT_NE(variant.out.find("unknown configuration \"Deluxe\" (the model has \"Basic\", \"Pro\")"),
            std::string::npos)
      << variant.out;
}

// Both problems come from a single run: loading goes on after the first, so an author can correct
// them together.
TEST(PprsolveCheck, ListsEveryLoadProblemWithItsPlace) {
  const std::string model = Model("tool/check-errors.json");
  ToolRun table = RunTool("check " + model);
  EXPECT_EQ(table.status, 2);
  EXPECT_NE(table.out.find("error: " + model +
                           ":4:37: $.root.children[0].children[0].durtion (object \"op1\", "
                           "\"Load\"): unknown key for an object (did you mean \"duration\"?)\n"
                           "error: " +
                           model +
                           ":5:55: $.root.children[0].children[1].links[0].from (object \"op2\"): "
                           "unknown id \"op9\"\n"),
            std::string::npos)
      << table.out;
  EXPECT_NE(table.out.find("2 errors, 0 warnings"), std::string::npos) << table.out;

  const json document = RunJson("check " + model, 2);
  ASSERT_EQ(document["errors"].size(), 2u);
  // JSON keeps the suggested key apart from the message, while the table joins both in one
  // sentence. The path is pasted into the expected text as it is, so it must hold no character
  // that JSON would escape.
  EXPECT_EQ(document["errors"][0], json::parse(R"({"file": ")" + model +
                                               R"(", "line": 4, "column": 37,
                            "path": "$.root.children[0].children[0].durtion", "object": "op1",
                            "name": "Load", "message": "unknown key for an object",
                            "suggestion": "duration"})"));
}

TEST(PprsolveCheck, SolvePrintsTheWarningsOfItsModeOnStderr) {
  ToolRun run = RunTool("solve " + Model("tool/check-no-rule.json") + " --mode product-flow");
  EXPECT_EQ(run.status, 0) << run.err;
  // Requires the warning to be the very first text on stderr. The exit status stays 0, unlike that
  // of check, because the solve itself succeeded.
  EXPECT_EQ(run.err.rfind("warning: [no-drift] no operation can drift out of \"s1\"", 0), 0u)
      << run.err;
  // Drift plays no part in the classic view, so the same model leaves stderr completely empty
  // there.
  EXPECT_EQ(RunTool("solve " + Model("tool/check-no-rule.json") + " --mode classic").err, "");
  EXPECT_NE(RunTool("configs " + Model("tool/check-links.json")).err.find("[ignored-cycle-link]"),
            std::string::npos);
  // `configs` on a model without configurations has nothing to show, and says why.
  EXPECT_NE(RunTool("configs " + Model("tool/tool-cycle.json"))
                .err.find("warning: [no-configurations] the model has no `configurations`"),
            std::string::npos);
}

// ---- product variants

TEST(PprsolveVariants, ConfigShowsOneVariantInEveryCommand) {
  // The start of "close" shows what was left out. It waits until 17 when the operations of both
  // variants are shown, until 13 for Pro alone and until 4 for Basic alone. The tests on rows and
  // objects show that the unselected operation is gone, not just reduced to no length.
  const std::string model = Model("tool/tool-variants.json");
  const json both = RunJson("solve " + model);
  EXPECT_NE(FindRow(both, "basic"), nullptr);
  EXPECT_DOUBLE_EQ((*FindRow(both, "close"))["start"], 17.0);

  const json pro = RunJson("solve " + model + " --config Pro");
  EXPECT_EQ(FindRow(pro, "basic"), nullptr);
  EXPECT_FALSE(pro["objects"].contains("basic")) << pro["objects"].dump();
  EXPECT_TRUE(pro["objects"].contains("pro")) << pro["objects"].dump();
  EXPECT_DOUBLE_EQ((*FindRow(pro, "close"))["start"], 13.0);
  // Another view is used here to show that the selection is not tied to the default one.
  const json basic = RunJson("solve " + model + " --config Basic --mode product-flow");
  EXPECT_EQ(FindRow(basic, "pro"), nullptr);
  EXPECT_DOUBLE_EQ((*FindRow(basic, "close"))["start"], 4.0);

  const json happy = RunJson("happy-path " + model + " --config Pro");
  EXPECT_FALSE(happy["activities"].contains("basic")) << happy.dump();
  EXPECT_TRUE(happy["activities"].contains("pro")) << happy.dump();

  // An unknown name is refused by each command in the same words, before any result is printed for
  // a variant the model lacks.
  for (const std::string command : {"solve", "happy-path", "configs"}) {
    ToolRun run = RunTool(command + " " + model + " --config Deluxe");
    EXPECT_EQ(run.status, 2) << command;
    EXPECT_NE(run.err.find("unknown configuration \"Deluxe\" (the model has \"Basic\", \"Pro\")"),
              std::string::npos)
        << run.err;
  }
}

TEST(PprsolveVariants, ConfigsSolveTheSelectedVariantAloneAndSayEachMessageOnce) {
  const json pro = RunJson("configs " + Model("tool/tool-variants.json") + " --config Pro");
  // With one configuration selected each record has a single pair, not one per configuration of
  // the model. The start of 13 agrees with what solve gives for the same variant.
  EXPECT_EQ(pro["records"]["close"], json::parse("[[13.0, 15.0]]")) << pro.dump();

  // Both configurations' solves meet the same cycle; it is reported once.
  const json cycle = RunJson("configs " + Model("tool/tool-configs-cycle.json"), 1);
  // Compares the whole text, so a second copy of the message would fail the test.
  EXPECT_EQ(cycle["message"], "circular dependency: A -> B -> A");
  // The table shows no unset times of a failed solve.
  const ToolRun table = RunTool("configs " + Model("tool/tool-configs-cycle.json"));
  // A dash stands in each configuration's column. The trailing blanks are the padding of the last
  // column and belong to the match.
  EXPECT_NE(table.out.find("\nA         -            -          \n"), std::string::npos)
      << table.out;
}

// A configuration whose solve fails shows no times; the others of the same
// call were solved, and show theirs.
TEST(PprsolveVariants, ConfigsShowTheTimesOfTheConfigurationsThatSolved) {
  const std::string model = Model("tool/tool-configs-one-fails.json");
  // One failing configuration is enough for status 1, although the other one solved.
  const json document = RunJson("configs " + model, 1);
  EXPECT_EQ(document["result"], "0x80004005");
  // X comes first and failed, so its pair holds nulls; Y follows with real times. A zero in place
  // of null would look like a start at 0, which Y really has.
  EXPECT_EQ(document["records"]["c"], json::parse("[[null, null], [0.0, 1.0]]")) << document.dump();
  // The end of 1e308 is huge but still finite, so it counts as a valid time.
  EXPECT_EQ(document["records"]["a"], json::parse("[[null, null], [0.0, 1e308]]"))
      << document.dump();

  const ToolRun csv = RunTool("configs " + model + " --format csv");
  EXPECT_EQ(csv.status, 1);
  // Failed times are empty fields, and the last flag tells whether the configuration was solved.
  // The flag before it is true on both lines, since the operation is built in both.
  for (const char* line : {"\nc,X,,,c,true,false,\n", "\nc,Y,0,1,c,true,true,\n"}) {
    EXPECT_NE(csv.out.find(line), std::string::npos) << line << csv.out;
  }
  const ToolRun table = RunTool("configs " + model);
  EXPECT_NE(table.out.find("\nc         -            0 - 1      \n"), std::string::npos)
      << table.out;
}

// The shell prefix that makes every file the tool writes stop at a few
// hundred bytes. The tool itself turns the limit's signal into a failed
// write: the shell leaves the signal as it is.
const char* const kTinyFileLimit = "ulimit -f 1; ";

TEST(PprsolveTool, OutputThatCannotBeWrittenExitsWithTwo) {
  const std::string line = Model("tool/tool-line.json");
  struct Case {
    std::string setup;
    std::string arguments;
    std::string redirect;
  };
  const std::string cut = Scratch("cut.txt");
  // An old file of this name would defeat the last check of the test, which expects that no chart
  // exists.
  std::remove(Scratch("closed.svg").c_str());
  // Writing fails in three different ways. The device /dev/full accepts the open and refuses the
  // data as if the disk were full, ">&-" starts the tool with its standard output already closed,
  // and the size limit breaks off a write part of the way through.
  const std::vector<Case> cases = {
      {"", "solve " + line + " --format json", ">/dev/full"},
      {"", "solve " + line + " --format csv", ">/dev/full"},
      {"", "solve " + line, ">/dev/full"},
      {"", "happy-path " + line + " --format json", ">/dev/full"},
      {"", "configs " + line + " --format csv", ">/dev/full"},
      {"", "solve " + line + " --format json", ">&-"},
      {"", "solve " + line + " --format json --svg " + Scratch("closed.svg"), ">&-"},
      {kTinyFileLimit, "solve " + line + " --format json", ">" + cut},
  };
  for (const Case& c : cases) {
    const ToolRun run = RunToolIn(c.setup, c.arguments, c.redirect);
    EXPECT_EQ(run.status, 2) << c.arguments << " " << c.redirect;
    // The message has to arrive on stderr, the one stream that is still usable in each of these
    // cases.
    EXPECT_NE(run.err.find("cannot write the output"), std::string::npos) << run.err;
  }
  // A file-size limit is a failed write with its reason, not a kill.
  const ToolRun limited = RunToolIn(kTinyFileLimit, "solve " + line + " --format json", ">" + cut);
  // The reason after the colon is the system's text for a file that exceeds the size limit. It can
  // appear only if the tool survives the limit's signal and sees the failed write.
  EXPECT_NE(limited.err.find("cannot write the output: File too large"), std::string::npos)
      << limited.err;
  // The chart is not written into whatever file would take a closed output's place.
  struct stat chart {};
  // With standard output closed, the next file opened would get its descriptor, and the JSON would
  // land in the chart. A non-zero result means that the file is not there, so no chart was created
  // in this case.
  EXPECT_NE(stat(Scratch("closed.svg").c_str(), &chart), 0);
}

TEST(PprsolveTool, FailedChartWriteLeavesTheEarlierFileAndNoTemporary) {
  const std::string directory = Scratch("charts");
  // Removing the directory first makes the listings below depend on this run only; a directory
  // that is not there is no error.
  std::filesystem::remove_all(directory);
  std::filesystem::create_directory(directory);
  const std::string chart = directory + "/chart.svg";
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // tool starts.
  std::ofstream(chart) << "earlier chart";
  const std::string arguments = "solve " + Model("tool/tool-line.json") + " --format csv --svg " + chart;

  // The report goes to /dev/null, which a file-size limit does not affect, so the chart is the
  // write that fails.
  const ToolRun failed = RunToolIn(kTinyFileLimit, arguments, ">/dev/null");
  EXPECT_EQ(failed.status, 2);
  EXPECT_NE(failed.err.find("cannot write the chart to " + chart + ": File too large"),
            std::string::npos)
      << failed.err;
  EXPECT_EQ(ReadAll(chart), "earlier chart");
  // Any other name in the directory would be a temporary file left behind by the failed write.
  EXPECT_EQ(FilesIn(directory), std::vector<std::string>{"chart.svg"});

  // Repeats the command without the limit, to show that the earlier refusal came from the limit
  // and that an existing chart is replaced when writing works.
  const ToolRun written = RunTool(arguments);
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_NE(ReadAll(chart).find("</svg>"), std::string::npos);
  EXPECT_EQ(FilesIn(directory), std::vector<std::string>{"chart.svg"});
}

// A model nested `depth` systems deep, each holding `width` chained
// operations before the next system: s0 > s1 > ... with o<level>_<i>.
std::string DeepModel(int depth, int width) {
  // Each level opens a system and leaves it open; the loop at the end closes them all. The result
  // has depth times (width + 1) objects, and depth must be at least 1 or the root has no value.
  std::string text = "{\"root\": ";
  for (int level = 0; level < depth; ++level) {
    text += "{\"id\": \"s" + std::to_string(level) + "\", \"kind\": \"system\", \"children\": [";
    for (int index = 0; index < width; ++index) {
      const std::string id = "o" + std::to_string(level) + "_" + std::to_string(index);
      text += "{\"id\": \"" + id + "\", \"duration\": 1";
      // The first operation of a level has no link, so each chain stays inside its own system.
      if (index > 0) {
        text += ", \"links\": [{\"from\": \"o" + std::to_string(level) + "_" +
                std::to_string(index - 1) + "\"}]";
      }
      text += "}";
      // A comma is needed after everything but the last operation of the deepest level, because
      // the next system follows in the same list. With depth 2 and width 1 this gives s0 holding
      // o0_0 and s1, and s1 holding o1_0.
      if (index + 1 < width || level + 1 < depth) text += ", ";
    }
  }
  for (int level = 0; level < depth; ++level) text += "]}";
  return text + "}";
}

// Peak resident memory in KiB of a shell command and what it runs.
long PeakKilobytes(const std::string& command) {
  // Forks by hand, not through std::system, because wait4 can then report the resource use of this
  // one child. The usage of all children together would mix in earlier runs of the tool.
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // Reached only if the shell could not be started. It leaves at once, so the copied test
    // process does not run exit handlers or flush buffers it shares with the parent.
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
  // On Linux the peak is counted in KiB and covers the processes the shell itself waited for.
  // Every failure gives -1: no fork, no wait, or a command that did not exit with 0.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

TEST(PprsolveTool, DeepRowsKeepTheirPathsAndLinks) {
  const std::string model = Scratch("deep.json");
  std::ofstream(model) << DeepModel(60, 2);
  const json document = RunJson("solve " + model);
  const json& rows = document["rows"];
  // Sixty levels with one system and two operations each make 60 * 3 = 180 rows.
  ASSERT_EQ(rows.size(), 180u);
  const json& last = rows.back();
  EXPECT_EQ(last["object"], "o59_1");
  // Sixty systems and the operation itself: 60 + 1 = 61 entries, so index 59 is the innermost
  // system.
  ASSERT_EQ(last["path"].size(), 61u);
  EXPECT_EQ(last["path"][0], "s0");
  EXPECT_EQ(last["path"][59], "s59");
  // The predecessor lies in the same system, so its path differs in the last entry only. Building
  // it from the row's own path checks all 61 entries at once.
  json linked = last["path"];
  linked.back() = "o59_0";
  EXPECT_EQ(last["links"], json::array({{{"path", linked}, {"type", 1}}}));
  // The CSV joins the same path.
  EXPECT_NE(RunTool("solve " + model + " --format csv").out.find("/s59/o59_1,"), std::string::npos);
}

TEST(PprsolveTool, RowMemoryDoesNotGrowWithDepth) {
  // 4,400 rows 400 levels deep against as many rows on one level: every
  // deep row's display path is long, but rows hold no copy of it, so the
  // deep view needs little more memory than the flat one.
  const std::string deep = Scratch("deep-rows.json");
  const std::string flat = Scratch("flat-rows.json");
  // Both models give the same number of rows: 400 * (10 + 1) = 4400 and 1 * (4399 + 1) = 4400.
  // Depth is then the only difference that can explain a higher peak.
  std::ofstream(deep) << DeepModel(400, 10);
  std::ofstream(flat) << DeepModel(1, 4399);
  const std::string tool = ppr_test::BinaryPath("bin/pprsolve");
  for (const char* format : {"json", "csv"}) {
    // The output is thrown away, so only the tool's own memory is measured, and a large result
    // does not fill the build tree.
    const std::string run = std::string(" --format ") + format + " >/dev/null 2>&1";
    const long flatPeak = PeakKilobytes(tool + " solve " + flat + run);
    const long deepPeak = PeakKilobytes(tool + " solve " + deep + run);
    ASSERT_GT(flatPeak, 0) << format;
    // Allows the deep model half as much again. If every row held a copy of its path, about 200
    // entries on average, 4400 rows would store some 880,000 entries and pass that limit.
    EXPECT_LT(deepPeak, flatPeak * 3 / 2)
        << format << ": " << deepPeak << " KiB against " << flatPeak;
  }
}

// True when `text` holds a byte that a terminal takes as a control (other
// than the line ends), or a bidirectional override or C1 control.
bool HoldsControls(const std::string& text) {
  // Reading the bytes as unsigned matters: the bytes of a multi-byte character would otherwise be
  // negative, fall below 0x20 and be taken for controls.
  for (unsigned char byte : text) {
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F) return true;
  }
  // Looks for one character of each kind: the override U+202E and the control U+009B, which UTF-8
  // writes as C2 9B. Their bytes are all above 0x7F, so the loop cannot find them.
  return text.find("\u202e") != std::string::npos || text.find("\xc2\x9b") != std::string::npos;
}

TEST(PprsolveTool, TableShowsControlCharactersEscapedAndKeepsItsColumns) {
  const std::string model = Model("tool/tool-controls.json");
  const ToolRun solve = RunTool("solve " + model + " --wide");
  ASSERT_EQ(solve.status, 0) << solve.err;
  EXPECT_FALSE(HoldsControls(solve.out)) << solve.out;
  // One line per row: a newline in a name does not split it.
  const std::vector<std::string> lines = Lines(solve.out);
  EXPECT_EQ(lines.size(), 8u) << solve.out;
  for (const char* shown : {"Line \\x1b]0;owned\\x07 \\x1b[31mred\\x1b[0m ",
                            "  Bell\\x07 back\\x08 cr\\r nul\\x00 csi\\u009",
                            "    evil\\u202e txt.exe\\ttab ", "    Split\\nrow "}) {
    EXPECT_NE(solve.out.find(shown), std::string::npos) << shown << "\n" << solve.out;
  }
  size_t barColumn = std::string::npos;
  // Leaves out the first line and the two closing ones. The bound is written as an addition
  // because the size is unsigned and a subtraction could wrap. Byte positions serve as columns
  // here, since the escaped names are plain ASCII.
  for (size_t index = 1; index + 2 < lines.size(); ++index) {
    const size_t bar = lines[index].find(" [");
    if (barColumn == std::string::npos) barColumn = bar;
    EXPECT_EQ(bar, barColumn) << lines[index];
  }

  // Messages that quote the model's text reach the terminal the same way.
  const std::string refused = Scratch("refused.json");
  std::ofstream(refused) << R"({"root": {"id": "L", "children": [
      {"id": "x", "links": [{"from": "no\u001b]0;t\u0007pe"}]}]}})";
  for (const std::string command : {"solve ", "check "}) {
    const ToolRun run = RunTool(command + refused);
    EXPECT_FALSE(HoldsControls(run.err + run.out)) << run.err << run.out;
    // The two streams are joined because solve reports a refused model on stderr and check on
    // stdout. The backslash after "no" is the start of the visible escape.
    EXPECT_NE((run.err + run.out).find("unknown id \"no\\"), std::string::npos) << run.err;
  }

  const ToolRun configs = RunTool("configs " + model);
  EXPECT_FALSE(HoldsControls(configs.out)) << configs.out;
  EXPECT_NE(configs.out.find("Odd\\x1b[2J"), std::string::npos) << configs.out;
  EXPECT_NE(configs.out.find("\nSplit\\nrow   "), std::string::npos) << configs.out;
}

TEST(PprsolveTool, CsvAndJsonKeepTheExactText) {
  const std::string model = Model("tool/tool-controls.json");
  // One id with a comma, quotes and a newline, the characters that force a CSV field into quotes.
  const std::string id = "we,ld \"x\"\nnext";
  const ToolRun csv = RunTool("solve " + model + " --format csv");
  // The quotes enclose the entire path, not just the last part, and each quote inside is doubled.
  // The newline stays a real one, so this record covers two lines of the file.
  EXPECT_NE(csv.out.find("\n\"Line/S1/we,ld \"\"x\"\"\nnext\",0,4,4,,"), std::string::npos)
      << csv.out;
  const ToolRun configs = RunTool("configs " + model + " --format csv");
  // The configuration's name keeps its raw escape character in CSV, while the table shows it as
  // visible text. CSV is meant to be read back, so it must not alter the value.
  EXPECT_NE(configs.out.find("\n\"we,ld \"\"x\"\"\nnext\",Odd\x1b[2J,0,4,"), std::string::npos)
      << configs.out;

  // JSON escapes the C0 controls; other characters (the names' bidirectional
  // marks too) are kept as they are.
  const ToolRun json = RunTool("solve " + model + " --format json");
  // The newlines allowed here are those between the lines of the document; a newline inside a
  // string has to be escaped, as the next check shows.
  for (unsigned char byte : json.out) EXPECT_FALSE(byte < 0x20 && byte != '\n') << json.out;
  EXPECT_NE(json.out.find(R"("object": "we,ld \"x\"\nnext")"), std::string::npos) << json.out;
  // The type is written in full because the local variable json hides the alias of the same name.
  const nlohmann::json document = nlohmann::json::parse(json.out);
  const nlohmann::json* row = FindRow(document, id);
  ASSERT_NE(row, nullptr) << json.out;
  EXPECT_EQ((*row)["path"].back(), id);
  EXPECT_TRUE(document["objects"].contains(id));
  // After parsing, the tab and the direction mark are back as real characters, so nothing of the
  // name was lost on the way.
  EXPECT_EQ((*row)["name"], "evil\u202e txt.exe\ttab");
}

TEST(PprsolveTool, BigNumbersReadBackAsTheSameValue) {
  // Huge lasts 1e70: every format shows that value, and ordinary numbers
  // keep their short form.
  const std::string model = Model("tool/tool-controls.json");
  const ToolRun table = RunTool("solve " + model);
  const std::vector<std::string> lines = Lines(table.out);
  ASSERT_GE(lines.size(), 6u) << table.out;
  // The name itself contains a blank, so the line cannot be split into words from its start.
  // Reading begins after the "row " that ends the name, and the next three words are start, end
  // and duration.
  std::istringstream huge(lines[5].substr(lines[5].find("row ") + 4));
  std::string start;
  std::string end;
  std::string duration;
  huge >> start >> end >> duration;
  EXPECT_EQ(start, "4") << lines[5];
  // The start of 4 is lost in the sum: 4 + 1e70 rounds to 1e70 in a double, so end and duration
  // print alike.
  EXPECT_EQ(end, "1e+70") << lines[5];
  EXPECT_EQ(duration, "1e+70") << lines[5];

  const std::string svg = Scratch("huge.svg");
  ASSERT_EQ(RunTool("solve " + model + " --format csv --svg " + svg).status, 0);
  const std::string chart = ReadAll(svg);
  // The hover title and the visible label are written separately, and both have to use the short
  // form instead of 71 digits.
  EXPECT_NE(chart.find("(Huge): 4 - 1e+70</title>"), std::string::npos) << chart;
  EXPECT_NE(chart.find(">1e+70</text>"), std::string::npos) << chart;

  // Compares the parsed number exactly and without tolerance, because a value printed with enough
  // digits reads back as the same double.
  EXPECT_EQ((*FindRow(RunJson("solve " + model), "Huge"))["end"].get<double>(), 1e70);
  EXPECT_NE(RunTool("solve " + model + " --format csv")
                .out.find("\nLine/S1/Huge,4,1e+70,1e+70,,link,\"we,ld \"\"x\"\"\nnext\","),
            std::string::npos);
}

}  // namespace
