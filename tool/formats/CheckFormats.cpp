/*
 * Writes the result of a model check as text lines or as JSON, and the warning lines on their own
 * for other callers. Both check writers read the same CheckReport: errors come first, then
 * warnings. The text form builds each error as one raw line, makes it printable only when writing
 * it, and shares WriteWarningLines for the rest. The JSON form keeps the fields apart and
 * unaltered, leaving escaping to the library.
 */
#include "formats/CheckFormats.h"

#include <nlohmann/json.hpp>
#include <string>

#include "support/Text.h"

namespace pprsolve {

namespace {

// Builds the line from whichever parts are known, skipping the rest. With all of them it reads:
// error: plant.json:12:5: PATH (object "r1", "Robot"): MESSAGE (did you mean "r2"?). A line number
// of 0 or less means no position, and a name equal to the id is not repeated. The text is not yet
// printable; the caller passes it through PrintableLines.
std::string ProblemLine(const LoadProblem& problem) {
  std::string where = problem.file;
  if (problem.line > 0) {
    where += ":" + std::to_string(problem.line) + ":" + std::to_string(problem.column);
  }
  if (!problem.path.empty()) where += ": " + problem.path;
  if (!problem.object.empty()) {
    where += " (object \"" + problem.object + "\"" +
             (problem.objectName.empty() || problem.objectName == problem.object
                  ? ""
                  : ", \"" + problem.objectName + "\"") +
             ")";
  } else if (!problem.objectName.empty()) {
    // An object without a usable id is known by its name.
    where += " (object named \"" + problem.objectName + "\")";
  }
  std::string line = "error: " + where + ": " + problem.message;
  if (!problem.suggestion.empty()) line += " (did you mean \"" + problem.suggestion + "\"?)";
  return line;
}

// Whether PrintableLines would give `text` back as it is: printable ASCII
// and line breaks only, as nearly every warning is.
bool PrintsAsItIs(const std::string& text) {
  // A tab (0x09), DEL (0x7F) or any byte of a non-ASCII UTF-8 character ends the scan with false,
  // which sends the text through PrintableLines. An empty text gives true.
  for (char byte : text) {
    const auto code = static_cast<unsigned char>(byte);
    if ((code < 0x20 || code >= 0x7F) && code != '\n') return false;
  }
  return true;
}

}  // namespace

void WriteWarningLines(std::ostream& out, const std::vector<ModelWarning>& warnings) {
  // The lines go out in chunks: standard error is unbuffered, and a large
  // plant has tens of thousands of warnings, each of which would otherwise
  // take several writes.
  constexpr size_t kChunkBytes = 64 * 1024;
  std::string chunk;
  // The size is tested only after a whole line is added, so a chunk can pass the limit by its last
  // line; the extra 1024 bytes hold such a line without growing the buffer.
  chunk.reserve(kChunkBytes + 1024);
  for (const ModelWarning& warning : warnings) {
    chunk += "warning: [";
    chunk += warning.code;
    chunk += "] ";
    if (PrintsAsItIs(warning.message)) {
      chunk += warning.message;
    } else {
      chunk += PrintableLines(warning.message);
    }
    chunk += '\n';
    if (chunk.size() >= kChunkBytes) {
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      chunk.clear();
    }
  }
  // Writes what is left below the chunk size; without warnings nothing is written at all.
  if (!chunk.empty()) out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
}

void WriteCheckTable(std::ostream& out, const CheckReport& report) {
  out << "pprsolve: check of " << PrintableText(report.file) << " for "
      << (report.view ? "the " + std::string(ModeName(*report.view)) + " view" : "every view")
      << (report.config.empty() ? "" : ", configuration \"" + PrintableText(report.config) + "\"")
      << "\n";
  for (const LoadProblem& problem : report.errors) {
    out << PrintableLines(ProblemLine(problem)) << "\n";
  }
  WriteWarningLines(out, report.warnings);
  const size_t errors = report.errors.size();
  const size_t warnings = report.warnings.size();
  if (errors == 0 && warnings == 0) {
    out << "no problems found\n";
  } else {
    // One error and two warnings give "1 error, 2 warnings". The refusal is added only if there
    // are errors and the model did not load, so errors in a loaded model are just counted.
    out << errors << (errors == 1 ? " error, " : " errors, ") << warnings
        << (warnings == 1 ? " warning" : " warnings")
        << (errors > 0 && !report.loaded ? " (the model was refused)" : "") << "\n";
  }
}

void WriteCheckJson(std::ostream& out, const CheckReport& report) {
  using nlohmann::ordered_json;
  // ordered_json keeps the keys in the order they are assigned, where the library's default type
  // would sort them by name.
  ordered_json document;
  document["file"] = report.file;
  // Both branches are wrapped in ordered_json to give the conditional one type; null stands for a
  // check of every view.
  document["view"] = report.view ? ordered_json(ModeName(*report.view)) : ordered_json(nullptr);
  document["configuration"] =
      report.config.empty() ? ordered_json(nullptr) : ordered_json(report.config);
  document["errors"] = ordered_json::array();
  for (const LoadProblem& problem : report.errors) {
    ordered_json entry;
    // Every field is written even when unknown, so an entry always has the same keys: a missing
    // suggestion is an empty string, not an absent key.
    entry["file"] = problem.file;
    entry["line"] = problem.line;
    entry["column"] = problem.column;
    entry["path"] = problem.path;
    entry["object"] = problem.object;
    entry["name"] = problem.objectName;
    entry["message"] = problem.message;
    entry["suggestion"] = problem.suggestion;
    document["errors"].push_back(entry);
  }
  document["warnings"] = ordered_json::array();
  for (const ModelWarning& warning : report.warnings) {
    document["warnings"].push_back(
        {{"code", warning.code}, {"object", warning.object}, {"message", warning.message}});
  }
  // A file name given on the command line need not be UTF-8.
  out << document.dump(2, ' ', false, ordered_json::error_handler_t::replace) << "\n";
}

}  // namespace pprsolve
