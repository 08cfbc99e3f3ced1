/*
 * Pins whole-character counting and the offsets of refused bytes, with characters of one, two and
 * four bytes.
 */
#include "scriptfold/base/utf8.h"

#include <gtest/gtest.h>

namespace scriptfold {
namespace {

TEST(Characters, CountWholeCodePoints) {
  EXPECT_EQ(CharacterCount("a\xC3\xA9\xF0\x9F\x98\x80"), 3u);
  EXPECT_EQ(SkipCharacters("\xF0\x9F\x98\x80xy", 1), 4u);
  EXPECT_EQ(SkipCharacters("ab", 5), 2u);
  EXPECT_EQ(DropLastCharacter("ab\xF0\x9F\x98\x80"), "ab");
  EXPECT_EQ(DropLastCharacter(""), "");
}

TEST(Utf8, ValidatesWholeSequences) {
  std::size_t bad = 0;
  EXPECT_TRUE(IsValidUtf8("plain ASCII text, longer than eight bytes \xC3\xA9 \xF0\x9F\x98\x80"));
  // C0 AF is an overlong form of the slash, found at offset 8 after eight ASCII bytes.
  EXPECT_FALSE(IsValidUtf8("abcdefgh\xC0\xAF", &bad));
  EXPECT_EQ(bad, 8u);
  // ED A0 80 would encode U+D800, a surrogate, which UTF-8 excludes.
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80", &bad));
  EXPECT_EQ(bad, 0u);
  EXPECT_EQ(Latin1ToUtf8("Z\xE9"), "Z\xC3\xA9");
}

}  // namespace
}  // namespace scriptfold
