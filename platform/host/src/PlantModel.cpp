// PlantModel: the model-file loader and the model's C++ API.
//
// Loading runs in two passes: the JSON document is read and checked into
// drafts (every refusal is found here, before any component exists), then
// the components are made and wired. A refused file therefore leaves
// nothing behind.
#include "PlantModel.h"

#include <cerrno>
#include <cstring>
#include <fstream>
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
    json document;
    try {
      document = json::parse(text);
    } catch (const json::parse_error& error) {
      FailJson(error.what());
    }
    ReadDocument(document);
    Resolve();
    return Build();
  }

  const std::string& SelectorMode() const { return selectorMode_; }

 private:
  [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
    throw ModelError(source_ + ": " + path + ": " + what);
  }

  [[noreturn]] void FailJson(const std::string& what) const {
    static const std::regex position(R"(parse error at line (\d+), column (\d+): (.*))");
    std::smatch match;
    if (std::regex_search(what, match, position)) {
      throw ModelError(source_ + ": invalid JSON at line " + match[1].str() + ", column " +
                       match[2].str() + ": " + match[3].str());
    }
    throw ModelError(source_ + ": invalid JSON: " + what);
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
    const long long read = value.get<long long>();
    if (read > 2147483647LL || read < -2147483647LL) Fail(where, "integer out of range");
    if (nonNegative && read < 0) Fail(where, "must not be negative (" + std::to_string(read) + ")");
    return static_cast<int>(read);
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
    if (!kind.empty() && kind != "system" && kind != "operation" && kind != "item") {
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
        made.attributes.firstFlag = flags[0].get<int>();
        made.attributes.secondFlag = flags[1].get<int>();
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
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw ModelError(path + ": cannot read the file (" + std::strerror(errno) + ")");
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw ModelError(path + ": cannot read the file");
  return LoadText(text.str(), path);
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

}  // namespace ppr_host
