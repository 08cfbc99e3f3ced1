// Line ends of the inputs: both programs end a line at a line feed (a
// carriage return right before it belongs to the line end), so a carriage
// return alone, the line end of old Mac files, ends no line and the lines
// it separates are read as one. Such a file is warned about, once.
#pragma once

#include <cstdint>
#include <string_view>

namespace lineends {

// The warning about a lone carriage return, and how to mend the file.
inline constexpr std::string_view kLoneCarriageReturnText =
    "a carriage return without a line feed (an old Mac line end) ends no line, so the lines around it are "
    "read as one; convert the file's line ends to LF or CR LF (for an old Mac file: tr '\\r' '\\n' <OLD >NEW)";

// Gives the 1-based number of the line that holds the first carriage return
// of `text` not followed by a line feed, or 0 when there is none.
std::uint32_t FirstLoneCarriageReturnLine(std::string_view text);

}  // namespace lineends
