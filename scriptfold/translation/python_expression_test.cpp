/*
 * Pins the exact Lua text, or the exact refusal message, that the translator gives for short
 * pieces of Python. Most tests walk a table of cases and name the Python source on failure, so one
 * wrong case does not hide which input caused it. Because the text is compared character by
 * character, a change of brackets or spacing in the translator breaks these cases even when the
 * Lua means the same. Numbers and long operator chains are also loaded by a Lua judge, since there
 * it matters that Lua accepts the text.
 */
#include "scriptfold/translation/python_expression.h"

#include <gtest/gtest.h>

#include "tests/support/lua_judge.h"

#include <string>
#include <vector>

namespace scriptfold {
namespace {

// A Python source and the text expected from it. What `lua` holds depends on the test: the
// translated Lua, the problem message in SaysWhatIsNotCarried, or just the right-hand side of the
// assignment in TakesTheDefaultOfANameEntry.
struct Case {
  const char* python;
  const char* lua;
};

// `-a ** 2 // 3 % 4` fixes precedence: the power binds before the minus, then // and % group from
// the left. The right side of `or` is wrapped in a function so that it is not evaluated before
// Flow.Or is called. The tab becomes \009 with all three digits, because Lua's decimal escape
// would otherwise take in digits that follow it.
TEST(TranslateValue, CarriesWhatVisualNovelsWrite) {
  const Case cases[] = {
      {"x", "STORE.x"},
      {"persistent.seen_end", "STORE.persistent.seen_end"},
      {"store.end", "STORE[\"end\"]"},
      {"True", "true"},
      {"None", "nil"},
      {"1_000", "1000"},
      {"0o17", "15"},
      {"2.5e-3", "2.5e-3"},
      {"0xFF + .5", "Flow.Add(0xFF, .5)"},
      {"'It\\'s' \"!\"", "\"It's!\""},
      {"r'C:\\new'", "\"C:\\\\new\""},
      {"\"tab\\there\\n\"", "\"tab\\009here\\n\""},
      {"a + 1", "Flow.Add(STORE.a, 1)"},
      {"-a ** 2 // 3 % 4", "(((-(STORE.a ^ 2)) // 3) % 4)"},
      {"(a - b) * 2", "(((STORE.a - STORE.b)) * 2)"},
      {"[1, 'two', [True]]", "{1, \"two\", {true}}"},
      {"(1,)", "{1}"},
      {"set()", "{}"},
      {"{'a': 1, 2: None}", "{[\"a\"] = 1, [2] = nil}"},
      {"a or 'Wren'", "Flow.Or(STORE.a, function() return \"Wren\" end)"},
      {"not a", "(not Flow.Truth(STORE.a))"},
      {"1 < a <= 3", "(1 < STORE.a and STORE.a <= 3)"},
      {"a != b", "(STORE.a ~= STORE.b)"},
      {"a is not None", "(STORE.a ~= nil)"},
      {"x not in ('a', 'b')", "(not Flow.In(STORE.x, {\"a\", \"b\"}))"},
      {"config.developer", "STORE.config.developer"},
      {"renpy.mobile or renpy.ios", "Flow.Or(STORE.renpy.mobile, function() return STORE.renpy.ios end)"},
      {"name.strip().title()", "Flow.Title(Flow.Strip(STORE.name))"},
      {"persistent.name.lower ( )", "Flow.Lower(STORE.persistent.name)"},
      {"'ab'.upper() + x.capitalize()", "Flow.Add(Flow.Upper(\"ab\"), Flow.Capitalize(STORE.x))"},
  };
  for (const Case& c : cases) {
    const LuaExpression lua = TranslateValue(c.python);
    EXPECT_TRUE(lua.ok) << c.python << ": " << lua.problem;
    EXPECT_EQ(lua.lua, c.lua) << c.python;
  }
}

// Here and/or become Lua's own operators over booleans, while a bracketed `(a or b)` is still
// translated as a value and then given to Flow.Truth. Ordering comparisons run in a function under
// Flow.Holds, one wrapper around the whole condition; Lua raises an error when it orders nil
// against a number, whereas == simply gives false and stays bare.
TEST(TranslateCondition, UsesPythonsTruth) {
  const Case cases[] = {
      {"flag", "Flow.Truth(STORE.flag)"},
      {"lanterns >= 3", "Flow.Holds(function() return (STORE.lanterns >= 3) end)"},
      {"lanterns == 3", "(STORE.lanterns == 3)"},
      {"a and not b", "(Flow.Truth(STORE.a) and (not Flow.Truth(STORE.b)))"},
      {"a > 1 or b", "Flow.Holds(function() return ((STORE.a > 1) or Flow.Truth(STORE.b)) end)"},
      {"(a or b) and c", "(Flow.Truth((Flow.Or(STORE.a, function() return STORE.b end))) and Flow.Truth(STORE.c))"},
  };
  for (const Case& c : cases) {
    const LuaExpression lua = TranslateCondition(c.python);
    EXPECT_TRUE(lua.ok) << c.python << ": " << lua.problem;
    EXPECT_EQ(lua.lua, c.lua) << c.python;
  }
}

// Near misses matter here: strip() is carried but strip(' ') is not, and config.developer is known
// but config.version is not.
TEST(TranslateValue, SaysWhatIsNotCarried) {
  const Case cases[] = {
      {"renpy.random.randint(1, 3)", "'renpy.random.randint', which is no variable of the game"},
      {"config.version", "'config.version', which is no variable of the game"},
      {"name.split()", "'name.split', which is no variable of the game"},
      {"name.strip(' ')", "'name.strip', which is no variable of the game"},
      {"renpy.input('Name?'", "a bracket that does not close"},
      {"len(items)", "a function call"},
      {"items[0]", "an index or slice"},
      {"a if b else c", "a conditional expression (x if c else y)"},
      {"f'{name}'", "an f-string or bytes literal"},
      {"'%d' % n", "string formatting with %"},
      {"[x for x in y]", "a comprehension"},
      {"(a", "a bracket that does not close"},
      {"a b", "'b' after the expression"},
      {"", "an expression that ends too soon"},
      {"a = 1", "'=' after the expression"},
      {"2until", "the number '2until'"},
      {"1e", "the number '1e'"},
  };
  for (const Case& c : cases) {
    const LuaExpression lua = TranslateValue(c.python);
    EXPECT_FALSE(lua.ok) << c.python;
    EXPECT_EQ(lua.problem, c.lua) << c.python;
  }
  // The brackets balance, so depth is the one reason to refuse this input.
  std::string deep(300, '(');
  deep += "1" + std::string(300, ')');
  EXPECT_EQ(TranslateValue(deep).problem, "nested too deeply");
  // A number is written as Lua reads it, or not carried.
  for (const std::string number : {"1s", "1e", "0x", "1.2.3", "1e+", "0xg"}) {
    // The message quotes the whole malformed token, so "1.2.3" must not be read as 1.2 with
    // something left over.
    EXPECT_EQ(TranslateValue(number).problem, "the number '" + number + "'") << number;
  }
  // An integer Lua cannot hold would be another number there (a hexadecimal
  // one is taken modulo 2^64), so it is not carried either.
  for (const std::string& number : std::vector<std::string>{"0x8000000000000000", "0xFFFFFFFFFFFFFFFFFF",
                                                            "0o1000000000000000000000", "0b" + std::string(64, '1'),
                                                            "0o" + std::string(40, '7')}) {
    // The first value is 2^63, one more than a signed 64-bit integer holds.
    EXPECT_EQ(TranslateValue(number).problem, "the number '" + number + "', past Lua's largest integer") << number;
  }
  // Twenty-one octal sevens are 63 one bits, 2^63 - 1, the largest value that passes. Octal is
  // rewritten in decimal because Lua has no octal literals; hexadecimal keeps its spelling.
  EXPECT_EQ(TranslateValue("0o777777777777777777777").lua, "9223372036854775807");
  EXPECT_EQ(TranslateValue("0x7FFFFFFFFFFFFFFF").lua, "0x7FFFFFFFFFFFFFFF");
  // The last number has more than 16 hexadecimal digits but the value 1, so the limit must go by
  // value, not by length.
  for (const std::string number : {"1", "1.", ".5", "1e5", "1.5E-3", "0x1F", "1_000", "0x0000000000000000001"}) {
    const LuaExpression lua = TranslateValue(number);
    ASSERT_TRUE(lua.ok) << number << ": " << lua.problem;
    // A bare expression is not a Lua chunk, hence the assignment in front.
    EXPECT_TRUE(testsupport::LoadsInLua("x = " + lua.lua)) << number;
  }
  // A chain of operators nests the Lua it is written as once per operator:
  // long chains are nested too deeply as well, and what is carried loads.
  for (const std::string op : {" + ", " - ", " * ", " or ", " and ", " ** "}) {
    std::string chain = "a";
    for (int k = 0; k < 5000; ++k) chain += op + "a";
    EXPECT_EQ(TranslateValue(chain).problem, "nested too deeply") << op;
    EXPECT_EQ(TranslateCondition(chain).problem, "nested too deeply") << op;
    std::string carried = "(a";
    for (int k = 0; k < 8; ++k) carried += op + "a";
    carried += ")";
    // Each round joins two copies inside a negated bracket: 9 operands become 18, 36, then 72. The
    // text grows quickly while the nesting grows slowly, so this stays within the depth limit that
    // the 5000-operator chain exceeds.
    for (int k = 0; k < 3; ++k) carried = "-(" + carried + op + carried + ")";
    for (const LuaExpression& lua : {TranslateValue(carried), TranslateCondition(carried)}) {
      ASSERT_TRUE(lua.ok) << op << lua.problem;
      EXPECT_TRUE(testsupport::LoadsInLua("x = " + lua.lua)) << op;
    }
  }
}

// An update is written out as a read, an operation and a store, with the same operators as in
// expressions: += uses Flow.Add and -= a plain minus. The right side is bracketed as a unit, so
// `score -= a * 2` subtracts the product.
TEST(TranslateAssignment, AssignsAndUpdatesVariables) {
  const Case cases[] = {
      {"lanterns = 0", "STORE.lanterns = 0;"},
      {" lanterns += 2", "STORE.lanterns = Flow.Add(STORE.lanterns, 2);"},
      {"score -= a * 2", "STORE.score = (STORE.score - (STORE.a * 2));"},
      {"persistent.seen = True", "STORE.persistent.seen = true;"},
      {"name = name or \"Wren\"", "STORE.name = Flow.Or(STORE.name, function() return \"Wren\" end);"},
  };
  for (const Case& c : cases) {
    const LuaAssignment lua = TranslateAssignment(c.python);
    EXPECT_TRUE(lua.ok) << c.python << ": " << lua.problem;
    EXPECT_EQ(lua.lua, c.lua) << c.python;
  }
  // Refused in turn are a bare call, a tuple target, a comparison and a name outside kRenpyNames.
  // config.developer is in that table, so it may be assigned.
  EXPECT_FALSE(TranslateAssignment("renpy.pause(1)").ok);
  EXPECT_FALSE(TranslateAssignment("a, b = 1, 2").ok);
  EXPECT_FALSE(TranslateAssignment("a == 1").ok);
  EXPECT_FALSE(TranslateAssignment("config.x = 1").ok);
  EXPECT_TRUE(TranslateAssignment("config.developer = True").ok);
}

// The engine asks for no typed name: renpy.input(...) is its default, or
// "" without one, whatever other arguments it has.
TEST(TranslateAssignment, TakesTheDefaultOfANameEntry) {
  // In the last case the default stands in for the call, so strip() and the outer `or` apply to it
  // just as they would to typed text.
  const Case cases[] = {
      {"name = renpy.input(\"Your name?\", default=\"Wren\")", "\"Wren\""},
      {"name = renpy.input(_(\"Your name?\"), length=16)", "\"\""},
      {"name = renpy.input('Name?', default=(player or 'Wren'), allow=\"abc\").strip() or 'Wren'",
       "Flow.Or(Flow.Strip((Flow.Or(STORE.player, function() return \"Wren\" end))), function() return \"Wren\" "
       "end)"},
  };
  for (const Case& c : cases) {
    const LuaAssignment lua = TranslateAssignment(c.python);
    ASSERT_TRUE(lua.ok) << c.python << ": " << lua.problem;
    EXPECT_EQ(lua.lua, "STORE.name = " + std::string(c.lua) + ";") << c.python;
    EXPECT_TRUE(lua.asksName) << c.python;
  }
  // `answer` is Python source, not Lua: the variable stays `player`, without the space before the
  // comma, and a missing default gives two quote characters rather than an empty string.
  EXPECT_EQ(TranslateAssignment("name = renpy.input(\"?\", default=player , length=9)").answer, "player");
  EXPECT_EQ(TranslateAssignment("name = renpy.input(\"?\")").answer, "\"\"");
  EXPECT_FALSE(TranslateAssignment("name = name.strip()").asksName);
}

}  // namespace
}  // namespace scriptfold
