// The Lua text the translator copies from a script: checks that it makes
// Lua strings, and the mends that make it one where a plain copy would not.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/lua_string.h"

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

// MendQuotedValue(value) gives `value` made fit to stand between two double
// quotes (see common/lua_string.h).
using luastring::MendQuotedValue;

// Gives the position just past the closing quote of the script string
// literal whose opening double quote is at `start` (a backslash escapes the
// character after it), or npos when the literal is not closed.
std::size_t ScriptStringEnd(std::string_view text, std::size_t start);

// Gives `text` (raw bytes) as the body of a Lua string that holds exactly
// them: backslashes, double quotes and control bytes escaped.
std::string LuaEscaped(std::string_view text);

// Gives the number of double quotes in `text` that no backslash escapes.
std::size_t CountUnescapedQuotes(std::string_view text);

// Gives `text` without the double quotes that no backslash escapes.
std::string WithoutUnescapedQuotes(std::string_view text);

// Gives the Lua long comment "--[[ TEXT ]]", or with as many "=" between
// the brackets as it takes ("--[=[ TEXT ]=]") for a text that holds "]]".
std::string LuaLongComment(std::string_view text);

}  // namespace scriptfold
