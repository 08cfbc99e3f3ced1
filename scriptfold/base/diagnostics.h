// Warnings about the input in the compiler convention "PATH:LINE: warning:
// TEXT", collected as text so that the caller writes a script's messages in
// one piece, in order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// How many line numbers a warning about many lines names before "...".
inline constexpr std::size_t kLinesNamed = 5;

// Gives the line numbers `named` joined by ", ", followed by ", ..." when
// they are fewer than the `total` lines they stand for.
std::string NamedLines(const std::vector<std::uint32_t>& named, std::size_t total);

// Warnings that many lines of one file can give with the same text, one
// fact each (a speaker that is no short name, say): each is written once,
// in the place of its first line, naming how many lines give it.
struct RepeatedWarnings {
  struct Fact {
    std::string text;
    std::size_t place = 0;  // where in the file's messages its first line put it
    std::uint32_t first = 0;
    std::size_t count = 0;
    std::vector<std::uint32_t> lines;  // the first few of them
  };
  std::vector<Fact> facts;  // in the order they were first met
  std::unordered_map<std::string, std::size_t> byText;
};

// Gives nothing; notes that `line` gives the warning `text`.
void WarnRepeated(Diagnostics& diagnostics, RepeatedWarnings& repeated, std::uint32_t line, std::string text);

// Gives nothing; adds each noted warning in the place of its first line, as
// "PATH:LINE: warning: TEXT", followed by "; on N lines: A, B, ..." when more
// than one line gave it, and forgets them.
void PutRepeatedWarnings(Diagnostics& diagnostics, RepeatedWarnings& repeated);

// Gives nothing; adds the messages of `more`, about the same file, after those of `into`.
void AppendDiagnostics(Diagnostics& into, Diagnostics&& more);

}  // namespace scriptfold
