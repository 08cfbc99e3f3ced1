// What the engine will show or play otherwise than Ren'Py does, found in a
// script so that a porter learns it from a warning rather than by playing:
// text tags and variables shown as written, audio files the module opens
// under another name, backgrounds that are colours, no image of the game or
// not preloaded, and the statements that pass through as plain steps.
#pragma once

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/model/character_names.h"
#include "scriptfold/model/script_counts.h"
#include "scriptfold/setup/game_images.h"
#include "scriptfold/structure/script_structure.h"

namespace scriptfold {

// Gives nothing; warns about what the engine will show or play otherwise
// than Ren'Py in the story statements of `structure`, each kind once per
// script with its count and first line (an audio file and a background once
// per name), after the script's other warnings and in line order, and
// counts it in `counts`. The flat layout's lines carry less: text tags and
// variables in what is said, quoted audio files, and backgrounds that are
// Ren'Py's black or are not preloaded. `images` are the game's images;
// without them (null) no background is said to be missing, and no image
// composed or statement the game's own. With `coloursMade` (the engine's
// folder is made, with a picture of each colour the modules preload), a
// background that is a colour loses nothing.
void NoteLosses(const ScriptStructure& structure, const CharacterNameTable& names, const GameImages* images,
                Diagnostics& diagnostics, ScriptCounts& counts, bool coloursMade = false);

}  // namespace scriptfold
