/*
 * Checks removal and replacement in place, mainly that neither looks again at text it has already
 * passed, and the dropping of single characters.
 */
#include "scriptfold/base/text_replace.h"

#include <gtest/gtest.h>

namespace scriptfold {
namespace {

TEST(RemoveAll, ResumesWhereTheRemovedTextBegan) {
  struct Case {
    const char* text;
    const char* pattern;
    const char* result;
  } cases[] = {
      {"{{w}w}", "{w}", "{w}"},
      {"a{w}b{w}{w}", "{w}", "ab"},
      {"m \"Go with dissolve.\"", " with dissolve", "m \"Go.\""},
      {"with dissolve", " with dissolve", "with dissolve"},
      {"\"One\\nTwo\"", "\\n", "\"OneTwo\""},
      {"        x      y", "    ", "x  y"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    // In "{{w}w}" the match at offset 1 goes, and the "{w}" formed by the remains stays. Six
    // blanks lose one run of four and keep two.
    RemoveAll(text, c.pattern);
    EXPECT_EQ(text, c.result) << c.text;
  }
}

TEST(ReplaceAll, SearchesOnAfterTheInsertedText) {
  std::string text = "aaa";
  // Searching inside the inserted text would never end here, since "aa" holds "a" again.
  ReplaceAll(text, "a", "aa");
  EXPECT_EQ(text, "aaaaaa");
  text = "path_end;path_end;";
  ReplaceAll(text, "path_end;", "path_end();");
  EXPECT_EQ(text, "path_end();path_end();");
  // With an empty replacement it removes as RemoveAll does.
  text = "{{w}w}";
  ReplaceAll(text, "{w}", "");
  EXPECT_EQ(text, "{w}");
}

TEST(WithoutCharacter, DropsEveryOccurrence) {
  EXPECT_EQ(WithoutCharacter("\"a\"b\"", '"'), "ab");
  EXPECT_EQ(WithoutCharacter("a:b:c", ':'), "abc");
  EXPECT_EQ(WithoutCharacter("", ':'), "");
}

}  // namespace
}  // namespace scriptfold
