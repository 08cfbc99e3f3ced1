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

TEST(ReplaceAllInTest, RewritesInPlaceAsReplaceAllDoes) {
  const std::string long_find = "0123456789abcdefXY";  // over 16 bytes
  const std::vector<ReplaceInCase> cases = {
      {"if a == 1", ":", " then", "if a == 1", false},  // no occurrence: untouched
      {"abc", "", "x", "abc", false},                   // nothing to find
      {"", "a", "b", "", false},
      {"a  b  c", "  ", " ", "a b c", true},            // shrinking
      {"x True True", "True", "true", "x true true", true},  // equal length
      {"if a:b:", ":", " then", "if a thenb then", true},    // growing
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
  };
  for (const ReplaceInCase& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(ReplaceAllIn(text, c.find, c.put), c.changed) << "'" << c.text << "' / '" << c.find << "'";
    EXPECT_EQ(text, c.expected) << "'" << c.text << "' / '" << c.find << "'";
    EXPECT_EQ(ReplaceAll(c.text, c.find, c.put), c.expected) << "'" << c.text << "' / '" << c.find << "'";
  }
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
