// The preload statements of a script's backgrounds, sound effects and music.
#pragma once

#include <string_view>

#include "scriptfold/base/words.h"
#include "scriptfold/model/script_layout.h"

namespace scriptfold {

// Gives the asset name a script word stands for: the text between the
// quotes of a quoted file name ("door.ogg" gives door.ogg; in the Ren'Py
// layout without its extension: "audio/door.ogg" gives audio/door), or the
// word itself.
std::string AssetName(std::string_view word, ScriptLayout layout);

// Gives one "LoadBackground" line per distinct "scene ev|bg NAME" background.
LineList ScanBackgrounds(const LineViews& lines, ScriptLayout layout = ScriptLayout::Flat);

// Gives one LOADEDSFX line per distinct "play sound NAME" effect.
LineList ScanSounds(const LineViews& lines, ScriptLayout layout = ScriptLayout::Flat);

// Gives one LOADEDMUSIC line per distinct "play music NAME" track.
LineList ScanMusic(const LineViews& lines, ScriptLayout layout = ScriptLayout::Flat);

}  // namespace scriptfold
