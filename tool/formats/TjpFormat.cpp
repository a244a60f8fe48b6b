#include "formats/TjpFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "support/Text.h"

namespace pprsolve {

namespace {

constexpr long long kResolutionMinutes = 5;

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

// The grid point of the plan nearest to `minutes`. The minutes are first
// cut to a millionth, so that two sums the solve made equal in another
// order land on the same point.
long long GridMinutes(double minutes) {
  const double settled = std::round(minutes * 1e6) / 1e6;
  return static_cast<long long>(std::round(settled / kResolutionMinutes)) * kResolutionMinutes;
}

bool OnGrid(double minutes) {
  return std::fabs(minutes - static_cast<double>(GridMinutes(minutes))) <= 1e-6;
}

class ProjectWriter {
 public:
  ProjectWriter(std::ostream& out, const SolvedPlan& plan, const TjpOptions& options)
      : out_(out),
        plan_(plan),
        options_(options),
        minutesPerUnit_(TjpMinutesPerUnit(options.timeUnit)),
        start_(options.start.size() == 10 ? options.start + "-00:00" : options.start) {}

  std::vector<std::string> Write() {
    NameTasks();
    CheckGrid();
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
  // One dependency of a task's start: on the end of `from`, or with
  // `onStart` on its start, at least `lag` model units later.
  struct Dependency {
    int from = -1;
    bool onStart = false;
    double lag = 0.0;
    std::vector<std::string> comments;
  };

  // A link as the constraint it puts on the successor's start.
  struct Constraint {
    const PlanLink* link = nullptr;
    LinkRelation relation = LinkRelation::FinishToStart;  // finish- or start-to-start only
    double lag = 0.0;
    std::string note;  // how the link became this constraint; "" when it is one
  };

  void Warn(const std::string& text) { warnings_.push_back(text); }
  void Note(const std::string& text) { trailingNotes_.push_back(text); }

  const PlanTask& Task(int index) const { return plan_.tasks[static_cast<size_t>(index)]; }
  std::string Named(int index) const { return "'" + Task(index).name + "'"; }
  bool IsLeaf(int index) const { return Task(index).children.empty(); }

  bool IsAncestor(int ancestor, int task) const {
    for (int up = Task(task).parent; up >= 0; up = Task(up).parent) {
      if (up == ancestor) return true;
    }
    return false;
  }

  // The grid point of a time in model units.
  long long PointMinutes(double units) const { return GridMinutes(units * minutesPerUnit_); }

  // Minutes from the grid point of `from` to that of `from + units`. Writing
  // each length and gap so, between the grid points of the solved times,
  // lets TaskJuggler place every row on the grid point of its solved time,
  // also where a duration or lag is off the grid.
  long long SpanMinutes(double from, double units) const {
    return PointMinutes(from + units) - PointMinutes(from);
  }

  // The task's own length in the plan: its duration, from its solved start.
  long long LengthMinutes(int index) const {
    return SpanMinutes(Task(index).start, Task(index).ownDuration);
  }
  bool IsMilestone(int index) const { return IsLeaf(index) && LengthMinutes(index) <= 0; }

  // The solved time a dependency's gap counts from.
  double PointOf(const Dependency& dependency) const {
    const PlanTask& from = Task(dependency.from);
    return dependency.onStart ? from.start : from.end;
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

  // Durations and lags off the 5-minute grid are warned of; the plan still
  // places every row on the grid point of its time (see SpanMinutes).
  void CheckGrid() {
    auto check = [this](const std::string& what, double units) {
      if (OnGrid(units * minutesPerUnit_)) return;
      Warn(what + " of " + FormatShort(units) + " is not a whole number of 5-minute steps; " +
           "written so that the rows start and end on the grid points nearest their times");
    };
    for (size_t index = 0; index < plan_.tasks.size(); ++index) {
      check(Named(static_cast<int>(index)) + ": the duration", plan_.tasks[index].ownDuration);
    }
    for (const PlanLink& link : plan_.links) {
      if (link.relation == LinkRelation::FinishToStart ||
          link.relation == LinkRelation::StartToStart) {
        check(Named(link.to) + ": the lag of the link from " + Named(link.from), link.lag);
      }
    }
    bool cycleLinks = false;
    for (const PlanLink& link : plan_.links) cycleLinks |= link.relation == LinkRelation::Cycle;
    if (cycleLinks && plan_.cycleTime >= 0.0) check("the cycle time", plan_.cycleTime);
  }

  std::string Describe(const PlanLink& link) const {
    std::string text =
        RelationName(link.relation) + " link (" + link.family + ") from " + Named(link.from);
    if (link.lag != 0.0) text += ", lag " + FormatShort(link.lag);
    return text;
  }

  // The constraint a link puts on its successor's start, as a finish- or
  // start-to-start relation; false (with a warning) when it has no
  // TaskJuggler form.
  bool ToConstraint(const PlanLink& link, Constraint& constraint) {
    const std::string where = Named(link.to) + ": " + Describe(link);
    constraint.link = &link;
    constraint.relation = link.relation;
    constraint.lag = link.lag;
    if (link.relation == LinkRelation::Cycle) {
      // The classic view adds a cycle-time constraint to the rows below the
      // root: a start at least one cycle time after the predecessor's start.
      if (Task(link.to).parent < 0) {
        Note(where + ": the classic view adds no cycle-time constraint to its root row");
        return false;
      }
      constraint.relation = LinkRelation::StartToStart;
      constraint.lag = plan_.cycleTime;
      constraint.note = "cycle-time constraint: starts at least " + FormatShort(plan_.cycleTime) +
                        " after " + Named(link.from) + " starts";
    } else if (link.relation == LinkRelation::EndTogether) {
      // The successor ends no earlier than the predecessor; for a row
      // without children that is a finish-to-start lag of minus its length.
      if (!IsLeaf(link.to)) {
        Skip(link.to, where + " (the two end together): a row with children has no TaskJuggler " +
                          "form of it, not scheduled");
        return false;
      }
      constraint.relation = LinkRelation::FinishToStart;
      constraint.lag = -Task(link.to).ownDuration;
      constraint.note = "ends no earlier than " + Named(link.from) +
                        " ends: a finish-to-start lag of " + FormatShort(constraint.lag);
    }
    const bool loop =
        link.from == link.to || IsAncestor(link.to, link.from) ||
        (IsAncestor(link.from, link.to) && constraint.relation == LinkRelation::FinishToStart);
    if (loop) {
      Skip(link.to, where + ": closes a loop with the rows' nesting (the solve refuses it " +
                        "too), not scheduled");
      return false;
    }
    return true;
  }

  // Turns the links of every pair into dependencies; what has no exact
  // form becomes a comment and a warning.
  void GroupDependencies() {
    std::map<std::pair<int, int>, std::vector<Constraint>> pairs;
    std::vector<std::pair<int, int>> order;
    for (const PlanLink& link : plan_.links) {
      Constraint constraint;
      if (!ToConstraint(link, constraint)) continue;
      if (IsAncestor(link.from, link.to)) {
        // A row starts within its ancestors already: a start-to-start lag
        // of 0 or less adds nothing, a longer one delays its start.
        AddAncestorStart(constraint);
        continue;
      }
      const std::pair<int, int> key(link.from, link.to);
      if (pairs.find(key) == pairs.end()) order.push_back(key);
      pairs[key].push_back(constraint);
    }
    for (const auto& key : order) Merge(key.first, key.second, pairs[key]);
  }

  std::string Comment(const Constraint& constraint) const {
    std::string text = Describe(*constraint.link);
    if (!constraint.note.empty()) text += " (" + constraint.note + ")";
    return text;
  }

  void AddAncestorStart(const Constraint& constraint) {
    const int from = constraint.link->from;
    const int to = constraint.link->to;
    if (constraint.lag <= 0.0) {
      comments_[to].push_back(Comment(constraint) + ": kept by the start within " + Named(from));
      return;
    }
    if (from == Task(to).parent) {
      // One dependency per pair: the start within the parent takes the lag.
      parentLag_[to] = std::max(parentLag_[to], constraint.lag);
      comments_[to].push_back(Comment(constraint) + ": the gap after the parent's start");
      return;
    }
    Dependency dependency;
    dependency.from = from;
    dependency.onStart = true;
    dependency.lag = constraint.lag;
    dependency.comments.push_back(Comment(constraint));
    dependencies_[to].push_back(std::move(dependency));
  }

  void Skip(int task, const std::string& text) {
    skipped_[task].push_back(text);
    Warn(text);
  }

  // "'to' after 'from' (the links)": where a warning about some of a
  // pair's links points.
  std::string Where(int from, int to, const std::vector<std::string>& links) const {
    std::string text = Named(to) + " after " + Named(from);
    for (size_t index = 0; index < links.size(); ++index) {
      text += (index == 0 ? " (" : "; ") + links[index];
    }
    return text + (links.empty() ? "" : ")");
  }

  void Merge(int from, int to, const std::vector<Constraint>& constraints) {
    const double length = Task(from).ownDuration;
    // The strongest finish-to-start and start-to-start lags of the pair,
    // and the links of each relation.
    bool hasFinish = false;
    bool hasStart = false;
    double finishLag = 0.0;
    double startLag = 0.0;
    std::vector<std::string> finishLinks;
    std::vector<std::string> startLinks;
    for (const Constraint& constraint : constraints) {
      if (constraint.relation == LinkRelation::FinishToStart) {
        finishLag = hasFinish ? std::max(finishLag, constraint.lag) : constraint.lag;
        hasFinish = true;
        finishLinks.push_back(Comment(constraint));
      } else {
        startLag = hasStart ? std::max(startLag, constraint.lag) : constraint.lag;
        hasStart = true;
        startLinks.push_back(Comment(constraint));
      }
    }
    std::vector<std::string> allLinks = finishLinks;
    allLinks.insert(allLinks.end(), startLinks.begin(), startLinks.end());
    Dependency dependency;
    dependency.from = from;
    if (IsLeaf(from)) {
      // A row without children ends its own duration after it starts, so a
      // finish-to-start lag is a start-to-start lag longer by that duration.
      dependency.comments = allLinks;
      if (hasFinish && !hasStart && finishLag >= 0.0) {
        dependency.lag = finishLag;
      } else {
        double lag = hasStart ? startLag : finishLag + length;
        if (hasFinish) lag = std::max(lag, finishLag + length);
        if (lag < 0.0) {
          Skip(to, Where(from, to, allLinks) + ": a negative start-to-start lag (" +
                       FormatShort(lag) + ") has no TaskJuggler form, not scheduled");
          return;
        }
        dependency.onStart = true;
        dependency.lag = lag;
        if (hasFinish && !hasStart) {
          dependency.comments.push_back("written as the start-to-start lag it equals");
        }
      }
      dependencies_[to].push_back(std::move(dependency));
      return;
    }
    if (hasFinish && finishLag < 0.0) {
      Skip(to, Where(from, to, finishLinks) +
                   ": a negative finish-to-start lag from a row with children has no " +
                   "TaskJuggler form, not scheduled");
      hasFinish = false;
    }
    if (hasStart && startLag < 0.0) {
      Skip(to, Where(from, to, startLinks) +
                   ": a negative start-to-start lag has no TaskJuggler form, not scheduled");
      hasStart = false;
    }
    // A row with children ends when its last child does: its end and its
    // start are two points, and its anchor task stands for the start, so
    // each relation gets its own dependency (TaskJuggler takes one per
    // pair of tasks). A start-to-start lag no longer than the
    // finish-to-start one is kept by it.
    if (hasStart && (!hasFinish || startLag > finishLag)) {
      Dependency onStart;
      onStart.from = from;
      onStart.onStart = true;
      onStart.lag = startLag;
      onStart.comments = startLinks;
      if (hasFinish) onStart.comments.push_back("on the start of " + Named(from));
      dependencies_[to].push_back(std::move(onStart));
    } else if (hasStart) {
      finishLinks.insert(finishLinks.end(), startLinks.begin(), startLinks.end());
      finishLinks.push_back("the start-to-start lag is kept by the finish-to-start one");
    }
    if (hasFinish) {
      dependency.lag = finishLag;
      dependency.comments = finishLinks;
      dependencies_[to].push_back(std::move(dependency));
    }
  }

  // Hours no schedule of these relations passes: all durations and
  // positive lags one after the other, each a grid step longer at most.
  double HorizonHours() const {
    double units = 0.0;
    for (const PlanTask& task : plan_.tasks) units += std::max(0.0, task.ownDuration);
    for (const PlanLink& link : plan_.links) {
      units += std::max(0.0, link.relation == LinkRelation::Cycle ? plan_.cycleTime : link.lag);
    }
    const double steps = static_cast<double>(plan_.tasks.size() + plan_.links.size());
    return std::ceil((units * minutesPerUnit_ + steps * kResolutionMinutes) / 60.0) + 24.0;
  }

  void WriteHeading() {
    const std::string source = options_.source.empty() ? "a plant model" : options_.source;
    out_ << "# " << OneLine(plan_.title) << ": the classic view of " << OneLine(source);
    if (!options_.configuration.empty()) {
      out_ << ", configuration " << OneLine(options_.configuration);
    }
    out_ << ", exported by pprsolve.\n";
    if (options_.timeUnit.empty()) {
      out_ << "# Scale: the model gives no timeUnit; one model time unit is one hour of this "
              "plan.\n";
    } else {
      out_ << "# Scale: the model's timeUnit is " << OneLine(options_.timeUnit)
           << "; one model time unit is one " << TjpUnitName(options_.timeUnit)
           << " of this plan.\n";
    }
    out_ << "# Calendar: every day around the clock, 24 hours a day, 7 days a week (UTC).\n";
    // The project opens on the hour (TaskJuggler reads its date before
    // its resolution); the root task starts at the exact start.
    std::string name = plan_.title;
    if (!options_.configuration.empty()) name += " (configuration " + options_.configuration + ")";
    out_ << "project pprsolve " << Quoted(name) << " " << start_.substr(0, 14) << "00 +"
         << static_cast<long long>(HorizonHours()) + 1 << "h {\n"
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
    const long long own = LengthMinutes(index);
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

  // The id that stands for the start of a task in dependencies.
  std::string StartOf(int index) const {
    const std::string& id = fullIds_[static_cast<size_t>(index)];
    return Task(index).children.empty() ? id : id + "._start";
  }

  // One "depends" line: on the start of `from` (its anchor, for a row with
  // children) or its end, `gap` minutes later. A milestone starts where it
  // ends, and TaskJuggler sees a loop in some start dependencies on
  // milestones and containers: so a start dependency names the anchor, and
  // is written as an end dependency on a milestone.
  void WriteDepends(const std::string& indent, int from, bool onStart, long long gap) {
    const bool anchored = onStart && !IsLeaf(from);
    out_ << indent << "depends "
         << (anchored ? StartOf(from) : fullIds_[static_cast<size_t>(from)]);
    const bool startOfTask = onStart && (anchored ? LengthMinutes(from) > 0 : !IsMilestone(from));
    if (startOfTask || gap > 0) {
      out_ << " {";
      if (startOfTask) out_ << " onstart";
      if (gap > 0) out_ << " gapduration " << gap << "min";
      out_ << " }";
    }
    out_ << "\n";
  }

  // Dependencies of the task's start: on its parent's start (a row starts
  // within its parent), then its links.
  void WriteConstraints(int index, const std::string& indent) {
    const PlanTask& task = Task(index);
    for (const std::string& text : comments_[index])
      out_ << indent << "# " << OneLine(text) << "\n";
    if (task.parent >= 0) {
      const PlanTask& parent = Task(task.parent);
      WriteDepends(indent, task.parent, true, SpanMinutes(parent.start, parentLag_[index]));
    }
    for (const std::string& text : skipped_[index]) out_ << indent << "# " << OneLine(text) << "\n";
    for (const Dependency& dependency : dependencies_[index]) {
      for (const std::string& comment : dependency.comments) {
        out_ << indent << "# " << OneLine(comment) << "\n";
      }
      WriteDepends(indent, dependency.from, dependency.onStart,
                   SpanMinutes(PointOf(dependency), dependency.lag));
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
  const double minutesPerUnit_;
  const std::string start_;  // "YYYY-MM-DD-HH:MM"
  std::vector<std::string> fullIds_;
  std::map<int, std::set<std::string>> usedIds_;  // by parent task (-1: the top)
  std::map<int, std::vector<Dependency>> dependencies_;
  std::map<int, double> parentLag_;  // by task: start-to-start lag after its parent's start
  std::map<int, std::vector<std::string>> comments_;  // by task: links kept by its nesting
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

double TjpMinutesPerUnit(const std::string& timeUnit) {
  if (timeUnit == "s") return 1.0 / 60.0;
  if (timeUnit == "min") return 1.0;
  return 60.0;
}

const char* TjpUnitName(const std::string& timeUnit) {
  if (timeUnit == "s") return "second";
  if (timeUnit == "min") return "minute";
  return "hour";
}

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
