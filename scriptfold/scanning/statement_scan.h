// The assets of a script: what its show, scene and play statements name,
// wherever they stand in its story, as each layout's reader marked them.
#pragma once

#include <vector>

#include "scriptfold/base/words.h"
#include "scriptfold/model/asset_uses.h"
#include "scriptfold/model/character_names.h"
#include "scriptfold/scanning/character_scan.h"
#include "scriptfold/setup/game_images.h"
#include "scriptfold/structure/script_structure.h"

namespace scriptfold {

// What the statements of one script show, play and set as background.
struct StatementAssets {
  std::vector<CharacterEntry> characters;
  LineList backgrounds;
  LineList sounds;
  LineList music;
  std::vector<AssetUse> uses;  // each asset above (and each background a scene changes to) at its first use
};

// Gives the characters with their expressions and the preload lines of the
// backgrounds, sounds and music that the story statements name, each once,
// in order of first use; blocks that are no story (init code, screens and
// the like) are not read. The statements the reader marked as shows, plays
// and scenes are read by their words (in the flat layout, those of the line
// as loaded): a show of a short name with an expression, a play of music or
// a sound with a name, a scene of a "bg" or "ev" image. The expression and
// the background are the image's attributes up to its first clause (Ren'Py
// layout) or the third word (flat layout). With `colours`, the game's images
// (given when the engine's folder is made, which holds a picture of each
// colour), a scene of an image that is a colour is preloaded too.
StatementAssets ScanStatements(const ScriptStructure& structure, const CharacterNameTable& names,
                               const GameImages* colours = nullptr);

}  // namespace scriptfold
