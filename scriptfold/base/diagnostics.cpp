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

void Error(Diagnostics& diagnostics, std::uint32_t line, std::string_view text) {
  Add(diagnostics, line, "error", text);
}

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
