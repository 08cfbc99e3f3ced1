// Checks on the Lua text the translator copies unescaped from a script, so
// that a module that will not load is named to the user.
#pragma once

#include <string_view>

namespace scriptfold {

// Gives true when `text` is exactly one Lua string literal in double quotes,
// white space around it allowed.
bool FormsLuaString(std::string_view text);

}  // namespace scriptfold
