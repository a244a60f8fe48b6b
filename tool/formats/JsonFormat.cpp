// JSON output: keys in a fixed order, times as JSON numbers, written as it
// goes through JsonWriter.
#include "formats/JsonFormat.h"

#include <string_view>
#include <unordered_map>

#include "formats/JsonWriter.h"
#include "read/ConfigsReport.h"
#include "read/GanttRows.h"
#include "read/HappyPathReport.h"
#include "read/ModelWarning.h"
#include "read/SolveReport.h"
#include "support/Text.h"

namespace pprsolve {

namespace {

// The member names every row, link and object repeats.
const JsonKey kObjectKey("object");
const JsonKey kNameKey("name");
const JsonKey kPathKey("path");
const JsonKey kSegmentKey("segment");
const JsonKey kStartKey("start");
const JsonKey kEndKey("end");
const JsonKey kSegmentKindKey("segmentKind");
const JsonKey kItemsKey("items");
const JsonKey kIdKey("id");
const JsonKey kLinksKey("links");
const JsonKey kTypeKey("type");
const JsonKey kDrivenByKey("drivenBy");
const JsonKey kKindKey("kind");
const JsonKey kLagKey("lag");
const JsonKey kSlackKey("slack");
const JsonKey kCriticalKey("critical");

// For a list keyed by id, the index of the entry that each member shows: a
// member is written where its id first appears and holds the last entry
// with that id (a later entry replaces the earlier one in place). kNoRow
// for the entries that are not written.
template <class Entry>
std::vector<size_t> ShownEntries(const std::vector<Entry>& entries) {
  std::vector<size_t> shown(entries.size(), kNoRow);
  std::unordered_map<std::string_view, size_t> firstOf;
  firstOf.reserve(entries.size());
  for (size_t index = 0; index < entries.size(); ++index) {
    auto placed = firstOf.emplace(entries[index].id, index);
    shown[placed.first->second] = index;
  }
  return shown;
}

// The display paths of the rows, kept apart in a compact form: each row's
// object id quoted and escaped once, in one text, beside the index of its
// parent. The links of a plant's rows name rows all over the view; reading
// those rows themselves for each link's path costs a cache miss or two per
// link, and escaping the same ids again and again.
class DisplayPaths {
 public:
  explicit DisplayPaths(const std::vector<GanttRow>& rows) {
    entries_.reserve(rows.size());
    for (const GanttRow& row : rows) {
      Entry entry;
      entry.parent = row.parent;
      entry.begin = literals_.size();
      AppendJsonString(literals_, row.object);
      entry.size = literals_.size() - entry.begin;
      entries_.push_back(entry);
    }
  }

  // Writes the path of row `index` as an array of object ids, from the root
  // row down, as DisplayPath gives it.
  void Write(JsonWriter& json, size_t index) {
    path_.clear();
    for (size_t at = index; at < entries_.size(); at = entries_[at].parent) {
      path_.push_back(at);
      const size_t parent = entries_[at].parent;
      if (parent != kNoRow && parent >= at) break;  // a parent always comes first
    }
    json.BeginArray();
    for (auto at = path_.rbegin(); at != path_.rend(); ++at) {
      const Entry& entry = entries_[*at];
      json.StringLiteral(std::string_view(literals_).substr(entry.begin, entry.size));
    }
    json.EndArray();
  }

 private:
  struct Entry {
    size_t parent = kNoRow;
    size_t begin = 0;  // the quoted id in literals_
    size_t size = 0;
  };
  std::string literals_;
  std::vector<Entry> entries_;
  std::vector<size_t> path_;
};

// A time of the solve; null after a failed solve, whose times are those the
// objects held before and no result of it.
void Time(JsonWriter& json, bool solved, double value) {
  if (solved) {
    json.Number(value);
  } else {
    json.Null();
  }
}

void WriteWraps(JsonWriter& json, const GanttRow& row, bool solved) {
  json.Key("wraps");
  json.BeginObject();
  json.Key("count");
  json.Integer(row.wrapCount);
  json.Key("segments");
  json.BeginArray();
  for (const WrapSegment& wrap : row.wraps) {
    json.BeginArray();
    Time(json, solved, wrap.start);
    Time(json, solved, wrap.end);
    json.Integer(wrap.kind);
    json.EndArray();
  }
  json.EndArray();
  json.EndObject();
}

// A text member that is null when empty.
void TextOrNull(JsonWriter& json, const char* key, const std::string& text) {
  json.Key(key);
  if (text.empty()) {
    json.Null();
  } else {
    json.String(text);
  }
}

// What set the row's start, its slack (null when unknown) and whether it is
// critical.
void WriteDrivenBy(JsonWriter& json, const GanttRow& row) {
  json.Key(kDrivenByKey);
  const DrivenBy& driven = row.drivenBy;
  if (driven.kind.empty()) {
    json.Null();
  } else {
    json.BeginObject();
    json.Key(kKindKey);
    json.String(driven.kind);
    TextOrNull(json, "from", driven.from);
    TextOrNull(json, "family", driven.family);
    TextOrNull(json, "linkType", driven.linkType);
    TextOrNull(json, "fromName", driven.fromName);
    json.Key(kLagKey);
    if (driven.hasLag) {
      json.Number(driven.lag);
    } else {
      json.Null();
    }
    // Only for a driver that the view moved: which of its times held the
    // row, as solved, and as the driver's row shows it.
    if (driven.fromMoved) {
      json.Key("fromMoved");
      json.BeginObject();
      json.Key("point");
      json.String(driven.fromPoint);
      json.Key("solved");
      json.Number(driven.fromSolvedTime);
      json.Key("shown");
      json.Number(driven.fromShownTime);
      json.EndObject();
    }
    json.EndObject();
  }
  json.Key(kSlackKey);
  if (row.slack < 0.0) {
    json.Null();
  } else {
    json.Number(row.slack);
  }
  json.Key(kCriticalKey);
  json.Bool(row.critical);
}

void WriteRow(JsonWriter& json, const std::vector<GanttRow>& rows, size_t index,
              DisplayPaths& paths, bool solved) {
  const GanttRow& row = rows[index];
  json.BeginObject();
  json.Key(kObjectKey);
  json.String(row.object);
  json.Key(kNameKey);
  json.String(row.name);
  json.Key(kPathKey);
  paths.Write(json, index);
  json.Key(kSegmentKey);
  json.Bool(row.segment);
  json.Key(kStartKey);
  Time(json, solved, row.start);
  json.Key(kEndKey);
  Time(json, solved, row.end);
  if (row.segmentKind >= 0) {
    json.Key(kSegmentKindKey);
    json.Integer(row.segmentKind);
  }
  if (row.wrapCount > 0) WriteWraps(json, row, solved);
  json.Key(kItemsKey);
  json.BeginArray();
  for (const PathItemTimes& item : row.items) {
    json.BeginObject();
    json.Key(kIdKey);
    json.String(item.id);
    json.Key(kStartKey);
    Time(json, solved, item.start);
    json.Key(kEndKey);
    Time(json, solved, item.end);
    json.EndObject();
  }
  json.EndArray();
  json.Key(kLinksKey);
  json.BeginArray();
  for (const RowLink& link : row.links) {
    json.BeginObject();
    json.Key(kPathKey);
    if (link.row < rows.size()) {
      paths.Write(json, link.row);
    } else {
      json.BeginArray();
      json.String(link.id);
      json.EndArray();
    }
    json.Key(kTypeKey);
    json.Integer(link.type);
    json.EndObject();
  }
  json.EndArray();
  WriteDrivenBy(json, row);
  json.EndObject();
}

void WriteTimes(JsonWriter& json, const std::vector<ObjectTimes>& entries, bool solved) {
  const std::vector<size_t> shown = ShownEntries(entries);
  json.BeginObject();
  for (size_t index = 0; index < entries.size(); ++index) {
    if (shown[index] == kNoRow) continue;
    const ObjectTimes& entry = entries[shown[index]];
    json.Key(entries[index].id);
    json.BeginObject();
    json.Key(kNameKey);
    json.String(entry.name);
    json.Key(kStartKey);
    Time(json, solved, entry.start);
    json.Key(kEndKey);
    Time(json, solved, entry.end);
    json.EndObject();
  }
  json.EndObject();
}

// The result, the engine's message, whether the times are solved (false
// after a failed solve, whose times are then all null), the model's name,
// the configuration shown (only with --config), the time unit (null when
// the model gives none) and the model warnings of the view.
void WriteOutcome(JsonWriter& json, HRESULT result, const std::string& message,
                  const ModelLabel& model, const std::vector<ModelWarning>& warnings) {
  json.Key("result");
  json.String(FormatResult(result));
  json.Key("message");
  json.String(message);
  json.Key("solved");
  json.Bool(!SolveFailed(result, message));
  json.Key("model");
  json.String(model.name);
  // Only a view of one configuration names it.
  if (!model.configuration.empty()) {
    json.Key("configuration");
    json.String(model.configuration);
  }
  TextOrNull(json, "timeUnit", model.timeUnit);
  WriteWarningsJson(json, warnings);
}

}  // namespace

void WriteWarningsJson(JsonWriter& json, const std::vector<ModelWarning>& warnings) {
  json.Key("warnings");
  json.BeginArray();
  for (const ModelWarning& warning : warnings) {
    json.BeginObject();
    json.Key("code");
    json.String(warning.code);
    json.Key("object");
    json.String(warning.object);
    json.Key("message");
    json.String(warning.message);
    json.EndObject();
  }
  json.EndArray();
}

void WriteSolveJson(std::ostream& out, const SolveReport& report) {
  JsonWriter json(out);
  json.BeginObject();
  WriteOutcome(json, report.result, report.message, report.model, report.warnings);
  const bool solved = !SolveFailed(report.result, report.message);
  json.Key("rows");
  json.BeginArray();
  DisplayPaths paths(report.rows);
  for (size_t index = 0; index < report.rows.size(); ++index) {
    WriteRow(json, report.rows, index, paths, solved);
  }
  json.EndArray();
  json.Key("objects");
  WriteTimes(json, report.objects, solved);
  json.EndObject();
  json.Finish();
}

void WriteHappyPathJson(std::ostream& out, const HappyPathReport& report) {
  JsonWriter json(out);
  json.BeginObject();
  WriteOutcome(json, report.result, report.message, report.model, report.warnings);
  json.Key("activities");
  WriteTimes(json, report.activities, !SolveFailed(report.result, report.message));
  json.EndObject();
  json.Finish();
}

void WriteConfigsJson(std::ostream& out, const ConfigsReport& report) {
  JsonWriter json(out);
  json.BeginObject();
  WriteOutcome(json, report.result, report.message, report.model, report.warnings);
  json.Key("configurations");
  json.BeginArray();
  for (const std::string& configuration : report.configurations) json.String(configuration);
  json.EndArray();
  json.Key("records");
  const std::vector<size_t> shown = ShownEntries(report.records);
  json.BeginObject();
  for (size_t index = 0; index < report.records.size(); ++index) {
    if (shown[index] == kNoRow) continue;
    json.Key(report.records[index].id);
    json.BeginArray();
    const ConfigRecord& record = report.records[shown[index]];
    for (size_t configuration = 0; configuration < record.times.size(); ++configuration) {
      const bool solved = record.SolvedIn(configuration);
      json.BeginArray();
      Time(json, solved, record.times[configuration].first);
      Time(json, solved, record.times[configuration].second);
      json.EndArray();
    }
    json.EndArray();
  }
  json.EndObject();
  json.Key("names");
  json.BeginObject();
  for (size_t index = 0; index < report.records.size(); ++index) {
    if (shown[index] == kNoRow) continue;
    json.Key(report.records[index].id);
    json.String(report.records[shown[index]].name);
  }
  json.EndObject();
  // The configurations each object is not built in, for the objects that
  // have any: their records there hold the engine's times of an object it
  // left out, which mean nothing.
  json.Key("absent");
  json.BeginObject();
  for (size_t index = 0; index < report.records.size(); ++index) {
    if (shown[index] == kNoRow) continue;
    const ConfigRecord& record = report.records[shown[index]];
    bool any = false;
    for (size_t configuration = 0; configuration < record.times.size(); ++configuration) {
      if (record.BuiltIn(configuration)) continue;
      if (!any) {
        json.Key(record.id);
        json.BeginArray();
        any = true;
      }
      json.String(configuration < report.configurations.size()
                      ? report.configurations[configuration]
                      : std::to_string(configuration + 1));
    }
    if (any) json.EndArray();
  }
  json.EndObject();
  json.EndObject();
  json.Finish();
}

}  // namespace pprsolve
