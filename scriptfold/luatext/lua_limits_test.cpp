/*
 * These tests pin CallArguments, PlainArgumentList and CountOuterFunctions to fixed texts, and
 * check the argument bound against a real Lua as well. Quoted supplies numbered arguments, so the
 * first and last value of a long list show whether anything was dropped or shifted. The Lua checks
 * first load a chunk and then run it, since loading alone would not show that the values arrive.
 */
#include "scriptfold/luatext/lua_limits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/lua_judge.h"

namespace scriptfold {
namespace {

using testsupport::LoadsInLua;
using testsupport::RunLua;

// Numbers start at 0, so the last of `count` values is count - 1: Quoted(2) gives "v0" and "v1",
// quotes included.
std::vector<std::string> Quoted(std::size_t count) {
  std::vector<std::string> values;
  for (std::size_t k = 0; k < count; ++k) values.push_back("\"v" + std::to_string(k) + "\"");
  return values;
}

TEST(CallArguments, APlainListUpToTheBoundAndATableToUnpackPastIt) {
  EXPECT_EQ(CallArguments(Quoted(0)), "");
  EXPECT_EQ(CallArguments(Quoted(2)), "\"v0\", \"v1\"");
  const std::string atBound = CallArguments(Quoted(kMaxPlainArguments));
  EXPECT_TRUE(atBound.starts_with("\"v0\", ")) << atBound.substr(0, 40);
  const std::string pastBound = CallArguments(Quoted(kMaxPlainArguments + 1));
  EXPECT_TRUE(pastBound.starts_with("table.unpack({\"v0\", ")) << pastBound.substr(0, 40);
  EXPECT_TRUE(pastBound.ends_with("\"v252\"})"));
  // The opening "table.unpack({" is 14 characters and the closing "})" is 2, so 16 in all come off
  // the length.
  EXPECT_EQ(PlainArgumentList(pastBound), pastBound.substr(14, pastBound.size() - 16));
  EXPECT_EQ(PlainArgumentList(atBound), atBound);
}

// The bound is Lua's own: the plain list loads up to it and is refused one
// past it, where the table loads and passes the same values.
TEST(CallArguments, TheBoundIsWhereLuaStopsTakingAPlainList) {
  const auto decision = [](const std::string& arguments) {
    return "f = function() MakeDecision(Decision.new(" + arguments + ")); end";
  };
  // This list is joined by hand because CallArguments would already switch to the table form at
  // 253 values.
  std::string plainPast;
  for (const std::string& value : Quoted(kMaxPlainArguments + 1)) plainPast += (plainPast.empty() ? "" : ", ") + value;
  EXPECT_TRUE(LoadsInLua(decision(CallArguments(Quoted(kMaxPlainArguments)))));
  EXPECT_NE(luaload::LoadError(decision(plainPast), "m").find("too many registers"), std::string::npos);
  const std::string chunk = decision(CallArguments(Quoted(1000)));
  EXPECT_TRUE(LoadsInLua(chunk));
  EXPECT_EQ(RunLua(chunk + "\nf()", "#made .. ' ' .. made[1] .. ' ' .. made[1000]",
                   "Decision = {new = function(...) return {...} end}; function MakeDecision(d) made = d end"),
            "1000 v0 v999");
}

TEST(CountOuterFunctions, CountsTheFunctionsNotInsideAnother) {
  // A nested function, a name such as function_name and the word inside a string or comment add
  // nothing. In the fourth case the if and for blocks must each consume their own end, or the
  // depth would not be back at 0 for the next function.
  const std::pair<std::string, std::size_t> cases[] = {
      {"Line.new(\"\", C, \"\", function() Orvane.NextLine(); end )", 1},
      {"Line.new(\"\", C, \"\", function() A(\"x\", function() Orvane.NextLine(); end, 0.05); end )", 1},
      {"Line.new(\"function()\", C, 'function', [[function]])", 0},
      {"f(function() end, function() if a then end end, function() for i = 1, 2 do end end)", 3},
      {"f(function() --[[ end end ]] end) -- function\nfunction g() repeat until x end", 2},
      {"Line.new(\"a \\\" function\", C, \"\\\\\", function_name, end_of)", 0},
  };
  for (const auto& [code, count] : cases) EXPECT_EQ(CountOuterFunctions(code), count) << code;
}

}  // namespace
}  // namespace scriptfold
