// Turns a script's statements into its ACTIVE_SCRIPT entries and records
// where its labels lie: one translator for both layouts, which dispatches on
// each statement's kind through one table. A line of the line rule's kinds
// is one entry (a flat menu block is one); in the Ren'Py layout the
// statements of every label, choice and conditional branch become entries,
// each branch body under a block label of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/model/character_names.h"
#include "scriptfold/model/translated_script.h"
#include "scriptfold/setup/game_screens.h"
#include "scriptfold/structure/script_structure.h"

namespace scriptfold {

// Blocks nest no deeper than this in what the port carries: each level is a
// call deeper in the translation, so a script of thousands of nested blocks
// would run out of stack. A block whose statements stand deeper is passed
// over, with a warning. Ren'Py games nest a few levels, rarely ten.
inline constexpr std::uint32_t kDeepestBlock = 200;

// Gives the name of the block label of a branch body: the label the body
// stands under, the kind of branch ("choice", "if", "elif", "else",
// "while") and the line that opens it, as in "start/choice@12". No Ren'Py
// label holds "/" or "@", so it collides with none, and it stays the same
// from run to run.
std::string BlockLabelName(std::string_view owner, std::string_view kind, std::uint32_t line);

// Gives the entries and labels of a script read into `structure`, indexed
// under `scriptName`; `fileOwner` names the blocks that stand before any
// label (Ren'Py layout). Warnings go to `diagnostics`. With
// EntryText::Counted the entries are counted, their text not kept. A call
// screen of one of `screens` whose buttons choose is a decision (none are
// known with null). A statement marked as the game's own is a plain step.
TranslatedScript TranslateScript(std::string scriptName, std::string fileOwner, const ScriptStructure& structure,
                                 const CharacterNameTable& names, Diagnostics& diagnostics,
                                 EntryText text = EntryText::Kept, const GameScreens* screens = nullptr);

}  // namespace scriptfold
