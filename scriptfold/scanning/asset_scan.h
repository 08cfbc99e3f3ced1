// The preload statements of a script's backgrounds, sound effects and music.
#pragma once

#include <string_view>

#include "scriptfold/driver/words.h"

namespace scriptfold {

// Gives the asset name a script word stands for: the text between the
// quotes of a quoted file name ("door.ogg" gives door.ogg), or the word itself.
std::string_view AssetName(std::string_view word);

// Gives one "LoadBackground" line per distinct "scene ev|bg NAME" background.
LineList ScanBackgrounds(const LineViews& lines);

// Gives one LOADEDSFX line per distinct "play sound NAME" effect.
LineList ScanSounds(const LineViews& lines);

// Gives one LOADEDMUSIC line per distinct "play music NAME" track.
LineList ScanMusic(const LineViews& lines);

}  // namespace scriptfold
