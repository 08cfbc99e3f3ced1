// What each entry of a script's module carries, counted for the report.
#pragma once

#include <array>
#include <cstddef>

namespace scriptfold {

// The kind of one entry, as a porter sees it: the entries that carry
// something, then the plain steps by the statement they stand for.
enum class EntryCategory {
  Dialogue,        // a speaker's line (a short name or a quoted name)
  Narration,       // a line's own string
  StageCommand,    // show, hide, scene, play music or sound, nvl
  Menu,            // a menu block, as one entry
  Label,           // a label
  Jump,            // plain steps: "jump ..."
  Call,            // "call ..." (but "call screen")
  Return,          // "return"
  Python,          // "$ ..."
  Condition,       // "if", "elif", "else"
  Screen,          // "show screen", "hide screen", "call screen"
  Comment,         // "# ..."
  OtherStep,       // any other plain step ("with", "pause", a show of no short name, ...)
  IndentedSpeech,  // a line still indented with spaces that holds dialogue or narration
  IndentedOther,   // any other line still indented with spaces
  BlockLabel,      // the label of a branch body (Ren'Py layout)
};

inline constexpr std::size_t kEntryCategoryCount = static_cast<std::size_t>(EntryCategory::BlockLabel) + 1;

// What the engine will show or play otherwise than the game does, as a
// porter would find it by playing: each kind is warned once per script (an
// audio file and a background once per name) and counted for the report.
enum class LossKind {
  TextTag,        // a Ren'Py text tag ({b}, {i}, {w=0.5}, {cps=20}, ...) shown as written
  Interpolation,  // a "[variable]" shown as written
  AudioFile,      // an audio file that is not where the module opens it (not Ogg, or another name)
  Background,     // a background that is a colour, no image of the game, or not preloaded
  Transition,     // the transition of a scene or hide, or of a "with" no show takes
  Stop,           // "stop music" or "stop sound"
  Queue,          // "queue ..."
  Channel,        // "play" on a channel other than music and sound
  Voice,          // "voice ..."
  Pause,          // "pause"
  OwnSpeaker,     // the lines of Ren'Py's own characters (extend, centered, narrator, ...)
  Screen,         // "show screen", "hide screen"
  Statement,      // a statement the port has no form for ("camera", "window", one a game registers, ...)
  Atl,            // the ATL block of a show or scene statement
};

inline constexpr std::size_t kLossKindCount = static_cast<std::size_t>(LossKind::Atl) + 1;

// The counts of one script.
struct ScriptCounts {
  std::array<std::size_t, kEntryCategoryCount> entries{};  // by EntryCategory
  std::size_t menuTakenIn = 0;  // lines that menu blocks took in past their choices
  std::size_t leftOut = 0;      // statements that are no story (init code, screens, ...), left out (Ren'Py layout)
  std::size_t notCarried = 0;   // statements and expressions the port does not carry, each warned (Ren'Py layout)
  std::array<std::size_t, kLossKindCount> losses{};  // by LossKind
};

// Gives nothing; adds one entry of `category` to `counts`.
inline void Count(ScriptCounts& counts, EntryCategory category) { ++counts.entries[static_cast<std::size_t>(category)]; }

}  // namespace scriptfold
