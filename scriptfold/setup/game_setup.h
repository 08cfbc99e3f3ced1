// Preparing a Ren'Py game folder for its first conversion: the two name
// lists, the script list and the output folder, each made only when it is
// not there yet.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace scriptfold {

// Gives the ".rpy" files under `folder` as paths relative to it with "/",
// in byte order; hidden folders, the game's own output/ folder and what
// cannot be read are skipped, and folder links are not followed.
std::vector<std::string> FindGameScripts(const std::filesystem::path& folder);

// Gives the exit status of preparing `folder`: 0, or 1 when a file or
// output/ could not be made. Console lines go to `out`, warnings to `err`.
int RunGameSetup(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

}  // namespace scriptfold
