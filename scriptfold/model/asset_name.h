// The asset a script word names: what a background, sound or track is
// preloaded and played by.
#pragma once

#include <string>
#include <string_view>

#include "scriptfold/model/script_layout.h"

namespace scriptfold {

// Gives the asset name a script word stands for: the text between the
// quotes of a quoted file name ("door.ogg" gives door.ogg; in the Ren'Py
// layout without its extension: "audio/door.ogg" gives audio/door), or the
// word itself.
std::string AssetName(std::string_view word, ScriptLayout layout);

}  // namespace scriptfold
