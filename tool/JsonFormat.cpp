// JSON output: keys in a fixed order, times as JSON numbers.
#include <nlohmann/json.hpp>

#include "Formats.h"

namespace pprsolve {

namespace {

using Json = nlohmann::ordered_json;

// ordered_json keeps insertion order, so the order of the assignments here is the order of keys in
// the output. The first assignment turns the initially null value into an object.
Json RowJson(const GanttRow& row) {
  Json shown;
  shown["object"] = row.object;
  shown["path"] = row.path;
  shown["segment"] = row.segment;
  shown["start"] = row.start;
  shown["end"] = row.end;
  // A negative kind leaves the key out altogether, whereas drivenBy and slack below stay present
  // as null.
  if (row.segmentKind >= 0) shown["segmentKind"] = row.segmentKind;
  if (row.wrapCount > 0) {
    Json segments = Json::array();
    // Three plain values in braces make an array, [start, end, kind]; the braces of string-keyed
    // pairs used for the items below make an object instead.
    for (const WrapSegment& wrap : row.wraps) segments.push_back({wrap.start, wrap.end, wrap.kind});
    shown["wraps"] = {{"count", row.wrapCount}, {"segments", segments}};
  }
  Json items = Json::array();
  for (const PathItemTimes& item : row.items) {
    items.push_back({{"id", item.id}, {"start", item.start}, {"end", item.end}});
  }
  shown["items"] = items;
  Json links = Json::array();
  for (const RowLink& link : row.links) links.push_back({{"path", link.path}, {"type", link.type}});
  shown["links"] = links;
  if (row.drivenBy.kind.empty()) {
    shown["drivenBy"] = nullptr;
  } else {
    const DrivenBy& driven = row.drivenBy;
    Json by;
    by["kind"] = driven.kind;
    by["from"] = driven.from.empty() ? Json() : Json(driven.from);
    by["family"] = driven.family.empty() ? Json() : Json(driven.family);
    by["lag"] = driven.hasLag ? Json(driven.lag) : Json();
    shown["drivenBy"] = by;
  }
  // Zero is a real slack and is written as a number; only a value below zero becomes null.
  shown["slack"] = row.slack < 0.0 ? Json() : Json(row.slack);
  shown["critical"] = row.critical;
  return shown;
}

// Starting from an object instead of null makes an empty list come out as {}. An id that occurs
// twice keeps its first place but takes the later times.
Json TimesJson(const std::vector<ObjectTimes>& entries) {
  Json times = Json::object();
  for (const ObjectTimes& entry : entries) {
    times[entry.id] = {{"start", entry.start}, {"end", entry.end}};
  }
  return times;
}

void Write(std::ostream& out, const Json& document) {
  out << document.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
}

}  // namespace

void WriteSolveJson(std::ostream& out, const SolveReport& report) {
  Json document;
  document["result"] = FormatResult(report.result);
  document["message"] = report.message;
  Json rows = Json::array();
  for (const GanttRow& row : report.rows) rows.push_back(RowJson(row));
  document["rows"] = rows;
  document["objects"] = TimesJson(report.objects);
  Write(out, document);
}

void WriteHappyPathJson(std::ostream& out, const HappyPathReport& report) {
  Json document;
  document["result"] = FormatResult(report.result);
  document["message"] = report.message;
  document["activities"] = TimesJson(report.activities);
  Write(out, document);
}

void WriteConfigsJson(std::ostream& out, const ConfigsReport& report) {
  Json document;
  document["result"] = FormatResult(report.result);
  document["message"] = report.message;
  Json records = Json::object();
  for (const ConfigRecord& record : report.records) {
    Json pairs = Json::array();
    // Each entry becomes a two-element array in the order of the record; a record without times is
    // still listed, with [].
    for (const auto& pair : record.times) pairs.push_back({pair.first, pair.second});
    records[record.id] = pairs;
  }
  document["records"] = records;
  Write(out, document);
}

}  // namespace pprsolve
