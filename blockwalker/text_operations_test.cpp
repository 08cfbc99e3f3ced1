#include "blockwalker/text_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blockwalker {
namespace {

struct ReplaceCase {
  std::string text, find, put, expected;
};

TEST(ReplaceAllTest, ReplacesLeftToRightWithoutOverlapOrRescan) {
  const std::string long_find(20, 'a');  // long enough to take the prefix-table search
  const std::vector<ReplaceCase> cases = {
      {"a  b", " ", "_", "a__b"},
      {"      x", "    ", "\t", "\t  x"},  // six spaces hold one run of four
      {"aaaa", "aa", "a", "aa"},           // the result is not searched again
      {"ab", "a", "aa", "aab"},            // a put holding find cannot loop
      {"path_end; path_end();", "path_end;", "path_end();", "path_end(); path_end();"},
      {"abc", "", "x", "abc"},             // nothing to find: unchanged
      {"", "a", "b", ""},
      {"xy", "xyz", "q", "xy"},
      {std::string(41, 'a') + "b", long_find, "<>", "<><>ab"},
      {"abababababababababX ababababababababababX", "ababababababababababX", "#",
       "abababababababababX #"},
  };
  for (const ReplaceCase& c : cases) {
    EXPECT_EQ(ReplaceAll(c.text, c.find, c.put), c.expected) << "'" << c.text << "' / '" << c.find << "'";
  }
}

struct ReplaceInCase {
  std::string text, find, put, expected;
  bool changed;
};

TEST(ReplaceAllInTest, RewritesTheLineInPlaceAsReplaceAllDoes) {
  const std::string long_find = "0123456789abcdefXY";  // over 16 bytes
  std::string many_colons;                             // more occurrences than are rewritten in place
  std::string many_thens;
  for (int k = 0; k < 40; ++k) {
    many_colons += "a:";
    many_thens += "a then";
  }
  const std::vector<ReplaceInCase> cases = {
      {"if a == 1", ":", " then", "if a == 1", false},  // no occurrence: untouched
      {"abc", "", "x", "abc", false},                   // nothing to find
      {"", "a", "b", "", false},
      {"a  b  c", "  ", " ", "a b c", true},            // shrinking
      {"x True True", "True", "true", "x true true", true},  // equal length
      {"if a:b:", ":", " then", "if a thenb then", true},    // growing
      {many_colons, ":", " then", many_thens, true},
      {"ababab", "ab", "x", "xxx", true},               // adjacent occurrences
      {"ababab", "ab", "<ab>", "<ab><ab><ab>", true},
      {"aaa", "aa", "b", "ba", true},                   // overlapping-looking: one match, left first
      {"aaaa", "aa", "a", "aa", true},                  // the result is not searched again
      {"aaa", "aa", "ccc", "ccca", true},
      {"x+=1+=", "+=", "+= ", "x+= 1+= ", true},        // put holds find: no loop
      {"ab", "a", "aa", "aab", true},
      {"<" + long_find + long_find + ">", long_find, "#", "<##>", true},  // long find, shrinking
      {long_find + "!", long_find, "[" + long_find + "]", "[" + long_find + "]!", true},
      {"0123456789abcdef0123456789abcdefXY", long_find, "", "0123456789abcdef", true},
      {"0123456789abcdef", long_find, "", "0123456789abcdef", false},
  };
  for (const ReplaceInCase& c : cases) {
    const std::string label = "'" + c.text + "' / '" + c.find + "'";
    // The line lies between other text and spare bytes, as a label's line does.
    std::string buffer = "before|" + c.text + "~~~";
    BufferedLine line{&buffer, 7, c.text.size()};
    EXPECT_EQ(ReplaceAllIn(line, c.find, c.put), c.changed) << label;
    EXPECT_EQ(buffer.substr(0, 7), "before|") << label;
    EXPECT_EQ(buffer.substr(7, line.size), c.expected) << label;
    if (!c.changed) {
      EXPECT_EQ(buffer, "before|" + c.text + "~~~") << label;
    }
    EXPECT_EQ(ReplaceAll(c.text, c.find, c.put), c.expected) << label;
  }
}

TEST(AppendToTest, AppendsAfterTheLineOverSpareBytes) {
  std::string buffer = "a|path_end~";
  BufferedLine line{&buffer, 2, 8};
  AppendTo(line, "()");
  EXPECT_EQ(buffer.substr(0, 2 + line.size), "a|path_end()");
}

TEST(EraseFirstTest, RemovesOnlyTheFirstOccurrence) {
  EXPECT_EQ(EraseFirst("a:b:", ":"), "ab:");
  EXPECT_EQ(EraseFirst("recall x", "call "), "rex");
  EXPECT_EQ(EraseFirst("abc", "z"), "abc");
  EXPECT_EQ(EraseFirst("abc", ""), "abc");
}

TEST(WordOfTest, DropsEveryWhiteSpaceByte) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\t\tsay", "say"},
      {"if", "if"},
      {"", ""},
      {"\t", ""},
      {"label\tstart:", "labelstart:"},  // a tab inside joins the word
      {"\tif\r\v\f", "if"},
      {"\ta\tb\rc\t", "abc"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // bytes above 127 are no white space
  };
  std::string room = "left over";
  for (const auto& [piece, word] : cases) EXPECT_EQ(WordOf(piece, room), word) << piece;
}

TEST(RepeatTextTest, RepeatsOrGivesEmpty) {
  EXPECT_EQ(RepeatText("\t", 0), "");
  EXPECT_EQ(RepeatText("\t", 3), "\t\t\t");
  EXPECT_EQ(RepeatText("ab", 2), "abab");
}

}  // namespace
}  // namespace blockwalker
