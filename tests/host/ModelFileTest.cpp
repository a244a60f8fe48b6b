// The plant model file: defaults, the refusals and their messages, and the
// example plants.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "HostTestSupport.h"
#include "ModelKeys.h"
#include "TEVIMPObject.h"
#include "TEVIPLMLmOperationAttributeMgt.h"
#include "TEVITimedActivity.h"
#include "ZORIConfiguredObjectDisplay.h"
#include "ZORIPLMNavOccurrence.h"

using host_test::ObjectAs;

namespace {

// Turns a load into a comparable text. A text that loads gives "(accepted)", so a missing refusal
// shows up as an ordinary mismatch, and any other exception type passes through and fails the
// test.
std::string RefusalOf(const std::string& text) {
  try {
    ppr_host::PlantModel::LoadText(text, "bad.json");
  } catch (const ppr_host::ModelError& error) {
    return error.what();
  }
  return "(accepted)";
}

// A root system around `children` (JSON array text), with extra top-level
// members.
std::string Plant(const std::string& children, const std::string& top = "") {
  // The columns in the expected messages depend on this exact text. With an empty top the children
  // array starts at column 52 and its first object at 53; in [{"id": "a", "duration": -2}] the
  // value then stands at column 77. A top member always starts at column 2 and pushes the rest to
  // the right.
  return "{" + top + (top.empty() ? "" : ", ") +
         R"("root": {"id": "r", "kind": "system", "children": )" + children + "}}";
}

TEST(ModelFileRefusals, EachBadFileGivesOneClearMessage) {
  struct Case {
    // Printed when a case fails, and used for nothing else.
    const char* what;
    std::string text;
    std::string message;
  };
  // One system and one object of the default kind, so the flow cases have both an allowed and a
  // refused end to name.
  const std::string two = R"([{"id": "s1", "kind": "system"}, {"id": "o1"}])";
  // Messages are compared whole, including place and path. The place is the key for an unknown or
  // repeated key, the value for a bad value, and the opening brace of the object for something
  // missing. The JSON path is followed by the object's id and name where they are known, and a
  // spelling suggestion comes last.
  const Case cases[] = {
      {"not an object", "[1, 2]", "bad.json:1:1: $: expected an object, got an array"},
      {"no root", R"({"flows": []})", R"(bad.json:1:1: $: missing "root")"},
      {"unknown top-level key", Plant("[]", R"("flow": [])"),
       R"(bad.json:1:2: $.flow: unknown key for a model file; did you mean "flows"?)"},
      {"missing id", Plant(R"([{"kind": "operation", "name": "Weld"}])"),
       R"(bad.json:1:53: $.root.children[0] (object named "Weld"): missing "id")"},
      {"duplicate id", Plant(R"([{"id": "a"}, {"id": "b", "children": [{"id": "a"}]}])"),
       R"(bad.json:1:98: $.root.children[1].children[0].id: duplicate id "a" (first at $.root.children[0]))"},
      {"id of the wrong type", Plant(R"([{"id": 7}])"),
       "bad.json:1:60: $.root.children[0].id: expected a string, got an integer"},
      {"negative duration", Plant(R"([{"id": "a", "duration": -2}])"),
       R"(bad.json:1:77: $.root.children[0].duration (object "a"): must not be negative (-2))"},
      {"duration of the wrong type", Plant(R"([{"id": "a", "duration5": "3"}])"),
       R"(bad.json:1:78: $.root.children[0].duration5 (object "a"): expected a number, got a string)"},
      {"negative cycle time", Plant(R"([{"id": "a", "kind": "system", "cycleTime": -1.5}])"),
       R"(bad.json:1:96: $.root.children[0].cycleTime (object "a"): must not be negative (-1.5))"},
      {"fractional process type", Plant(R"([{"id": "a", "processType": 2.5}])"),
       R"(bad.json:1:80: $.root.children[0].processType (object "a"): expected an integer, got 2.5)"},
      {"boolean of the wrong type", Plant(R"([{"id": "a", "driftable": 1}])"),
       R"(bad.json:1:78: $.root.children[0].driftable (object "a"): expected true or false, got an integer)"},
      {"unknown kind", Plant(R"([{"id": "a", "kind": "station"}])"),
       R"(bad.json:1:73: $.root.children[0].kind (object "a"): unknown kind "station" (expected "system", "operation" or "item"))"},
      {"item among children", Plant(R"([{"id": "a", "kind": "item"}])"),
       R"(bad.json:1:73: $.root.children[0].kind (object "a"): a path item belongs in the "pathItems" of an operation)"},
      // The id and name come after the problem: the object is read to its
      // end first.
      {"unknown key", Plant(R"([{"durtion": 3, "id": "a", "name": "Weld \"A\""}])"),
       R"(bad.json:1:54: $.root.children[0].durtion (object "a", "Weld \"A\""): unknown key for an object; did you mean "duration"?)"},
      {"object key on an item",
       Plant(R"([{"id": "a", "pathItems": [{"id": "i", "cycleTime": 1}]}])"),
       R"(bad.json:1:91: $.root.children[0].pathItems[0].cycleTime (object "i"): unknown key for a path item)"},
      {"link to an unknown id", Plant(R"([{"id": "a", "links": [{"from": "zz"}]}])"),
       R"(bad.json:1:84: $.root.children[0].links[0].from (object "a"): unknown id "zz")"},
      {"link without from", Plant(R"([{"id": "a", "links": [{"family": "linked"}]}])"),
       R"(bad.json:1:75: $.root.children[0].links[0] (object "a"): missing "from")"},
      {"unknown family",
       Plant(R"([{"id": "a"}, {"id": "b", "links": [{"from": "a", "family": "after"}]}])"),
       R"(bad.json:1:112: $.root.children[1].links[0].family (object "b"): unknown family "after" (expected linked, linkedA, linkedB, other, otherValue, otherA, otherB, start, end, cycle, extra or extraB))"},
      {"bad flags", Plant(R"([{"id": "a"}, {"id": "b", "links": [{"from": "a", "flags": [1]}]}])"),
       R"(bad.json:1:111: $.root.children[1].links[0].flags (object "b"): expected a [first, second] pair of integers)"},
      {"object linked to an item",
       Plant(R"([{"id": "a", "pathItems": [{"id": "i"}]}, {"id": "b", "links": [{"from": "i"}]}])"),
       R"(bad.json:1:125: $.root.children[1].links[0].from (object "b"): "i" is a path item (objects link to objects))"},
      {"item linked to an object further on",
       Plant(R"([{"id": "a", "pathItems": [{"id": "i", "links": [{"from": "b"}]}]}, {"id": "b"}])"),
       R"(bad.json:1:110: $.root.children[0].pathItems[0].links[0].from (object "i"): "b" is not a path item (items link to items))"},
      {"flow to an unknown id", Plant(two, R"("flows": [["s1", "s9"]])"),
       R"(bad.json:1:19: $.flows[0][1]: unknown id "s9")"},
      {"flow from an operation", Plant(two, R"("flows": [["o1", "s1"]])"),
       R"(bad.json:1:13: $.flows[0][0]: a flow joins systems; "o1" is not a system)"},
      {"flow that is no pair", Plant(two, R"("flows": [["s1"]])"),
       "bad.json:1:12: $.flows[0]: expected a [from, to] pair of ids, got an array of 1"},
      {"unknown configuration",
       Plant(R"([{"id": "a", "effectiveIn": ["A", "C"]}])", R"("configurations": ["A"])"),
       R"(bad.json:1:111: $.root.children[0].effectiveIn[1] (object "a"): unknown configuration "C" (the model has "A"))"},
      {"unknown configuration, the list coming last",
       R"({"root": {"id": "r", "effectiveIn": ["B"]}, "configurations": ["A"]})",
       R"(bad.json:1:38: $.root.effectiveIn[0] (object "r"): unknown configuration "B" (the model has "A"))"},
      {"misspelt configuration",
       Plant(R"([{"id": "a", "effectiveIn": ["Sprot"]}])",
             R"("configurations": ["City", "Sport"])"),
       R"(bad.json:1:118: $.root.children[0].effectiveIn[0] (object "a"): unknown configuration "Sprot" (the model has "City", "Sport"); did you mean "Sport"?)"},
      {"misspelt link id",
       Plant(R"([{"id": "fit-fork"}, {"id": "b", "links": [{"from": "fit-frok"}]}])"),
       R"(bad.json:1:104: $.root.children[1].links[0].from (object "b"): unknown id "fit-frok"; did you mean "fit-fork"?)"},
      {"numbered ids are no misspellings",
       Plant(R"([{"id": "op1"}, {"id": "b", "links": [{"from": "op9"}]}])"),
       R"(bad.json:1:99: $.root.children[1].links[0].from (object "b"): unknown id "op9")"},
      {"a link to an object whose id is taken is said with it",
       Plant(
           R"([{"id": "a"}, {"id": "a", "name": "Fit fork"}, {"id": "b", "links": [{"from": "fit-fork"}]}])"),
       R"(bad.json:1:73: $.root.children[1].id (object named "Fit fork"): duplicate id "a" (first at $.root.children[0]); 1 link or flow names an id that no object has, perhaps the one this object lacks: "fit-fork" (line 1))"},
      {"duplicate configuration", Plant("[]", R"("configurations": ["A", "A"])"),
       R"(bad.json:1:26: $.configurations[1]: duplicate configuration "A")"},
      {"configuration named like an object",
       Plant(R"([{"id": "A"}])", R"("configurations": ["A"])"),
       R"(bad.json:1:21: $.configurations[0]: configuration "A" has the id of the object at $.root.children[0])"},
      {"unknown selector", Plant("[]", R"("rules": {"driftingSystemSelector": "best"})"),
       R"(bad.json:1:38: $.rules.driftingSystemSelector: unknown selector "best" (expected "first", "last", "none" or "refuse"))"},
      {"negative proxy type", Plant("[]", R"("view": {"proxyType": -3})"),
       "bad.json:1:24: $.view.proxyType: must not be negative (-3)"},
      {"unknown time unit", Plant("[]", R"("timeUnit": "sec")"),
       R"(bad.json:1:14: $.timeUnit: unknown time unit "sec" (expected "s", "min" or "h"))"},
      {"model name of the wrong type", Plant("[]", R"("name": ["Line"])"),
       "bad.json:1:10: $.name: expected a string, got an array"},
      {"empty kind", Plant(R"([{"id": "a", "kind": ""}])"),
       R"(bad.json:1:73: $.root.children[0].kind (object "a"): unknown kind "" (expected "system", "operation" or "item"))"},
      {"integer beyond an int", Plant(R"([{"id": "a", "displayStatus": 4294967296}])"),
       R"(bad.json:1:82: $.root.children[0].displayStatus (object "a"): integer out of range)"},
      {"integer beyond a long long",
       Plant(R"([{"id": "a", "processType": 99999999999999999999999}])"),
       R"(bad.json:1:80: $.root.children[0].processType (object "a"): integer out of range)"},
      {"flag beyond an int",
       Plant(R"([{"id": "a"}, {"id": "b", "links": [{"from": "a", "flags": [0, 99999999999]}]}])"),
       R"(bad.json:1:115: $.root.children[1].links[0].flags[1] (object "b"): integer out of range)"},
      // Control characters and long texts are shown escaped and cut.
      {"control characters in a key and a name",
       Plant(R"([{"id": "a", "name": "A\u202e\u0007", "x\u001b[31m": 1}])"),
       R"(bad.json:1:90: $.root.children[0].x\u001b[31m (object "a", "A\u202e\u0007"): unknown key for an object)"},
      {"long kind", Plant(R"([{"id": "a", "kind": ")" + std::string(300, 'k') + "\"}]"),
       R"(bad.json:1:73: $.root.children[0].kind (object "a"): unknown kind ")" +
           std::string(200, 'k') + R"(..." (expected "system", "operation" or "item"))"},
      {"key given twice", Plant(R"([{"id": "a", "duration": 3, "duration": 4}])"),
       R"(bad.json:1:80: $.root.children[0].duration (object "a"): key given twice)"},
      {"key given twice in a comment", Plant("[]", R"("comment": {"x": 1, "x": 2})"),
       "bad.json:1:22: $.comment.x: key given twice"},
      {"number too large", Plant(R"([{"id": "a", "duration": 1e400}])"),
       R"(bad.json:1:77: $.root.children[0].duration (object "a"): invalid JSON: a number too large for a double)"},
      {"number too large in digits", Plant(R"([{"id": "a", "duration": 10e308}])"),
       R"(bad.json:1:77: $.root.children[0].duration (object "a"): a number too large for a double (10e308))"},
  };
  for (const Case& c : cases) {
    // EXPECT rather than ASSERT, so one changed message does not hide the others.
    EXPECT_EQ(c.message, RefusalOf(c.text)) << c.what;
  }
}

TEST(ModelFileRefusals, InvalidJsonNamesLineAndColumn) {
  // Texts that hold a NUL are built with an explicit length, since a plain literal would end at
  // that character. For {"root": {"id": "a"}} the JSON takes 21 characters, so length 22 takes in
  // the NUL, which is reported at column 22.
  const std::pair<std::string, std::string> cases[] = {
      {"{\n  \"root\": {\n    \"id\": \"a\",\n  }\n}",
       "bad.json:4:3: $.root (object \"a\"): invalid JSON: expected a key in double quotes"},
      {"", "bad.json:1:1: $: invalid JSON: the text holds no JSON value"},
      {"{\"root\":\n",
       "bad.json:2:1: $.root: invalid JSON: the text ends before the JSON value does"},
      // Columns count characters, not bytes.
      {"{\"root\": {\"name\": \"Öl\u00e9\", \"id\": \"a\" \"x\"}}",
       "bad.json:1:36: $.root (object \"a\", \"Öl\u00e9\"): invalid JSON: expected \",\" or \"}\" "
       "after "
       "the value"},
      {"{\"root\": {\"id\": \"a\"}} {}",
       "bad.json:1:23: $: invalid JSON: more text after the JSON value"},
      {std::string("{\"root\": {\"id\": \"a\"}}\0", 22),
       "bad.json:1:22: $: invalid JSON: a NUL character"},
      // Wherever it stands, a NUL is what is wrong.
      {std::string("\0{}", 3), "bad.json:1:1: $: invalid JSON: a NUL character"},
      {std::string("{\"root\": {\"id\": \"a\0\"}}", 22),
       "bad.json:1:19: $.root.id: invalid JSON: a NUL character"},
      {std::string("{\"root\": {\"id\": \"a\"\0}}", 22),
       "bad.json:1:20: $.root (object \"a\"): invalid JSON: a NUL character"},
      {"{\"root\": {\"id\": \"a\x01\"}}",
       "bad.json:1:19: $.root.id: invalid JSON: an unknown escape or a control character in a "
       "string"},
      {"{\"root\": {\"id\": \"\xff\"}}",
       "bad.json:1:18: $.root.id: invalid JSON: a string that is not valid UTF-8"},
      {"{\"root\": {\"children\": [{\"id\": \"a\"}, tru]}}",
       "bad.json:1:37: $.root.children[1]: invalid JSON: not a JSON value"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(message, RefusalOf(text));
}

// A UTF-8 sequence cut by the end of the text: the reading stops at the
// text's end instead of running past it (the sanitizer build catches that).
TEST(ModelFileRefusals, AUtf8SequenceCutByTheEndOfTheText) {
  // The text before the cut sequence is 17 characters long, so the incomplete character stands at
  // column 18, whichever lead bytes are used.
  const std::string expected =
      "bad.json:1:18: $.root.id: invalid JSON: a string that is not valid UTF-8";
  // Sequences that need two, three or four bytes and stop early: one of two, one and two of three,
  // one and three of four. No closing quote follows, so the lead bytes are the last bytes of the
  // text.
  for (const char* lead : {"\xc3", "\xe6", "\xe6\x97", "\xf0", "\xf0\x9f\x98"}) {
    EXPECT_EQ(expected, RefusalOf("{\"root\": {\"id\": \"" + std::string(lead))) << lead;
  }
  // The same fault read from disk, where the text comes from the file loader instead of a string.
  // Just the part after the file name is compared, because the path in front depends on where the
  // sources lie.
  try {
    ppr_host::PlantModel::LoadFile(ppr_test::SourcePath("tests/models/host/truncated-utf8.json"));
    ADD_FAILURE() << "the cut file was accepted";
  } catch (const ppr_host::ModelError& error) {
    EXPECT_NE(std::string(error.what())
                  .find(":1:19: $.root.id: invalid JSON: a string that is "
                        "not valid UTF-8"),
              std::string::npos)
        << error.what();
  }
}

TEST(ModelFileRefusals, NestingTooDeepNamesWhereTheLimitIsPassed) {
  // 600 levels of children: 1200 objects and arrays.
  std::string text = R"({"root": )";
  // Each level opens an object and an array, and the loop after it closes them in the same number,
  // so the text is valid JSON and the depth is its one problem.
  for (int level = 0; level < 600; ++level) {
    text += R"({"id": "n)" + std::to_string(level) + R"(", "children": [)";
  }
  for (int level = 0; level < 600; ++level) text += "]}";
  text += "}";
  // The document, the root and 499 levels of [children, object] are open:
  // the children array of n499 would be the 1001st level.
  std::string path = "$.root";
  // Object n0 is the root itself, so 499 steps lead to n499. The levels add up to 1 for the
  // document, 1 for the root and 499 times 2, which is exactly 1000; the next array is one too
  // many.
  for (int level = 1; level < 500; ++level) path += ".children[0]";
  path += ".children";
  // The offset 20 moves from the start of the match to its opening bracket, the last of the 21
  // characters searched for. This is a zero-based index, so the column is one higher.
  const size_t at = text.find(R"("n499", "children": [)") + 20;

  ppr_host::ModelCheck check = ppr_host::PlantModel::CheckText(text);
  // Reading ends at this problem. The deeper levels do not add further ones.
  ASSERT_EQ(1u, check.problems.size());
  const ppr_host::ModelProblem& problem = check.problems[0];
  EXPECT_EQ(path, problem.jsonPath);
  EXPECT_EQ(1, problem.line);
  EXPECT_EQ(static_cast<int>(at) + 1, problem.column);
  EXPECT_EQ("n499", problem.objectId);
  EXPECT_EQ("objects and arrays nested deeper than 1000 levels", problem.message);
  // The message keeps the path's start and end.
  const std::string message = RefusalOf(text);
  EXPECT_EQ(
      0u, message.find("bad.json:1:" + std::to_string(at + 1) + ": $.root.children[0].children[0]"))
      << message;
  // The path alone is about 6000 characters long: 499 steps of 12 characters each, and the two
  // ends. The printed message leaves out the middle, while jsonPath in the problem above keeps it
  // whole.
  EXPECT_NE(std::string::npos, message.find(".children[0] ... .children[0]")) << message;
  EXPECT_NE(std::string::npos,
            message.find(".children[0].children (object \"n499\"): objects and arrays nested "
                         "deeper than 1000 levels"))
      << message;
  EXPECT_LT(message.size(), 400u) << message;
}

// A file of the build tree for this test alone, removed when it ends.
class ScratchFile {
 public:
  // The name goes into the build tree's tests directory with a fixed prefix, so two tests using
  // the same name at once would share one file.
  explicit ScratchFile(const std::string& name)
      : path_(ppr_test::BinaryPath("tests/host-" + name)) {
    // Clears what an interrupted run may have left. Creating a pipe fails when the path already
    // exists, so the tests depend on this. The result is ignored, as there is usually nothing to
    // remove.
    std::remove(path_.c_str());
  }
  // Also runs when a failed ASSERT leaves the test early.
  ~ScratchFile() { std::remove(path_.c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

TEST(ModelFileRefusals, WhatIsNoRegularFileOrTooLargeIsNotRead) {
  const std::string directory = ppr_test::SourcePath("tests/models");
  ScratchFile pipe("pipe.json");
  // Needs the path to be free, which the constructor has just seen to. A pipe opened for reading
  // normally blocks until somebody writes, so a loader that did so would hang here.
  ASSERT_EQ(0, ::mkfifo(pipe.Path().c_str(), 0600));
  // A sparse file one byte over the limit: refused by its size, unread.
  ScratchFile huge("huge.json");
  { std::ofstream create(huge.Path()); }
  // Truncating upwards extends the file without storing data, so going past the limit costs hardly
  // any disk space. The file has to exist first, hence the stream opened and closed above.
  ASSERT_EQ(0,
            ::truncate(huge.Path().c_str(), static_cast<off_t>(ppr_host::kMaxModelFileBytes) + 1));
  // These refusals carry the file name and the reason but no line, column or JSON path, because no
  // text was looked at.
  const std::pair<std::string, std::string> cases[] = {
      {"/nonexistent/plant.json",
       "/nonexistent/plant.json: cannot read the file (No such file or directory)"},
      {directory, directory + ": cannot read the file (Is a directory)"},
      {"/dev/zero", "/dev/zero: cannot read the file (not a regular file)"},
      // Without a writer: refused at once instead of waiting for one.
      {pipe.Path(), pipe.Path() + ": cannot read the file (not a regular file)"},
      {huge.Path(),
       huge.Path() + ": cannot read the file (larger than the 1 GiB a model file may have)"},
  };
  // Runs each path through both entries: LoadFile throws the problem, CheckFile returns it in a
  // list. Both have to give the same text.
  for (const auto& [path, message] : cases) {
    try {
      ppr_host::PlantModel::LoadFile(path);
      ADD_FAILURE() << path << " accepted";
    } catch (const ppr_host::ModelError& error) {
      EXPECT_EQ(message, error.what());
      EXPECT_EQ(0, error.Problem().line);
    }
    const ppr_host::ModelCheck check = ppr_host::PlantModel::CheckFile(path);
    ASSERT_EQ(1u, check.problems.size()) << path;
    EXPECT_EQ(message, check.problems[0].Text(path));
  }
}

// Peak resident memory of this process, in KiB.
long PeakKilobytes() {
  // Linux gives ru_maxrss in KiB. It is a peak and never falls, so a difference of two calls shows
  // how far the work between them went beyond the earlier peak.
  rusage usage{};
  return ::getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : -1;
}

TEST(ModelFileRefusals, AFileOfNulsIsRefusedAtItsFirstByteUnread) {
  // A sparse file of the largest size a model file may have, all NULs.
  ScratchFile nuls("nuls.json");
  { std::ofstream create(nuls.Path()); }
  // Exactly the limit, so the size check lets the file through and its content has to be what
  // refuses it.
  ASSERT_EQ(0, ::truncate(nuls.Path().c_str(), static_cast<off_t>(ppr_host::kMaxModelFileBytes)));
  // Taken after the file was made, so that the difference covers the check alone.
  const long before = PeakKilobytes();
  const ppr_host::ModelCheck check = ppr_host::PlantModel::CheckFile(nuls.Path());
  ASSERT_EQ(1u, check.problems.size());
  EXPECT_EQ(nuls.Path() + ":1:1: $: invalid JSON: a NUL character",
            check.problems[0].Text(nuls.Path()));
  // Read whole, it would have taken a GiB.
  EXPECT_LT(PeakKilobytes() - before, 64 * 1024);
}

TEST(ModelFileRefusals, ARefusedFileLeavesNothingBehind) {
  // Stays loaded throughout and carries a setting, to show that failed loads leave another model
  // untouched.
  auto model = ppr_host::PlantModel::LoadText(
      Plant("[]", R"("rules": {"driftingSystemSelector": "first"})"));
  // The baseline includes the objects of the model above; the count at the end has to come back to
  // exactly this number.
  const long live = ZORBaseUnknown::LiveObjectCount();
  // Refused late, in the cross-reference pass, after every object was read;
  // and refused while objects are open.
  EXPECT_NE("(accepted)",
            RefusalOf(Plant(R"([{"id": "a"}, {"id": "b", "links": [{"from": "c"}]}])")));
  // The text breaks off after a comma with the root, a and b all still open, so their partly built
  // objects have to be released as the error leaves the loader.
  EXPECT_NE("(accepted)", RefusalOf(Plant(R"([{"id": "a", "children": [{"id": "b", )")));
  // A check collects problems instead of throwing, which is a different way out of the loader. Its
  // result is a temporary and is gone before the objects are counted.
  EXPECT_FALSE(ppr_host::PlantModel::CheckText(Plant(R"([{"id": 1}])")).problems.empty());
  EXPECT_EQ(live, ZORBaseUnknown::LiveObjectCount());
  EXPECT_EQ("first", model->DriftingSelector());
}

TEST(ModelFileCheck, GivesEveryProblemInFileOrder) {
  const std::string text = R"({
  "configurations": ["A"],
  "root": {"id": "line", "kind": "system", "children": [
    {"id": "s1", "kind": "system", "name": "Station 1", "cycletime": 60, "children": [
      {"id": "op1", "name": "Load", "duration": -1, "effectiveIn": ["B"]},
      {"durtion": 4, "id": "op2", "links": [{"from": "op9"}, {"from": "op1", "family": "after"}]},
      {"name": "Unnamed"}
    ]}
  ]},
  "flows": [["s1", "op1"]],
  "timeUnit": "d"
})";
  ppr_host::ModelCheck check = ppr_host::PlantModel::CheckText(text);
  // One problem is enough for a check to hand out no model, even though the rest of the file was
  // read.
  EXPECT_EQ(nullptr, check.model);
  std::vector<std::string> found;
  // Each problem is turned into its printed form, with the file name passed in as the loader would
  // do it.
  for (const ppr_host::ModelProblem& problem : check.problems)
    found.push_back(problem.Text("c.json"));
  const std::vector<std::string> expected = {
      R"(c.json:4:57: $.root.children[0].cycletime (object "s1", "Station 1"): unknown key for an object; did you mean "cycleTime"?)",
      R"(c.json:5:49: $.root.children[0].children[0].duration (object "op1", "Load"): must not be negative (-1))",
      R"(c.json:5:69: $.root.children[0].children[0].effectiveIn[0] (object "op1", "Load"): unknown configuration "B" (the model has "A"))",
      R"(c.json:6:8: $.root.children[0].children[1].durtion (object "op2"): unknown key for an object; did you mean "duration"?)",
      R"(c.json:6:88: $.root.children[0].children[1].links[1].family (object "op2"): unknown family "after" (expected linked, linkedA, linkedB, other, otherValue, otherA, otherB, start, end, cycle, extra or extraB))",
      // The link to an id that no object has is most likely to the object
      // without one: said there, once.
      R"(c.json:7:7: $.root.children[0].children[2] (object named "Unnamed"): missing "id"; 1 link or flow names an id that no object has, perhaps the one this object lacks: "op9" (line 6))",
      R"(c.json:10:20: $.flows[0][1]: a flow joins systems; "op1" is not a system)",
      R"(c.json:11:15: $.timeUnit: unknown time unit "d" (expected "s", "min" or "h"))",
  };
  EXPECT_EQ(expected, found);
  // Guards the indexing below: the comparison above goes on after a failure.
  ASSERT_GE(check.problems.size(), 2u);
  // The same problem taken apart, for callers that use the fields rather than the text. The
  // message holds the bare reason, without place, path or object.
  const ppr_host::ModelProblem& duration = check.problems[1];
  EXPECT_EQ(5, duration.line);
  EXPECT_EQ(49, duration.column);
  EXPECT_EQ("$.root.children[0].children[0].duration", duration.jsonPath);
  EXPECT_EQ("op1", duration.objectId);
  EXPECT_EQ("Load", duration.objectName);
  EXPECT_EQ("must not be negative (-1)", duration.message);
  EXPECT_EQ("", duration.suggestion);
  EXPECT_EQ("unknown key for an object", check.problems[0].message);
  // The suggestion is kept apart from the message and joined to it in the printed text.
  EXPECT_EQ("cycleTime", check.problems[0].suggestion);

  // The ordinary load refuses at the first problem, with the same text.
  EXPECT_EQ(expected[0], [&] {
    // RefusalOf cannot be used here, since it loads under the name bad.json and the expected texts
    // begin with c.json.
    try {
      ppr_host::PlantModel::LoadText(text, "c.json");
    } catch (const ppr_host::ModelError& error) {
      return std::string(error.what());
    }
    return std::string("(accepted)");
  }());

  // A check without problems hands over the loaded model, so the caller need not load it again.
  // The ids come with the root first.
  ppr_host::ModelCheck clean = ppr_host::PlantModel::CheckText(Plant(R"([{"id": "a"}])"));
  EXPECT_TRUE(clean.problems.empty());
  ASSERT_NE(nullptr, clean.model);
  EXPECT_EQ((std::vector<std::string>{"r", "a"}), clean.model->ObjectIds());
}

TEST(ModelFileCheck, StopsPastAThousandProblems) {
  std::string children = "[";
  // Each object has exactly one problem, its negative duration, so the position of a problem
  // equals the number in the object's id.
  for (int index = 0; index < 1500; ++index) {
    children += (index ? ", " : "") + std::string(R"({"id": "o)") + std::to_string(index) +
                R"(", "duration": -1})";
  }
  const ppr_host::ModelCheck check = ppr_host::PlantModel::CheckText(Plant(children + "]"));
  // The first thousand problems and one closing note. The problem at index 999 belongs to o999, so
  // none was dropped on the way.
  ASSERT_EQ(1001u, check.problems.size());
  EXPECT_EQ("o999", check.problems[999].objectId);
  const ppr_host::ModelProblem& note = check.problems.back();
  // The note concerns the file as a whole and so names no place in it.
  EXPECT_EQ("", note.jsonPath);
  EXPECT_EQ("more than 1000 problems: the file is not checked any further", note.message);
}

TEST(ModelFileCheck, SuggestsTheNearestKnownKey) {
  // Covers an added letter, a wrong capital, two swapped letters and a single replaced letter. An
  // empty text means that no known key is near enough: ix is one letter from id, while zq shares
  // nothing with it.
  const std::pair<const char*, const char*> cases[] = {
      {"durartion", R"(; did you mean "duration"?)"},
      {"Duration", R"(; did you mean "duration"?)"},
      {"chidlren", R"(; did you mean "children")"},
      {"effectivein", R"(; did you mean "effectiveIn")"},
      {"colour", ""},
      {"ix", R"(; did you mean "id"?)"},
      {"zq", ""},
  };
  for (const auto& [key, suggestion] : cases) {
    const std::string message =
        RefusalOf(Plant("[{\"id\": \"a\", \"" + std::string(key) + "\": 1}]"));
    const std::string unknown = "unknown key for an object";
    // Marks where the fixed wording starts, so place and path in front need not be spelt out for
    // each key.
    const size_t at = message.find(unknown);
    ASSERT_NE(std::string::npos, at) << message;
    // Compares as many characters as the case gives, which is why some cases may leave out the
    // closing question mark.
    EXPECT_EQ(std::string(suggestion), message.substr(at + unknown.size(), std::strlen(suggestion)))
        << message;
    // An empty suggestion matches any text in the comparison above, so the message must also be
    // shown to end right after the fixed wording.
    if (*suggestion == '\0') {
      EXPECT_EQ(message.size(), at + unknown.size()) << message;
    }
  }
}

TEST(ModelFileDefaults, AMinimalObjectTakesEveryDefault) {
  // The object gives an id and a comment. The comment is accepted as free text and has no effect
  // on the values read below.
  auto model = ppr_host::PlantModel::LoadText(Plant(R"([{"id": "a", "comment": "free text"}])"));
  EXPECT_EQ(3, model->ProxyType());
  EXPECT_TRUE(model->ConfigurationNames().empty());
  TEVITimedActivity_var a = ObjectAs<TEVITimedActivity>(*model, "a");
  // Without a name of its own an object is called by its id.
  EXPECT_EQ("a", a->GetName().str());
  EXPECT_DOUBLE_EQ(0.0, a->GetDuration());
  EXPECT_DOUBLE_EQ(0.0, a->GetDurationType7());
  EXPECT_EQ(1, a->IsExpandable());
  // Starts at the opposite of the expected result, so a getter that wrote nothing would be
  // noticed. The process type below starts at 0 for the same reason, as its default is 4.
  unsigned char driftable = 1;
  ObjectAs<TEVIPLMLmOperationAttributeMgt>(*model, "a")->GetDriftable(driftable);
  EXPECT_EQ(0, driftable);
  int type = 0;
  ObjectAs<TEVIMPObject>(*model, "a")->GetProcessType(type);
  EXPECT_EQ(4, type);
  EXPECT_EQ(0, ObjectAs<ZORIConfiguredObjectDisplay>(*model, "a")->GetDisplayStatus());

  // The model's name is the root's; no time unit, no rule.
  EXPECT_EQ("r", model->Name());
  EXPECT_EQ("", model->TimeUnit());
  EXPECT_EQ("", model->DriftingSelector());

  // The contrast to the default of 3 above: a view section in the file replaces it.
  auto track = ppr_host::PlantModel::LoadText(Plant("[]", R"("view": {"proxyType": 2})"));
  EXPECT_EQ(2, track->ProxyType());
}

TEST(ModelFileNumbers, ANumberThatADoubleHoldsIsReadHoweverItIsWritten) {
  const std::string zeros(400, '0');
  // Each number fits a double although its digits or exponent alone would not. A 1 with 400 zeros
  // times ten to the -400 is 1; 400 zeros after the point, then 25, times ten to the 401 is 2.5. A
  // zero stays zero under any exponent. The 17 digits with 292 zeros are the largest finite
  // double.
  const std::pair<std::string, double> cases[] = {
      {"1" + zeros + "e-400", 1.0},
      {"0." + zeros + "25e401", 2.5},
      {"0e999", 0.0},
      {"-0E+999", 0.0},
      {"1" + std::string(308, '0'), 1e308},
      {"17976931348623157" + std::string(292, '0'), 1.7976931348623157e308},
      {"1.25E+1", 12.5},
  };
  for (const auto& [written, value] : cases) {
    // A problem after the number is still shown where it is.
    const std::string text =
        Plant(R"([{"id": "a", "duration": )" + written + R"(}, {"id": "b", "duration": )" +
              written + R"(, "durtion": 1}])");
    const ppr_host::ModelCheck check = ppr_host::PlantModel::CheckText(text);
    // The misspelt key has to be the one problem: a number wrongly refused would add its own to
    // the list. The number is cut in the failure text, as it can be 400 digits long.
    ASSERT_EQ(1u, check.problems.size()) << written.substr(0, 40);
    // The column is searched for in the text because the two numbers before the key vary in
    // length. It shows that the loader still counts the characters as written, not those of a
    // shortened number.
    EXPECT_EQ("n.json:1:" + std::to_string(text.find("\"durtion\"") + 1) +
                  ": $.root.children[1].durtion (object \"b\"): unknown key for an object; did "
                  "you mean \"duration\"?",
              check.problems[0].Text("n.json"))
        << written.substr(0, 40);
    auto model = ppr_host::PlantModel::LoadText(
        Plant(R"([{"id": "a", "duration": )" + written + ", \"cycleTime\": " + written + "}]"));
    // Compared exactly, not within a tolerance: the long form has to give the same double as the
    // short one.
    EXPECT_EQ(value, ObjectAs<TEVITimedActivity>(*model, "a")->GetDuration()) << written;
  }
  // What a double cannot hold is still refused, the way it was.
  for (const std::string& written : {"1" + zeros, std::string("1e400"), "-1" + zeros + ".5"}) {
    EXPECT_NE(RefusalOf(Plant(R"([{"id": "a", "duration": )" + written + "}]"))
                  .find("a number too large for a double"),
              std::string::npos)
        << written.substr(0, 40);
  }
  // Digits in strings are text.
  auto named = ppr_host::PlantModel::LoadText(
      Plant(R"([{"id": "a", "name": ")" + std::string(400, '9') + R"(", "duration": 1e-400}])"));
  // Too small is not too large: 1e-400 is below what a double can hold and is read as 0 instead of
  // being refused. The 400 digits in the name do not trip the number check.
  EXPECT_EQ(0.0, ObjectAs<TEVITimedActivity>(*named, "a")->GetDuration());
}

TEST(ModelFileNumbers, AnIntegerMayBeWrittenWithAWholeValue) {
  // A fraction or exponent is allowed as long as the value is whole: 3.0 is 3, -2e0 is -2 and
  // 100e-1 is 10. The integers within a link, its type and flags, follow the same rule.
  auto model = ppr_host::PlantModel::LoadText(
      Plant(R"([{"id": "a", "processType": 3.0, "displayStatus": -2e0, "category": 100e-1},)"
            R"( {"id": "b", "links": [{"from": "a", "type": 1.0, "flags": [0.0, 1E0]}]}])"));
  int type = 0;
  ObjectAs<TEVIMPObject>(*model, "a")->GetProcessType(type);
  EXPECT_EQ(3, type);
  EXPECT_EQ(-2, ObjectAs<ZORIConfiguredObjectDisplay>(*model, "a")->GetDisplayStatus());
  // The value decides, not the spelling. 4.5 and 0.5 are not whole, 3e10 is whole but beyond an
  // int, and -1.0 passes as an integer and is then refused for its sign, shown as -1.
  const std::pair<std::string, std::string> refused[] = {
      {R"([{"id": "a", "processType": 4.5}])",
       "processType (object \"a\"): expected an integer, got 4.5"},
      {R"([{"id": "a", "displayStatus": 3e10}])",
       "displayStatus (object \"a\"): integer out of range"},
      {R"([{"id": "a", "structureMode": -1.0}])", "must not be negative (-1)"},
      {R"([{"id": "a"}, {"id": "b", "links": [{"from": "a", "flags": [0.5, 1]}]}])",
       "flags[0] (object \"b\"): expected an integer, got 0.5"},
  };
  for (const auto& [children, message] : refused) {
    const std::string refusal = RefusalOf(Plant(children));
    // Just a part of the message is searched for, so these cases do not depend on columns.
    EXPECT_NE(refusal.find(message), std::string::npos) << refusal;
  }
}

TEST(ModelFileDefaults, TheModelsNameAndTimeUnit) {
  // These are the three units the loader accepts, and they are given back as written.
  for (const char* unit : {"s", "min", "h"}) {
    auto model = ppr_host::PlantModel::LoadText(
        Plant("[]", R"("name": "Body shop", "timeUnit": ")" + std::string(unit) + "\""));
    // A name at the top of the file takes the place of the root's, which would be r here.
    EXPECT_EQ("Body shop", model->Name());
    EXPECT_EQ(unit, model->TimeUnit());
  }
}

TEST(ModelFileExamples, TheDocumentedExampleLoads) {
  // Reads the documentation itself, so an example that no longer loads fails here. If the file
  // cannot be opened the text stays empty, and the search for the opening fence stops the test.
  std::ifstream in(ppr_test::SourcePath("docs/model-format.md"));
  std::stringstream text;
  text << in.rdbuf();
  const std::string document = text.str();
  const size_t start = document.find("```json\n");
  ASSERT_NE(std::string::npos, start);
  // Searching starts behind the opening fence, which is 8 characters long with its line end. From
  // the start position itself the search would find the opening fence again.
  const size_t end = document.find("```", start + 8);
  ASSERT_NE(std::string::npos, end);
  auto model = ppr_host::PlantModel::LoadText(document.substr(start + 8, end - start - 8),
                                              "model-format.md");
  // The names and the count of seven objects belong to the example in the document and have to
  // change along with it.
  EXPECT_EQ((std::vector<std::string>{"Sedan", "Estate"}), model->ConfigurationNames());
  EXPECT_EQ(7u, model->ObjectIds().size());
}

TEST(ModelFileExamples, TheAssemblyLineLoads) {
  auto model = ppr_host::PlantModel::LoadFile(ppr_test::SourcePath("examples/assembly-line.json"));
  // A lower bound, so objects may be added to the example without touching the test. The number of
  // configurations and the selector are fixed.
  EXPECT_GE(model->ObjectIds().size(), 30u);
  EXPECT_EQ(2u, model->ConfigurationNames().size());
  EXPECT_EQ("first", model->DriftingSelector());
}

// The key lookup names each key's text again: every key is found by its
// own text, and a text one letter off or one letter longer by none.
TEST(ModelFileKeys, EveryKeyIsFoundByItsTextAlone) {
  // Walks the enumeration by number, which relies on the keys running from 0 to one below the
  // count without gaps.
  for (int key = 0; key < ppr_host::kModelKeyCount; ++key) {
    const std::string text = ppr_host::ModelKeyText(static_cast<ppr_host::ModelKey>(key));
    // The lookup takes a pointer and a length and returns the key's number, so it has to lead back
    // to the key the text came from.
    EXPECT_EQ(key, ppr_host::FindModelKey(text.data(), text.size())) << text;
    std::string changed = text;
    // Swaps the last letter for x, or for y where it already is x, so the text always differs. A
    // new key that differs from an existing one by such a last letter alone would break this
    // check.
    changed.back() = changed.back() == 'x' ? 'y' : 'x';
    EXPECT_EQ(ppr_host::kUnknownKey, ppr_host::FindModelKey(changed.data(), changed.size()));
    const std::string longer = text + "x";
    EXPECT_EQ(ppr_host::kUnknownKey, ppr_host::FindModelKey(longer.data(), longer.size()));
  }
}

}  // namespace

namespace {

// Where the file stores a link, found again for a model that loaded: by the
// link's JSON path, and its line and column as the loader counts them.
TEST(ModelFilePlaces, ALinkIsFoundByItsPathAndPlace) {
  ScratchFile file("places.json");
  {
    // Opened as binary so that the bytes arrive unchanged. The stream lives in a block of its own,
    // which closes the file and writes it out before the model is loaded.
    std::ofstream write(file.Path(), std::ios::binary);
    // A byte-order mark, a name of two-byte characters before the link on
    // its line, and a cycle link before the plain one of the same pair.
    write << "\xEF\xBB\xBF{\"root\": {\"id\": \"r\", \"kind\": \"system\", \"children\": [\n"
             "  {\"id\": \"a\", \"duration\": 1},\n"
             "  {\"id\": \"b\", \"name\": \"\xC3\xA9t\xC3\xA9\", \"links\": [{\"from\": \"a\", "
             "\"family\": \"cycle\"}, {\"from\": \"a\", \"family\": \"start\"}]}\n"
             "]}}\n";
  }
  auto model = ppr_host::PlantModel::LoadFile(file.Path());
  // The successor comes first and the predecessor second. Of the two links between them the cycle
  // one at links[0] is passed over, and links[1] is given with its family.
  EXPECT_EQ(model->LinkPlace("b", "a"),
            (std::pair<std::string, std::string>("$.root.children[1].links[1]", "start")));
  // The direction matters: nothing leads from b to a. An unknown pair and an unknown id both give
  // a pair of empty texts rather than an error.
  EXPECT_EQ(model->LinkPlace("a", "b"), (std::pair<std::string, std::string>()));
  EXPECT_EQ(model->LinkPlace("nobody", "a"), (std::pair<std::string, std::string>()));

  // Starts outside the range of real places, so that a value left unwritten is noticed.
  int line = -1;
  int column = -1;
  EXPECT_TRUE(
      ppr_host::PlantModel::FindInFile(file.Path(), "$.root.children[1].links[1]", line, column));
  // Lines count from 1, and the root opens on the first, so the object b stands on the third. The
  // place is the opening brace of the link.
  EXPECT_EQ(line, 3);
  EXPECT_EQ(column, 74);  // each two-byte character one column
  EXPECT_TRUE(ppr_host::PlantModel::FindInFile(file.Path(), "$.root", line, column));
  EXPECT_EQ(line, 1);
  EXPECT_EQ(column, 11);  // the byte-order mark counts one, as in the loader's places
  // An index past the two children, an unknown key, a path without the leading dollar sign, and an
  // index that is not a number. All are answered with false.
  for (const char* absent : {"$.root.children[2]", "$.nothing", "root", "$.root.children[x]"}) {
    EXPECT_FALSE(ppr_host::PlantModel::FindInFile(file.Path(), absent, line, column)) << absent;
    // The line is set back to 0 on failure; without that it would still hold the 1 from the lookup
    // before.
    EXPECT_EQ(line, 0) << absent;
  }
  // A file that cannot be opened gives false as well, where loading it would throw.
  EXPECT_FALSE(ppr_host::PlantModel::FindInFile("/nonexistent.json", "$.root", line, column));
}

}  // namespace
