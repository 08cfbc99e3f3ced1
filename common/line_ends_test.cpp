#include "common/line_ends.h"

#include <gtest/gtest.h>

namespace lineends {
namespace {

TEST(FirstLoneCarriageReturnLine, FindsOnlyACarriageReturnWithoutALineFeed) {
  const struct {
    std::string_view text;
    std::uint32_t line;
  } cases[] = {
      {"", 0},
      {"a\nb\n", 0},
      {"a\r\nb\r\n", 0},                 // CR LF line ends
      {"label a:\r\"x\"\r", 1},          // an old Mac file: one line
      {"a\r\n\r\nb\rc", 3},              // after CR LF lines
      {"a\nb\r", 2},                     // at the very end
      {"a\r\r\n", 1},                    // doubled before a line feed
  };
  for (const auto& c : cases) EXPECT_EQ(FirstLoneCarriageReturnLine(c.text), c.line) << c.text;
}

}  // namespace
}  // namespace lineends
