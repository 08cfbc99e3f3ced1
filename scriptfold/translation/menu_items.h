// What a Ren'Py menu statement's own block says: who asks what, the
// captions shown with it and the choices, each with its condition.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scriptfold/model/character_names.h"
#include "scriptfold/structure/script_structure.h"

namespace scriptfold {

// One choice of a menu.
struct MenuChoice {
  std::string text;            // the choice's text, fit to stand between the quotes of a Lua string
  std::string_view condition;  // the Python condition after "if"; empty without one
  std::size_t statement = 0;   // the index of the choice's statement; its block is the branch body
};

// A remark about a line of the menu, for a warning.
struct MenuRemark {
  std::uint32_t line = 0;
  std::string text;
};

// A menu as Ren'Py reads it.
struct RenpyMenu {
  std::string_view name;  // "menu NAME:" names a label at the menu; empty without
  std::string speaker;    // the display name of the say statement shown with the menu; empty for captions
  std::string question;   // that statement's text, or the captions one after another
  std::vector<MenuChoice> choices;
  std::string_view set;   // the expression of a "set" line; empty without
  std::vector<MenuRemark> remarks;  // what was mended, and what Ren'Py would refuse
};

// Gives the menu of the menu statement at index `menu`: a say statement of
// a known speaker is the question; a string on a line by itself is a
// caption (shown with the menu, not a choice); a string ending in ":" with
// a block is a choice, "if CONDITION" before the colon its condition.
RenpyMenu ReadMenu(const ScriptStructure& structure, std::size_t menu, const CharacterNameTable& names);

// Gives the text between the quotes of the string literal `word` (with an
// optional r, u or f prefix); `found` tells whether `word` is one.
std::string_view StringContent(std::string_view word, bool& found);

// Gives `content` fit to stand between the quotes of a Lua string: as it
// is where it already is, else escaped; `mended` tells which.
std::string LuaStringBody(std::string_view content, bool& mended);

}  // namespace scriptfold
