// Reading a whole input file into memory.
#pragma once

#include <string>

#include "common/input_file.h"

namespace scriptfold {

// Gives what reading the file at `path` whole into `content` came to: only
// a regular file within the size limit is read (a folder, a FIFO or a
// device is refused at once).
inputfile::InputRead ReadWholeFile(const std::string& path, std::string& content);

}  // namespace scriptfold
