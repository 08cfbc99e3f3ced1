// Turns a script read in Ren'Py's blocks into its ACTIVE_SCRIPT entries:
// the statements of every label, choice and conditional branch become
// entries, each branch body under a block label of its own.
#pragma once

#include <string>
#include <string_view>

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/model/character_names.h"
#include "scriptfold/structure/script_structure.h"
#include "scriptfold/translation/line_translator.h"

namespace scriptfold {

// Gives the name of the block label of a branch body: the label the body
// stands under, the kind of branch ("choice", "if", "elif", "else",
// "while") and the line that opens it, as in "start/choice@12". No Ren'Py
// label holds "/" or "@", so it collides with none, and it stays the same
// from run to run.
std::string BlockLabelName(std::string_view owner, std::string_view kind, std::uint32_t line);

// Gives the entries and labels of a script read into `structure`, indexed
// under `scriptName`; `fileOwner` names the blocks that stand before any
// label. Warnings go to `diagnostics`.
TranslatedScript TranslateBlocks(std::string scriptName, std::string fileOwner, const ScriptStructure& structure,
                                 const CharacterNameTable& names, Diagnostics& diagnostics);

}  // namespace scriptfold
