// Finding a game's scripts: a walk of its folder that is linear in the
// folders and files whatever their depth, and holds only the folder it is
// in open (plus the one it looks into), so no depth runs out of file
// handles or path length.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace scriptfold {

// Gives the ".rpy" files under `folder` as paths relative to it with "/",
// in byte order; hidden folders, the game's own output/ folder and what
// cannot be read are skipped, and folder links are not followed.
std::vector<std::string> FindGameScripts(const std::filesystem::path& folder);

}  // namespace scriptfold
