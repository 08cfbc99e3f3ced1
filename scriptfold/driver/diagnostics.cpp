#include "scriptfold/driver/diagnostics.h"

namespace scriptfold {

namespace {

void Write(Diagnostics& diagnostics, std::uint32_t line, std::string_view severity, std::string_view text) {
  if (!diagnostics.err) return;
  std::ostream& err = *diagnostics.err;
  err << diagnostics.path;
  if (line != 0) err << ':' << line;
  err << ": " << severity << ": " << text << '\n';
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
