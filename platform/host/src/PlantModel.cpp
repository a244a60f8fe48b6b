// PlantModel: the model-file loader and the model's C++ API.
//
// Loading runs in two passes: the JSON document is read and checked into
// drafts (every refusal is found here, before any component exists), then
// the components are made and wired. A refused file therefore leaves
// nothing behind.
#include "PlantModel.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "HostKnowledge.h"
#include "HostObjects.h"

namespace ppr_host {

struct PlantModel::Impl {
  std::unique_ptr<ModelState> state;
};

namespace {

using nlohmann::json;

const char* TypeName(const json& value) {
  switch (value.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return "a boolean";
    case json::value_t::string:
      return "a string";
    case json::value_t::array:
      return "an array";
    case json::value_t::object:
      return "an object";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "an integer";
    case json::value_t::number_float:
      return "a number";
    default:
      return "a value";
  }
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string FormatNumber(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// The value of an integer JSON number as an int; false when it does not fit
// (unsigned numbers beyond the range of long long included).
bool ToInt(const json& value, int& out) {
  if (value.is_number_unsigned()) {
    const std::uint64_t read = value.get<std::uint64_t>();
    if (read > static_cast<std::uint64_t>(INT_MAX)) return false;
    out = static_cast<int>(read);
    return true;
  }
  const std::int64_t read = value.get<std::int64_t>();
  if (read < INT_MIN || read > INT_MAX) return false;
  out = static_cast<int>(read);
  return true;
}

// Builds the document from the parser's events, so that every syntax error
// (a number too large for a double included) is reported with its line and
// column, a key given twice in one object is refused with its path instead
// of silently keeping the last value, and a document nested too deeply for
// the loader's recursion is refused before it is read.
class DocumentReader : public nlohmann::json_sax<json> {
 public:
  static constexpr size_t kMaxNesting = 1000;

  DocumentReader(const std::string& source, const std::string& text)
      : source_(source), text_(text) {}

  json& Document() { return document_; }

  bool null() override { return Put(nullptr); }
  bool boolean(bool value) override { return Put(value); }
  bool number_integer(number_integer_t value) override { return Put(value); }
  bool number_unsigned(number_unsigned_t value) override { return Put(value); }
  bool number_float(number_float_t value, const string_t&) override { return Put(value); }
  bool string(string_t& value) override { return Put(value); }
  bool binary(binary_t& value) override { return Put(json::binary(value)); }
  bool start_object(std::size_t) override { return Open(json::object()); }
  bool key(string_t& key) override {
    if (open_.back().value->contains(key)) {
      throw ModelError(source_ + ": " + OpenPath() + "." + key + ": key given twice");
    }
    key_ = key;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_array() override { return Close(); }

  bool parse_error(std::size_t position, const std::string&,
                   const json::exception& error) override {
    // The parser's position counts the characters read, the failing one
    // (or the end of the text) included.
    const size_t end = std::min(position, text_.size());
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t index = 0; index < end; ++index) {
      if (text_[index] == '\n') {
        ++line;
        lineStart = index + 1;
      }
    }
    // "[json.exception.parse_error.101] parse error at line 4, column 3: what"
    // or "[json.exception.out_of_range.406] what": keep the what.
    static const std::regex prefix(R"(^\[json\.exception\.[^\]]*\] (parse error[^:]*: )?)");
    const std::string what = std::regex_replace(error.what(), prefix, "");
    throw ModelError(source_ + ": invalid JSON at line " + std::to_string(line) + ", column " +
                     std::to_string(position - lineStart) + ": " + what);
  }

 private:
  // An open container and where it lies in its parent (a key, or an index
  // when the parent is an array).
  struct Frame {
    json* value;
    std::string key;
    size_t index;
  };

  // The JSON path of the innermost open container, made only for a message.
  std::string OpenPath() const {
    std::string path = "$";
    for (size_t depth = 1; depth < open_.size(); ++depth) {
      if (open_[depth - 1].value->is_array()) {
        path += "[" + std::to_string(open_[depth].index) + "]";
      } else {
        path += "." + open_[depth].key;
      }
    }
    return path;
  }

  // Places a value in the innermost open container (or as the document).
  Frame Place(json&& value) {
    if (open_.empty()) {
      document_ = std::move(value);
      return {&document_, "", 0};
    }
    json& parent = *open_.back().value;
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return {&parent.back(), "", parent.size() - 1};
    }
    json& member = parent[key_];
    member = std::move(value);
    return {&member, key_, 0};
  }
  bool Put(json&& value) {
    Place(std::move(value));
    return true;
  }
  bool Open(json&& container) {
    if (open_.size() == kMaxNesting) {
      throw ModelError(source_ + ": $: objects and arrays nested deeper than " +
                       std::to_string(kMaxNesting) + " levels");
    }
    open_.push_back(Place(std::move(container)));
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  const std::string& source_;
  const std::string& text_;
  json document_;
  std::vector<Frame> open_;
  std::string key_;
};

struct LinkDraft {
  std::string from;
  std::string path;  // of the link object
  LinkAttributes attributes;
};

struct NodeDraft {
  bool isItem = false;
  std::string path;
  NodeData data;
  OccurrenceAttributes attributes;
  std::vector<std::string> effectiveIn;
  std::string effectivePath;
  std::vector<LinkDraft> links;
  int father = -1;            // index of the father occurrence
  std::vector<int> children;  // occurrence indexes
  std::vector<int> items;     // item indexes
};

struct FlowDraft {
  std::string from;
  std::string to;
  std::string path;
};

class Loader {
 public:
  explicit Loader(std::string source) : source_(std::move(source)) {}

  std::unique_ptr<ModelState> Load(const std::string& text) {
    DocumentReader reader(source_, text);
    json::sax_parse(text, &reader);
    const json& document = reader.Document();
    ReadDocument(document);
    Resolve();
    return Build();
  }

  const std::string& SelectorMode() const { return selectorMode_; }

 private:
  [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
    throw ModelError(source_ + ": " + path + ": " + what);
  }

  // ---- checked readers

  void CheckKeys(const json& object, const std::string& path,
                 std::initializer_list<const char*> allowed, const char* owner) const {
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
      if (entry.key() == "comment") continue;
      bool known = false;
      for (const char* key : allowed) known = known || entry.key() == key;
      if (!known) Fail(path + "." + entry.key(), std::string("unknown key for ") + owner);
    }
  }

  const json& Expect(const json& value, const std::string& path, json::value_t type,
                     const char* expected) const {
    const bool matches = value.type() == type ||
                         (type == json::value_t::number_float && value.is_number()) ||
                         (type == json::value_t::number_integer && value.is_number_integer());
    if (!matches) Fail(path, std::string("expected ") + expected + ", got " + TypeName(value));
    return value;
  }

  std::string ReadString(const json& object, const char* key, const std::string& path,
                         const std::string& fallback) const {
    if (!object.contains(key)) return fallback;
    return Expect(object.at(key), path + "." + key, json::value_t::string, "a string")
        .get<std::string>();
  }

  double ReadNonNegative(const json& object, const char* key, const std::string& path,
                         double fallback) const {
    if (!object.contains(key)) return fallback;
    const std::string where = path + "." + key;
    const double value =
        Expect(object.at(key), where, json::value_t::number_float, "a number").get<double>();
    if (value < 0.0) Fail(where, "must not be negative (" + FormatNumber(value) + ")");
    return value;
  }

  int ReadInt(const json& object, const char* key, const std::string& path, int fallback,
              bool nonNegative) const {
    if (!object.contains(key)) return fallback;
    const std::string where = path + "." + key;
    const json& value = Expect(object.at(key), where, json::value_t::number_integer, "an integer");
    int read = 0;
    if (!ToInt(value, read)) Fail(where, "integer out of range");
    if (nonNegative && read < 0) Fail(where, "must not be negative (" + std::to_string(read) + ")");
    return read;
  }

  bool ReadBool(const json& object, const char* key, const std::string& path, bool fallback) const {
    if (!object.contains(key)) return fallback;
    return Expect(object.at(key), path + "." + key, json::value_t::boolean, "true or false")
        .get<bool>();
  }

  // ---- the document

  void ReadDocument(const json& document) {
    const std::string top = "$";
    Expect(document, top, json::value_t::object, "an object");
    CheckKeys(document, top, {"root", "flows", "configurations", "rules", "view"}, "a model file");

    if (document.contains("configurations")) {
      const std::string path = "$.configurations";
      const json& names =
          Expect(document.at("configurations"), path, json::value_t::array, "an array of names");
      for (size_t index = 0; index < names.size(); ++index) {
        const std::string where = path + "[" + std::to_string(index) + "]";
        std::string name =
            Expect(names[index], where, json::value_t::string, "a name").get<std::string>();
        if (name.empty()) Fail(where, "empty configuration name");
        if (!configurationSet_.insert(name).second) {
          Fail(where, "duplicate configuration " + Quoted(name));
        }
        configurations_.push_back(name);
        configurationPaths_.push_back(where);
      }
    }

    if (document.contains("rules")) {
      const std::string path = "$.rules";
      const json& rules = Expect(document.at("rules"), path, json::value_t::object, "an object");
      CheckKeys(rules, path, {"driftingSystemSelector"}, "rules");
      if (rules.contains("driftingSystemSelector")) {
        const std::string where = path + ".driftingSystemSelector";
        const std::string mode =
            Expect(rules.at("driftingSystemSelector"), where, json::value_t::string, "a string")
                .get<std::string>();
        if (mode != "first" && mode != "last" && mode != "none" && mode != "refuse") {
          Fail(where, "unknown selector " + Quoted(mode) +
                          " (expected \"first\", \"last\", \"none\" or \"refuse\")");
        }
        selectorMode_ = mode;
      }
    }

    if (document.contains("view")) {
      const std::string path = "$.view";
      const json& view = Expect(document.at("view"), path, json::value_t::object, "an object");
      CheckKeys(view, path, {"proxyType"}, "the view");
      proxyType_ = ReadInt(view, "proxyType", path, 3, true);
    }

    if (!document.contains("root")) Fail(top, "missing \"root\"");
    ReadNode(document.at("root"), "$.root", -1, false);

    if (document.contains("flows")) {
      const std::string path = "$.flows";
      const json& flows =
          Expect(document.at("flows"), path, json::value_t::array, "an array of [from, to] pairs");
      for (size_t index = 0; index < flows.size(); ++index) {
        const std::string where = path + "[" + std::to_string(index) + "]";
        const json& pair = flows[index];
        if (!pair.is_array() || pair.size() != 2) {
          Fail(where, std::string("expected a [from, to] pair of ids, got ") + TypeName(pair) +
                          (pair.is_array() ? " of " + std::to_string(pair.size()) : ""));
        }
        FlowDraft flow;
        flow.from =
            Expect(pair[0], where + "[0]", json::value_t::string, "an id").get<std::string>();
        flow.to = Expect(pair[1], where + "[1]", json::value_t::string, "an id").get<std::string>();
        flow.path = where;
        flows_.push_back(flow);
      }
    }
  }

  int ReadNode(const json& node, const std::string& path, int father, bool asItem) {
    Expect(node, path, json::value_t::object, "an object");
    NodeDraft draft;
    draft.path = path;
    draft.father = father;

    // Kind first: it decides which keys the object may have.
    std::string kind = ReadString(node, "kind", path, asItem ? "item" : "");
    const bool hasProcessType = node.contains("processType");
    if (node.contains("kind") && kind != "system" && kind != "operation" && kind != "item") {
      Fail(path + ".kind",
           "unknown kind " + Quoted(kind) + " (expected \"system\", \"operation\" or \"item\")");
    }
    if (asItem && kind != "item") {
      Fail(path + ".kind", "a path item has kind \"item\", not " + Quoted(kind));
    }
    if (!asItem && kind == "item") {
      Fail(path + ".kind", "a path item belongs in the \"pathItems\" of an operation");
    }
    draft.isItem = asItem;

    if (asItem) {
      CheckKeys(node, path, {"id", "name", "kind", "duration", "duration5", "duration7", "links"},
                "a path item");
    } else {
      CheckKeys(node, path,
                {"id",           "name",         "kind",          "processType", "category",
                 "duration",     "duration5",    "duration7",     "cycleTime",   "displayStatus",
                 "flowCategory", "premisesUsed", "structureMode", "driftable",   "effectiveIn",
                 "links",        "pathItems",    "children",      "row",         "expandable"},
                "an object");
    }

    if (!node.contains("id")) Fail(path, "missing \"id\"");
    draft.data.id =
        Expect(node.at("id"), path + ".id", json::value_t::string, "a string").get<std::string>();
    if (draft.data.id.empty()) Fail(path + ".id", "empty id");
    if (!ids_.emplace(draft.data.id, static_cast<int>(drafts_.size())).second) {
      Fail(path + ".id", "duplicate id " + Quoted(draft.data.id) + " (first at " +
                             drafts_[static_cast<size_t>(ids_.at(draft.data.id))].path + ")");
    }
    draft.data.name = ReadString(node, "name", path, draft.data.id);
    draft.data.storedDuration[kPlainSet] = ReadNonNegative(node, "duration", path, 0.0);
    draft.data.storedDuration[kType5Set] = ReadNonNegative(node, "duration5", path, 0.0);
    draft.data.storedDuration[kType7Set] = ReadNonNegative(node, "duration7", path, 0.0);

    if (!asItem) {
      OccurrenceAttributes& attributes = draft.attributes;
      if (kind.empty() && !hasProcessType) kind = "operation";
      const bool system = kind == "system";
      attributes.processType = system ? 3 : 4;
      attributes.category = system ? 10 : 14;
      if (hasProcessType) {
        attributes.processType = ReadInt(node, "processType", path, 0, true);
        if (kind.empty()) {
          const bool systemType = attributes.processType == 2 || attributes.processType == 3;
          attributes.category = systemType ? 10 : 14;
        }
      }
      attributes.category = ReadInt(node, "category", path, attributes.category, true);
      if (node.contains("cycleTime")) {
        attributes.hasCycleTime = true;
        attributes.cycleTime = ReadNonNegative(node, "cycleTime", path, 0.0);
      }
      attributes.displayStatus = ReadInt(node, "displayStatus", path, 0, false);
      attributes.flowCategory = ReadInt(node, "flowCategory", path, 2, false);
      attributes.premisesUsed = ReadBool(node, "premisesUsed", path, false);
      attributes.structureMode = ReadInt(node, "structureMode", path, 0, true);
      attributes.driftable = ReadBool(node, "driftable", path, false);
      attributes.hasRow = ReadBool(node, "row", path, true);
      attributes.expandable = ReadBool(node, "expandable", path, true);
      if (node.contains("effectiveIn")) {
        draft.effectivePath = path + ".effectiveIn";
        const json& names = Expect(node.at("effectiveIn"), draft.effectivePath,
                                   json::value_t::array, "an array of configuration names");
        attributes.effectiveEverywhere = false;
        for (size_t index = 0; index < names.size(); ++index) {
          const std::string where = draft.effectivePath + "[" + std::to_string(index) + "]";
          draft.effectiveIn.push_back(
              Expect(names[index], where, json::value_t::string, "a configuration name")
                  .get<std::string>());
        }
      }
    }

    if (node.contains("links")) ReadLinks(node.at("links"), path + ".links", draft);

    const int index = static_cast<int>(drafts_.size());
    drafts_.push_back(std::move(draft));

    if (!asItem && node.contains("pathItems")) {
      const std::string where = path + ".pathItems";
      const json& items = Expect(node.at("pathItems"), where, json::value_t::array, "an array");
      for (size_t position = 0; position < items.size(); ++position) {
        const int item =
            ReadNode(items[position], where + "[" + std::to_string(position) + "]", -1, true);
        drafts_[static_cast<size_t>(index)].items.push_back(item);
      }
    }
    if (!asItem && node.contains("children")) {
      const std::string where = path + ".children";
      const json& children = Expect(node.at("children"), where, json::value_t::array, "an array");
      for (size_t position = 0; position < children.size(); ++position) {
        const int child = ReadNode(children[position], where + "[" + std::to_string(position) + "]",
                                   index, false);
        drafts_[static_cast<size_t>(index)].children.push_back(child);
      }
    }
    return index;
  }

  void ReadLinks(const json& links, const std::string& path, NodeDraft& draft) const {
    Expect(links, path, json::value_t::array, "an array");
    for (size_t index = 0; index < links.size(); ++index) {
      const std::string where = path + "[" + std::to_string(index) + "]";
      const json& link = Expect(links[index], where, json::value_t::object, "an object");
      CheckKeys(link, where, {"from", "family", "value", "type", "flags", "further"}, "a link");
      LinkDraft made;
      made.path = where;
      if (!link.contains("from")) Fail(where, "missing \"from\"");
      made.from = Expect(link.at("from"), where + ".from", json::value_t::string, "an id")
                      .get<std::string>();
      const std::string family = ReadString(link, "family", where, "linked");
      if (!ParseLinkFamily(family, made.attributes.family)) {
        Fail(where + ".family",
             "unknown family " + Quoted(family) +
                 " (expected linked, linkedA, linkedB, other, otherValue, otherA, otherB, start, "
                 "end, cycle, extra or extraB)");
      }
      if (link.contains("value")) {
        made.attributes.value =
            Expect(link.at("value"), where + ".value", json::value_t::number_float, "a number")
                .get<double>();
      }
      made.attributes.type = ReadInt(link, "type", where, 1, false);
      made.attributes.further = ReadInt(link, "further", where, 0, false);
      if (link.contains("flags")) {
        const std::string flagsPath = where + ".flags";
        const json& flags = link.at("flags");
        if (!flags.is_array() || flags.size() != 2 || !flags[0].is_number_integer() ||
            !flags[1].is_number_integer()) {
          Fail(flagsPath, "expected a [first, second] pair of integers");
        }
        for (int position = 0; position < 2; ++position) {
          int& flag = position == 0 ? made.attributes.firstFlag : made.attributes.secondFlag;
          if (!ToInt(flags[position], flag)) {
            Fail(flagsPath + "[" + std::to_string(position) + "]", "integer out of range");
          }
        }
      }
      draft.links.push_back(made);
    }
  }

  // ---- cross references

  const NodeDraft* Find(const std::string& id) const {
    auto found = ids_.find(id);
    return found == ids_.end() ? nullptr : &drafts_[static_cast<size_t>(found->second)];
  }

  static bool IsSystemDraft(const NodeDraft& draft) {
    return !draft.isItem &&
           (draft.attributes.processType == 2 || draft.attributes.processType == 3);
  }

  void Resolve() const {
    for (size_t index = 0; index < configurations_.size(); ++index) {
      if (const NodeDraft* clash = Find(configurations_[index])) {
        Fail(configurationPaths_[index], "configuration " + Quoted(configurations_[index]) +
                                             " has the id of the object at " + clash->path);
      }
    }
    for (const NodeDraft& draft : drafts_) {
      for (size_t index = 0; index < draft.effectiveIn.size(); ++index) {
        if (!configurationSet_.count(draft.effectiveIn[index])) {
          Fail(draft.effectivePath + "[" + std::to_string(index) + "]",
               "unknown configuration " + Quoted(draft.effectiveIn[index]));
        }
      }
      for (const LinkDraft& link : draft.links) {
        const NodeDraft* from = Find(link.from);
        if (from == nullptr) Fail(link.path + ".from", "unknown id " + Quoted(link.from));
        if (from->isItem != draft.isItem) {
          Fail(link.path + ".from",
               draft.isItem ? Quoted(link.from) + " is not a path item (items link to items)"
                            : Quoted(link.from) + " is a path item (objects link to objects)");
        }
      }
    }
    for (const FlowDraft& flow : flows_) {
      const std::string* ends[2] = {&flow.from, &flow.to};
      for (int end = 0; end < 2; ++end) {
        const std::string where = flow.path + "[" + std::to_string(end) + "]";
        const NodeDraft* node = Find(*ends[end]);
        if (node == nullptr) Fail(where, "unknown id " + Quoted(*ends[end]));
        if (!IsSystemDraft(*node)) {
          Fail(where, "a flow joins systems; " + Quoted(*ends[end]) + " is not a system");
        }
      }
    }
  }

  // ---- components

  std::unique_ptr<ModelState> Build() const {
    auto state = std::make_unique<ModelState>();
    ModelState* model = state.get();
    model->proxyType = proxyType_;
    for (const std::string& name : configurations_) {
      model->configurations.emplace_back(new HostConfiguration(name, model));
      model->configurationNames.push_back(name);
    }

    std::vector<PlantObject*> objects(drafts_.size(), nullptr);
    std::vector<PathItem*> items(drafts_.size(), nullptr);
    for (size_t index = 0; index < drafts_.size(); ++index) {
      const NodeDraft& draft = drafts_[index];
      if (draft.isItem) {
        items[index] = new PathItem(draft.data, model);
        model->items.emplace_back(items[index]);
        model->itemsById[draft.data.id] = items[index];
      } else {
        OccurrenceAttributes attributes = draft.attributes;
        attributes.effectiveIn.insert(draft.effectiveIn.begin(), draft.effectiveIn.end());
        objects[index] = new PlantObject(draft.data, attributes, model);
        model->objects.emplace_back(objects[index]);
        model->objectsById[draft.data.id] = objects[index];
        model->objectIds.push_back(draft.data.id);
      }
    }
    model->root = objects.empty() ? nullptr : objects[0];

    for (size_t index = 0; index < drafts_.size(); ++index) {
      const NodeDraft& draft = drafts_[index];
      if (draft.isItem) {
        for (const LinkDraft& link : draft.links) {
          StoredLink<PathItem> stored;
          stored.from = items[static_cast<size_t>(ids_.at(link.from))];
          stored.attributes = link.attributes;
          items[index]->Links().push_back(stored);
        }
        continue;
      }
      PlantObject* object = objects[index];
      if (draft.father >= 0) object->SetFather(objects[static_cast<size_t>(draft.father)]);
      for (int child : draft.children) object->AddChild(objects[static_cast<size_t>(child)]);
      for (int item : draft.items) object->AddPathItem(items[static_cast<size_t>(item)]);
      for (const LinkDraft& link : draft.links) {
        StoredLink<PlantObject> stored;
        stored.from = objects[static_cast<size_t>(ids_.at(link.from))];
        stored.attributes = link.attributes;
        object->Links().push_back(stored);
      }
    }
    for (const FlowDraft& flow : flows_) {
      PlantObject* to = objects[static_cast<size_t>(ids_.at(flow.to))];
      to->AddFlowSource(objects[static_cast<size_t>(ids_.at(flow.from))]);
    }
    return state;
  }

  std::string source_;
  std::vector<NodeDraft> drafts_;
  std::map<std::string, int> ids_;
  std::vector<std::string> configurations_;
  std::vector<std::string> configurationPaths_;
  std::set<std::string> configurationSet_;
  std::vector<FlowDraft> flows_;
  std::string selectorMode_;
  int proxyType_ = 3;
};

std::unique_ptr<ModelState> LoadState(const std::string& text, const std::string& source,
                                      std::string& selectorMode) {
  Loader loader(source);
  std::unique_ptr<ModelState> state = loader.Load(text);
  selectorMode = loader.SelectorMode();
  return state;
}

void InstallRules(const std::string& selectorMode) {
  if (selectorMode.empty()) {
    UnregisterComputationRule(kDriftingSelectorRuleId);
  } else {
    RegisterComputationRule(kDriftingSelectorRuleId, MakeDriftingSelectorRule(selectorMode));
  }
}

}  // namespace

PlantModel::PlantModel(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PlantModel::~PlantModel() = default;

std::unique_ptr<PlantModel> PlantModel::LoadFile(const std::string& path) {
  // Read with stdio: its read errors (a directory, an I/O error) are seen,
  // where a stream would give an empty text.
  auto unreadable = [&path](int error) {
    return ModelError(path + ": cannot read the file (" + std::strerror(error) + ")");
  };
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) throw unreadable(errno);
  std::string text;
  char buffer[1 << 16];
  size_t read = 0;
  errno = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, read);
  if (std::ferror(file.get())) throw unreadable(errno != 0 ? errno : EIO);
  return LoadText(text, path);
}

std::unique_ptr<PlantModel> PlantModel::LoadText(const std::string& json,
                                                 const std::string& sourceName) {
  std::string selectorMode;
  auto impl = std::make_unique<Impl>();
  impl->state = LoadState(json, sourceName, selectorMode);
  InstallRules(selectorMode);
  return std::unique_ptr<PlantModel>(new PlantModel(std::move(impl)));
}

ZORBaseUnknown_var PlantModel::Root() const { return ZORBaseUnknown_var(impl_->state->root); }

ZORBaseUnknown_var PlantModel::Object(const std::string& id) const {
  const ModelState& state = *impl_->state;
  auto object = state.objectsById.find(id);
  if (object != state.objectsById.end()) return ZORBaseUnknown_var(object->second);
  auto item = state.itemsById.find(id);
  if (item != state.itemsById.end()) return ZORBaseUnknown_var(item->second);
  for (const auto& configuration : state.configurations) {
    if (configuration->Name() == id) return ZORBaseUnknown_var(configuration.get());
  }
  return nullptr;
}

ZORBaseUnknown_var PlantModel::Row(const std::string& id, int proxyType) const {
  const ModelState& state = *impl_->state;
  auto object = state.objectsById.find(id);
  if (object == state.objectsById.end()) return nullptr;
  return ZORBaseUnknown_var(object->second->OwnRow(proxyType));
}

std::string PlantModel::IdOf(const ZORBaseUnknown_var& anything) const {
  ZORBaseUnknown* identity = anything.Identity();
  if (identity == nullptr) return "";
  const ModelState* state = impl_->state.get();
  if (GanttRow* row = AsGanttRow(identity)) {
    PlantObject* owner = row->Owner();
    return owner && owner->Model() == state ? owner->Data().id : "";
  }
  if (PlantObject* object = AsPlantObject(identity)) {
    return object->Model() == state ? object->Data().id : "";
  }
  if (PathItem* item = AsPathItem(identity)) {
    return item->Model() == state ? item->Data().id : "";
  }
  if (HostConfiguration* configuration = AsConfiguration(identity)) {
    return configuration->Model() == state ? configuration->Name() : "";
  }
  return "";
}

int PlantModel::ProxyType() const { return impl_->state->proxyType; }

const std::vector<std::string>& PlantModel::ObjectIds() const { return impl_->state->objectIds; }

ZORListValZORBaseUnknown_var PlantModel::Configurations() const {
  ZORListValZORBaseUnknown_var configurations;
  for (const auto& configuration : impl_->state->configurations) {
    configurations.Append(ZORBaseUnknown_var(configuration.get()));
  }
  return configurations;
}

const std::vector<std::string>& PlantModel::ConfigurationNames() const {
  return impl_->state->configurationNames;
}

void PlantModel::SelectConfiguration(const std::string& configuration) {
  ModelState& state = *impl_->state;
  const std::vector<std::string>& names = state.configurationNames;
  if (!configuration.empty() &&
      std::find(names.begin(), names.end(), configuration) == names.end()) {
    std::string known;
    for (const std::string& name : names) known += (known.empty() ? "" : ", ") + Quoted(name);
    throw ModelError(
        "unknown configuration " + Quoted(configuration) +
        (names.empty() ? " (the model has no configurations)" : " (the model has " + known + ")"));
  }
  state.SelectConfiguration(configuration);
}

const std::string& PlantModel::SelectedConfiguration() const {
  return impl_->state->selectedConfiguration;
}

bool PlantModel::IsShown(const std::string& id) const {
  const ModelState& state = *impl_->state;
  auto object = state.objectsById.find(id);
  return object != state.objectsById.end() && object->second->IsShown();
}

}  // namespace ppr_host
