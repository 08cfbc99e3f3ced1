#include "common/line_ends.h"

#include <algorithm>
#include <cstring>

namespace lineends {

std::uint32_t FirstLoneCarriageReturnLine(std::string_view text) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  // Most files hold no carriage return, or one before every line feed.
  for (const char* at = begin; at < end; ++at) {
    at = static_cast<const char*>(std::memchr(at, '\r', static_cast<std::size_t>(end - at)));
    if (at == nullptr) return 0;
    if (at + 1 == end || at[1] != '\n') {
      return static_cast<std::uint32_t>(1 + std::count(begin, at, '\n'));
    }
  }
  return 0;
}

}  // namespace lineends
