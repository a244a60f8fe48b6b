// The MS Project XML export, checked two ways: against our subset schema of
// the format (xmllint), and through a real reader, the MS Project importer
// that Planner ships as an XSLT stylesheet (xsltproc). Every task, every
// level of the outline and every link with its type and lag must come
// through, and every link of the model must be written or named in a
// warning. Where nothing is left out, an as-soon-as-possible schedule of
// the file under MS Project's rules gives back our times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PlantGenerator.h"
#include "TestPaths.h"
#include "ToolRunner.h"

namespace {

using namespace ppr_tool_test;
using nlohmann::json;

// Debian's planner-data puts it here.
const char* const kPlannerImporter = "/usr/share/planner/stylesheets/msp2planner.xsl";

// Why the checks cannot run here; empty when xmllint, xsltproc and the
// importer are installed (scripts/deps.sh installs them, and CI runs it).
std::string MissingTool() {
  for (const char* tool : {"xmllint", "xsltproc"}) {
    if (RunCommand(std::string("command -v ") + tool).status != 0) {
      return std::string(tool) + " is not installed (bash scripts/deps.sh installs it)";
    }
  }
  if (RunCommand(std::string("test -r ") + kPlannerImporter).status != 0) {
    return std::string(kPlannerImporter) +
           " is missing (the package planner-data; bash scripts/deps.sh installs it)";
  }
  return "";
}

// An element of a document: enough XML for the two documents read here
// (no DTD, no CDATA; comments and declarations are skipped).
struct XmlNode {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;
  std::vector<XmlNode> children;

  std::vector<const XmlNode*> All(const std::string& childName) const {
    std::vector<const XmlNode*> found;
    for (const XmlNode& child : children) {
      if (child.name == childName) found.push_back(&child);
    }
    return found;
  }
  const XmlNode* Child(const std::string& childName) const {
    for (const XmlNode& child : children) {
      if (child.name == childName) return &child;
    }
    return nullptr;
  }
  std::string Text(const std::string& childName) const {
    const XmlNode* child = Child(childName);
    return child != nullptr ? child->text : "";
  }
};

std::string DecodeEntities(const std::string& text) {
  std::string decoded;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '&') {
      decoded += text[at];
      continue;
    }
    const size_t end = text.find(';', at);
    const std::string entity = text.substr(at + 1, end - at - 1);
    const std::map<std::string, char> named = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    auto found = named.find(entity);
    EXPECT_NE(found, named.end()) << "entity &" << entity << ";";
    if (found != named.end()) decoded += found->second;
    at = end;
  }
  return decoded;
}

XmlNode ParseXml(const std::string& text) {
  XmlNode document;
  std::vector<XmlNode*> open{&document};
  size_t at = 0;
  while (at < text.size()) {
    const size_t tagStart = text.find('<', at);
    if (tagStart == std::string::npos) break;
    open.back()->text += DecodeEntities(text.substr(at, tagStart - at));
    if (text.compare(tagStart, 4, "<!--") == 0) {
      at = text.find("-->", tagStart) + 3;
      continue;
    }
    const size_t tagEnd = text.find('>', tagStart);
    std::string tag = text.substr(tagStart + 1, tagEnd - tagStart - 1);
    at = tagEnd + 1;
    if (tag[0] == '?' || tag[0] == '!') continue;
    if (tag[0] == '/') {
      open.pop_back();
      continue;
    }
    const bool empty = tag.back() == '/';
    if (empty) tag.pop_back();
    XmlNode node;
    size_t position = tag.find_first_of(" \t\n");
    node.name = tag.substr(0, position);
    while (position != std::string::npos) {
      const size_t nameStart = tag.find_first_not_of(" \t\n", position);
      if (nameStart == std::string::npos) break;
      const size_t equals = tag.find('=', nameStart);
      const char quote = tag[equals + 1];
      const size_t valueEnd = tag.find(quote, equals + 2);
      node.attributes[tag.substr(nameStart, equals - nameStart)] =
          DecodeEntities(tag.substr(equals + 2, valueEnd - equals - 2));
      position = valueEnd + 1;
    }
    open.back()->children.push_back(std::move(node));
    if (!empty) open.push_back(&open.back()->children.back());
  }
  return document;
}

// Seconds of "PT{h}H{m}M{s}S".
long long DurationSeconds(const std::string& text) {
  int hours = 0, minutes = 0, seconds = 0;
  EXPECT_EQ(std::sscanf(text.c_str(), "PT%dH%dM%dS", &hours, &minutes, &seconds), 3) << text;
  return hours * 3600LL + minutes * 60LL + seconds;
}

// Planner's form of a time `seconds` after 2024-01-01T00:00:00 UTC.
std::string PlannerTime(long long seconds) {
  std::tm start{};
  start.tm_year = 124;
  start.tm_mday = 1;
  const std::time_t at = timegm(&start) + static_cast<std::time_t>(seconds);
  std::tm time{};
  gmtime_r(&at, &time);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &time);
  return text;
}

// Planner's form of "YYYY-MM-DDTHH:MM:SS", as the importer makes it.
std::string PlannerTimeOf(const std::string& dateTime) {
  std::string text;
  for (char character : dateTime) {
    if (character != '-' && character != ':') text += character;
  }
  return text + "Z";
}

double SecondsPerUnit(const json& model) {
  const std::string unit = model.value("timeUnit", "");
  return unit == "s" ? 1.0 : unit == "min" ? 60.0 : 3600.0;
}

// A task that Planner read, with its place in Planner's tree.
struct PlannerTask {
  const XmlNode* node;
  std::string parentId;  // "" at the top
  int depth;
};

void CollectPlannerTasks(const XmlNode& parent, const std::string& parentId, int depth,
                         std::vector<PlannerTask>& tasks) {
  for (const XmlNode* task : parent.All("task")) {
    tasks.push_back({task, parentId, depth});
    CollectPlannerTasks(*task, task->attributes.at("id"), depth + 1, tasks);
  }
}

// What the importer reads must be what we wrote: every task with its name,
// times, duration, milestone flag and place in the outline, every link
// with its type and lag.
void ExpectPlannerReadsWhatWeWrote(const XmlNode& tasks, const XmlNode& planner) {
  const XmlNode* project = planner.Child("project");
  ASSERT_NE(project, nullptr);
  std::vector<PlannerTask> read;
  CollectPlannerTasks(*project->Child("tasks"), "", 1, read);
  const std::vector<const XmlNode*> written = tasks.All("Task");
  ASSERT_EQ(read.size(), written.size()) << "tasks lost or made up by the importer";
  std::map<std::string, std::string> idOfUid;
  std::map<std::string, std::string> idOfOutline;
  for (const XmlNode* task : written) {
    idOfUid[task->Text("UID")] = task->Text("ID");
    idOfOutline[task->Text("OutlineNumber")] = task->Text("ID");
  }
  for (size_t index = 0; index < written.size(); ++index) {
    const XmlNode& ours = *written[index];
    const PlannerTask& theirs = read[index];
    const auto& attributes = theirs.node->attributes;
    const std::string outline = ours.Text("OutlineNumber");
    SCOPED_TRACE("task " + ours.Text("ID") + " " + outline + " " + ours.Text("Name"));
    EXPECT_EQ(attributes.at("id"), ours.Text("ID"));
    EXPECT_EQ(attributes.at("name"), ours.Text("Name"));
    EXPECT_EQ(theirs.depth, std::stoi(ours.Text("OutlineLevel")));
    const size_t lastDot = outline.rfind('.');
    EXPECT_EQ(theirs.parentId,
              lastDot == std::string::npos ? "" : idOfOutline.at(outline.substr(0, lastDot)));
    EXPECT_EQ(attributes.at("start"), PlannerTimeOf(ours.Text("Start")));
    EXPECT_EQ(attributes.at("end"), PlannerTimeOf(ours.Text("Finish")));
    EXPECT_EQ(std::stoll(attributes.at("duration")), DurationSeconds(ours.Text("Duration")));
    EXPECT_EQ(attributes.at("type"), ours.Text("Milestone") == "1" ? "milestone" : "normal");
    const std::vector<const XmlNode*> links = ours.All("PredecessorLink");
    const std::vector<const XmlNode*> predecessors =
        theirs.node->Child("predecessors")->All("predecessor");
    ASSERT_EQ(predecessors.size(), links.size());
    for (size_t link = 0; link < links.size(); ++link) {
      const auto& predecessor = predecessors[link]->attributes;
      EXPECT_EQ(predecessor.at("predecessor-id"), idOfUid.at(links[link]->Text("PredecessorUID")));
      const char* const typeNames[] = {"FF", "FS", "SF", "SS"};
      EXPECT_EQ(predecessor.at("type"), typeNames[std::stoi(links[link]->Text("Type"))]);
      EXPECT_EQ(std::stoll(predecessor.at("lag")), std::stoll(links[link]->Text("LinkLag")) * 6);
    }
  }
}

// Every row of our classic solve is a task at its level, under its
// parent's task, at our times.
void ExpectEveryRowAtOurTimes(const std::string& modelPath, const json& model,
                              const std::map<std::string, const XmlNode*>& taskOf) {
  ToolResult solved = RunTool("solve " + modelPath + " --format json");
  ASSERT_EQ(solved.status, 0) << solved.err;
  const double perUnit = SecondsPerUnit(model);
  const json rows = json::parse(solved.out)["rows"];
  std::map<std::string, bool> hasChildren;
  for (const json& row : rows) {
    const json& path = row["path"];
    if (path.size() > 1) hasChildren[path[path.size() - 2]] = true;
  }
  for (const json& row : rows) {
    const std::string id = row["object"];
    auto found = taskOf.find(id);
    ASSERT_NE(found, taskOf.end()) << id << " has no task";
    const XmlNode& task = *found->second;
    const json& path = row["path"];
    EXPECT_EQ(std::stoul(task.Text("OutlineLevel")), path.size()) << id;
    if (path.size() > 1) {
      const std::string outline = task.Text("OutlineNumber");
      EXPECT_EQ(taskOf.at(path[path.size() - 2])->Text("OutlineNumber"),
                outline.substr(0, outline.rfind('.')))
          << id;
    }
    const auto seconds = [perUnit](double units) { return std::llround(units * perUnit); };
    EXPECT_EQ(PlannerTimeOf(task.Text("Start")), PlannerTime(seconds(row["start"]))) << id;
    EXPECT_EQ(PlannerTimeOf(task.Text("Finish")), PlannerTime(seconds(row["end"]))) << id;
    EXPECT_EQ(task.Text("Summary"), hasChildren[id] ? "1" : "0") << id;
  }
}

// The written type and lag (tenths of a minute) a model link asks for.
std::pair<int, long long> ExpectedLink(const json& link, const json& model) {
  const std::string family = link.value("family", "linked");
  const double value = link.value("value", 0.0);
  const double cycle = model["root"].value("cycleTime", -1.0);
  const double perTenth = SecondsPerUnit(model) / 6.0;
  const auto tenths = [perTenth](double units) { return std::llround(units * perTenth); };
  if (family == "end") return {0, 0};
  if (family == "cycle") return {3, tenths(cycle)};
  if (family == "start") return {3, 0};
  if (family == "linkedB" || family == "otherB") return {3, tenths(value)};
  if (family == "linkedA" || family == "otherA" || family == "otherValue") {
    return {1, tenths(value)};
  }
  return {1, 0};
}

void CollectLinks(const json& object, std::vector<std::pair<std::string, json>>& links,
                  std::map<std::string, std::string>& parentOf) {
  for (const json& link : object.value("links", json::array()))
    links.push_back({object["id"], link});
  for (const json& child : object.value("children", json::array())) {
    parentOf[child["id"]] = object["id"];
    CollectLinks(child, links, parentOf);
  }
}

// Each pair of rows with model links has one written link, of the type and
// lag of one of them, unless every link of the pair is named as left out.
void ExpectEveryModelLinkWrittenOrWarned(const json& model, const std::string& warnings,
                                         const std::map<std::string, const XmlNode*>& taskOf) {
  std::vector<std::pair<std::string, json>> links;
  std::map<std::string, std::string> parentOf;
  CollectLinks(model["root"], links, parentOf);
  const auto isAncestor = [&parentOf](const std::string& ancestor, std::string object) {
    while (parentOf.count(object)) {
      object = parentOf.at(object);
      if (object == ancestor) return true;
    }
    return false;
  };
  for (const auto& [to, link] : links) {
    const std::string from = link["from"];
    SCOPED_TRACE(to + " <- " + from + " " + link.dump());
    const auto expected = ExpectedLink(link, model);
    // A start-to-start link from an ancestor comes from its first subtask;
    // with a lag of 0 or less the nesting keeps it.
    const bool fromAncestor = isAncestor(from, to);
    if (fromAncestor && expected.first == 3 && expected.second <= 0) continue;
    const XmlNode* written = nullptr;
    if (taskOf.count(to) && taskOf.count(from)) {
      const std::string fromKey = fromAncestor ? "first subtask of " + from : from;
      for (const XmlNode* candidate : taskOf.at(to)->All("PredecessorLink")) {
        if (taskOf.count(fromKey) &&
            candidate->Text("PredecessorUID") == taskOf.at(fromKey)->Text("UID")) {
          ASSERT_EQ(written, nullptr) << "two links for one pair";
          written = candidate;
        }
      }
    }
    if (written == nullptr) {
      bool warned = false;
      size_t lineStart = 0;
      while (!warned && lineStart < warnings.size()) {
        size_t lineEnd = warnings.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = warnings.size();
        const std::string line = warnings.substr(lineStart, lineEnd - lineStart);
        warned = line.find("left out") != std::string::npos &&
                 (line.find("(" + to + ")") != std::string::npos ||
                  line.find("'" + to + "'") != std::string::npos);
        lineStart = lineEnd + 1;
      }
      EXPECT_TRUE(warned) << "a link neither written nor warned of:\n" << warnings;
      continue;
    }
    // The written link is that of one of the pair's links.
    bool matches = false;
    for (const auto& [otherTo, other] : links) {
      if (otherTo != to || other["from"] != from) continue;
      const auto expected = ExpectedLink(other, model);
      matches = matches || (std::stoi(written->Text("Type")) == expected.first &&
                            std::stoll(written->Text("LinkLag")) == expected.second);
    }
    EXPECT_TRUE(matches) << "written: type " << written->Text("Type") << ", lag "
                         << written->Text("LinkLag");
  }
}

// Seconds since 1970 of "YYYY-MM-DDTHH:MM:SS" (UTC).
long long EpochSeconds(const std::string& dateTime) {
  std::tm time{};
  EXPECT_NE(strptime(dateTime.c_str(), "%Y-%m-%dT%H:%M:%S", &time), nullptr) << dateTime;
  return static_cast<long long>(timegm(&time));
}

// Schedules the file as MS Project does on its 24-hour calendar, as soon as
// possible from the project start: a task starts after the links into it
// and into each of its summary tasks (a summary task's links hold all of its
// subtasks), a summary task spans its subtasks. Every task must land on the
// times we wrote.
void ExpectMsProjectSchedulesOurTimes(const XmlNode& project) {
  struct Link {
    size_t from;
    int type;
    long long lag;  // seconds
  };
  struct Scheduled {
    int parent = -1;
    bool summary = false;
    long long duration = 0;
    long long start = 0;
    long long finish = 0;
    std::vector<Link> links;
  };
  const long long projectStart = EpochSeconds(project.Text("StartDate"));
  const std::vector<const XmlNode*> written = project.Child("Tasks")->All("Task");
  std::map<std::string, size_t> byUid;
  std::map<std::string, int> byOutline;
  std::vector<Scheduled> tasks(written.size());
  for (size_t index = 0; index < written.size(); ++index) {
    const XmlNode& task = *written[index];
    byUid[task.Text("UID")] = index;
    const std::string outline = task.Text("OutlineNumber");
    byOutline[outline] = static_cast<int>(index);
    const size_t dot = outline.rfind('.');
    if (dot != std::string::npos) tasks[index].parent = byOutline.at(outline.substr(0, dot));
    tasks[index].summary = task.Text("Summary") == "1";
    tasks[index].duration = DurationSeconds(task.Text("Duration"));
  }
  for (size_t index = 0; index < written.size(); ++index) {
    for (const XmlNode* link : written[index]->All("PredecessorLink")) {
      tasks[index].links.push_back({byUid.at(link->Text("PredecessorUID")),
                                    std::stoi(link->Text("Type")),
                                    std::stoll(link->Text("LinkLag")) * 6});
    }
  }
  for (size_t pass = 0; pass <= tasks.size(); ++pass) {
    bool changed = false;
    for (size_t index = 0; index < tasks.size(); ++index) {
      Scheduled& task = tasks[index];
      if (task.summary) continue;
      long long start = 0;
      for (int holder = static_cast<int>(index); holder >= 0; holder = tasks[holder].parent) {
        for (const Link& link : tasks[static_cast<size_t>(holder)].links) {
          const Scheduled& from = tasks[link.from];
          switch (link.type) {
            case 0:  // finish-to-finish, only ever into a task without subtasks
              start = std::max(start, from.finish + link.lag - task.duration);
              break;
            case 3:
              start = std::max(start, from.start + link.lag);
              break;
            default:
              start = std::max(start, from.finish + link.lag);
          }
        }
      }
      changed = changed || start != task.start;
      task.start = start;
      task.finish = start + task.duration;
    }
    // Subtasks follow their summary task in the file.
    for (size_t index = tasks.size(); index-- > 0;) {
      if (!tasks[index].summary) continue;
      bool first = true;
      for (const Scheduled& child : tasks) {
        if (child.parent != static_cast<int>(index)) continue;
        tasks[index].start = first ? child.start : std::min(tasks[index].start, child.start);
        tasks[index].finish = first ? child.finish : std::max(tasks[index].finish, child.finish);
        first = false;
      }
    }
    if (!changed) break;
  }
  for (size_t index = 0; index < tasks.size(); ++index) {
    const XmlNode& task = *written[index];
    EXPECT_EQ(tasks[index].start, EpochSeconds(task.Text("Start")) - projectStart)
        << "start of " << task.Text("Notes");
    EXPECT_EQ(tasks[index].finish, EpochSeconds(task.Text("Finish")) - projectStart)
        << "finish of " << task.Text("Notes");
  }
}

// Exports the model, validates the file against our schema, reads it with
// the importer and checks everything above. Gives our document.
XmlNode ExportAndCheck(const std::string& modelPath, std::string* warnings = nullptr) {
  ToolResult exported = RunTool("solve " + modelPath + " --format mspdi");
  EXPECT_EQ(exported.status, 0) << exported.err;
  if (warnings != nullptr) *warnings = exported.err;
  const std::string file = Scratch("plan.xml");
  WriteFile(file, exported.out);
  ToolResult valid = RunCommand("xmllint --noout --schema " +
                                ppr_test::SourcePath("tests/tool/mspdi-subset.xsd") + " " + file);
  EXPECT_EQ(valid.status, 0) << valid.err;
  ToolResult read = RunCommand(std::string("xsltproc ") + kPlannerImporter + " " + file);
  EXPECT_EQ(read.status, 0) << read.err;

  XmlNode document = ParseXml(exported.out);
  const XmlNode* project = document.Child("Project");
  EXPECT_NE(project, nullptr);
  if (project == nullptr) return document;
  EXPECT_EQ(project->attributes.at("xmlns"), "http://schemas.microsoft.com/project");
  ExpectPlannerReadsWhatWeWrote(*project->Child("Tasks"), ParseXml(read.out));

  std::map<std::string, const XmlNode*> taskOf;
  for (const XmlNode* task : project->Child("Tasks")->All("Task")) {
    const std::string notes = task->Text("Notes");
    if (notes.rfind("object ", 0) == 0) taskOf[notes.substr(7)] = task;
    for (const std::string first : {"start of object ", "own work of object "}) {
      if (notes.rfind(first, 0) == 0)
        taskOf["first subtask of " + notes.substr(first.size())] = task;
    }
  }
  const json model = json::parse(ReadFile(modelPath));
  ExpectEveryRowAtOurTimes(modelPath, model, taskOf);
  ExpectEveryModelLinkWrittenOrWarned(model, exported.err, taskOf);
  // Where nothing is left out or rounded, a scheduler keeps our times.
  if (exported.err.find("pprsolve: warning:") == std::string::npos) {
    ExpectMsProjectSchedulesOurTimes(*project);
  }
  return document;
}

class MspdiPlant : public ::testing::TestWithParam<const char*> {};

TEST_P(MspdiPlant, ValidatesAndComesThroughTheImporter) {
  const std::string missing = MissingTool();
  if (!missing.empty()) GTEST_SKIP() << missing;
  ExportAndCheck(ppr_test::SourcePath(GetParam()));
}

// The example plants, pprgen's plants (every link family, material flows),
// and a model of every link the export writes or leaves out.
INSTANTIATE_TEST_SUITE_P(
    Models, MspdiPlant,
    ::testing::Values("examples/assembly-line.json", "examples/coffee-machine.json",
                      "examples/two-stations.json", "tests/golden/models/plain-3x8.json",
                      "tests/golden/models/flow-2x3.json", "tests/models/tool/mspdi-links.json"));

// The tests' generator: composite operations with work of their own, lags
// of every sign on the half unit.
class MspdiGeneratedPlant : public ::testing::TestWithParam<int> {};

TEST_P(MspdiGeneratedPlant, ValidatesAndComesThroughTheImporter) {
  const std::string missing = MissingTool();
  if (!missing.empty()) GTEST_SKIP() << missing;
  const std::string modelPath = Scratch("plant.json");
  WriteFile(modelPath, GeneratePlant(static_cast<uint64_t>(GetParam())).model.dump(1));
  ExportAndCheck(modelPath);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MspdiGeneratedPlant, ::testing::Range(1, 9));

const XmlNode& TaskNamed(const XmlNode& document, const std::string& notes) {
  for (const XmlNode* task : document.Child("Project")->Child("Tasks")->All("Task")) {
    if (task->Text("Notes") == notes) return *task;
  }
  ADD_FAILURE() << "no task with the notes " << notes;
  static const XmlNode none;
  return none;
}

// The links of mspdi-links.json as the file writes them, and what is left
// out, hand-worked (times in minutes, lags in tenths of a minute).
TEST(MspdiExport, WritesEachLinkAndSaysWhatItLeavesOut) {
  const std::string missing = MissingTool();
  if (!missing.empty()) GTEST_SKIP() << missing;
  std::string warnings;
  const XmlNode document =
      ExportAndCheck(ppr_test::SourcePath("tests/models/tool/mspdi-links.json"), &warnings);
  const struct {
    const char* notes;
    const char* type;
    const char* lag;
  } links[] = {
      {"object b", "1", "-10"},  // finish-to-start, lag -1 min
      {"object c", "0", "0"},    // end together: finish-to-finish
      {"object d", "3", "1"},    // start-to-start 0.05 min, rounded to 0.1 min
      {"object S2", "1", "0"},   // from a system
      {"object g", "1", "0"},    // of the pair's two links, the one that holds
      {"object h", "3", "100"},  // cycle-time constraint: the root's 10 min
      {"object k", "3", "10"},   // from its system's start, 1 min
  };
  for (const auto& expected : links) {
    const XmlNode* link = TaskNamed(document, expected.notes).Child("PredecessorLink");
    ASSERT_NE(link, nullptr) << expected.notes;
    EXPECT_EQ(link->Text("Type"), expected.type) << expected.notes;
    EXPECT_EQ(link->Text("LinkLag"), expected.lag) << expected.notes;
    EXPECT_EQ(link->Text("LagFormat"), "3") << expected.notes;
  }
  EXPECT_EQ(TaskNamed(document, "object k").Child("PredecessorLink")->Text("PredecessorUID"),
            TaskNamed(document, "start of object S2").Text("UID"));
  EXPECT_EQ(TaskNamed(document, "object S3").Child("PredecessorLink"), nullptr);
  // Kept by the nesting: a start-to-start link of lag 0 from its parent.
  EXPECT_EQ(TaskNamed(document, "object f").Child("PredecessorLink"), nullptr);
  EXPECT_EQ(warnings.find("(f)"), std::string::npos) << warnings;
  // A composite operation's own work, a system's start before its only
  // operation and one that a link counts from, as first subtasks.
  const XmlNode& ownWork = TaskNamed(document, "own work of object e");
  EXPECT_EQ(ownWork.Text("OutlineNumber"), "1.2.2.1");
  EXPECT_EQ(TaskNamed(document, "start of object S2").Text("OutlineNumber"), "1.2.1");
  EXPECT_EQ(ownWork.Text("Duration"), "PT0H2M0S");
  const XmlNode& start = TaskNamed(document, "start of object S3");
  EXPECT_EQ(start.Text("Milestone"), "1");
  EXPECT_EQ(start.Text("Start"), "2024-01-01T00:09:00");
  EXPECT_EQ(TaskNamed(document, "object d").Text("Name"), "Seal & <check>");
  EXPECT_EQ(TaskNamed(document, "object S1").Text("Milestone"), "0");
  for (const char* expected :
       {"warning: 'Station 3' (S3): end together link (end) from 'Station 2' (S2): MS Project "
        "takes no finish-to-finish link into a summary task; left out",
        "warning: 'Seal & <check>' (d): start-to-start link (otherB) from 'Grind' (b), lag 0.05: "
        "the lag is not a whole number of tenths of a minute; written as 0.1",
        "warning: 'Paint' (g): start-to-start link (start) from 'Station 1' (S1): MS Project "
        "keeps one link per pair of tasks, and the finish-to-start link (linked) from 'Station "
        "1' (S1) is written; left out"}) {
    EXPECT_NE(warnings.find(expected), std::string::npos) << expected << "\n" << warnings;
  }
}

// Seconds, a duration off the second, a lag off the tenth of a minute, and
// a name past the 512 characters MS Project keeps, with characters that
// XML must escape or cannot hold.
TEST(MspdiExport, RoundsToTheFormatsGridsAndCutsLongNames) {
  const std::string missing = MissingTool();
  if (!missing.empty()) GTEST_SKIP() << missing;
  std::string longName(600, 'x');
  longName = "A <b> & \"c\"\x01\xEF\xBF\xBF" + longName;
  const json model = {{"timeUnit", "s"},
                      {"root",
                       {{"id", "R"},
                        {"kind", "system"},
                        {"name", longName},
                        {"children",
                         {{{"id", "a"}, {"duration", 1.5}},
                          {{"id", "b"},
                           {"duration", 90},
                           {"links", {{{"from", "a"}, {"family", "linkedA"}, {"value", 4}}}}}}}}}};
  const std::string modelPath = Scratch("seconds.json");
  WriteFile(modelPath, model.dump());
  std::string warnings;
  const XmlNode document = ExportAndCheck(modelPath, &warnings);
  EXPECT_NE(warnings.find("warning: 'a': the duration of 1.5 is not a whole number of seconds; "
                          "written as 2"),
            std::string::npos)
      << warnings;
  EXPECT_NE(warnings.find("warning: 'b': finish-to-start link (linkedA) from 'a', lag 4: the "
                          "lag is not a whole number of tenths of a minute; written as 6"),
            std::string::npos)
      << warnings;
  EXPECT_NE(warnings.find("the name is longer than the 512 characters MS Project keeps; cut"),
            std::string::npos)
      << warnings;
  const std::string name = TaskNamed(document, "object R").Text("Name");
  EXPECT_EQ(name.rfind("A <b> & \"c\"\\x01\\uFFFF", 0), 0u) << name;
  EXPECT_EQ(TaskNamed(document, "object b").Text("Duration"), "PT0H1M30S");
}

// One variant: its configuration named in the title, what it does not
// build left out.
TEST(MspdiExport, NamesTheConfigurationItShows) {
  const std::string missing = MissingTool();
  if (!missing.empty()) GTEST_SKIP() << missing;
  ToolResult exported = RunTool("solve " + ppr_test::SourcePath("examples/two-stations.json") +
                                " --format mspdi --config Basic");
  ASSERT_EQ(exported.status, 0) << exported.err;
  const std::string file = Scratch("basic.xml");
  WriteFile(file, exported.out);
  EXPECT_EQ(RunCommand("xmllint --noout --schema " +
                       ppr_test::SourcePath("tests/tool/mspdi-subset.xsd") + " " + file)
                .status,
            0);
  const XmlNode document = ParseXml(exported.out);
  const XmlNode* project = document.Child("Project");
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->Text("Name"), "Coffee machine line");
  EXPECT_EQ(project->Text("Title"), "Coffee machine line, configuration \"Basic\"");
  EXPECT_EQ(exported.out.find("object frother"), std::string::npos);  // the Pro's frother
  EXPECT_NE(exported.out.find("object seal"), std::string::npos);
}

TEST(MspdiExport, RefusesOtherViewsBadStartsAndPlansPastItsDates) {
  const std::string model = ppr_test::SourcePath("tests/models/tool/mspdi-links.json");
  const struct {
    std::string arguments;
    const char* message;
  } cases[] = {
      {model + " --mode product-flow", "--format mspdi writes the classic view"},
      {model + " --mode system-zero-wrap", "--format mspdi writes the classic view"},
      {model + " --start 2025-02-30", "--start \"2025-02-30\" is not a date"},
      {model + " --start 1980-06-01",
       "the start 1980-06-01 is outside; MS Project holds dates from 1984-01-01 to 2149-12-31"},
      {ppr_test::SourcePath("tests/models/tool/tjp-huge-duration.json"),
       "the duration of row \"Long weld\" (A) is 1.1111111111111112e+56, past the end"},
  };
  for (const auto& refused : cases) {
    ToolResult run = RunTool("solve " + refused.arguments + " --format mspdi");
    EXPECT_EQ(run.status, 2) << refused.arguments;
    EXPECT_NE(run.err.find(refused.message), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << refused.arguments;
  }
}

}  // namespace
