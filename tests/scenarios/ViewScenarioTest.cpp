// Scenario tests of the classic, system-zero, wrap, happy-path and
// configuration results: the built pprsolve tool solves small plant models
// (tests/models/scother-*.json) and every row, activity or record it reports
// is compared with times worked out by hand from the model.
//
// A row reads "path start end", then " wraps N: start end kind, ..." when
// wrap segments were handed to it and " items: id start end, ..." for the
// path items under an operation. A happy-path activity reads "id start end";
// a configuration record "id start end | start end | ...", one pair per
// configuration in the model's order.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "TestPaths.h"

namespace {

// Ordered, so that activities and records keep the order the tool wrote.
using json = nlohmann::ordered_json;
using Lines = std::vector<std::string>;

// A time as the tool wrote it; "-" for none (a failed solve writes null).
std::string Number(const json& value) {
  if (value.is_null()) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", value.get<double>());
  return text;
}

Lines SolveLines(const json& document) {
  Lines lines;
  for (const json& row : document["rows"]) {
    std::string line;
    for (const json& step : row["path"]) {
      line += (line.empty() ? "" : "/") + step.get<std::string>();
    }
    line += " " + Number(row["start"]) + " " + Number(row["end"]);
    if (row.contains("wraps")) {
      line += " wraps " + std::to_string(row["wraps"]["count"].get<int>()) + ":";
      const char* separator = " ";
      for (const json& segment : row["wraps"]["segments"]) {
        line += separator + Number(segment[0]) + " " + Number(segment[1]) + " " +
                std::to_string(segment[2].get<int>());
        separator = ", ";
      }
    }
    const char* separator = " items: ";
    for (const json& item : row["items"]) {
      line += separator + item["id"].get<std::string>() + " " + Number(item["start"]) + " " +
              Number(item["end"]);
      separator = ", ";
    }
    lines.push_back(line);
  }
  return lines;
}

Lines HappyPathLines(const json& document) {
  Lines lines;
  for (const auto& [id, times] : document["activities"].items()) {
    lines.push_back(id + " " + Number(times["start"]) + " " + Number(times["end"]));
  }
  return lines;
}

Lines ConfigLines(const json& document) {
  Lines lines;
  for (const auto& [id, pairs] : document["records"].items()) {
    std::string line = id;
    const char* separator = " ";
    for (const json& pair : pairs) {
      line += separator + Number(pair[0]) + " " + Number(pair[1]);
      separator = " | ";
    }
    lines.push_back(line);
  }
  return lines;
}

// The rows of a system-zero-wrap view as the system-zero view shows them:
// the same times, no wrap segments.
Lines WithoutWraps(Lines lines) {
  for (std::string& line : lines) {
    const size_t wraps = line.find(" wraps ");
    if (wraps != std::string::npos) line.erase(wraps);
  }
  return lines;
}

// Lines whose times are all 0 0, for each line's first word.
Lines AllZero(const Lines& lines, int pairs) {
  Lines zero;
  for (const std::string& line : lines) {
    std::string shown = line.substr(0, line.find(' '));
    for (int pair = 0; pair < pairs; ++pair) shown += pair == 0 ? " 0 0" : " | 0 0";
    zero.push_back(shown);
  }
  return zero;
}

struct Scenario {
  Scenario(std::string name, std::string arguments, Lines expected, int status = 0,
           std::string result = "0x00000000", std::string message = "",
           std::string environment = "")
      : name(std::move(name)),
        arguments(std::move(arguments)),
        expected(std::move(expected)),
        status(status),
        result(std::move(result)),
        message(std::move(message)),
        environment(std::move(environment)) {}

  std::string name;
  std::string arguments;  // command and model, after the tool's name
  Lines expected;
  int status;
  std::string result;
  std::string message;
  std::string environment;  // "NAME=value" set for the tool's run only
};

std::string ReadAll(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// --- Classic view -----------------------------------------------------------

// S: one link of every family into A's successors; T follows S.
const Lines kFamilies = {
    "R 0 21",      "R/S 0 16",    "R/S/A 0 4", "R/S/B 4 7",    "R/S/C 6 8",  "R/S/D 1 6",
    "R/S/E 7 8",   "R/S/F 11 13", "R/S/G 7 9", "R/S/H 6 9",    "R/S/I 6 10", "R/S/J 10 13",
    "R/S/K 13 14", "R/S/L 14 16", "R/T 16 21", "R/T/T1 16 21",
};

// Cycle links lag by the root's cycle time 10 (B after A at 5, U after P at 0),
// not by S's own 3.
const Lines kCycle = {
    "R 0 18",      "R/S 0 18",    "R/S/P 0 5", "R/S/A 5 9",
    "R/S/B 15 17", "R/S/N 17 18", "R/U 10 13", "R/U/U1 10 13",
};

// Without a cycle time on the root the lag is -1: B starts at 5 - 1.
const Lines kCycleNone = {
    "R 0 9", "R/S 0 9", "R/S/P 0 5", "R/S/A 5 9", "R/S/B 4 6", "R/S/N 6 7", "R/U 0 3", "R/U/U1 0 3",
};

// Track view. Op1: cases E, A, B3, E. Op2: C after a placed item, C again,
// B1, C anchored on its after link. Op3: C at the base start, D with the end
// taken from the next item's after link, D and B2 inside the open group.
// Op4: D with its own after link. Op5: a first item with end links only
// placed from the base start, then B2 opening a group. Op6: anchored start
// groups keep the cursor. Op7: D with the end from the next item's lagged
// link. Operations below operations and systems below them are treated; rows
// of process type 6 are not.
const Lines kTrack = {
    "T 0 19",
    "T/Prep 0 10",
    "T/Op1 10 15 items: p1 10 12, p2 12 15, p3 16 20, p4 10 11",
    "T/Op2 10 15 items: q1 10 12, q2 12 15, q3 15 16, q4 14 16, q5 16 17",
    "T/Op3 10 15 items: r1 10 12, r2 10 13, r3 10 14, r4 13 14, r5 12 14",
    "T/Op4 10 15 items: u1 10 12, u2 12 15, u3 14 15",
    "T/Op5 10 15 items: s1 10 12, s2 10 11, s3 12 15, s4 13 15",
    "T/Op6 10 15 items: v1 10 12, v2 12 15, v3 12 13, v4 12 13, v5 13 15",
    "T/Op7 10 15 items: w1 10 12, w2 12 15, w3 14 15",
    "T/Cell 0 19",
    "T/Cell/Fix 15 19 items: f1 15 16",
    "T/Cell/Fix/Sub 15 17 items: g1 15 16",
    "T/Cell/Fix/Nest 15 16",
    "T/Cell/Fix/Nest/Deep 15 16 items: h1 15 18",
    "T/Cell/Fix/Kind6 15 16 items: k1 0 2",
    "T/Other 10 13 items: o1 0 2",
};

// The track model when nothing re-times its items: every item keeps its
// start 0 and its stored duration.
const Lines kTrackUntouched = {
    "T 0 19",
    "T/Prep 0 10",
    "T/Op1 10 15 items: p1 0 2, p2 0 3, p3 0 4, p4 0 1",
    "T/Op2 10 15 items: q1 0 2, q2 0 3, q3 0 1, q4 0 2, q5 0 1",
    "T/Op3 10 15 items: r1 0 2, r2 0 3, r3 0 4, r4 0 1, r5 0 2",
    "T/Op4 10 15 items: u1 0 2, u2 0 3, u3 0 1",
    "T/Op5 10 15 items: s1 0 2, s2 0 1, s3 0 3, s4 0 2",
    "T/Op6 10 15 items: v1 0 2, v2 0 3, v3 0 1, v4 0 1, v5 0 2",
    "T/Op7 10 15 items: w1 0 2, w2 0 3, w3 0 1",
    "T/Cell 0 19",
    "T/Cell/Fix 15 19 items: f1 0 1",
    "T/Cell/Fix/Sub 15 17 items: g1 0 1",
    "T/Cell/Fix/Nest 15 16",
    "T/Cell/Fix/Nest/Deep 15 16 items: h1 0 3",
    "T/Cell/Fix/Kind6 15 16 items: k1 0 2",
    "T/Other 10 13 items: o1 0 2",
};

// --- System-zero views ------------------------------------------------------

// The zero model solved whole: S2 after S1, P 5 after S2, C3 inside p0.
const Lines kZeroClassic = {
    "R 0 64",        "R/S1 0 37",       "R/S1/a1 0 4",      "R/S1/a2 4 10",
    "R/S1/a3 10 13", "R/S1/a4 0 29",    "R/S1/a4/a41 4 29", "R/S1/a5 0 15",
    "R/S1/a6 29 32", "R/S1/a7 13 36",   "R/S1/a8 5 37",     "R/S2 37 49",
    "R/S2/b1 37 40", "R/S2/b3 40 49",   "R/S2/b4 37 42",    "R/S2/b4/b41 40 42",
    "R/P 54 64",     "R/P/p0 54 63",    "R/P/p0/C3 54 56",  "R/P/p0/C3/c3 54 56",
    "R/P/C1 54 61",  "R/P/C1/c1 54 61", "R/P/C2 61 64",     "R/P/C2/c2 61 64",
    "R/S4 37 38",    "R/S4/s4op 37 38",
};

// Every system moved to 0 with its operations (C3 below p0 by its own start);
// P lasts its child systems' latest end 7 though p0 runs to 9; R lasts 37.
// Wraps: S1 (cycle 10) as the worked table (a2 ends on the cycle end, a5 is
// of category 34), S2 (cycle 8) b3 crossing, C1 (cycle 5) c1 crossing; C3
// below an operation is no leaf.
const Lines kZeroWrap = {
    "R 0 37",
    "R/S1 0 37",
    "R/S1/a1 0 4",
    "R/S1/a2 4 10",
    "R/S1/a3 10 13 wraps 2: 10 13 1, 0 3 1",
    "R/S1/a4 0 29 wraps 2: 0 29 1, 0 19 4",
    "R/S1/a4/a41 4 29 wraps 2: 4 29 1, 0 19 4",
    "R/S1/a5 0 15",
    "R/S1/a6 29 32 wraps 2: 29 32 1, 19 22 1",
    "R/S1/a7 13 36 wraps 3: 13 36 1, 3 26 1",
    "R/S1/a8 5 37 wraps 3: 5 37 1, 0 10 3, 0 27 4",
    "R/S2 0 12",
    "R/S2/b1 0 3",
    "R/S2/b3 3 12 wraps 2: 3 12 1, 0 4 4",
    "R/S2/b4 0 5",
    "R/S2/b4/b41 3 5",
    "R/P 0 7",
    "R/P/p0 0 9",
    "R/P/p0/C3 0 2",
    "R/P/p0/C3/c3 0 2",
    "R/P/C1 0 7",
    "R/P/C1/c1 0 7 wraps 2: 0 7 1, 0 2 4",
    "R/P/C2 0 3",
    "R/P/C2/c2 0 3",
    "R/S4 0 1",
    "R/S4/s4op 0 1",
};

// No system child qualifies as a leaf, so the root (cycle 4) wraps every
// operation below it; S5 starts within the zero threshold and stays there.
const Lines kWrapRoot = {
    "R 0 9",
    "R/r1 0 3",
    "R/r2 3 6 wraps 2: 3 6 1, 0 2 4",
    "R/D 0 9",
    "R/D/dop 0 9 wraps 2: 0 9 1, 0 5 4",
    "R/Z 0 0",
    "R/Z/z0 0 0",
    "R/S5 5e-07 2.0000005",
    "R/S5/s5 5e-07 2.0000005",
};

// Spans that meet the cycle boundaries exactly: one and two whole cycles past
// the end, the next cycle exactly, two cycles exactly, and two cycles on
// (moved back by one cycle only).
const Lines kWrapBounds = {
    "R 0 30",
    "R/S 0 30",
    "R/S/lead 0 5",
    "R/S/one 5 20 wraps 2: 5 20 1, 0 10 4",
    "R/S/two 5 30 wraps 3: 5 30 1, 0 10 3, 0 20 4",
    "R/S/full 0 10",
    "R/S/next 10 20 wraps 2: 10 20 1, 0 10 1",
    "R/S/more 10 30 wraps 3: 10 30 1, 0 20 1",
    "R/S/late 20 24 wraps 2: 20 24 1, 10 14 1",
};

// Rows that nothing solved: every row starts at 0 and lasts its duration.
const Lines kCircularUnsolved = {
    "R - -", "R/S1 - -", "R/S1/a1 - -", "R/S1/a2 - -", "R/S2 - -", "R/S2/b1 - -",
};

// --- Time sets --------------------------------------------------------------

const Lines kTimeTypesPlain = {
    "R 0 15", "R/S 0 14", "R/S/x 0 12", "R/S/y 12 14", "R/S2 14 15", "R/S2/z 14 15",
};
const Lines kTimeTypesSet5 = {
    "R 0 9", "R/S 0 7", "R/S/x 0 3", "R/S/y 3 7", "R/S2 7 9", "R/S2/z 7 9",
};
const Lines kTimeTypesSet7 = {
    "R 0 18", "R/S 0 15", "R/S/x 0 6", "R/S/y 6 15", "R/S2 15 18", "R/S2/z 15 18",
};
const Lines kTimeTypesZeroWrap = {
    "R 0 14",
    "R/S 0 14",
    "R/S/x 0 12 wraps 2: 0 12 1, 0 2 4",
    "R/S/y 12 14 wraps 2: 12 14 1, 2 4 1",
    "R/S2 0 1",
    "R/S2/z 0 1",
};
// The shift, the system ends and the wrap read and write the solved set: S2
// moves to 0 in the type-5 and type-7 sets; in the type-5 set x and y fit
// S's cycle of 10, in the type-7 set y (6 to 15) crosses its end.
const Lines kTimeTypesZeroSet5 = {
    "R 0 7", "R/S 0 7", "R/S/x 0 3", "R/S/y 3 7", "R/S2 0 2", "R/S2/z 0 2",
};
const Lines kTimeTypesZeroSet7 = {
    "R 0 15", "R/S 0 15", "R/S/x 0 6", "R/S/y 6 15", "R/S2 0 3", "R/S2/z 0 3",
};
const Lines kTimeTypesZeroWrapSet7 = {
    "R 0 15",   "R/S 0 15",   "R/S/x 0 6", "R/S/y 6 15 wraps 2: 6 15 1, 0 5 4",
    "R/S2 0 3", "R/S2/z 0 3",
};

// --- Sequencing -------------------------------------------------------------

// K in the premise-using P is chained A, B, C, D, E, F (B's lag dropped, F
// kept after Pre outside K); K3 (mode 0) and K2 (no premises) are not.
const Lines kSequenceSolve = {
    "R 0 36",        "R/P 0 36",      "R/P/Pre 0 30",  "R/P/K 0 36",    "R/P/K/A 0 1",
    "R/P/K/B 1 3",   "R/P/K/C 3 6",   "R/P/K/D 6 10",  "R/P/K/E 10 15", "R/P/K/F 30 36",
    "R/P/K3 0 1",    "R/P/K3/J1 0 1", "R/P/K3/J2 0 1", "R/Q 0 3",       "R/Q/K2 0 3",
    "R/Q/K2/H1 0 2", "R/Q/K2/H2 0 3",
};

// --- Happy path -------------------------------------------------------------

// X (category 1) and W (category 0, type 4) are off the path, so Y does not
// wait for X; Z (category 0, type 6) is on it; N's child is not expanded.
const Lines kHappyPlain = {
    "R 0 9", "A 0 4", "B 4 7", "Y 0 5", "Z 7 9", "N 0 1", "M 0 5", "M1 0 3", "M2 3 5",
};
const Lines kHappySet5 = {
    "R 0 7", "A 0 1", "B 1 3", "Y 0 1", "Z 3 6", "N 0 1", "M 0 7", "M1 0 6", "M2 6 7",
};
const Lines kHappySet7 = {
    "R 0 11", "A 0 2", "B 2 7", "Y 0 1", "Z 7 11", "N 0 1", "M 0 2", "M1 0 1", "M2 1 2",
};

// --- Configurations ---------------------------------------------------------

// C1 and C3: G is not effective (G, G1, G2 take no time); C2: B is not. C3
// repeats C1 once G's own duration 10 is given back. N1, below an operation
// that is not expanded, keeps its stored span; X (category 3) has no record.
const Lines kConfigsPlain = {
    "R 0 9 | 0 11 | 0 9", "A 0 4 | 0 4 | 0 4",  "B 4 7 | 4 4 | 4 7", "G 0 0 | 0 10 | 0 0",
    "G1 0 0 | 0 2 | 0 0", "G2 0 0 | 2 7 | 0 0", "D 7 9 | 4 6 | 7 9", "E 0 1 | 10 11 | 0 1",
    "N 0 1 | 0 1 | 0 1",  "N1 0 6 | 0 6 | 0 6",
};
const Lines kConfigsSet5 = {
    "R 0 5 | 0 11 | 0 5", "A 0 1 | 0 1 | 0 1",  "B 1 3 | 1 1 | 1 3", "G 0 0 | 0 10 | 0 0",
    "G1 0 0 | 0 1 | 0 0", "G2 0 0 | 1 2 | 0 0", "D 3 5 | 1 3 | 3 5", "E 0 1 | 10 11 | 0 1",
    "N 0 1 | 0 1 | 0 1",  "N1 0 3 | 0 3 | 0 3",
};

// The root, effective in Right only, counts in Left too; G1 is not effective
// in Left inside the effective G.
const Lines kConfigsTwoPlain = {
    "R 0 6 | 0 3", "A 0 2 | 0 2", "G 0 5 | 0 0", "G1 0 0 | 0 0", "G2 0 5 | 0 0", "B 5 6 | 2 3",
};
const Lines kConfigsTwoSet7 = {
    "R 0 9 | 0 9", "A 0 3 | 0 3", "G 0 2 | 0 0", "G1 0 0 | 0 0", "G2 0 2 | 0 0", "B 3 9 | 3 9",
};

// Without --sequence the stored links hold (B 5 after A); with it K and K2
// are chained, K2 although its system uses no premises.
const Lines kConfigsSequenceOff = {
    "R 0 36 | 0 36", "P 0 36 | 0 36", "Pre 0 30 | 0 30", "K 0 36 | 0 36", "A 0 1 | 0 1",
    "B 6 8 | 6 8",   "C 1 4 | 1 4",   "D 8 12 | 8 12",   "E 4 9 | 4 9",   "F 30 36 | 30 36",
    "K3 0 1 | 0 1",  "J1 0 1 | 0 1",  "J2 0 1 | 0 1",    "Q 0 3 | 0 2",   "K2 0 3 | 0 2",
    "H1 0 2 | 0 2",  "H2 0 3 | 0 0",
};
const Lines kConfigsSequenceOn = {
    "R 0 36 | 0 36", "P 0 36 | 0 36", "Pre 0 30 | 0 30", "K 0 36 | 0 36",   "A 0 1 | 0 1",
    "B 1 3 | 1 3",   "C 3 6 | 3 6",   "D 6 10 | 6 10",   "E 10 15 | 10 15", "F 30 36 | 30 36",
    "K3 0 1 | 0 1",  "J1 0 1 | 0 1",  "J2 0 1 | 0 1",    "Q 0 5 | 0 2",     "K2 0 5 | 0 2",
    "H1 0 2 | 0 2",  "H2 2 5 | 2 2",
};

std::vector<Scenario> Scenarios() {
  const std::string families = "scenarios/scother-classic-families.json";
  const std::string track = "shared/scother-track.json";
  const std::string zero = "scenarios/scother-zero.json";
  const std::string circular = "shared/scother-zero-circular.json";
  const std::string timeTypes = "scenarios/scother-time-types.json";
  const std::string sequence = "scenarios/scother-sequence.json";
  const std::string happy = "scenarios/scother-happy.json";
  const std::string configs = "scenarios/scother-configs.json";
  const std::string configsTwo = "scenarios/scother-configs-two.json";
  // In the system-zero view of the track model the system below Fix is moved
  // to 0 with its operation; nothing re-times the items.
  Lines trackZero = kTrackUntouched;
  trackZero[12] = "T/Cell/Fix/Nest 0 1";
  trackZero[13] = "T/Cell/Fix/Nest/Deep 0 1 items: h1 0 3";
  std::vector<Scenario> scenarios = {
      {"ClassicLinkFamilies", "solve " + families, kFamilies},
      {"ClassicCycleTime", "solve shared/scother-classic-cycle.json", kCycle},
      {"ClassicNoCycleTime", "solve scenarios/scother-classic-cycle-none.json", kCycleNone},
      {"ClassicTrack", "solve " + track, kTrack},
      {"ClassicTrackFeatureFlagOn", "solve " + track, kTrackUntouched, 0, "0x00000000", "",
       "Q1881z_FD03_TEVFIT_GANTT_OPERATION_TIME=1"},
      {"ClassicTrackModelAsPlainRows", "solve " + track + " --proxy-type 3", kTrackUntouched},
      {"SystemZeroTrackModel", "solve " + track + " --mode system-zero", trackZero},
      {"ClassicZeroModel", "solve " + zero, kZeroClassic},
      {"SystemZero", "solve " + zero + " --mode system-zero", WithoutWraps(kZeroWrap)},
      {"SystemZeroWrap", "solve " + zero + " --mode system-zero-wrap", kZeroWrap},
      {"SystemZeroWrapRootLeaf", "solve scenarios/scother-wrap-root.json --mode system-zero-wrap",
       kWrapRoot},
      {"SystemZeroWrapCycleBounds",
       "solve scenarios/scother-wrap-bounds.json --mode system-zero-wrap", kWrapBounds},
      {"ClassicCircularSystems", "solve " + circular, kCircularUnsolved, 1, "0x80004005",
       "circular dependency: S1 -> S2 -> S1"},
      // The views that solve the systems alone fail their build on the loop
      // and name it as the classic view does.
      {"SystemZeroCircularSystems", "solve " + circular + " --mode system-zero", kCircularUnsolved,
       1, "0x80004005", "circular dependency: S1 -> S2 -> S1"},
      {"SystemZeroWrapCircularSystems", "solve " + circular + " --mode system-zero-wrap",
       kCircularUnsolved, 1, "0x80004005", "circular dependency: S1 -> S2 -> S1"},
      {"ProductFlowCircularSystems", "solve " + circular + " --mode product-flow",
       kCircularUnsolved, 1, "0x80004005", "circular dependency: S1 -> S2 -> S1"},
      // Too many cycles to show: refused, and a refused view shows no times.
      {"SystemZeroWrapTooManyCycles",
       "solve scenarios/scother-wrap-long.json --mode system-zero-wrap",
       {"R - -", "R/S - -", "R/S/Long - -"},
       1,
       "0x80004005",
       "wrap view refused: operation \"Long\" in system \"S\" (cycle time 1) spans 1e+08 cycles, "
       "more than the 1000 wrap segments an operation may show"},
      {"ClassicSequencing", "solve " + sequence, kSequenceSolve},
      {"SystemZeroSequencing", "solve " + sequence + " --mode system-zero", kSequenceSolve},
      {"HappyPath", "happy-path " + happy, kHappyPlain},
      {"HappyPathTimeType5", "happy-path " + happy + " --time-type 5", kHappySet5},
      {"HappyPathTimeType7", "happy-path " + happy + " --time-type 7", kHappySet7},
      {"HappyPathTimeType12", "happy-path " + happy + " --time-type 12", kHappySet5},
      {"HappyPathTimeType14", "happy-path " + happy + " --time-type 14", kHappySet7},
      {"ConfigsThree", "configs " + configs, kConfigsPlain},
      {"ConfigsThreeTimeType5", "configs " + configs + " --time-type 5", kConfigsSet5},
      {"ConfigsThreeTimeType9", "configs " + configs + " --time-type 9", kConfigsPlain},
      {"ConfigsThreeTimeType15", "configs " + configs + " --time-type 15",
       AllZero(kConfigsPlain, 3)},
      {"ConfigsTwo", "configs " + configsTwo, kConfigsTwoPlain},
      {"ConfigsTwoTimeType7", "configs " + configsTwo + " --time-type 7", kConfigsTwoSet7},
      {"ConfigsTwoTimeType14", "configs " + configsTwo + " --time-type 14", kConfigsTwoSet7},
      {"ConfigsWithoutSequence", "configs " + sequence, kConfigsSequenceOff},
      {"ConfigsWithSequence", "configs " + sequence + " --sequence", kConfigsSequenceOn},
  };
  // The time set of every view mode.
  struct TimeTypeCase {
    const char* mode;
    int timeType;
    Lines expected;
  };
  for (const TimeTypeCase& c :
       {TimeTypeCase{"classic", 1, kTimeTypesPlain}, TimeTypeCase{"classic", 5, kTimeTypesSet5},
        TimeTypeCase{"classic", 7, kTimeTypesSet7}, TimeTypeCase{"classic", 12, kTimeTypesSet5},
        TimeTypeCase{"classic", 14, kTimeTypesSet7},
        TimeTypeCase{"system-zero", 1, WithoutWraps(kTimeTypesZeroWrap)},
        TimeTypeCase{"system-zero", 5, kTimeTypesZeroSet5},
        TimeTypeCase{"system-zero", 14, kTimeTypesZeroSet7},
        TimeTypeCase{"system-zero-wrap", 1, kTimeTypesZeroWrap},
        TimeTypeCase{"system-zero-wrap", 5, kTimeTypesZeroSet5},
        TimeTypeCase{"system-zero-wrap", 14, kTimeTypesZeroWrapSet7}}) {
    std::string name = std::string(c.mode) + "TimeType" + std::to_string(c.timeType);
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    scenarios.push_back(
        {name,
         "solve " + timeTypes + " --mode " + c.mode + " --time-type " + std::to_string(c.timeType),
         c.expected});
  }
  return scenarios;
}

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class ViewScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(ViewScenario, ToolReportsTheHandWorkedTimes) {
  const Scenario& scenario = GetParam();
  // The model is named right after the command.
  std::string arguments = scenario.arguments;
  const size_t model = arguments.find(' ') + 1;
  arguments.insert(model, ppr_test::SourcePath("tests/models/"));

  const std::string out = ppr_test::BinaryPath("tests/scenario-" + scenario.name + ".json");
  const std::string err = ppr_test::BinaryPath("tests/scenario-" + scenario.name + ".err");
  std::string command = ppr_test::BinaryPath("bin/pprsolve") + " " + arguments +
                        " --format json >" + out + " 2>" + err;
  if (!scenario.environment.empty()) command = "env " + scenario.environment + " " + command;
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw)) << command;
  EXPECT_EQ(WEXITSTATUS(raw), scenario.status) << ReadAll(err);

  const json document = json::parse(ReadAll(out));
  EXPECT_EQ(document["result"], scenario.result);
  EXPECT_EQ(document["message"], scenario.message);
  const std::string verb = scenario.arguments.substr(0, model - 1);
  const Lines shown = verb == "solve"        ? SolveLines(document)
                      : verb == "happy-path" ? HappyPathLines(document)
                                             : ConfigLines(document);
  EXPECT_EQ(shown, scenario.expected);
}

INSTANTIATE_TEST_SUITE_P(Models, ViewScenario, ::testing::ValuesIn(Scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           return info.param.name;
                         });

}  // namespace
