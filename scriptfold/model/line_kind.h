// What a statement of a script is, set once by the reader that made it: the
// kinds of the line rule (a line's first word, or a leading double quote),
// then the statements of Ren'Py's blocks, known by their keyword. The
// translator dispatches on it through one table.
#pragma once

#include <cstddef>
#include <cstdint>

namespace scriptfold {

enum class LineKind : std::uint8_t {
  Narration,      // a line's own string literal
  QuotedSpeaker,  // a quoted name, then the text
  Dialogue,       // a short name of the table, then the text
  PlaySound,
  PlayMusic,
  PlayOther,
  Show,
  Hide,
  Scene,
  Label,          // a label line of the flat layout: its name loses three characters
  Menu,           // a "menu:" line of the flat layout: its block runs to the next label line
  NvlShow,
  NvlClear,
  NvlOther,
  Other,          // anything else: a step that only moves on
  // Ren'Py's statements of the story's flow, and what is no story.
  LabelStatement,  // "label NAME:" and its block
  MenuStatement,   // "menu:" and its choices
  Condition,       // "if", "elif" or "else" and its block
  While,
  Jump,
  Call,
  Return,
  Python,       // "$ ..."
  PythonBlock,  // "python:" inside a label
  NonStory,     // set up before the game runs or shown otherwise: init, define, screen, image, ...
};

inline constexpr std::size_t kLineKindCount = static_cast<std::size_t>(LineKind::NonStory) + 1;

// Gives true for the kinds of the line rule, which a line of either layout may have.
constexpr bool IsLineRuleKind(LineKind kind) { return kind <= LineKind::Other; }

}  // namespace scriptfold
