/*
 * Formats messages about one file into a growing text and keeps the counts beside it. Add does the
 * formatting, and the warning functions raise the counters. Repeated warnings are held back:
 * WarnRepeated records where in the text each first occurred, and PutRepeatedWarnings later weaves
 * them in. Between those calls the text may only grow at its end, or the recorded places no longer
 * fit.
 */
#include "scriptfold/base/diagnostics.h"

#include <utility>

namespace scriptfold {

namespace {

void Add(Diagnostics& diagnostics, std::uint32_t line, std::string_view severity, std::string_view text) {
  std::string& out = diagnostics.text;
  out += diagnostics.path;
  if (line != 0) {
    out += ':';
    out += std::to_string(line);
  }
  out += ": ";
  out += severity;
  out += ": ";
  out += text;
  out += '\n';
}

}  // namespace

void Warn(Diagnostics& diagnostics, std::uint32_t line, std::string_view text) {
  Add(diagnostics, line, "warning", text);
  ++diagnostics.warnings;
}

void WarnFile(Diagnostics& diagnostics, std::string_view text) {
  Add(diagnostics, 0, "warning", text);
  ++diagnostics.warnings;
}

void WarnUnloadable(Diagnostics& diagnostics, std::uint32_t line, std::string_view text) {
  std::string message(text);
  message += "; the module will not load";
  Add(diagnostics, line, "warning", message);
  ++diagnostics.warnings;
  ++diagnostics.unloadable;
}

std::string WarningText(std::string_view path, std::uint32_t line, std::string_view text) {
  Diagnostics diagnostics;
  diagnostics.path = path;
  Add(diagnostics, line, "warning", text);
  return std::move(diagnostics.text);
}

// Errors leave both counters alone.
void Error(Diagnostics& diagnostics, std::uint32_t line, std::string_view text) {
  Add(diagnostics, line, "error", text);
}

std::string NamedLines(const std::vector<std::uint32_t>& named, std::size_t total) {
  std::string text;
  for (std::size_t k = 0; k < named.size(); ++k) {
    if (k > 0) text += ", ";
    text += std::to_string(named[k]);
  }
  if (total > named.size()) text += ", ...";
  return text;
}

void WarnRepeated(Diagnostics& diagnostics, RepeatedWarnings& repeated, std::uint32_t line, std::string text) {
  // The size taken here is the index the new fact gets in `facts`; a known text keeps its old
  // index.
  auto [found, isNew] = repeated.byText.try_emplace(std::move(text), repeated.facts.size());
  if (isNew) repeated.facts.push_back({found->first, diagnostics.text.size(), line, 0, {}});
  RepeatedWarnings::Fact& fact = repeated.facts[found->second];
  // The count goes on past kLinesNamed, while the list of lines stops there.
  if (fact.count++ < kLinesNamed) fact.lines.push_back(line);
}

void PutRepeatedWarnings(Diagnostics& diagnostics, RepeatedWarnings& repeated) {
  if (repeated.facts.empty()) return;
  // The facts were met in the order of their places: one pass puts each in its own.
  const std::string before = std::move(diagnostics.text);
  // A moved-from string has no guaranteed content, so it is emptied before the rebuild.
  diagnostics.text.clear();
  std::size_t copied = 0;
  for (const RepeatedWarnings::Fact& fact : repeated.facts) {
    // Places are offsets into the old text. For places 10 and 25 in 40 bytes, this copies bytes 0
    // to 9, then 10 to 24, and the last 15 follow after the loop.
    diagnostics.text.append(before, copied, fact.place - copied);
    copied = fact.place;
    std::string text = fact.text;
    if (fact.count > 1) {
      text += "; on " + std::to_string(fact.count) + " lines: " + NamedLines(fact.lines, fact.count);
    }
    Warn(diagnostics, fact.first, text);
  }
  diagnostics.text.append(before, copied);
  repeated = {};
}

// Places noted for `more` are not shifted, so its repeated warnings must be put before it is
// appended.
void AppendDiagnostics(Diagnostics& into, Diagnostics&& more) {
  if (into.text.empty()) {
    into.text = std::move(more.text);
  } else {
    into.text += more.text;
  }
  into.warnings += more.warnings;
  into.unloadable += more.unloadable;
}

}  // namespace scriptfold
