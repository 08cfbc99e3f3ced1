// Lua's short string literals in double quotes: which escapes Lua takes,
// and the mend that makes any value fit to stand between two quotes. Both
// programs copy names and texts into such literals.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace luastring {

// Gives the position after the escape sequence that starts after the
// backslash at `i - 1` of `text`, or npos when the escape is not one Lua
// accepts.
std::size_t SkipEscape(std::string_view text, std::size_t i);

// Gives `value` made fit to stand between two double quotes: every
// unescaped double quote becomes \", every backslash that begins no Lua
// escape \\, and a raw carriage return or line feed its escape. A value
// that already makes a Lua string there comes back unchanged.
std::string MendQuotedValue(std::string_view value);

}  // namespace luastring
