#include "ModelReader.h"

#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unordered_set>

#include "HostKnowledge.h"
#include "ModelJsonText.h"
#include "ModelKeys.h"
#include "ModelQuoting.h"
#include "ModelReferences.h"
#include "ModelTextPositions.h"
#include "TEVIMPProcessCodes.h"

namespace ppr_host {

namespace {

// What a frame (an open JSON object or array) reads.
enum class Context {
  kModel,           // the top-level object
  kRules,           // `rules`
  kView,            // `view`
  kConfigurations,  // `configurations`: names
  kFlows,           // `flows`: pairs
  kFlowPair,        // one [from, to] pair
  kNode,            // an object or a path item
  kChildren,        // `children`: objects
  kPathItems,       // `pathItems`: path items
  kEffectiveIn,     // `effectiveIn`: configuration names
  kLinks,           // `links`
  kLink,            // one link
  kFlags,           // a link's `flags`
  kSkipped,         // read over: a comment, or a value refused
};

// The `kind` an object's JSON object gives.
enum class NodeKind { kNotGiven, kSystem, kOperation, kItem };

// What an object's JSON object says, until it closes.
struct NodeDraft {
  NodeData data;
  OccurrenceAttributes attributes;
  NodeKind kind = NodeKind::kNotGiven;
  bool hasName = false;
  bool hasProcessType = false;
  bool hasCategory = false;
  int processType = 0;
  int category = 0;
};

// What a link's JSON object says, until it closes.
struct LinkDraft {
  bool hasFrom = false;
  std::string from;
  size_t fromToken = 0;
  LinkAttributes attributes;

  // Starts the next link, keeping the room `from` has (a new draft would
  // make a new string for each of a file's links).
  void Reset() {
    hasFrom = false;
    from.clear();
    fromToken = 0;
    attributes = LinkAttributes();
  }
};

// An open JSON object or array, and what is read of it so far. Frames are
// kept from one use to the next, with the room their vectors and strings
// have grown.
struct Frame {
  Context context = Context::kSkipped;
  bool isObject = false;
  size_t start = 0;  // offset of the '{' or '['
  // Objects: the current key (kUnknownKey with its text in `otherKey` for
  // a key that is read over), and the known keys met so far.
  ModelKey key = kUnknownKey;
  std::string otherKey;
  KeySet seen = 0;
  std::unique_ptr<std::unordered_set<std::string>> skippedKeys;  // kSkipped objects
  // Arrays: the current element.
  long index = -1;
  // kNode: the node read; kChildren, kPathItems, kLinks, kLink, kFlags,
  // kEffectiveIn: the node they belong to. kFlowPair: the flow.
  int node = -1;
  bool pairRefused = false;  // kFlags, kFlowPair: the pair's problem is told
  NodeDraft draft;
  LinkDraft link;
  // kNode: the links read so far. The vectors keep their room from one node
  // to the next.
  std::vector<StoredLink<PlantObject>> objectLinks;
  std::vector<StoredLink<PathItem>> itemLinks;
};

// A problem as the reader finds it; it becomes a ModelProblem at the end.
// What a problem is, for folding the ones that follow from another.
enum class FoundKind {
  kOther,
  kIdProblem,  // an object whose id is missing, empty or taken
  kUnknownId,  // a link or flow naming an id that no object has
};

struct Found {
  size_t offset;
  int node;  // the innermost node that holds it, -1 for none
  std::string path;
  std::string message;
  std::string suggestion;
  FoundKind kind = FoundKind::kOther;
};

// The handler of the parser's events, and the model it fills.
class Reader : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Reader> {
 public:
  // `standIns`: the numbers that the parser reads as stand-ins (null for
  // none); see FindNumberStandIns.
  Reader(const std::string& text, const std::vector<NumberStandIn>* standIns)
      : text_(text), standIns_(standIns), state_(std::make_unique<ModelState>()) {
    // An object takes some 200 bytes of text in a big file: room for its ids
    // without growing the table again and again.
    state_->nodeById.Reserve(text.size() / 256);
  }

  ModelReading Read() {
    // A byte-order mark is not part of the JSON text.
    const size_t begin = text_.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    const char* parsedText = ParsedText();
    parsed_ = parsedText;
    stream_ = JsonTextStream{parsedText, parsedText + begin};
    end_ = begin;
    // The parser recurses into nested values, which costs fewer steps than
    // its iterative state machine; Open stops it at kMaxModelNesting
    // levels, where its stack holds under 160 KB even unoptimised.
    constexpr unsigned kFlags =
        rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseValidateEncodingFlag;
    rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>> parser;
    const rapidjson::ParseResult parsed = parser.Parse<kFlags>(stream_, *this);
    if (parsed.Code() == rapidjson::kParseErrorNumberTooBig && standIns_ == nullptr &&
        NumberStandInLength(text_, parsed.Offset()) > 0) {
      // A number that a double holds: the text is read again, with stand-ins.
      needsStandIns_ = true;
      return ModelReading();
    }
    bool complete = !parsed.IsError();
    if (parsed.IsError() && parsed.Code() != rapidjson::kParseErrorTermination) {
      // A value that is no JSON value is shown where it starts, not where
      // the parser gave up on it.
      const size_t at = parsed.Code() == rapidjson::kParseErrorValueInvalid
                            ? std::min(parsed.Offset(), StartAt(end_))
                            : parsed.Offset();
      // The parser takes a NUL for the end of the text.
      const bool nul = at < text_.size() && text_[at] == '\0';
      Report(at, SyntaxPath(parsed.Code()),
             "invalid JSON: " + (nul ? std::string("a NUL character")
                                     : SyntaxMessage(parsed.Code(), at >= text_.size())));
    } else if (complete && stream_.Tell() < text_.size()) {
      complete = false;
      Report(stream_.Tell(), "$", "invalid JSON: a NUL character");
    }
    if (!complete) FlushOpenNodes();
    if (complete) CheckReferences();
    return Finish();
  }

  // The text as the parser reads it: NUL ended. The parser's encoding check
  // takes all the continuation bytes a lead byte announces before it looks
  // at them, so a sequence cut by the end of the text would be read past
  // the string's NUL: only such a text is read from a copy that ends with a
  // NUL for each byte it may take.
  const char* ParsedText() {
    const size_t size = text_.size();
    if (standIns_ != nullptr) {
      padded_.assign(text_.begin(), text_.end());
      padded_.resize(size + 1 + kLongestUtf8Tail, '\0');
      for (const NumberStandIn& standIn : *standIns_) {
        std::fill_n(padded_.begin() + static_cast<std::ptrdiff_t>(standIn.offset), standIn.length,
                    ' ');
        padded_[standIn.offset] = '0';
      }
      return padded_.data();
    }
    bool cut = false;
    for (size_t back = 1; back <= kLongestUtf8Tail && back <= size; ++back) {
      if (static_cast<unsigned char>(text_[size - back]) >= 0x80) cut = true;
    }
    if (!cut) return text_.c_str();
    padded_.assign(text_.begin(), text_.end());
    padded_.resize(size + 1 + kLongestUtf8Tail, '\0');
    return padded_.data();
  }

  // ---- parser events

  bool Null() { return Scalar({JsonType::kNull}); }
  bool Bool(bool value) {
    JsonValue made{JsonType::kBool};
    made.boolean = value;
    return Scalar(made);
  }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
    if (standIns_ != nullptr) {
      // A stand-in's value is read from the text.
      const size_t start = stream_.Tell() - length;
      while (nextStandIn_ < standIns_->size() && (*standIns_)[nextStandIn_].offset < start) {
        ++nextStandIn_;
      }
      if (nextStandIn_ < standIns_->size() && (*standIns_)[nextStandIn_].offset == start) {
        text = text_.data() + start;
        length = static_cast<rapidjson::SizeType>((*standIns_)[nextStandIn_].length);
      }
    }
    return Scalar(
        {IsIntegerText(text, length) ? JsonType::kInteger : JsonType::kNumber, text, length});
  }
  bool String(const char* text, rapidjson::SizeType length, bool) {
    return Scalar({JsonType::kString, text, length});
  }
  bool StartObject() { return Open(JsonType::kObject); }
  bool StartArray() { return Open(JsonType::kArray); }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    Step();
    ReadKey(text, length);
    return Proceed();
  }
  bool EndObject(rapidjson::SizeType) { return Close(); }
  bool EndArray(rapidjson::SizeType) { return Close(); }

  // Whether the reading stopped at a number that the parser refuses but a
  // double holds: the text is then to be read with stand-ins.
  bool NeedsStandIns() const { return needsStandIns_; }

 private:
  // ---- positions and paths

  // Called first at every event: the token of the event starts after the
  // end of the previous one, past separators. The parser gives each event
  // once its token (a scalar, a key or a bracket) is read.
  void Step() {
    token_ = end_;
    end_ = stream_.Tell();
  }
  // Past the separators, in the text as the parser reads it (where a
  // stand-in ends in spaces).
  size_t StartAt(size_t offset) const {
    while (offset < text_.size()) {
      const char c = parsed_[offset];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != ':' && c != ',') break;
      ++offset;
    }
    return offset;
  }
  size_t TokenStart() const { return StartAt(token_); }
  size_t ValueStart(const JsonValue& value) const {
    return value.IsContainer() ? end_ - 1 : TokenStart();
  }

  Frame& Top() { return *frames_[depth_ - 1]; }

  static std::string Component(const Frame& frame) {
    if (!frame.isObject) return "[" + std::to_string(frame.index) + "]";
    return "." + (frame.key == kUnknownKey ? PathKey(frame.otherKey)
                                           : std::string(ModelKeyText(frame.key)));
  }
  // The path of the value that frames_[index] reads.
  std::string PathOfFrame(size_t index) const {
    std::string path = "$";
    for (size_t level = 0; level < index; ++level) path += Component(*frames_[level]);
    return path;
  }
  // The path of the current key or element of the innermost frame.
  std::string PathHere() const { return PathOfFrame(depth_ - 1) + Component(*frames_[depth_ - 1]); }
  // Where invalid JSON is: the value being read for an error in a value,
  // else the innermost open object or array.
  std::string SyntaxPath(rapidjson::ParseErrorCode code) const {
    using namespace rapidjson;
    if (depth_ == 0) return "$";
    const bool inValue = IsErrorInValue(code);
    const Frame& top = *frames_[depth_ - 1];
    if (!inValue) return PathOfFrame(depth_ - 1);
    if (top.isObject) return PathHere();
    return PathOfFrame(depth_ - 1) + "[" + std::to_string(top.index + 1) + "]";
  }

  // ---- problems

  int InnermostNode() const {
    for (size_t level = depth_; level > 0; --level) {
      if (frames_[level - 1]->context == Context::kNode) return frames_[level - 1]->node;
    }
    return -1;
  }
  void Report(size_t offset, std::string path, std::string message, std::string suggestion = "") {
    ReportFor(InnermostNode(), offset, std::move(path), std::move(message), std::move(suggestion));
  }
  void ReportFor(int node, size_t offset, std::string path, std::string message,
                 std::string suggestion = "", FoundKind kind = FoundKind::kOther) {
    if (found_.size() == kMaxModelProblems) {
      // Enough to act on: the rest is not read.
      if (tooMany_.empty()) {
        tooMany_ = "more than " + std::to_string(kMaxModelProblems) +
                   " problems: the file is not checked any further";
        tooManyAt_ = offset;
      }
      fatal_ = true;
      return;
    }
    found_.push_back(
        {offset, node, std::move(path), std::move(message), std::move(suggestion), kind});
  }
  // A problem with the current value.
  void Refuse(const JsonValue& value, std::string message) {
    Report(ValueStart(value), PathHere(), std::move(message));
  }
  bool Proceed() const { return !fatal_; }

  // ---- checked values

  bool Expect(const JsonValue& value, JsonType type, const char* expected) {
    const bool matches =
        value.type == type || (type == JsonType::kNumber && value.type == JsonType::kInteger);
    if (!matches) {
      Refuse(value, std::string("expected ") + expected + ", got " + TypeName(value.type));
    }
    return matches;
  }
  bool ReadString(const JsonValue& value, const char* expected, std::string& out) {
    if (!Expect(value, JsonType::kString, expected)) return false;
    out.assign(value.text, value.length);
    return true;
  }
  // A string read where it lies: only for a value looked at before the next
  // event.
  bool ReadView(const JsonValue& value, const char* expected, std::string_view& out) {
    if (!Expect(value, JsonType::kString, expected)) return false;
    out = std::string_view(value.text, value.length);
    return true;
  }
  bool ReadNumber(const JsonValue& value, bool nonNegative, double& out) {
    if (!Expect(value, JsonType::kNumber, "a number")) return false;
    double read = 0.0;
    const auto [end, error] = std::from_chars(value.text, value.text + value.length, read);
    if (error == std::errc::result_out_of_range) {
      // Beyond a double, or so small that it reads as (almost) zero.
      read = std::strtod(value.Text().c_str(), nullptr);
    } else if (error != std::errc() || end != value.text + value.length) {
      Refuse(value, "not a number (" + value.Text() + ")");
      return false;
    }
    if (!std::isfinite(read)) {
      Refuse(value, "a number too large for a double (" + value.Text() + ")");
      return false;
    }
    if (nonNegative && read < 0.0) {
      Refuse(value, "must not be negative (" + NumberText(read) + ")");
      return false;
    }
    out = read;
    return true;
  }
  // An integer may be written as any number with a whole value (`4.0`,
  // `4e0`).
  bool ReadInt(const JsonValue& value, bool nonNegative, int& out) {
    if (!Expect(value, JsonType::kNumber, "an integer")) return false;
    long long read = 0;
    if (value.type == JsonType::kInteger) {
      const auto [end, error] = std::from_chars(value.text, value.text + value.length, read);
      if (error != std::errc() || end != value.text + value.length || read < INT_MIN ||
          read > INT_MAX) {
        Refuse(value, "integer out of range");
        return false;
      }
    } else {
      double number = 0.0;
      if (!ReadNumber(value, false, number)) return false;
      if (std::trunc(number) != number) {
        Refuse(value, "expected an integer, got " + value.Text());
        return false;
      }
      if (number < INT_MIN || number > INT_MAX) {
        Refuse(value, "integer out of range");
        return false;
      }
      read = static_cast<long long>(number);
    }
    if (nonNegative && read < 0) {
      Refuse(value, "must not be negative (" + std::to_string(read) + ")");
      return false;
    }
    out = static_cast<int>(read);
    return true;
  }
  bool ReadBool(const JsonValue& value, bool& out) {
    if (!Expect(value, JsonType::kBool, "true or false")) return false;
    out = value.boolean;
    return true;
  }

  // ---- frames

  Frame& Push(Context context, bool isObject, size_t start) {
    if (depth_ == frames_.size()) frames_.push_back(std::make_unique<Frame>());
    Frame& frame = *frames_[depth_++];
    frame.context = context;
    frame.isObject = isObject;
    frame.start = start;
    frame.key = kUnknownKey;
    frame.otherKey.clear();
    frame.seen = 0;
    frame.skippedKeys.reset();
    frame.index = -1;
    frame.node = -1;
    frame.pairRefused = false;
    if (context == Context::kSkipped && isObject) {
      frame.skippedKeys = std::make_unique<std::unordered_set<std::string>>();
    }
    return frame;
  }

  bool Scalar(const JsonValue& value) {
    Step();
    if (depth_ == 0) {
      Report(TokenStart(), "$", std::string("expected an object, got ") + TypeName(value.type));
    } else {
      Frame& top = Top();
      if (!top.isObject) ++top.index;
      Place(top, value);
    }
    return Proceed();
  }

  bool Open(JsonType type) {
    Step();
    const JsonValue value{type};
    const bool isObject = type == JsonType::kObject;
    const size_t start = end_ - 1;
    if (depth_ == kMaxModelNesting) {
      ++Top().index;
      Report(
          start, PathHere(),
          "objects and arrays nested deeper than " + std::to_string(kMaxModelNesting) + " levels");
      fatal_ = true;
      return false;
    }
    if (depth_ == 0) {
      if (!isObject) Report(start, "$", "expected an object, got an array");
      Push(isObject ? Context::kModel : Context::kSkipped, isObject, start);
      return Proceed();
    }
    Frame& top = Top();
    if (!top.isObject) ++top.index;
    const int owner = top.node;
    const long position = top.index;
    const Context parent = top.context;
    const Context context = Place(top, value);
    Frame& opened = Push(context, isObject, start);
    switch (context) {
      case Context::kNode:
        opened.node = MakeNode(parent == Context::kModel ? -1 : owner, static_cast<int>(position),
                               parent == Context::kPathItems);
        opened.draft = NodeDraft();
        opened.objectLinks.clear();
        opened.itemLinks.clear();
        break;
      case Context::kLink:
        opened.node = owner;
        opened.link.Reset();
        break;
      case Context::kFlowPair:
        opened.node = references_.AddFlow();
        break;
      default:
        opened.node = owner;
        break;
    }
    return Proceed();
  }

  bool Close() {
    Step();
    Frame& frame = Top();
    switch (frame.context) {
      case Context::kModel:
        if (!(frame.seen & KeyBit(kKeyRoot))) Report(frame.start, "$", "missing \"root\"");
        break;
      case Context::kNode:
        FinishNode(frame);
        break;
      case Context::kLink:
        FinishLink(frame);
        break;
      case Context::kFlags:
        if (frame.index != 1) RefuseFlags(frame);
        break;
      case Context::kFlowPair:
        if (frame.index != 1) {
          Report(frame.start, PathOfFrame(depth_ - 1),
                 "expected a [from, to] pair of ids, got an array of " +
                     std::to_string(frame.index + 1));
        } else {
          references_.Flow(frame.node).pair = true;
        }
        break;
      case Context::kConfigurations:
        configurationsRead_ = true;
        break;
      default:
        break;
    }
    --depth_;
    return Proceed();
  }

  // ---- keys

  void ReadKey(const char* text, size_t length) {
    Frame& top = Top();
    if (top.context == Context::kSkipped) {
      top.key = kUnknownKey;
      top.otherKey.assign(text, length);
      if (!top.skippedKeys->insert(top.otherKey).second) {
        Report(TokenStart(), PathHere(), "key given twice");
      }
      return;
    }
    const ModelKey key = FindModelKey(text, length);
    top.key = key;
    if (key != kUnknownKey && (top.seen & KeyBit(key))) {
      top.key = kUnknownKey;
      top.otherKey.assign(text, length);
      Report(TokenStart(), PathHere(), "key given twice");
      return;
    }
    const KeyOwner owner = OwnerOf(top);
    if (key == kUnknownKey || !(KeysOf(owner) & KeyBit(key))) {
      top.key = kUnknownKey;
      top.otherKey.assign(text, length);
      Report(TokenStart(), PathHere(), std::string("unknown key for ") + OwnerName(owner),
             NearestKey(owner, top.otherKey));
      return;
    }
    top.seen |= KeyBit(key);
  }

  KeyOwner OwnerOf(const Frame& frame) const {
    switch (frame.context) {
      case Context::kModel:
        return KeyOwner::kModel;
      case Context::kRules:
        return KeyOwner::kRules;
      case Context::kView:
        return KeyOwner::kView;
      case Context::kLink:
        return KeyOwner::kLink;
      default:
        return places_.IsItem(frame.node) ? KeyOwner::kPathItem : KeyOwner::kObject;
    }
  }

  // ---- values, by what the innermost frame reads

  // Reads a value into the model. For an object or an array it gives what
  // the new frame reads.
  Context Place(Frame& top, const JsonValue& value) {
    if (top.isObject && (top.key == kUnknownKey || top.key == kKeyComment)) {
      return Context::kSkipped;
    }
    switch (top.context) {
      case Context::kModel:
        return PlaceInModel(top, value);
      case Context::kRules:
        if (top.key == kKeyDriftingSystemSelector) ReadSelector(value);
        return Context::kSkipped;
      case Context::kView:
        if (top.key == kKeyProxyType) ReadInt(value, true, state_->proxyType);
        return Context::kSkipped;
      case Context::kConfigurations:
        ReadConfiguration(top, value);
        return Context::kSkipped;
      case Context::kFlows:
        if (value.type == JsonType::kArray) return Context::kFlowPair;
        Refuse(value,
               std::string("expected a [from, to] pair of ids, got ") + TypeName(value.type));
        return Context::kSkipped;
      case Context::kFlowPair:
        if (top.index < 2) {
          FlowDraft& flow = references_.Flow(top.node);
          flow.tokens[top.index] = token_;
          flow.given[top.index] = ReadString(value, "an id", flow.ends[top.index]);
        }
        return Context::kSkipped;
      case Context::kNode:
        return PlaceInNode(top, value);
      case Context::kChildren:
      case Context::kPathItems:
        return Expect(value, JsonType::kObject, "an object") ? Context::kNode : Context::kSkipped;
      case Context::kEffectiveIn:
        ReadEffectivity(top, value);
        return Context::kSkipped;
      case Context::kLinks:
        return Expect(value, JsonType::kObject, "an object") ? Context::kLink : Context::kSkipped;
      case Context::kLink:
        return PlaceInLink(top, value);
      case Context::kFlags:
        ReadFlag(top, value);
        return Context::kSkipped;
      case Context::kSkipped:
        return Context::kSkipped;
    }
    return Context::kSkipped;
  }

  Context PlaceInModel(Frame& top, const JsonValue& value) {
    switch (top.key) {
      case kKeyRoot:
        return Expect(value, JsonType::kObject, "an object") ? Context::kNode : Context::kSkipped;
      case kKeyFlows:
        return Expect(value, JsonType::kArray, "an array of [from, to] pairs") ? Context::kFlows
                                                                               : Context::kSkipped;
      case kKeyConfigurations:
        if (Expect(value, JsonType::kArray, "an array of names")) return Context::kConfigurations;
        configurationsRefused_ = true;
        return Context::kSkipped;
      case kKeyRules:
        return Expect(value, JsonType::kObject, "an object") ? Context::kRules : Context::kSkipped;
      case kKeyView:
        return Expect(value, JsonType::kObject, "an object") ? Context::kView : Context::kSkipped;
      case kKeyName:
        ReadString(value, "a string", state_->name);
        return Context::kSkipped;
      case kKeyTimeUnit: {
        std::string_view unit;
        if (!ReadView(value, "a string", unit)) return Context::kSkipped;
        if (unit != "s" && unit != "min" && unit != "h") {
          Refuse(value, "unknown time unit " + Quoted(std::string(unit)) +
                            " (expected \"s\", \"min\" or \"h\")");
        } else {
          state_->timeUnit = unit;
        }
        return Context::kSkipped;
      }
      default:
        return Context::kSkipped;
    }
  }

  void ReadSelector(const JsonValue& value) {
    std::string_view mode;
    if (!ReadView(value, "a string", mode)) return;
    if (mode != "first" && mode != "last" && mode != "none" && mode != "refuse") {
      Refuse(value, "unknown selector " + Quoted(std::string(mode)) +
                        " (expected \"first\", \"last\", \"none\" or \"refuse\")");
      return;
    }
    state_->driftingSelector = mode;
  }

  void ReadConfiguration(Frame& top, const JsonValue& value) {
    std::string name;
    if (!ReadString(value, "a name", name)) return;
    if (name.empty()) {
      Refuse(value, "empty configuration name");
      return;
    }
    if (!configurationSet_.insert(name).second) {
      Refuse(value, "duplicate configuration " + Quoted(name));
      return;
    }
    references_.AddConfiguration(token_, top.index);
    state_->configurations.emplace_back(new HostConfiguration(name, state_.get()));
    state_->configurationNames.push_back(std::move(name));
  }

  void ReadEffectivity(Frame& top, const JsonValue& value) {
    NodeDraft& draft = frames_[depth_ - 2]->draft;
    std::string name;
    if (!ReadString(value, "a configuration name", name)) return;
    if (configurationsRead_) {
      if (!configurationSet_.count(name) && !configurationsRefused_) {
        const std::vector<std::string>& names = state_->configurationNames;
        Report(ValueStart(value), PathHere(),
               "unknown configuration " + Quoted(name) + KnownConfigurations(names),
               NearestText(name, std::vector<std::string_view>(names.begin(), names.end())));
      }
    } else {
      references_.AddEffectivity(top.node, top.index, name, token_);
    }
    draft.attributes.effectiveIn.insert(std::move(name));
  }

  Context PlaceInNode(Frame& top, const JsonValue& value) {
    NodeDraft& draft = top.draft;
    OccurrenceAttributes& attributes = draft.attributes;
    switch (top.key) {
      case kKeyId:
        ReadId(top, value);
        break;
      case kKeyName:
        draft.hasName = ReadString(value, "a string", draft.data.name);
        break;
      case kKeyKind:
        ReadKind(top, value);
        break;
      case kKeyProcessType:
        draft.hasProcessType = true;
        ReadInt(value, true, draft.processType);
        break;
      case kKeyCategory:
        draft.hasCategory = ReadInt(value, true, draft.category);
        break;
      case kKeyDuration:
        ReadNumber(value, true, draft.data.storedDuration[kPlainSet]);
        break;
      case kKeyDuration5:
        ReadNumber(value, true, draft.data.storedDuration[kType5Set]);
        break;
      case kKeyDuration7:
        ReadNumber(value, true, draft.data.storedDuration[kType7Set]);
        break;
      case kKeyCycleTime:
        attributes.hasCycleTime = true;
        ReadNumber(value, true, attributes.cycleTime);
        break;
      case kKeyDisplayStatus:
        ReadInt(value, false, attributes.displayStatus);
        break;
      case kKeyFlowCategory:
        ReadInt(value, false, attributes.flowCategory);
        break;
      case kKeyPremisesUsed:
        ReadBool(value, attributes.premisesUsed);
        break;
      case kKeyStructureMode:
        ReadInt(value, true, attributes.structureMode);
        break;
      case kKeyDriftable:
        ReadBool(value, attributes.driftable);
        break;
      case kKeyFixed:
        ReadBool(value, attributes.fixed);
        break;
      case kKeyRow:
        ReadBool(value, attributes.hasRow);
        break;
      case kKeyExpandable:
        ReadBool(value, attributes.expandable);
        break;
      case kKeyEffectiveIn:
        if (!Expect(value, JsonType::kArray, "an array of configuration names")) break;
        attributes.effectiveEverywhere = false;
        return Context::kEffectiveIn;
      case kKeyLinks:
        return Expect(value, JsonType::kArray, "an array") ? Context::kLinks : Context::kSkipped;
      case kKeyPathItems:
        return Expect(value, JsonType::kArray, "an array") ? Context::kPathItems
                                                           : Context::kSkipped;
      case kKeyChildren:
        return Expect(value, JsonType::kArray, "an array") ? Context::kChildren : Context::kSkipped;
      default:
        break;
    }
    return Context::kSkipped;
  }

  void ReadId(Frame& top, const JsonValue& value) {
    std::string id;
    if (!ReadString(value, "a string", id)) return;
    if (id.empty()) {
      ReportFor(InnermostNode(), ValueStart(value), PathHere(), "empty id", "",
                FoundKind::kIdProblem);
      return;
    }
    const size_t first = state_->nodeById.Insert(id, static_cast<size_t>(top.node));
    if (first != ModelIdIndex::kAbsent) {
      ReportFor(InnermostNode(), ValueStart(value), PathHere(),
                "duplicate id " + Quoted(id) + " (first at " +
                    places_.PathOf(static_cast<int>(first)) + ")",
                "", FoundKind::kIdProblem);
      return;
    }
    top.draft.data.id = std::move(id);
  }

  void ReadKind(Frame& top, const JsonValue& value) {
    std::string_view text;
    if (!ReadView(value, "a string", text)) return;
    const bool item = places_.IsItem(top.node);
    const NodeKind kind = text == "system"      ? NodeKind::kSystem
                          : text == "operation" ? NodeKind::kOperation
                          : text == "item"      ? NodeKind::kItem
                                                : NodeKind::kNotGiven;
    if (kind == NodeKind::kNotGiven) {
      Refuse(value, "unknown kind " + Quoted(std::string(text)) +
                        " (expected \"system\", \"operation\" or \"item\")");
    } else if (item && kind != NodeKind::kItem) {
      Refuse(value, "a path item has kind \"item\", not " + Quoted(std::string(text)));
    } else if (!item && kind == NodeKind::kItem) {
      Refuse(value, "a path item belongs in the \"pathItems\" of an operation");
    } else {
      top.draft.kind = kind;
    }
  }

  Context PlaceInLink(Frame& top, const JsonValue& value) {
    LinkDraft& link = top.link;
    switch (top.key) {
      case kKeyFrom:
        link.fromToken = token_;
        link.hasFrom = ReadString(value, "an id", link.from);
        break;
      case kKeyFamily: {
        std::string_view family;
        if (ReadView(value, "a string", family) &&
            !ParseLinkFamily(family, link.attributes.family)) {
          Refuse(value, "unknown family " + Quoted(std::string(family)) +
                            " (expected linked, linkedA, linkedB, other, otherValue, otherA, "
                            "otherB, start, end, cycle, extra or extraB)");
        }
        break;
      }
      case kKeyValue:
        ReadNumber(value, false, link.attributes.value);
        break;
      case kKeyType:
        ReadInt(value, false, link.attributes.type);
        break;
      case kKeyFurther:
        ReadInt(value, false, link.attributes.further);
        break;
      case kKeyFlags:
        if (value.type == JsonType::kArray) return Context::kFlags;
        Refuse(value, "expected a [first, second] pair of integers");
        break;
      default:
        break;
    }
    return Context::kSkipped;
  }

  void RefuseFlags(Frame& flags) {
    if (flags.pairRefused) return;
    flags.pairRefused = true;
    Report(flags.start, PathOfFrame(depth_ - 1), "expected a [first, second] pair of integers");
  }

  void ReadFlag(Frame& top, const JsonValue& value) {
    if (top.index >= 2 || (value.type != JsonType::kInteger && value.type != JsonType::kNumber)) {
      RefuseFlags(top);
      return;
    }
    LinkAttributes& attributes = frames_[depth_ - 2]->link.attributes;
    ReadInt(value, false, top.index == 0 ? attributes.firstFlag : attributes.secondFlag);
  }

  // ---- nodes and links

  int MakeNode(int parent, int position, bool item) {
    const int node = static_cast<int>(state_->nodes.size());
    places_.Add(parent, position, item);
    ModelNode made;
    if (item) {
      made.item = new PathItem(NodeData(), state_.get());
      state_->items.emplace_back(made.item);
      state_->nodes[static_cast<size_t>(parent)].object->AddPathItem(made.item);
    } else {
      made.object = new PlantObject(NodeData(), OccurrenceAttributes(), state_.get());
      state_->objects.emplace_back(made.object);
      if (parent >= 0) {
        PlantObject* father = state_->nodes[static_cast<size_t>(parent)].object;
        made.object->SetFather(father);
        father->AddChild(made.object);
      } else {
        state_->root = made.object;
      }
    }
    state_->nodes.push_back(made);
    return node;
  }

  // Gives the node what its JSON object said, defaults resolved.
  void SetNodeData(int node, NodeDraft& draft) {
    if (!draft.hasName) draft.data.name = draft.data.id;
    const ModelNode& made = state_->nodes[static_cast<size_t>(node)];
    if (made.item) {
      made.item->SetData(std::move(draft.data));
      return;
    }
    OccurrenceAttributes& attributes = draft.attributes;
    NodeKind& kind = draft.kind;
    if (kind == NodeKind::kNotGiven && !draft.hasProcessType) kind = NodeKind::kOperation;
    const bool system = kind == NodeKind::kSystem;
    attributes.processType = system ? 3 : 4;
    attributes.category = system ? 10 : 14;
    if (draft.hasProcessType) {
      attributes.processType = draft.processType;
      if (kind == NodeKind::kNotGiven) {
        const bool systemType = IsSystemProcessType(draft.processType);
        attributes.category = systemType ? 10 : 14;
      }
    }
    if (draft.hasCategory) attributes.category = draft.category;
    made.object->SetAttributes(std::move(attributes));
    made.object->SetData(std::move(draft.data));
  }

  void FinishNode(Frame& frame) {
    if (!(frame.seen & KeyBit(kKeyId))) {
      ReportFor(frame.node, frame.start, PathOfFrame(depth_ - 1), "missing \"id\"", "",
                FoundKind::kIdProblem);
    }
    SetNodeData(frame.node, frame.draft);
    // Stored in one piece, with no room to spare.
    const ModelNode& node = state_->nodes[static_cast<size_t>(frame.node)];
    if (node.item) {
      node.item->Links().assign(frame.itemLinks.begin(), frame.itemLinks.end());
    } else {
      std::vector<StoredLink<PlantObject>>& store = state_->objectLinks;
      const size_t first = store.size();
      store.insert(store.end(), frame.objectLinks.begin(), frame.objectLinks.end());
      node.object->KeepLinksIn(&store, first, frame.objectLinks.size());
    }
  }

  // After invalid JSON or an early stop: the open nodes get what was read
  // of them, so that problems can name them.
  void FlushOpenNodes() {
    for (size_t level = 0; level < depth_; ++level) {
      Frame& frame = *frames_[level];
      if (frame.context == Context::kNode) SetNodeData(frame.node, frame.draft);
    }
  }

  bool IsItem(int node) const { return state_->nodes[static_cast<size_t>(node)].item != nullptr; }

  template <class Node>
  static size_t AddLink(std::vector<StoredLink<Node>>& links, Node* from,
                        const LinkAttributes& attributes) {
    StoredLink<Node> stored;
    stored.from = from;
    stored.attributes = attributes;
    links.push_back(stored);
    return links.size() - 1;
  }

  // The node a link of `holder` names. Chained operations link to the one
  // before, most often the node read just before: it is tried first.
  size_t FindLinked(int holder, const std::string& from) const {
    if (holder > 0) {
      const ModelNode& before = state_->nodes[static_cast<size_t>(holder - 1)];
      const std::string& id = before.object ? before.object->Data().id : before.item->Data().id;
      if (id == from) return static_cast<size_t>(holder - 1);
    }
    return state_->nodeById.Find(from);
  }

  // Stores the link, with its predecessor when that is read already.
  void FinishLink(Frame& frame) {
    LinkDraft& link = frame.link;
    if (!(frame.seen & KeyBit(kKeyFrom))) {
      Report(frame.start, PathOfFrame(depth_ - 1), "missing \"from\"");
      return;
    }
    if (!link.hasFrom) return;
    const ModelNode holder = state_->nodes[static_cast<size_t>(frame.node)];
    const size_t found = FindLinked(frame.node, link.from);
    const ModelNode* from = found == ModelIdIndex::kAbsent ? nullptr : &state_->nodes[found];
    if (from != nullptr && (from->item != nullptr) != (holder.item != nullptr)) {
      Report(StartAt(link.fromToken), PathOfFrame(depth_ - 1) + ".from",
             LinkKindClash(IsItem(frame.node), link.from));
      return;
    }
    // The links go to the node when it is read (see FinishNode).
    Frame& node = *frames_[depth_ - 3];
    const size_t stored =
        holder.item ? AddLink(node.itemLinks, from ? from->item : nullptr, link.attributes)
                    : AddLink(node.objectLinks, from ? from->object : nullptr, link.attributes);
    if (from == nullptr) {
      references_.AddLink(frame.node, stored, frames_[depth_ - 2]->index, std::move(link.from),
                          link.fromToken);
    }
  }

  // ---- references to what comes later in the text

  void CheckReferences() {
    references_.Check(*state_, places_, configurationsRefused_ ? nullptr : &configurationSet_,
                      [this](int node, size_t token, std::string path, std::string message,
                             std::string suggestion, bool unknownId) {
                        ReportFor(node, StartAt(token), std::move(path), std::move(message),
                                  std::move(suggestion),
                                  unknownId ? FoundKind::kUnknownId : FoundKind::kOther);
                      });
    if (found_.empty()) {
      references_.WireFlows(*state_);
      NumberPredecessors();
    }
  }

  // Each object's position, and in each stored link the predecessor's, for
  // the model's table of shown rows (ModelState::ShownRowAt).
  void NumberPredecessors() {
    for (size_t position = 0; position < state_->objects.size(); ++position) {
      state_->objects[position]->SetPosition(static_cast<int>(position));
    }
    for (StoredLink<PlantObject>& link : state_->objectLinks) {
      link.fromPosition = link.from != nullptr ? link.from->Position() : -1;
    }
  }

  // ---- the result

  ModelReading Finish() {
    ModelReading reading;
    if (found_.empty()) {
      for (const ModelNode& node : state_->nodes) {
        if (node.object) state_->objectIds.push_back(node.object->Data().id);
      }
      if (!state_->driftingSelector.empty()) {
        state_->rules[kDriftingSelectorRuleId] = MakeDriftingSelectorRule(state_->driftingSelector);
      }
      reading.state = std::move(state_);
      return reading;
    }
    // File order. The first problem the reading met stays first among
    // problems at one place.
    std::stable_sort(found_.begin(), found_.end(),
                     [](const Found& a, const Found& b) { return a.offset < b.offset; });
    ModelTextPositions positions(text_);
    // Beside an object whose id is missing, empty or taken, a link that
    // names an id no object has most likely names the id that object was
    // meant to have: such errors (those with no near id to suggest) are
    // said once, in the first id problem, instead of one error each.
    // The links are resolved when the whole file is read, so such a link
    // may come before the object as well as after it.
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t firstIdProblem = kNone;
    const bool folds = std::any_of(found_.begin(), found_.end(), [](const Found& found) {
      return found.kind == FoundKind::kIdProblem;
    });
    std::string followOn;
    size_t followOnCount = 0;
    for (Found& found : found_) {
      if (folds && found.kind == FoundKind::kUnknownId && found.suggestion.empty()) {
        int line = 0;
        int column = 0;
        positions.LineAndColumn(found.offset, line, column);
        if (followOnCount < 5) {
          followOn += std::string(followOnCount == 0 ? "" : ", ") +
                      found.message.substr(std::string("unknown id ").size()) + " (line " +
                      std::to_string(line) + ")";
        }
        ++followOnCount;
        continue;
      }
      ModelProblem problem;
      positions.LineAndColumn(found.offset, problem.line, problem.column);
      problem.jsonPath = std::move(found.path);
      problem.message = std::move(found.message);
      problem.suggestion = std::move(found.suggestion);
      if (found.node >= 0) {
        const ModelNode& node = state_->nodes[static_cast<size_t>(found.node)];
        const NodeData& data = node.object ? node.object->Data() : node.item->Data();
        problem.objectId = data.id;
        problem.objectName = data.name;
      }
      reading.problems.push_back(std::move(problem));
      if (found.kind == FoundKind::kIdProblem && firstIdProblem == kNone) {
        firstIdProblem = reading.problems.size() - 1;
      }
    }
    if (followOnCount > 0) {
      reading.problems[firstIdProblem].message +=
          "; " + std::to_string(followOnCount) +
          (followOnCount == 1 ? " link or flow names an id" : " links and flows name ids") +
          " that no object has, perhaps the one this object lacks: " + followOn +
          (followOnCount > 5 ? ", ..." : "");
    }
    if (!tooMany_.empty()) {
      ModelProblem note;
      positions.LineAndColumn(tooManyAt_, note.line, note.column);
      note.message = tooMany_;
      reading.problems.push_back(std::move(note));
    }
    return reading;
  }

  const std::string& text_;
  const std::vector<NumberStandIn>* standIns_;
  size_t nextStandIn_ = 0;  // the first stand-in not yet passed
  bool needsStandIns_ = false;
  std::unique_ptr<ModelState> state_;
  // Continuation bytes after a UTF-8 lead byte, at most.
  static constexpr size_t kLongestUtf8Tail = 3;
  std::vector<char> padded_;  // see ParsedText
  const char* parsed_ = nullptr;  // the text the parser reads
  JsonTextStream stream_{nullptr, nullptr};
  size_t token_ = 0;  // where the current event's token may start
  size_t end_ = 0;    // where the previous event ended

  std::vector<std::unique_ptr<Frame>> frames_;
  size_t depth_ = 0;
  NodePlaces places_;

  std::unordered_set<std::string> configurationSet_;
  bool configurationsRead_ = false;
  bool configurationsRefused_ = false;
  ModelReferences references_;

  std::vector<Found> found_;
  bool fatal_ = false;
  std::string tooMany_;  // the closing note when problems are cut short
  size_t tooManyAt_ = 0;
};

}  // namespace

ModelReading ReadModelText(const std::string& text) {
  {
    Reader reader(text, nullptr);
    ModelReading reading = reader.Read();
    if (!reader.NeedsStandIns()) return reading;
  }
  // Rare: only a text with such a number is scanned for them and read twice.
  const std::vector<NumberStandIn> standIns = FindNumberStandIns(text);
  return Reader(text, &standIns).Read();
}

}  // namespace ppr_host
