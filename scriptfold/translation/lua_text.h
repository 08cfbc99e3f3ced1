// Checks on the Lua text the translator copies unescaped from a script, so
// that a module that will not load is named to the user.
#pragma once

#include <cstddef>
#include <string_view>

namespace scriptfold {

// Gives the position just past the Lua string literal in double quotes that
// starts at `start`, or npos when no well-formed literal starts there.
std::size_t SkipLuaString(std::string_view text, std::size_t start);

// Gives true when `text` is exactly one Lua string literal in double quotes,
// white space around it allowed.
bool FormsLuaString(std::string_view text);

// Gives true when `value` written between two double quotes makes exactly
// one Lua string literal.
bool FormsQuotedLuaString(std::string_view value);

// Gives true when `text` is one or more Lua string literals in double quotes
// separated by commas, white space around them allowed.
bool FormsLuaStringList(std::string_view text);

// Gives the number of string literals in double quotes in the Lua code
// `code`, or -1 when one of them is malformed. Code built from a template
// whose values each sit in quotes holds as many literals as the template
// has values exactly when every value makes a Lua string.
int CountLuaStrings(std::string_view code);

}  // namespace scriptfold
