// Writing a generated file safely: CR LF line ends, and the target replaced
// only once the whole text is on disk.
#pragma once

#include <string>
#include <string_view>

namespace scriptfold {

// Gives `text` with every "\n" turned into "\r\n".
std::string WithCrLf(std::string_view text);

// Gives true when `text` (with CR LF line ends) was written in full to a
// temporary file beside `path` and renamed over it; an existing file is
// left untouched otherwise.
bool WriteTextFile(const std::string& path, std::string_view text);

}  // namespace scriptfold
