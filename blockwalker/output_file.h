// Writing the generated module: CR LF line ends, and the target replaced
// only after the whole text is on disk.
#pragma once

#include <string>
#include <string_view>

namespace blockwalker {

// Gives `text` with every "\n" stored as "\r\n".
std::string WithCrLf(std::string_view text);

// Gives true when `text` (with CR LF line ends) was written in full to a
// new file beside `path` and that file renamed over `path`; on failure the
// temporary file is removed and an existing `path` is left as it was. An
// existing `path` that the user may not write is refused.
bool WriteOutputFile(const std::string& path, std::string_view text);

}  // namespace blockwalker
