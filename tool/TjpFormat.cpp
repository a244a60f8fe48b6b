#include "TjpFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "Formats.h"

namespace pprsolve {

namespace {

constexpr double kMinutesPerUnit = 60.0;
constexpr double kResolutionMinutes = 5.0;

// A task id: letters, digits and underscores, not starting with a digit.
std::string TaskId(const std::string& object) {
  std::string id;
  for (char character : object) {
    const bool plain = (character >= 'a' && character <= 'z') ||
                       (character >= 'A' && character <= 'Z') ||
                       (character >= '0' && character <= '9') || character == '_';
    id += plain ? character : '_';
  }
  if (id.empty() || (id[0] >= '0' && id[0] <= '9')) id = "_" + id;
  return id;
}

// A double-quoted string of the project file.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char character : text) {
    if (character == '"' || character == '\\') quoted += '\\';
    // A line break would end a comment or a string early.
    quoted += character == '\n' || character == '\r' ? ' ' : character;
  }
  return quoted + "\"";
}

// Comment text on one line.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  std::replace(text.begin(), text.end(), '\r', ' ');
  return text;
}

class ProjectWriter {
 public:
  ProjectWriter(std::ostream& out, const SolvedPlan& plan, const TjpOptions& options)
      : out_(out),
        plan_(plan),
        options_(options),
        start_(options.start.size() == 10 ? options.start + "-00:00" : options.start) {}

  std::vector<std::string> Write() {
    NameTasks();
    GroupDependencies();
    WriteHeading();
    if (!plan_.tasks.empty()) WriteTask(0, "");
    for (const std::string& outside : plan_.outsideLinks) {
      Note("link to a row outside the view, not written: " + outside);
    }
    for (const std::string& note : trailingNotes_) out_ << "# " << OneLine(note) << "\n";
    return std::move(warnings_);
  }

 private:
  // The dependency of one task on another, merged from their links.
  struct Dependency {
    int from = -1;
    bool onStart = false;
    double gap = 0.0;
    std::vector<std::string> comments;
  };

  // Minutes of the plan for `units` model units, on the 5-minute grid; a
  // value off the grid is rounded, with a warning that names `what`.
  long long Minutes(double units, const std::string& what) {
    const double exact = units * kMinutesPerUnit;
    const double steps = std::round(exact / kResolutionMinutes);
    const double minutes = steps * kResolutionMinutes;
    if (std::fabs(minutes - exact) > 1e-6) {
      Warn(what + " of " + FormatShort(units) + " is not a whole number of 5-minute steps; " +
           "written as " + FormatShort(minutes / kMinutesPerUnit));
    }
    return static_cast<long long>(minutes);
  }

  void Warn(const std::string& text) { warnings_.push_back(text); }
  void Note(const std::string& text) { trailingNotes_.push_back(text); }

  const PlanTask& Task(int index) const { return plan_.tasks[static_cast<size_t>(index)]; }
  std::string Named(int index) const { return "'" + Task(index).name + "'"; }

  bool IsAncestor(int ancestor, int task) const {
    for (int up = Task(task).parent; up >= 0; up = Task(up).parent) {
      if (up == ancestor) return true;
    }
    return false;
  }

  void NameTasks() {
    fullIds_.resize(plan_.tasks.size());
    for (size_t index = 0; index < plan_.tasks.size(); ++index) {
      const PlanTask& task = plan_.tasks[index];
      std::set<std::string>& siblings = usedIds_[task.parent];
      if (task.parent < 0 || !task.children.empty()) {
        // An anchor named "_start" sits beside the children; keep it free.
        usedIds_[static_cast<int>(index)].insert("_start");
      }
      const std::string base = TaskId(task.object);
      std::string id = base;
      for (int suffix = 2; !siblings.insert(id).second; ++suffix) {
        id = base + "_" + std::to_string(suffix);
      }
      fullIds_[index] =
          task.parent < 0 ? id : fullIds_[static_cast<size_t>(task.parent)] + "." + id;
    }
  }

  std::string Describe(const PlanLink& link) const {
    std::string text =
        RelationName(link.relation) + " link (" + link.family + ") from " + Named(link.from);
    if (link.lag != 0.0) text += ", lag " + FormatShort(link.lag);
    return text;
  }

  // Turns the links of every pair into at most one dependency; what has no
  // exact form becomes a comment and a warning.
  void GroupDependencies() {
    std::map<std::pair<int, int>, std::vector<const PlanLink*>> pairs;
    std::vector<std::pair<int, int>> order;
    for (const PlanLink& link : plan_.links) {
      const std::string where = Named(link.to) + ": " + Describe(link);
      if (link.relation == LinkRelation::EndTogether) {
        Skip(link.to, where + " (the two end together): no exact TaskJuggler form, not scheduled");
        continue;
      }
      if (link.relation == LinkRelation::Cycle) {
        Skip(link.to, where + ": cycle-time constraint (starts at least " +
                          FormatShort(plan_.cycleTime) + " after " + Named(link.from) +
                          " starts): no exact TaskJuggler form, not scheduled");
        continue;
      }
      if (link.from == link.to || IsAncestor(link.from, link.to) ||
          IsAncestor(link.to, link.from)) {
        Skip(link.to, where + ": a link between a row and its own ancestor or descendant has no " +
                          "TaskJuggler form, not scheduled");
        continue;
      }
      const std::pair<int, int> key(link.from, link.to);
      if (pairs.find(key) == pairs.end()) order.push_back(key);
      pairs[key].push_back(&link);
    }
    for (const auto& key : order) Merge(key.first, key.second, pairs[key]);
  }

  void Skip(int task, const std::string& text) {
    skipped_[task].push_back(text);
    Warn(text);
  }

  void Merge(int from, int to, const std::vector<const PlanLink*>& links) {
    Dependency dependency;
    dependency.from = from;
    const bool leaf = Task(from).children.empty();
    const double length = Task(from).ownDuration;
    // The strongest finish-to-start and start-to-start lags of the pair.
    bool hasFinish = false;
    bool hasStart = false;
    double finishLag = 0.0;
    double startLag = 0.0;
    for (const PlanLink* link : links) {
      dependency.comments.push_back(Describe(*link));
      if (link->relation == LinkRelation::FinishToStart) {
        finishLag = hasFinish ? std::max(finishLag, link->lag) : link->lag;
        hasFinish = true;
      } else {
        startLag = hasStart ? std::max(startLag, link->lag) : link->lag;
        hasStart = true;
      }
    }
    const std::string where = Named(to) + " after " + Named(from);
    if (leaf) {
      // A row without children ends its own duration after it starts, so a
      // finish-to-start lag is a start-to-start lag longer by that duration.
      if (hasFinish && !hasStart && finishLag >= 0.0) {
        dependency.gap = finishLag;
      } else {
        double lag = hasStart ? startLag : finishLag + length;
        if (hasFinish) lag = std::max(lag, finishLag + length);
        if (lag < 0.0) {
          Skip(to, where + ": a negative start-to-start lag (" + FormatShort(lag) +
                       ") has no TaskJuggler form, not scheduled");
          return;
        }
        dependency.onStart = true;
        dependency.gap = lag;
        if (hasFinish && !hasStart) {
          dependency.comments.push_back("written as the start-to-start lag it equals");
        }
      }
    } else {
      if (hasFinish && finishLag < 0.0) {
        Skip(to, where + ": a negative finish-to-start lag from a row with children has no " +
                     "TaskJuggler form, not scheduled");
        hasFinish = false;
      }
      if (hasStart && startLag < 0.0) {
        Skip(to, where + ": a negative start-to-start lag has no TaskJuggler form, not scheduled");
        hasStart = false;
      }
      if (!hasFinish && !hasStart) return;
      if (hasFinish && hasStart && startLag > finishLag) {
        Skip(to, where + ": the start-to-start lag " + FormatShort(startLag) +
                     " beside the finish-to-start link has no TaskJuggler form (one dependency " +
                     "per pair), not scheduled");
      }
      dependency.onStart = !hasFinish;
      dependency.gap = hasFinish ? finishLag : startLag;
    }
    dependencies_[to].push_back(std::move(dependency));
  }

  double Horizon() const {
    // No schedule of these relations runs longer than all durations and
    // positive lags one after the other.
    double total = 0.0;
    for (const PlanTask& task : plan_.tasks) total += std::max(0.0, task.ownDuration);
    for (const PlanLink& link : plan_.links) total += std::max(0.0, link.lag);
    return std::ceil(total) + 24.0;
  }

  void WriteHeading() {
    const std::string source = options_.source.empty() ? "a plant model" : options_.source;
    out_ << "# " << OneLine(plan_.title) << ": the classic view of " << OneLine(source)
         << ", exported by pprsolve.\n";
    out_ << "# Scale: one model time unit is one hour of this plan (the model's timeUnit: "
         << (options_.timeUnit.empty() ? "not given" : OneLine(options_.timeUnit)) << ").\n";
    out_ << "# Calendar: every day around the clock, 24 hours a day, 7 days a week (UTC).\n";
    // The project opens on the hour (TaskJuggler reads its date before
    // its resolution); the root task starts at the exact start.
    out_ << "project pprsolve " << Quoted(plan_.title) << " " << start_.substr(0, 14) << "00 +"
         << static_cast<long long>(Horizon()) + 1 << "h {\n"
         << "  timezone \"UTC\"\n"
         << "  timingresolution 5min\n"
         << "  dailyworkinghours 24\n"
         << "  yearlyworkingdays 365\n"
         << "  workinghours mon - sun 0:00 - 24:00\n"
         << "}\n\n";
  }

  void WriteTask(int index, const std::string& indent) {
    const PlanTask& task = Task(index);
    const std::string inner = indent + "  ";
    const std::string id = fullIds_[static_cast<size_t>(index)];
    out_ << indent << "task " << id.substr(id.rfind('.') + 1) << " " << Quoted(task.name) << " {\n";
    out_ << inner << "# object " << OneLine(task.object) << "; pprsolve: start "
         << FormatShort(task.start) << ", end " << FormatShort(task.end) << "\n";
    if (task.parent < 0) out_ << inner << "start " << start_ << "\n";
    const long long own = Minutes(task.ownDuration, Named(index) + ": the duration");
    if (task.children.empty()) {
      WriteConstraints(index, inner);
      WriteLength(inner, own);
    } else {
      // The anchor holds the row's start, its links and its own duration,
      // if any; a container's dependencies would pass on to its children
      // in TaskJuggler, and clash with theirs.
      out_ << inner << "task _start " << Quoted(task.name + (own > 0 ? ": own work" : ": start"))
           << " {\n";
      WriteConstraints(index, inner + "  ");
      WriteLength(inner + "  ", own);
      out_ << inner << "}\n";
      for (int child : task.children) WriteTask(child, inner);
    }
    out_ << indent << "}\n";
  }

  // The task's own duration in minutes of the plan, without a warning.
  long long OwnMinutes(int index) const {
    const double steps = std::round(Task(index).ownDuration * kMinutesPerUnit / kResolutionMinutes);
    return static_cast<long long>(steps * kResolutionMinutes);
  }
  bool IsMilestone(int index) const {
    return Task(index).children.empty() && OwnMinutes(index) <= 0;
  }

  // The id that stands for the start of a task in dependencies.
  std::string StartOf(int index) const {
    const std::string& id = fullIds_[static_cast<size_t>(index)];
    return Task(index).children.empty() ? id : id + "._start";
  }

  // Dependencies of the task's start: on its parent's start (a row starts
  // within its parent), then its links.
  void WriteConstraints(int index, const std::string& indent) {
    const PlanTask& task = Task(index);
    if (task.parent >= 0) {
      out_ << indent << "depends " << StartOf(task.parent)
           << (OwnMinutes(task.parent) > 0 ? " { onstart }" : "") << "\n";
    }
    for (const std::string& text : skipped_[index]) out_ << indent << "# " << OneLine(text) << "\n";
    for (const Dependency& dependency : dependencies_[index]) {
      for (const std::string& comment : dependency.comments) {
        out_ << indent << "# " << OneLine(comment) << "\n";
      }
      // A container starts with its anchor. A milestone starts where it
      // ends, and TaskJuggler sees a loop in some start dependencies on
      // milestones and containers: so a start dependency names the anchor,
      // and is written as an end dependency on a milestone.
      const int from = dependency.from;
      const bool anchored = dependency.onStart && !Task(from).children.empty();
      out_ << indent << "depends "
           << (anchored ? StartOf(from) : fullIds_[static_cast<size_t>(from)]);
      const long long gap = Minutes(dependency.gap, Named(index) + ": the lag");
      const bool onStart =
          dependency.onStart && (anchored ? OwnMinutes(from) > 0 : !IsMilestone(from));
      if (onStart || gap > 0) {
        out_ << " {";
        if (onStart) out_ << " onstart";
        if (gap > 0) out_ << " gapduration " << gap << "min";
        out_ << " }";
      }
      out_ << "\n";
    }
  }

  void WriteLength(const std::string& indent, long long minutes) {
    if (minutes > 0) {
      out_ << indent << "duration " << minutes << "min\n";
    } else {
      out_ << indent << "milestone\n";
    }
  }

  std::ostream& out_;
  const SolvedPlan& plan_;
  const TjpOptions& options_;
  const std::string start_;  // "YYYY-MM-DD-HH:MM"
  std::vector<std::string> fullIds_;
  std::map<int, std::set<std::string>> usedIds_;  // by parent task (-1: the top)
  std::map<int, std::vector<Dependency>> dependencies_;
  std::map<int, std::vector<std::string>> skipped_;
  std::vector<std::string> trailingNotes_;
  std::vector<std::string> warnings_;
};

bool InRange(const std::string& text, size_t at, size_t length, int low, int high) {
  int value = 0;
  for (size_t position = at; position < at + length; ++position) {
    if (text[position] < '0' || text[position] > '9') return false;
    value = value * 10 + (text[position] - '0');
  }
  return value >= low && value <= high;
}

}  // namespace

const char* DefaultTjpStart() { return "2024-01-01"; }

bool IsValidTjpStart(const std::string& text) {
  if (text.size() != 10 && text.size() != 16) return false;
  if (text[4] != '-' || text[7] != '-') return false;
  if (!InRange(text, 0, 4, kFirstTjpYear, kLastTjpYear) || !InRange(text, 5, 2, 1, 12) ||
      !InRange(text, 8, 2, 1, 31)) {
    return false;
  }
  const int year = std::stoi(text.substr(0, 4));
  const int month = std::stoi(text.substr(5, 2));
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (std::stoi(text.substr(8, 2)) > days[month - 1]) return false;
  if (text.size() == 16) {
    if (text[10] != '-' || text[13] != ':') return false;
    // On the plan's 5-minute grid.
    if (!InRange(text, 11, 2, 0, 23) || !InRange(text, 14, 2, 0, 55)) return false;
    if (std::stoi(text.substr(14, 2)) % 5 != 0) return false;
  }
  return true;
}

std::vector<std::string> WriteTjpProject(std::ostream& out, const SolvedPlan& plan,
                                         const TjpOptions& options) {
  ProjectWriter writer(out, plan, options);
  return writer.Write();
}

}  // namespace pprsolve
