// The flat layout's reader: a script whose label bodies stand at column 0,
// read as the converter always read it, into the statements that the Ren'Py
// layout's reader makes too.
#pragma once

#include <cstddef>

#include "scriptfold/load/text_input.h"
#include "scriptfold/model/character_names.h"
#include "scriptfold/structure/script_structure.h"

namespace scriptfold {

// How many words of a show line the flat layout's translation cuts: it reads
// no word past the fifth, nor asks whether a line has more than six.
inline constexpr std::size_t kWordsRead = 6;

// Gives the statements of a script in the flat layout, one per loaded line:
// each of its kind by the line rule over its text, the loaded line after its
// clean-up (a line the clean-up changes keeps the loaded line, and its words,
// for the scans); a "menu:" line's
// block is every line up to the next one whose first word, as loaded, is
// "label"; a "show" line takes the transition of the first later line, at
// any distance, whose first word is "with". The scans' marks are set by the
// lines as loaded: a show, play or scene line is known by its first word
// (the preloads by the line's first characters), a line says its text when
// it begins with a double quote or a short name.
ScriptStructure ReadFlatScript(const ScriptLines& script, const CharacterNameTable& names);

}  // namespace scriptfold
