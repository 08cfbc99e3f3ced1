// Replacing and removing text inside a line or a name.
#pragma once

#include <string>
#include <initializer_list>
#include <string_view>

namespace scriptfold {

// Replaces, in place, every occurrence of `from` (an empty one does nothing)
// by `to`; the search goes on after each inserted text, never inside it.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

// Removes, in place, every occurrence of `pattern`, scanning on where each
// removed occurrence began: the same text as ReplaceAll with an empty `to`.
void RemoveAll(std::string& text, std::string_view pattern);

// Gives `text` without any occurrence of the character `c`.
std::string WithoutCharacter(std::string_view text, char c);

// Gives the pieces one after another, in one string made once.
std::string Concat(std::initializer_list<std::string_view> pieces);

}  // namespace scriptfold
