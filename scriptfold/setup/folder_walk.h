// Finding a game's scripts (or other files): a walk of its folder that is linear in the
// folders and files whatever their depth, and holds only the folder it is
// in open (plus the one it looks into), so no depth runs out of file
// handles or path length.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace scriptfold {

// Gives the ".rpy" files under `folder` as paths relative to it with "/",
// in byte order; hidden folders, the game's own output/ folder and what
// cannot be read are skipped, and folder links are not followed.
std::vector<std::string> FindGameScripts(const std::filesystem::path& folder);

// Gives true for the name of a file a walk looks for.
using FileWanted = bool (*)(std::string_view name);

// Gives the regular files under `folder` (links to one too) whose names are
// `wanted`, as FindGameScripts gives its scripts; the top folder's output/
// is left out only with `skipOutput`.
std::vector<std::string> FindFiles(const std::filesystem::path& folder, FileWanted wanted, bool skipOutput);

}  // namespace scriptfold
