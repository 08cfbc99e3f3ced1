// Loading the list files and the script files: lines, comments and decoding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scriptfold/base/words.h"

namespace scriptfold {

// A script as loaded: its bytes held once, its non-empty lines as views into
// them, and the 1-based line number that each one has in its file (empty
// lines count).
struct ScriptLines {
  std::string text;
  LineViews lines;
  std::vector<std::uint32_t> numbers;
};

enum class LoadStatus {
  Read,        // the file was read
  NotOpened,   // the file could not be opened or read
  InvalidUtf8  // a script file that is not valid UTF-8
};

struct LoadResult {
  LoadStatus status = LoadStatus::Read;
  std::uint32_t badLine = 0;  // 1-based line of the first invalid byte
  // 1-based line of the first carriage return that no line feed follows
  // (an old Mac line end, which ends no line), 0 when there is none.
  std::uint32_t loneCarriageReturnLine = 0;
  std::string refusal;  // why a file that was not opened was refused, for a warning; often empty
};

// Gives the lines of a list file's bytes: "//" lines dropped, empty lines
// kept; UTF-8 when the bytes are valid UTF-8, else one character per byte.
// Appends the 1-based line number of each line kept to `numbers`, if given.
LineList ParseListText(std::string_view bytes, std::vector<std::uint32_t>* numbers = nullptr);

// Gives the status of reading the list file at `path`; its lines are
// appended to `list`, and their line numbers to `numbers`, if given.
LoadResult LoadListFile(const std::string& path, LineList& list, std::vector<std::uint32_t>* numbers = nullptr);

// Gives the status of decoding a script's bytes; `script` takes the bytes
// and views of their non-empty lines (none when the bytes are not UTF-8).
LoadResult ParseScriptText(std::string bytes, ScriptLines& script);

// Gives the status of reading the script file at `path` into `script`.
LoadResult LoadScriptFile(const std::string& path, ScriptLines& script);

}  // namespace scriptfold
