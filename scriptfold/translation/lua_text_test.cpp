/*
 * Checks the literal scanners on small inputs: one literal alone, a comma-separated list, and
 * whole Lua statements, where a malformed literal gives false or -1.
 */
#include "scriptfold/translation/lua_text.h"

#include <gtest/gtest.h>

namespace scriptfold {
namespace {

TEST(FormsLuaString, AcceptsOneLiteralWithLuaEscapesOnly) {
  struct Case {
    const char* text;
    bool forms;
  };
  const Case cases[] = {
      {R"("plain")", true},
      {R"(  "spaced"  )", true},
      {R"("")", true},
      {R"("\"quoted\"")", true},
      {R"("tab\t, \x41, \65, \u{1F600}, \z   gap")", true},
      {R"("\256")", false},
      {R"("\q")", false},
      {R"("\x4")", false},
      {R"("open)", false},
      {R"("ends in a backslash\")", false},
      {R"("a" "b")", false},
      {R"("a"b")", false},
      {"\"line\nbreak\"", false},
      {"unquoted", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FormsLuaString(c.text), c.forms) << c.text;
}

TEST(FormsLuaStringList, TakesLiteralsSeparatedByCommas) {
  EXPECT_TRUE(FormsLuaStringList(R"("Mira", "Where?", "Left")"));
  EXPECT_TRUE(FormsLuaStringList(R"("")"));
  EXPECT_FALSE(FormsLuaStringList(R"("Mira" "Where?")"));
  // Each comma must be followed by another literal, so a trailing one fails.
  EXPECT_FALSE(FormsLuaStringList(R"("Mira", )"));
  EXPECT_FALSE(FormsLuaStringList(R"("Say \hi\.")"));
  EXPECT_FALSE(FormsLuaStringList(""));
}

TEST(CountLuaStrings, CountsWellFormedLiteralsAndRefusesBrokenOnes) {
  EXPECT_EQ(CountLuaStrings(R"(LOADEDSFX["door"] = Sound.openOgg("app0:/sfx/door.ogg");)"), 2);
  // The inner quotes split the value into "a" and "c" with a bare b between: two literals, though
  // the call has one argument.
  EXPECT_EQ(CountLuaStrings(R"(LoadBackground("a"b"c");)"), 2);
  // Here "a" closes, and the quote after b opens a literal that never ends, hence -1.
  EXPECT_EQ(CountLuaStrings(R"(LoadBackground("a"b");)"), -1);
  EXPECT_EQ(CountLuaStrings(R"(LoadBackground("a\");)"), -1);
  EXPECT_EQ(CountLuaStrings("no literals"), 0);
}

}  // namespace
}  // namespace scriptfold
