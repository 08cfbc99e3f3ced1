// Reading a game folder for the engine's folder: its files, its image
// statements, its audio names and its size.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "scriptfold/assets/asset_plan.h"
#include "scriptfold/base/words.h"

namespace scriptfold {

// Gives nothing; adds what one line of a script defines for the engine's
// folder: an image statement, a define of audio.NAME, gui.init(W, H) or
// config.screen_width/height. `path` is the script, relative to the game folder.
void ReadContentsLine(std::string_view line, std::string_view path, std::uint32_t number, GameContents& contents);

// Gives what the game folder `folder` holds: every file under it (hidden
// folders left out), and what its scripts define.
GameContents ReadGameContents(const std::filesystem::path& folder);

}  // namespace scriptfold
