// Reading a whole input file into memory.
#pragma once

#include <string>

namespace scriptfold {

// Gives true when the file at `path` was read whole into `content`; false
// when it cannot be opened or read (a folder cannot be read).
bool ReadWholeFile(const std::string& path, std::string& content);

}  // namespace scriptfold
