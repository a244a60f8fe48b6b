// Where a JSON path lies in a model text: one more reading of the text, for
// the rare message about an object or link of a model that loaded, whose
// places the loader does not keep.
#include <rapidjson/reader.h>

#include <string>
#include <vector>

#include "ModelFileText.h"
#include "ModelJsonText.h"
#include "ModelTextPositions.h"
#include "PlantModel.h"

namespace ppr_host {

namespace {

// One step of a JSON path: a key, or an array index (key empty).
struct PathStep {
  std::string key;
  long index = -1;
  bool operator==(const PathStep& other) const { return key == other.key && index == other.index; }
};

// "$.root.children[0].links[1]" as steps; false for what is no such path.
bool ParsePath(const std::string& path, std::vector<PathStep>& steps) {
  if (path.compare(0, 1, "$") != 0) return false;
  for (size_t at = 1; at < path.size();) {
    if (path[at] == '.') {
      const size_t end = path.find_first_of(".[", at + 1);
      steps.push_back({path.substr(at + 1, end - at - 1), -1});
      at = end == std::string::npos ? path.size() : end;
    } else if (path[at] == '[') {
      const size_t end = path.find(']', at);
      if (end == std::string::npos || end == at + 1 || end - at > 10) return false;
      long index = 0;
      for (size_t digit = at + 1; digit < end; ++digit) {
        if (path[digit] < '0' || path[digit] > '9') return false;
        index = index * 10 + (path[digit] - '0');
      }
      steps.push_back({"", index});
      at = end + 1;
    } else {
      return false;
    }
  }
  return true;
}

// Follows the reading's place as steps, and stops it at the value whose
// place is the target.
class PathFinder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, PathFinder> {
 public:
  PathFinder(const std::vector<PathStep>& target, const JsonTextStream& stream)
      : target_(target), stream_(stream) {}

  bool Default() { return Value(false); }
  bool RawNumber(const char*, rapidjson::SizeType, bool) { return Value(false); }
  bool String(const char*, rapidjson::SizeType, bool) { return Value(false); }
  bool StartObject() { return Value(true) && Open(false); }
  bool StartArray() { return Value(true) && Open(true); }
  bool Key(const char* text, rapidjson::SizeType length, bool) {
    place_.back().key.assign(text, length);
    return true;
  }
  bool EndObject(rapidjson::SizeType) { return Close(); }
  bool EndArray(rapidjson::SizeType) { return Close(); }

  bool Found() const { return found_; }
  size_t Offset() const { return offset_; }

 private:
  // A value starts at the current place: the next index of an array, the
  // last key of an object. A container's opening character has just been
  // read; a scalar has been read whole, so its place is where it ends.
  bool Value(bool container) {
    if (!place_.empty() && inArray_.back()) ++place_.back().index;
    if (place_ == target_) {
      found_ = true;
      offset_ = container ? stream_.Tell() - 1 : stream_.Tell();
      return false;  // stops the reading
    }
    return true;
  }
  bool Open(bool array) {
    place_.push_back({"", -1});
    inArray_.push_back(array);
    return true;
  }
  bool Close() {
    place_.pop_back();
    inArray_.pop_back();
    return true;
  }

  const std::vector<PathStep>& target_;
  const JsonTextStream& stream_;
  std::vector<PathStep> place_;
  std::vector<bool> inArray_;
  bool found_ = false;
  size_t offset_ = 0;
};

}  // namespace

bool PlantModel::FindInFile(const std::string& path, const std::string& jsonPath, int& line,
                            int& column) {
  line = 0;
  column = 0;
  std::vector<PathStep> target;
  std::string text;
  if (!ParsePath(jsonPath, target) || !ReadModelFileText(path, text).empty()) return false;
  const size_t begin = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  JsonTextStream stream{text.c_str(), text.c_str() + begin};
  PathFinder finder(target, stream);
  rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>> parser;
  parser.Parse<rapidjson::kParseNumbersAsStringsFlag>(stream, finder);
  if (!finder.Found()) return false;
  ModelTextPositions(text).LineAndColumn(finder.Offset(), line, column);
  return true;
}

}  // namespace ppr_host
