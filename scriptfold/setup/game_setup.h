// Preparing a Ren'Py game folder for its first conversion: the two name
// lists, the script list and the output folder, each made only when it is
// not there yet.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace scriptfold {

// Gives the exit status of preparing `folder`: 0, or 1 when a file or
// output/ could not be made. Console lines go to `out`, warnings to `err`.
int RunGameSetup(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);

}  // namespace scriptfold
