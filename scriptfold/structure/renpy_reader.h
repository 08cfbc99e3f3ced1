// The Ren'Py layout's reader: a script read as Ren'Py reads it, in blocks
// by indentation, each statement of the kind the translator and the scans
// take it for.
#pragma once

#include <string>
#include <unordered_set>

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/load/text_input.h"
#include "scriptfold/model/character_names.h"
#include "scriptfold/structure/script_structure.h"

namespace scriptfold {

// Gives the statements of the script in Ren'Py's blocks (ReadStructure),
// each of its kind: a statement of the story's flow by its keyword, what is
// no story by its keyword too, any other by the line rule over its cleaned
// text (a line that only looks like a label or a menu is some other
// statement). A "show" of a tag that the game's scenes show is read as the
// scene it stands for (ReadBackgroundShowsAsScenes; `gameSceneTags` may be
// null). Each show takes the transition of the "with" statement after it in
// its block, unless a statement that waits for the player or opens a block
// stands between them. The scans' marks are set by the keywords.
ScriptStructure ReadRenpyScript(const ScriptLines& script, const CharacterNameTable& names,
                                const std::unordered_set<std::string>* gameSceneTags, Diagnostics& diagnostics);

}  // namespace scriptfold
