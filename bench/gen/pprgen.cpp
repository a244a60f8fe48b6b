// pprgen: writes generated plant model files (docs/model-format.md) for the
// benchmarks and the golden-output test.
//
//   pprgen flow  [--lines L] [--stations S] [--operations N] [--seed N] [--out FILE]
//   pprgen plain [--systems N] [--operations M] [--links K] [--families LIST]
//                [--system-links 1] [--seed N] [--out FILE]
//   pprgen configs [--configurations C] [--operations N] [--out FILE]
//
// `--families` draws the extra links of a plain plant from the listed
// families only (comma-separated model-file names; default: all of them).
// `--system-links 1` lets about one extra link in four come from a system:
// an earlier one, or for a start-based family (linkedB, otherB, start,
// cycle) also the operation's own system, an ancestor (any other link from
// an ancestor would close a loop).
//
// The output depends only on the arguments: the random source is our own
// (splitmix64) and every draw is mapped to a range by plain arithmetic, so
// the same command gives the same file on every machine and library.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// A small deterministic random source (splitmix64).
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // A whole number in [low, high].
  int Between(int low, int high) {
    return low + static_cast<int>(Next() % static_cast<std::uint64_t>(high - low + 1));
  }

  // True with the given chance in percent.
  bool Percent(int chance) { return Between(0, 99) < chance; }

 private:
  std::uint64_t state_;
};

// Options of both generators; each reads the ones it uses.
struct Options {
  int lines = 2;
  int stations = 5;
  int systems = 4;
  int operations = 20;
  int links = 4;
  int configurations = 1000;
  std::uint64_t seed = 1;
  std::string out;
  std::vector<int> families;  // indices into kFamilies; empty: every family
  bool systemLinks = false;
};

const char* const kConfigurations[] = {"C1", "C2", "C3"};

// The configurations an operation is effective in: about one operation in
// five gets a proper, non-empty subset of the three; the rest get none (all).
std::string EffectiveIn(Random& random) {
  if (!random.Percent(20)) return "";
  const int mask = random.Between(1, 6);  // bits of a proper non-empty subset
  std::string text = ", \"effectiveIn\": [";
  bool first = true;
  for (int c = 0; c < 3; ++c) {
    if (!(mask & (1 << c))) continue;
    text += first ? "\"" : ", \"";
    text += kConfigurations[c];
    text += "\"";
    first = false;
  }
  return text + "]";
}

// A cycle time of 7/10 of the work content, written as an exact decimal.
std::string SevenTenths(long work) {
  const long tenths = work * 7;
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10) text += "." + std::to_string(tenths % 10);
  return text;
}

// L lines of S stations; each station a system whose cycle time is 0.7 of
// its work content, holding chained operations whose last two are
// driftable. All stations form one material flow, line after line, and
// each links from the one before it.
void WriteFlowPlant(const Options& options, std::ostream& out) {
  Random random(options.seed);
  std::vector<std::string> stations;
  for (int l = 1; l <= options.lines; ++l)
    for (int s = 1; s <= options.stations; ++s)
      stations.push_back("L" + std::to_string(l) + "S" + std::to_string(s));

  out << "{\n  \"comment\": \"Generated: pprgen flow --lines " << options.lines << " --stations "
      << options.stations << " --operations " << options.operations << " --seed " << options.seed
      << "\",\n";
  out << "  \"configurations\": [\"C1\", \"C2\", \"C3\"],\n";
  out << "  \"rules\": {\"driftingSystemSelector\": \"first\"},\n";
  out << "  \"flows\": [";
  for (std::size_t i = 1; i < stations.size(); ++i)
    out << (i > 1 ? ",\n    " : "\n    ") << "[\"" << stations[i - 1] << "\", \"" << stations[i]
        << "\"]";
  out << (stations.size() > 1 ? "\n  ],\n" : "],\n");
  out << "  \"root\": {\"id\": \"plant\", \"kind\": \"system\", \"children\": [";
  std::size_t index = 0;
  for (int l = 1; l <= options.lines; ++l) {
    out << (l > 1 ? ",\n" : "\n") << "    {\"id\": \"L" << l
        << "\", \"kind\": \"system\", \"children\": [";
    for (int s = 1; s <= options.stations; ++s, ++index) {
      const std::string& id = stations[index];
      std::vector<int> durations(static_cast<std::size_t>(options.operations));
      long work = 0;
      for (int& d : durations) work += (d = random.Between(1, 9));
      out << (s > 1 ? ",\n" : "\n") << "      {\"id\": \"" << id
          << "\", \"kind\": \"system\", \"cycleTime\": " << SevenTenths(work);
      if (index > 0) out << ", \"links\": [{\"from\": \"" << stations[index - 1] << "\"}]";
      out << ", \"children\": [";
      for (int o = 1; o <= options.operations; ++o) {
        out << (o > 1 ? ",\n" : "\n") << "        {\"id\": \"" << id << "-O" << o
            << "\", \"duration\": " << durations[static_cast<std::size_t>(o - 1)];
        if (o > options.operations - 2) out << ", \"driftable\": true";
        out << EffectiveIn(random);
        if (o > 1) out << ", \"links\": [{\"from\": \"" << id << "-O" << (o - 1) << "\"}]";
        out << "}";
      }
      out << "]}";
    }
    out << "]}";
  }
  out << "\n  ]}\n}\n";
}

// Every link family of the model file, in its order there; value families
// get a lag.
struct Family {
  const char* name;
  bool valued;
};
const Family kFamilies[] = {{"linked", false}, {"linkedA", true},    {"linkedB", true},
                            {"other", false},  {"otherValue", true}, {"otherA", true},
                            {"otherB", true},  {"start", false},     {"end", false},
                            {"cycle", false},  {"extra", false},     {"extraB", false}};
const int kFamilyCount = static_cast<int>(sizeof(kFamilies) / sizeof(kFamilies[0]));

// N systems of M chained operations; each operation also gets up to K random
// links of random families from operations before it (in the same system
// mostly, sometimes in an earlier one), so the model has no cycle.
void WritePlainPlant(const Options& options, std::ostream& out) {
  Random random(options.seed);
  auto op_id = [](int system, int op) {
    return "Y" + std::to_string(system) + "-O" + std::to_string(op);
  };
  out << "{\n  \"comment\": \"Generated: pprgen plain --systems " << options.systems
      << " --operations " << options.operations << " --links " << options.links << " --seed "
      << options.seed;
  if (!options.families.empty()) {
    out << " --families ";
    for (std::size_t i = 0; i < options.families.size(); ++i)
      out << (i ? "," : "") << kFamilies[options.families[i]].name;
  }
  if (options.systemLinks) out << " --system-links 1";
  out << "\",\n";
  out << "  \"root\": {\"id\": \"plant\", \"kind\": \"system\", \"children\": [";
  for (int y = 1; y <= options.systems; ++y) {
    out << (y > 1 ? ",\n" : "\n") << "    {\"id\": \"Y" << y << "\", \"kind\": \"system\"";
    if (y > 1 && random.Percent(50)) out << ", \"links\": [{\"from\": \"Y" << (y - 1) << "\"}]";
    out << ", \"children\": [";
    for (int o = 1; o <= options.operations; ++o) {
      out << (o > 1 ? ",\n" : "\n") << "      {\"id\": \"" << op_id(y, o)
          << "\", \"duration\": " << random.Between(0, 9);
      std::vector<std::string> links;
      if (o > 1) links.push_back("{\"from\": \"" + op_id(y, o - 1) + "\"}");
      const int extra = o > 1 || y > 1 ? random.Between(0, options.links) : 0;
      for (int k = 0; k < extra; ++k) {
        int from_system = y;
        int from_op;
        if (y > 1 && (o == 1 || random.Percent(20))) {
          from_system = random.Between(1, y - 1);
          from_op = random.Between(1, options.operations);
        } else {
          from_op = random.Between(1, o - 1);
        }
        const Family& family =
            options.families.empty()
                ? kFamilies[random.Between(0, kFamilyCount - 1)]
                : kFamilies[options.families[static_cast<std::size_t>(
                      random.Between(0, static_cast<int>(options.families.size()) - 1))]];
        std::string from = op_id(from_system, from_op);
        const bool startBased =
            family.name == std::string("linkedB") || family.name == std::string("otherB") ||
            family.name == std::string("start") || family.name == std::string("cycle");
        const int lastSystem = startBased ? y : y - 1;
        if (options.systemLinks && lastSystem >= 1 && random.Percent(25)) {
          from = "Y" + std::to_string(random.Between(1, lastSystem));
        }
        std::string link = "{\"from\": \"" + from + "\", \"family\": \"" + family.name + "\"";
        if (family.valued) link += ", \"value\": " + std::to_string(random.Between(0, 5));
        links.push_back(link + "}");
      }
      if (!links.empty()) {
        out << ", \"links\": [";
        for (std::size_t i = 0; i < links.size(); ++i) out << (i ? ", " : "") << links[i];
        out << "]";
      }
      out << "}";
    }
    out << "]}";
  }
  out << "\n  ]}\n}\n";
}

// One system of N chained operations in C configurations: a small model
// with many product variants. The first operation is built in every
// configuration; operation o (from 2) in every configuration whose number
// is not a multiple of o, so that the variants differ in what they build.
void WriteConfigsPlant(const Options& options, std::ostream& out) {
  auto name = [](int configuration) { return "\"V" + std::to_string(configuration) + "\""; };
  out << "{\n  \"comment\": \"Generated: pprgen configs --configurations " << options.configurations
      << " --operations " << options.operations << "\",\n";
  out << "  \"configurations\": [";
  for (int c = 1; c <= options.configurations; ++c) out << (c > 1 ? ", " : "") << name(c);
  out << "],\n";
  out << "  \"root\": {\"id\": \"plant\", \"kind\": \"system\", \"children\": [\n";
  out << "    {\"id\": \"S\", \"kind\": \"system\", \"children\": [";
  for (int o = 1; o <= options.operations; ++o) {
    out << (o > 1 ? ",\n" : "\n") << "      {\"id\": \"S-O" << o << "\", \"duration\": " << o;
    if (o > 1) {
      out << ", \"effectiveIn\": [";
      bool first = true;
      for (int c = 1; c <= options.configurations; ++c) {
        if (c % o == 0) continue;
        out << (first ? "" : ", ") << name(c);
        first = false;
      }
      out << "], \"links\": [{\"from\": \"S-O" << (o - 1) << "\"}]";
    }
    out << "}";
  }
  out << "]}\n  ]}\n}\n";
}

void Usage(std::ostream& out) {
  out << "usage: pprgen flow  [--lines L] [--stations S] [--operations N] [--seed N] [--out FILE]\n"
         "       pprgen plain [--systems N] [--operations M] [--links K] [--families LIST]\n"
         "                    [--system-links 1] [--seed N] [--out FILE]\n"
         "       pprgen configs [--configurations C] [--operations N] [--out FILE]\n";
}

// Reads a positive whole number argument; false when it is not one.
bool ReadCount(const char* text, int& value) {
  char* end = nullptr;
  const long number = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || number < 1 || number > 100000000) return false;
  value = static_cast<int>(number);
  return true;
}

// Reads a comma-separated list of family names into `families`; false
// (naming the bad name in `bad`) when one is not a family.
bool ReadFamilies(const std::string& text, std::vector<int>& families, std::string& bad) {
  families.clear();
  std::size_t begin = 0;
  while (begin <= text.size()) {
    const std::size_t comma = std::min(text.find(',', begin), text.size());
    const std::string name = text.substr(begin, comma - begin);
    int found = -1;
    for (int index = 0; index < kFamilyCount; ++index) {
      if (name == kFamilies[index].name) found = index;
    }
    if (found < 0) {
      bad = name;
      return false;
    }
    families.push_back(found);
    begin = comma + 1;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string kind = argc >= 2 ? argv[1] : "";
  if (kind != "flow" && kind != "plain" && kind != "configs") {
    Usage(std::cerr);
    return 2;
  }
  const bool flow = kind == "flow";
  const bool configs = kind == "configs";
  Options options;
  if (configs) options.operations = 3;
  for (int i = 2; i < argc; ++i) {
    const std::string key = argv[i];
    if (i + 1 >= argc) {
      std::cerr << "pprgen: " << key << " needs a value\n";
      return 2;
    }
    const char* value = argv[++i];
    int count = 0;
    bool ok = true;
    if (key == "--out") {
      options.out = value;
    } else if (key == "--seed") {
      ok = ReadCount(value, count);
      options.seed = static_cast<std::uint64_t>(count);
    } else if (key == "--lines" && flow) {
      ok = ReadCount(value, options.lines);
    } else if (key == "--stations" && flow) {
      ok = ReadCount(value, options.stations);
    } else if (key == "--configurations" && configs) {
      ok = ReadCount(value, options.configurations);
    } else if (key == "--systems" && kind == "plain") {
      ok = ReadCount(value, options.systems);
    } else if (key == "--operations") {
      ok = ReadCount(value, options.operations);
    } else if (key == "--links" && kind == "plain") {
      ok = ReadCount(value, options.links);
    } else if (key == "--system-links" && kind == "plain") {
      ok = ReadCount(value, count) && count == 1;
      options.systemLinks = ok;
    } else if (key == "--families" && kind == "plain") {
      std::string bad;
      if (!ReadFamilies(value, options.families, bad)) {
        std::cerr << "pprgen: unknown link family \"" << bad << "\" in --families\n";
        return 2;
      }
    } else {
      std::cerr << "pprgen: unknown option " << key << "\n";
      Usage(std::cerr);
      return 2;
    }
    if (!ok) {
      std::cerr << "pprgen: " << key << " takes a whole number from 1, not \"" << value << "\"\n";
      return 2;
    }
  }
  if (flow && options.operations < 2) {
    std::cerr << "pprgen: a flow station needs at least 2 operations\n";
    return 2;
  }
  std::ofstream file;
  if (!options.out.empty()) {
    file.open(options.out, std::ios::binary);
    if (!file) {
      std::cerr << "pprgen: cannot write " << options.out << "\n";
      return 2;
    }
  }
  std::ostream& out = options.out.empty() ? std::cout : file;
  if (flow)
    WriteFlowPlant(options, out);
  else if (configs)
    WriteConfigsPlant(options, out);
  else
    WritePlainPlant(options, out);
  out.flush();
  if (!out) {
    std::cerr << "pprgen: writing the plant failed\n";
    return 1;
  }
  return 0;
}
