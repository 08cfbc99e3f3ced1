#include "scriptfold/driver/diagnostics.h"

namespace scriptfold {

namespace {

void Write(Diagnostics& diagnostics, std::uint32_t line, std::string_view severity, std::string_view text) {
  if (!diagnostics.err) return;
  // One write per message: standard error is unbuffered, and a script with
  // thousands of warnings should not cost thousands of small writes each.
  std::string message = diagnostics.path;
  if (line != 0) message += ':' + std::to_string(line);
  message += ": ";
  message += severity;
  message += ": ";
  message += text;
  message += '\n';
  *diagnostics.err << message;
}

}  // namespace

void Warn(Diagnostics& diagnostics, std::uint32_t line, std::string_view text) {
  Write(diagnostics, line, "warning", text);
  ++diagnostics.warnings;
}

void WarnFile(Diagnostics& diagnostics, std::string_view text) {
  Write(diagnostics, 0, "warning", text);
  ++diagnostics.warnings;
}

void Error(Diagnostics& diagnostics, std::uint32_t line, std::string_view text) {
  Write(diagnostics, line, "error", text);
}

}  // namespace scriptfold
