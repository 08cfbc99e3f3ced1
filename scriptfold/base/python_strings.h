// Python's string literals: their escapes, as a script's Python code and
// define statements write them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace scriptfold {

// Gives the text of a string literal's body with Python's escapes
// resolved; an escape Python would not resolve (or refuse) keeps its backslash.
std::string ResolvePythonEscapes(std::string_view body);

// Gives true when `text` is exactly one string literal, optionally with a
// u or r prefix; `value` receives its text.
bool ParsePythonString(std::string_view text, std::string& value);

// Gives the offset after the string literal whose quote stands at `at`
// (three quotes open a triple-quoted one), or npos when it does not close.
std::size_t PythonStringEnd(std::string_view text, std::size_t at);

}  // namespace scriptfold
