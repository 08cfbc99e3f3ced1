// Warnings about the input in the compiler convention "PATH:LINE: warning:
// TEXT", collected as text so that the caller writes a script's messages in
// one piece, in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace scriptfold {

// The messages about one input file.
struct Diagnostics {
  std::string path;          // the file as the user named it
  std::string text;          // every message so far, each ending in a line end
  std::size_t warnings = 0;  // how many warnings `text` holds
  std::size_t unloadable = 0;  // how many of them name text that keeps the module from loading
};

// Gives nothing; adds "PATH:LINE: warning: TEXT" and a line end.
void Warn(Diagnostics& diagnostics, std::uint32_t line, std::string_view text);

// Gives nothing; adds "PATH: warning: TEXT" and a line end, for a remark about the whole file.
void WarnFile(Diagnostics& diagnostics, std::string_view text);

// Gives nothing; adds "PATH:LINE: warning: TEXT; the module will not load"
// ("PATH: warning: ..." for line 0) and counts it as unloadable.
void WarnUnloadable(Diagnostics& diagnostics, std::uint32_t line, std::string_view text);

// Gives the text of one warning on its own: "PATH:LINE: warning: TEXT"
// ("PATH: warning: TEXT" for line 0) and a line end.
std::string WarningText(std::string_view path, std::uint32_t line, std::string_view text);

// Gives nothing; adds "PATH:LINE: error: TEXT" and a line end.
void Error(Diagnostics& diagnostics, std::uint32_t line, std::string_view text);

// Gives nothing; adds the messages of `more`, about the same file, after those of `into`.
void AppendDiagnostics(Diagnostics& into, Diagnostics&& more);

}  // namespace scriptfold
