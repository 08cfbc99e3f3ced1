// Ren'Py's logical lines: a statement continued inside open brackets, after
// a trailing backslash or inside a string is one line; comments and lines of
// blanks are no lines at all.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/base/text_arena.h"
#include "scriptfold/load/text_input.h"

namespace scriptfold {

// One logical line: its text without indentation, comment and trailing
// blanks (physical lines joined by one blank), its indentation in columns
// and the number of its first physical line.
struct LogicalLine {
  std::string_view text;
  std::uint32_t indent = 0;
  std::uint32_t line = 0;
  // When a triple-quoted string of the line holds a blank line: the text
  // with each such paragraph break as a line feed (Ren'Py's monologues);
  // empty otherwise.
  std::string_view monologue;
};

// The logical lines of a script. A line that one physical line holds views
// the loaded text; a joined one views a text of `joined`.
struct LogicalLines {
  std::vector<LogicalLine> lines;
  TextArena joined;
};

// Gives the logical lines of the script's (non-empty) physical lines.
// Warned: a tab in the indentation (counted to the next multiple of eight
// columns), and a bracket or string still open at the end of the file (its
// line is then read on its own, and so is every line after it).
LogicalLines ReadLogicalLines(const ScriptLines& script, Diagnostics& diagnostics);

// Gives nothing; passes each logical line to `take` in file order, as
// ReadLogicalLines gives them, with no list of them made; the joined texts
// go into `joined`.
void ReadLogicalLines(const ScriptLines& script, Diagnostics& diagnostics, TextArena& joined,
                      const std::function<void(const LogicalLine&)>& take);

// Gives `text` with every triple-quoted string written as one double-quoted
// string, its inner double quotes escaped; other text is kept.
std::string WithoutTripleQuotes(std::string_view text);

// The byte that stands for a paragraph break of a triple-quoted string in a
// logical line's `monologue` text.
inline constexpr char kParagraphBreak = '\n';

}  // namespace scriptfold
