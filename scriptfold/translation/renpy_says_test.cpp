/*
 * Reads say statements with ReadSay and writes the parts back with SayLine, so one expected line
 * checks speaker, attributes, content and clause together; the two flags that this line cannot
 * show are compared separately.
 */
#include "scriptfold/translation/renpy_says.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scriptfold {
namespace {

// The parts of each say form, written as the plain reader takes them.
TEST(ReadSay, ReadsEachFormIntoItsParts) {
  struct Case {
    const char* text;
    const char* line;  // SayLine of the parts
    bool glued;
    // Set by a speaker string too: 'Hackers' before a double-quoted text gives true.
    bool singleQuoted;
  };
  const Case cases[] = {
      {"e \"Hi.\"", "e \"Hi.\"", false, false},
      {"c\"好冷\"", "c \"好冷\"", true, false},
      {"e happy -sad @ angry \"Hi.\" with dissolve", "e happy -sad @ angry \"Hi.\" with dissolve", false, false},
      {"player 'called \"Kotlin\"?'", "player \"called \\\"Kotlin\\\"?\"", false, true},
      {"'It\\'s late.'", "\"It's late.\"", false, true},
      {"'Hackers' \"Hi.\"", "\"Hackers\" \"Hi.\"", false, true},
      {"\"Hackers\" \"Say \\\"hi\\\".\"", "\"Hackers\" \"Say \\\"hi\\\".\"", false, false},
      {"\"Just narration.\" id n1", "\"Just narration.\" id n1", false, false},
  };
  for (const Case& c : cases) {
    SayParts say;
    ASSERT_TRUE(ReadSay(c.text, say)) << c.text;
    EXPECT_EQ(SayLine(say.who, say.attributes, say.content, say.after), c.line) << c.text;
    EXPECT_EQ(say.glued, c.glued) << c.text;
    EXPECT_EQ(say.singleQuoted, c.singleQuoted) << c.text;
  }
  // What stops each in turn: the bracket after the name, no string after the words, the open
  // literal, the leading digit, the equals sign, the empty text.
  for (const char* text : {"renpy.pause(1.0)", "window auto", "e \"not closed", "3 \"x\"", "x = \"y\"", ""}) {
    SayParts say;
    EXPECT_FALSE(ReadSay(text, say)) << text;
  }
}

TEST(MonologueParagraphs, SplitsAtBreaksAndLeavesOutEmptyOnes) {
  // Trimming comes before the check for emptiness, so the pieces after the first and last breaks
  // vanish.
  EXPECT_EQ(MonologueParagraphs(" One line.\n\nTwo. \n", '\n'), (std::vector<std::string>{"One line.", "Two."}));
  EXPECT_EQ(MonologueParagraphs("Whole.", '\n'), (std::vector<std::string>{"Whole."}));
}

}  // namespace
}  // namespace scriptfold
