#include "formats/MspdiFormat.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "support/Text.h"

namespace pprsolve {

namespace {

// Link types of the format.
constexpr int kFinishToFinish = 0;
constexpr int kFinishToStart = 1;
constexpr int kStartToStart = 3;

// The longest text MS Project keeps in a name.
constexpr size_t kMaxNameCharacters = 512;

constexpr long long kSecondsPerDay = 86400;

// Days since 1970-01-01 of a date of the Gregorian calendar.
long long DaysFromCivil(long long year, long long month, long long day) {
  year -= month <= 2 ? 1 : 0;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yearOfEra = year - era * 400;
  const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// "YYYY-MM-DDTHH:MM:SS" of seconds since 1970-01-01T00:00:00.
std::string DateTimeText(long long seconds) {
  long long days = seconds / kSecondsPerDay;
  long long rest = seconds % kSecondsPerDay;
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  // The inverse of DaysFromCivil.
  const long long shifted = days + 719468;
  const long long era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
  const long long dayOfEra = shifted - era * 146097;
  const long long yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long monthIndex = (5 * dayOfYear + 2) / 153;
  const long long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  const long long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  char text[64];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld", year, month, day,
                rest / 3600, rest / 60 % 60, rest % 60);
  return text;
}

// The first and the last second MS Project can schedule.
const long long kFirstSecond = DaysFromCivil(1984, 1, 1) * kSecondsPerDay;
const long long kLastSecond = DaysFromCivil(2150, 1, 1) * kSecondsPerDay - 1;

// Seconds since 1970 of a start that IsValidTjpStart accepts.
long long StartSeconds(const std::string& start) {
  long long seconds = DaysFromCivil(std::stoll(start.substr(0, 4)), std::stoll(start.substr(5, 2)),
                                    std::stoll(start.substr(8, 2))) *
                      kSecondsPerDay;
  if (start.size() == 16) {
    seconds += std::stoll(start.substr(11, 2)) * 3600 + std::stoll(start.substr(14, 2)) * 60;
  }
  return seconds;
}

// "PT{h}H{m}M{s}S" of a length in whole seconds (never negative here).
std::string DurationText(long long seconds) {
  if (seconds < 0) seconds = 0;
  return "PT" + std::to_string(seconds / 3600) + "H" + std::to_string(seconds / 60 % 60) + "M" +
         std::to_string(seconds % 60) + "S";
}

// Whether `value` is a whole number, within the rounding of the unit's
// conversion.
bool IsWhole(double value) {
  return std::fabs(value - std::round(value)) <= 1e-6 + 1e-12 * std::fabs(value);
}

// Text for an XML element: shown as the table shows it (every control
// escaped, so that only characters XML allows remain), the XML specials as
// entities, and at most `limit` characters; `cut` tells whether it was cut.
std::string XmlText(const std::string& text, size_t limit, bool* cut) {
  std::string shown = PrintableText(text);
  // The two noncharacters U+FFFE and U+FFFF are no XML characters either.
  for (const char* noncharacter : {"\xEF\xBF\xBE", "\xEF\xBF\xBF"}) {
    for (size_t at = shown.find(noncharacter); at != std::string::npos;
         at = shown.find(noncharacter, at)) {
      shown.replace(at, 3, noncharacter[2] == '\xBE' ? "\\uFFFE" : "\\uFFFF");
    }
  }
  std::string escaped;
  size_t characters = 0;
  for (char character : shown) {
    const bool continuation = (static_cast<unsigned char>(character) & 0xC0) == 0x80;
    if (!continuation && ++characters > limit) {
      if (cut != nullptr) *cut = true;
      break;
    }
    AppendXmlCharacter(escaped, character, false);
  }
  return escaped;
}

// One task of the file: a row, or the first subtask that holds a row's own
// work or its start.
struct OutTask {
  enum class Kind { Row, OwnWork, Start };
  Kind kind = Kind::Row;
  int row = -1;  // the row it stands for or belongs to
  int level = 1;
  std::string outline;
  long long start = 0;  // seconds after the project start
  long long end = 0;
  bool summary = false;
};

// A link as the file writes it.
struct WrittenLink {
  int from = -1;                  // predecessor row
  bool fromFirstSubtask = false;  // from the row's first subtask, which starts with it
  int type = kFinishToStart;
  double lag = 0.0;  // model units
  const PlanLink* source = nullptr;
};

class ProjectWriter {
 public:
  ProjectWriter(std::ostream& out, const SolvedPlan& plan, const MspdiOptions& options)
      : out_(out),
        plan_(plan),
        options_(options),
        secondsPerUnit_(MspdiSecondsPerUnit(options.timeUnit)),
        startSeconds_(StartSeconds(options.start)) {}

  std::vector<std::string> Write() {
    FindAncestorStarts();
    if (!plan_.tasks.empty()) AddTasks(0, 1, "1");
    ChooseLinks();
    for (const std::string& outside : plan_.outsideLinks) {
      Warn("link to a row outside the view, left out: " + PrintableText(outside));
    }
    WriteProject();
    return std::move(warnings_);
  }

 private:
  const PlanTask& Task(int index) const { return plan_.tasks[static_cast<size_t>(index)]; }
  bool HasChildren(int index) const { return !Task(index).children.empty(); }
  void Warn(const std::string& text) { warnings_.push_back(text); }

  // "'name' (id)", the id only when it differs from the name.
  std::string Named(int index) const {
    const PlanTask& task = Task(index);
    std::string text = "'" + PrintableText(task.name) + "'";
    if (task.object != task.name) text += " (" + PrintableText(task.object) + ")";
    return text;
  }

  long long Seconds(double units) const { return std::llround(units * secondsPerUnit_); }

  bool IsAncestor(int ancestor, int task) const {
    for (int up = Task(task).parent; up >= 0; up = Task(up).parent) {
      if (up == ancestor) return true;
    }
    return false;
  }

  // Whether the link asks the successor to start after its ancestor starts:
  // a start-to-start link, or a cycle-time constraint, from an ancestor.
  bool IsStartLinkFromAncestor(const PlanLink& link) const {
    return (link.relation == LinkRelation::StartToStart || link.relation == LinkRelation::Cycle) &&
           IsAncestor(link.from, link.to);
  }
  double WrittenLag(const PlanLink& link) const {
    return link.relation == LinkRelation::Cycle ? plan_.cycleTime : link.lag;
  }

  // The rows whose start a positive start-to-start lag into their content
  // counts from. MS Project links no summary task to its subtasks, so such
  // a link comes from the row's first subtask, which starts with it.
  void FindAncestorStarts() {
    for (const PlanLink& link : plan_.links) {
      if (IsStartLinkFromAncestor(link) && WrittenLag(link) > 0.0) {
        needsFirstSubtask_.insert(link.from);
      }
    }
  }

  // The row's task, then (for a row with children) its first subtask if
  // it needs one, then its children's.
  void AddTasks(int index, int level, const std::string& outline) {
    const PlanTask& task = Task(index);
    OutTask row;
    row.row = index;
    row.level = level;
    row.outline = outline;
    row.start = Seconds(task.start);
    row.end = Seconds(task.end);
    row.summary = HasChildren(index);
    uidOfRow_[index] = static_cast<int>(tasks_.size()) + 1;
    tasks_.push_back(row);
    if (!HasChildren(index)) {
      CheckDuration(index);
      return;
    }
    int position = 0;
    const long long own = Seconds(task.ownDuration);
    long long firstChildStart = row.end;
    for (int child : task.children) {
      firstChildStart = std::min(firstChildStart, Seconds(Task(child).start));
    }
    if (own > 0 || firstChildStart > row.start || needsFirstSubtask_.count(index) > 0) {
      OutTask anchor;
      anchor.kind = own > 0 ? OutTask::Kind::OwnWork : OutTask::Kind::Start;
      anchor.row = index;
      anchor.level = level + 1;
      anchor.outline = outline + "." + std::to_string(++position);
      anchor.start = row.start;
      anchor.end = row.start + std::max(own, 0LL);
      firstSubtaskUid_[index] = static_cast<int>(tasks_.size()) + 1;
      tasks_.push_back(anchor);
      if (own > 0) CheckDuration(index);
    }
    for (int child : task.children) {
      AddTasks(child, level + 1, outline + "." + std::to_string(++position));
    }
  }

  void CheckDuration(int index) {
    const double exact = Task(index).ownDuration * secondsPerUnit_;
    if (!IsWhole(exact)) {
      Warn(Named(index) + ": the duration of " + FormatShort(Task(index).ownDuration) +
           " is not a whole number of seconds; written as " +
           FormatShort(std::round(exact) / secondsPerUnit_));
    }
  }

  std::string Describe(const PlanLink& link) const {
    std::string text =
        RelationName(link.relation) + " link (" + link.family + ") from " + Named(link.from);
    if (link.relation == LinkRelation::Cycle) {
      text += ", cycle time " + FormatShort(plan_.cycleTime);
    } else if (link.lag != 0.0) {
      text += ", lag " + FormatShort(link.lag);
    }
    return text;
  }

  // The successor's earliest start that the link asks for, at the solved
  // times.
  double StartBound(const WrittenLink& link, int to) const {
    const PlanTask& from = Task(link.from);
    switch (link.type) {
      case kStartToStart:
        return from.start + link.lag;
      case kFinishToFinish:
        return from.end - (Task(to).end - Task(to).start);
      default:
        return from.end + link.lag;
    }
  }

  // Turns each pair's links into at most one written link.
  void ChooseLinks() {
    std::map<std::pair<int, int>, std::vector<WrittenLink>> pairs;
    std::vector<std::pair<int, int>> order;
    for (const PlanLink& link : plan_.links) {
      const std::string where = Named(link.to) + ": " + Describe(link);
      // A row starts no earlier than its ancestors: the nesting keeps a
      // start-to-start lag of 0 or less from one.
      if (IsStartLinkFromAncestor(link) && WrittenLag(link) <= 0.0) continue;
      const bool fromFirstSubtask = IsStartLinkFromAncestor(link);
      if (!fromFirstSubtask && (link.from == link.to || IsAncestor(link.from, link.to) ||
                                IsAncestor(link.to, link.from))) {
        Warn(where + ": MS Project links no task to itself, its summary tasks or its subtasks; " +
             "left out");
        continue;
      }
      WrittenLink written;
      written.from = link.from;
      written.fromFirstSubtask = fromFirstSubtask;
      written.source = &link;
      written.lag = link.lag;
      switch (link.relation) {
        case LinkRelation::FinishToStart:
          written.type = kFinishToStart;
          break;
        case LinkRelation::StartToStart:
          written.type = kStartToStart;
          break;
        case LinkRelation::EndTogether:
          if (HasChildren(link.to)) {
            Warn(where + ": MS Project takes no finish-to-finish link into a summary task; " +
                 "left out");
            continue;
          }
          written.type = kFinishToFinish;
          written.lag = 0.0;
          break;
        case LinkRelation::Cycle:
          // The classic view's cycle-time constraint: one root cycle after
          // the predecessor starts.
          written.type = kStartToStart;
          written.lag = plan_.cycleTime;
          break;
      }
      const std::pair<int, int> key(link.from, link.to);
      if (pairs.find(key) == pairs.end()) order.push_back(key);
      pairs[key].push_back(written);
    }
    for (const auto& key : order) Choose(key.second, pairs[key]);
  }

  void Choose(int to, const std::vector<WrittenLink>& candidates) {
    size_t chosen = 0;
    for (size_t index = 1; index < candidates.size(); ++index) {
      if (StartBound(candidates[index], to) > StartBound(candidates[chosen], to) + 1e-9) {
        chosen = index;
      }
    }
    const WrittenLink& written = candidates[chosen];
    // Between rows without children every link is a fixed offset of the
    // two starts, so the strongest implies the others; so does one of the
    // same type with a longer lag.
    const bool leaves = !HasChildren(written.from) && !HasChildren(to);
    for (size_t index = 0; index < candidates.size(); ++index) {
      if (index == chosen || leaves || candidates[index].type == written.type) continue;
      Warn(Named(to) + ": " + Describe(*candidates[index].source) + ": MS Project keeps one " +
           "link per pair of tasks, and the " + Describe(*written.source) +
           " is written; left out");
    }
    const double tenths = written.lag * secondsPerUnit_ / 6.0;
    if (!IsWhole(tenths)) {
      Warn(Named(to) + ": " + Describe(*written.source) +
           ": the lag is not a whole number of tenths of a minute; written as " +
           FormatShort(std::round(tenths) * 6.0 / secondsPerUnit_));
    }
    linksInto_[to].push_back(written);
  }

  // DurationFormat and LagFormat: minutes for seconds and minutes, hours
  // for hours (3=m, 5=h).
  int TimeFormat() const { return secondsPerUnit_ >= 3600.0 ? 5 : 3; }

  void Element(const std::string& indent, const char* name, const std::string& value) {
    out_ << indent << "<" << name << ">" << value << "</" << name << ">\n";
  }

  std::string Name(const std::string& text, const std::string& what) {
    bool cut = false;
    std::string escaped = XmlText(text, kMaxNameCharacters, &cut);
    if (cut) {
      Warn(what + ": the name is longer than the " + std::to_string(kMaxNameCharacters) +
           " characters MS Project keeps; cut");
    }
    return escaped;
  }

  void WriteProject() {
    const long long finish = tasks_.empty() ? 0 : tasks_.front().end;
    const std::string format = std::to_string(TimeFormat());
    out_ << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         << "<Project xmlns=\"http://schemas.microsoft.com/project\">\n";
    Element("  ", "SaveVersion", "12");
    Element("  ", "Name", Name(plan_.title, "the project"));
    Element("  ", "Title",
            Name(options_.configuration.empty()
                     ? plan_.title
                     : plan_.title + ", configuration \"" + options_.configuration + "\"",
                 "the project's title"));
    Element("  ", "ScheduleFromStart", "1");
    Element("  ", "StartDate", DateTimeText(startSeconds_));
    Element("  ", "FinishDate", DateTimeText(startSeconds_ + finish));
    Element("  ", "CalendarUID", "1");
    Element("  ", "DefaultStartTime", "00:00:00");
    // A working day of 24 hours and a week of 7 days: a day of the
    // importer's duration texts is a day of the clock.
    Element("  ", "MinutesPerDay", "1440");
    Element("  ", "MinutesPerWeek", "10080");
    Element("  ", "DaysPerMonth", "30");
    Element("  ", "DurationFormat", format);
    WriteCalendar();
    out_ << "  <Tasks>\n";
    for (size_t index = 0; index < tasks_.size(); ++index) WriteTask(index);
    out_ << "  </Tasks>\n</Project>\n";
  }

  // Every day works from midnight to midnight; the format writes the end of
  // the day as 00:00:00.
  void WriteCalendar() {
    out_ << "  <Calendars>\n    <Calendar>\n";
    Element("      ", "UID", "1");
    Element("      ", "Name", "24 Hours");
    Element("      ", "IsBaseCalendar", "1");
    out_ << "      <WeekDays>\n";
    for (int day = 1; day <= 7; ++day) {
      out_ << "        <WeekDay>\n";
      Element("          ", "DayType", std::to_string(day));
      Element("          ", "DayWorking", "1");
      out_ << "          <WorkingTimes>\n            <WorkingTime>\n";
      Element("              ", "FromTime", "00:00:00");
      Element("              ", "ToTime", "00:00:00");
      out_ << "            </WorkingTime>\n          </WorkingTimes>\n";
      out_ << "        </WeekDay>\n";
    }
    out_ << "      </WeekDays>\n    </Calendar>\n  </Calendars>\n";
  }

  void WriteTask(size_t index) {
    const OutTask& task = tasks_[index];
    const PlanTask& row = Task(task.row);
    const std::string indent = "      ";
    std::string name = row.name;
    std::string notes = "object " + row.object;
    if (task.kind == OutTask::Kind::OwnWork) {
      name += ": own work";
      notes = "own work of object " + row.object;
    } else if (task.kind == OutTask::Kind::Start) {
      name += ": start";
      notes = "start of object " + row.object;
    }
    out_ << "    <Task>\n";
    const std::string uid = std::to_string(index + 1);
    Element(indent, "UID", uid);
    Element(indent, "ID", uid);
    Element(indent, "Name", Name(name, Named(task.row)));
    Element(indent, "Type", "1");  // fixed duration
    Element(indent, "OutlineNumber", task.outline);
    Element(indent, "OutlineLevel", std::to_string(task.level));
    Element(indent, "Start", DateTimeText(startSeconds_ + task.start));
    Element(indent, "Finish", DateTimeText(startSeconds_ + task.end));
    Element(indent, "Duration", DurationText(task.end - task.start));
    Element(indent, "DurationFormat", std::to_string(TimeFormat()));
    Element(indent, "Work", DurationText(0));  // no resources, so no work
    Element(indent, "Milestone", !task.summary && task.end == task.start ? "1" : "0");
    Element(indent, "Summary", task.summary ? "1" : "0");
    Element(indent, "ConstraintType", "0");  // as soon as possible
    Element(indent, "Notes", XmlText(notes, std::string::npos, nullptr));
    if (task.kind == OutTask::Kind::Row) {
      auto found = linksInto_.find(task.row);
      if (found != linksInto_.end()) {
        for (const WrittenLink& link : found->second) WriteLink(link);
      }
    }
    out_ << "    </Task>\n";
  }

  void WriteLink(const WrittenLink& link) {
    const std::string indent = "        ";
    out_ << "      <PredecessorLink>\n";
    const std::map<int, int>& uids = link.fromFirstSubtask ? firstSubtaskUid_ : uidOfRow_;
    Element(indent, "PredecessorUID", std::to_string(uids.at(link.from)));
    Element(indent, "Type", std::to_string(link.type));
    Element(indent, "LinkLag", std::to_string(std::llround(link.lag * secondsPerUnit_ / 6.0)));
    Element(indent, "LagFormat", std::to_string(TimeFormat()));
    out_ << "      </PredecessorLink>\n";
  }

  std::ostream& out_;
  const SolvedPlan& plan_;
  const MspdiOptions& options_;
  const double secondsPerUnit_;
  const long long startSeconds_;
  std::vector<OutTask> tasks_;
  std::map<int, int> uidOfRow_;
  std::set<int> needsFirstSubtask_;
  std::map<int, int> firstSubtaskUid_;  // by row
  std::map<int, std::vector<WrittenLink>> linksInto_;
  std::vector<std::string> warnings_;
};

}  // namespace

double MspdiSecondsPerUnit(const std::string& timeUnit) {
  if (timeUnit == "s") return 1.0;
  if (timeUnit == "min") return 60.0;
  return 3600.0;
}

std::string MspdiRangeProblem(const SolvedPlan& plan, const MspdiOptions& options) {
  const double perUnit = MspdiSecondsPerUnit(options.timeUnit);
  const double start = static_cast<double>(StartSeconds(options.start));
  const double first = static_cast<double>(kFirstSecond);
  const double last = static_cast<double>(kLastSecond);
  const std::string range = "MS Project holds dates from 1984-01-01 to 2149-12-31";
  if (start < first || start > last) return "the start " + options.start + " is outside; " + range;
  auto rowOf = [&plan](int index) {
    const PlanTask& task = plan.tasks[static_cast<size_t>(index)];
    return "row \"" + PrintableText(task.name) + "\" (" + PrintableText(task.object) + ")";
  };
  auto fits = [&](double units) {
    const double at = start + units * perUnit;
    return std::isfinite(at) && at >= first && at <= last;
  };
  auto spanFits = [&](double units) { return std::isfinite(units) && fits(std::fabs(units)); };
  // Durations and lags first: they name the row that makes the plan long,
  // where the times would name the root that contains it.
  for (size_t index = 0; index < plan.tasks.size(); ++index) {
    const double duration = plan.tasks[index].ownDuration;
    if (!spanFits(duration)) {
      return "the duration of " + rowOf(static_cast<int>(index)) + " is " + FormatShort(duration) +
             ", past the end of the dates; " + range;
    }
  }
  for (const PlanLink& link : plan.links) {
    const double lag = link.relation == LinkRelation::Cycle ? plan.cycleTime : link.lag;
    if (!spanFits(lag)) {
      return "the lag of a link into " + rowOf(link.to) + " is " + FormatShort(lag) +
             ", past the end of the dates; " + range;
    }
  }
  for (size_t index = 0; index < plan.tasks.size(); ++index) {
    for (double time : {plan.tasks[index].start, plan.tasks[index].end}) {
      if (!fits(time)) {
        return "a time of " + rowOf(static_cast<int>(index)) + " is " + FormatShort(time) +
               ", outside the dates; " + range;
      }
    }
  }
  return "";
}

std::vector<std::string> WriteMspdiProject(std::ostream& out, const SolvedPlan& plan,
                                           const MspdiOptions& options) {
  ProjectWriter writer(out, plan, options);
  return writer.Write();
}

}  // namespace pprsolve
