/*
 * The tests feed short literals, mostly raw strings so that backslashes read as they stand in a
 * script, to the checks, counters and mends of Lua text. Strict checks refuse an escape that Lua
 * does not know, while the script string functions only let a backslash protect the character
 * after it. The mending test closes the circle by passing each mended value back to
 * FormsQuotedLuaString.
 */
#include "scriptfold/luatext/lua_text.h"

#include <gtest/gtest.h>

namespace scriptfold {
namespace {

TEST(FormsLuaString, AcceptsOneLiteralWithLuaEscapesOnly) {
  struct Case {
    const char* text;
    bool forms;
  };
  // A decimal escape goes up to 255, so \65 passes and \256 does not; \x needs two hex digits. In
  // the case that ends in a backslash, the last quote is escaped and the literal stays open.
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
  // After a comma the loop demands another literal, so a trailing comma fails, and an empty text
  // fails for the same want of a first literal.
  EXPECT_FALSE(FormsLuaStringList(R"("Mira", )"));
  EXPECT_FALSE(FormsLuaStringList(R"("Say \hi\.")"));
  EXPECT_FALSE(FormsLuaStringList(""));
}

TEST(CountLuaStrings, CountsWellFormedLiteralsAndRefusesBrokenOnes) {
  EXPECT_EQ(CountLuaStrings(R"(LOADEDSFX["door"] = Sound.openOgg("app0:/sfx/door.ogg");)"), 2);
  // The count is 2 because "a" and "c" are both well formed and the b between them is passed over.
  // One value in the template giving two literals is how a caller notices the stray quotes.
  EXPECT_EQ(CountLuaStrings(R"(LoadBackground("a"b"c");)"), 2);
  // After "a" and b, the next quote opens a literal that runs to the end of the text unclosed,
  // hence -1.
  EXPECT_EQ(CountLuaStrings(R"(LoadBackground("a"b");)"), -1);
  EXPECT_EQ(CountLuaStrings(R"(LoadBackground("a\");)"), -1);
  EXPECT_EQ(CountLuaStrings("no literals"), 0);
}

TEST(MendQuotedValue, EscapesOnlyWhatAPlainCopyWouldBreak) {
  struct Case {
    const char* value;
    const char* mended;
  };
  // In the case with two backslashes before a quote, the backslashes already form a pair, so the
  // quote is unescaped and gets a backslash of its own.
  const Case cases[] = {
      // Values that already make a Lua string stay as written.
      {R"(plain)", R"(plain)"},
      {R"(Say \"hi\", \\ \n \t \65)", R"(Say \"hi\", \\ \n \t \65)"},
      {"", ""},
      // A stray quote, a backslash that begins no escape, raw line ends.
      {R"(Mi"ra)", R"(Mi\"ra)"},
      {R"(fa\de)", R"(fa\\de)"},
      {R"(ends\)", R"(ends\\)"},
      {R"(\256 and \x4)", R"(\\256 and \\x4)"},
      {R"(\\" both)", R"(\\\" both)"},
      {"a\rb\nc", R"(a\rb\nc)"},
  };
  for (const Case& c : cases) {
    const std::string mended = MendQuotedValue(c.value);
    EXPECT_EQ(mended, c.mended) << c.value;
    EXPECT_TRUE(FormsQuotedLuaString(mended)) << c.value;
  }
}

TEST(ScriptStrings, CloseAtTheFirstUnescapedQuote) {
  EXPECT_EQ(ScriptStringEnd(R"("Hi." id x)", 0), 5u);
  EXPECT_EQ(ScriptStringEnd(R"("a \"b\" c" d)", 0), 11u);
  // The two backslashes pair up, so the quote at index 4 closes the literal and the end is 5.
  EXPECT_EQ(ScriptStringEnd(R"("a\\" b)", 0), 5u);
  EXPECT_EQ(ScriptStringEnd(R"("open)", 0), std::string_view::npos);
  EXPECT_EQ(ScriptStringEnd(R"("open\")", 0), std::string_view::npos);
  EXPECT_EQ(CountUnescapedQuotes(R"("She said \"no\".")"), 2u);
  EXPECT_EQ(CountUnescapedQuotes(R"(\\"")"), 2u);
  EXPECT_EQ(WithoutUnescapedQuotes(R"("What's a \"visual novel?\"")"), R"(What's a \"visual novel?\")");
  EXPECT_EQ(WithoutUnescapedQuotes(R"("a\\" b)"), R"(a\\ b)");
}

TEST(LuaLongComment, PicksABracketTheTextCannotClose) {
  EXPECT_EQ(LuaLongComment("intro"), "--[[ intro ]]");
  EXPECT_EQ(LuaLongComment("a]]b"), "--[=[ a]]b ]=]");
  // The text holds both "]]" and "]=]", so levels 0 and 1 are passed over and level 2 is taken.
  EXPECT_EQ(LuaLongComment("a]]b]=]"), "--[==[ a]]b]=] ]==]");
  // The space before the closing bracket keeps the text's last "]" from joining it and ending the
  // comment one character early.
  EXPECT_EQ(LuaLongComment("x]"), "--[[ x] ]]");
}

}  // namespace
}  // namespace scriptfold
