#include "scriptfold/output/flow_glue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/lua_load.h"
#include "tests/support/lua_judge.h"
#include "scriptfold/translation/python_expression.h"

namespace scriptfold {
namespace {

// Gives the start values of `default NAME = PYTHON` lines, lines 1, 2, ...
// of "vars.rpy", as the translator gives them.
std::vector<StartValue> Defaults(const std::vector<std::pair<std::string, std::string>>& defaults) {
  std::vector<StartValue> values;
  for (const auto& [name, python] : defaults) {
    const LuaExpression value = TranslateValue(python);
    EXPECT_TRUE(value.ok) << python;
    values.push_back({LuaVariable(name), value.lua, static_cast<std::uint32_t>(values.size() + 1), true, name,
                      "vars.rpy"});
  }
  return values;
}

// Flow.lua runs through as the engine loads it: the start values that use
// Flow's calls come after Flow, and the ones Lua cannot compute are left
// out, with a warning.
TEST(MakeFlowGlue, CarriesTheStartValuesThatLuaComputes) {
  const FlowGlue glue = MakeFlowGlue(Defaults({
      {"plain", "3"},
      {"sum", "1 + 1"},
      {"negated", "not sum"},
      {"both", "sum and \"x\""},
      {"either", "0 or \"y\""},
      {"found", "2 in [1, 2]"},
      {"joined", "\"p\" + \"q\""},
      {"repeated", "\"a\" * 3"},
      {"after", "repeated + 1"},
      {"last", "sum - 1"},
  }));
  EXPECT_EQ(glue.warnings,
            "vars.rpy:8: warning: not carried: the start value of 'repeated' (Lua cannot compute it: attempt to "
            "mul a 'string' with a 'number'); the variable starts as None\n"
            "vars.rpy:9: warning: not carried: the start value of 'after' (Lua cannot compute it: attempt to "
            "perform arithmetic on a nil value (local 'a')); the variable starts as None\n");
  EXPECT_EQ(luaload::RunError(glue.text + "assert(STORE.plain == 3 and STORE.sum == 2 and STORE.negated == false and "
                                          "STORE.both == 'x' and STORE.either == 'y' and STORE.found == true and "
                                          "STORE.joined == 'pq' and STORE.repeated == nil and STORE.after == nil "
                                          "and STORE.last == 1)",
                              "Flow.lua"),
            "");
  // Flow comes after the values that do not use it, before the first that does.
  const std::size_t flow = glue.text.find("\nFlow = {};\n");
  EXPECT_LT(glue.text.find("STORE.plain = 3;\n"), flow);
  EXPECT_LT(flow, glue.text.find("STORE.sum = Flow.Add(1, 1);\n"));
  EXPECT_EQ(glue.text.find("repeated"), std::string::npos);
}

// A condition never stops the story: with a value the port could not carry
// (nil), it gives Python's result where Python has one, and false where
// Python would raise.
TEST(MakeFlowGlue, ConditionsOnValuesNotCarriedNeverRaise) {
  const std::string glue = MakeFlowGlue({}).text + "STORE.score = nil; STORE.name = 'Wren'\n";
  const std::pair<const char*, const char*> cases[] = {
      {"score == 15", "false"},   {"score != 15", "true"},      {"score >= 9", "false"},
      {"not score < 9", "false"}, {"score + 1 > 2", "false"},   {"-score < 0 or name", "false"},
      {"name > 'A'", "true"},     {"score is None", "true"},    {"name < 3", "false"},
  };
  for (const auto& [python, result] : cases) {
    const LuaExpression condition = TranslateCondition(python);
    ASSERT_TRUE(condition.ok) << python;
    EXPECT_EQ(testsupport::RunLua(glue, condition.lua), result) << python;
  }
}

// What the game does with a typed name goes on in Lua as in Python; Ren'Py's
// own names hold a shipped game's values.
TEST(MakeFlowGlue, CarriesStringMethodsAndRenpysOwnNames) {
  const std::string glue = MakeFlowGlue({}).text + "STORE.name = '  wren o\\'neil '; STORE.empty = '  '\n";
  const std::pair<const char*, const char*> cases[] = {
      {"name.strip().title()", "Wren O'Neil"},
      {"name.strip().capitalize()", "Wren o'neil"},
      {"name.upper().strip()", "WREN O'NEIL"},
      {"'MiXed'.lower()", "mixed"},
      {"not empty.strip()", "true"},
      {"unset.strip()", "nil"},
      {"not config.developer and config.sound", "true"},
      {"renpy.android or renpy.ios or renpy.mobile or renpy.windows", "false"},
  };
  for (const auto& [python, result] : cases) {
    const LuaExpression value = TranslateValue(python);
    ASSERT_TRUE(value.ok) << python << ": " << value.problem;
    EXPECT_EQ(testsupport::RunLua(glue, value.lua), result) << python;
  }
}

// A define's last value counts, a default's first, and a default over any define.
TEST(SettleStartValues, KeepsOneValuePerVariableAsRenpyGivesIt) {
  const auto value = [](const char* name, const char* lua, bool isDefault) {
    return StartValue{LuaVariable(name), lua, 1, isDefault, name, "s.rpy"};
  };
  std::vector<std::string> settled;
  for (const StartValue& v : SettleStartValues({value("a", "1", false), value("b", "1", true), value("a", "2", false),
                                                value("b", "2", true), value("c", "1", false), value("c", "2", true),
                                                value("c", "3", false)})) {
    settled.push_back(v.name + "=" + v.lua);
  }
  EXPECT_EQ(settled, (std::vector<std::string>{"a=2", "b=1", "c=2"}));
}

TEST(MakeFlowGlue, DefinesFlowLastWhenNoStartValueUsesIt) {
  const FlowGlue glue = MakeFlowGlue(Defaults({{"a", "1"}, {"b", "[1, \"two\"]"}}));
  EXPECT_EQ(glue.warnings, "");
  EXPECT_EQ(glue.text, FormatFlowGlue(Defaults({{"a", "1"}, {"b", "[1, \"two\"]"}})));
  EXPECT_LT(glue.text.find("STORE.b = "), glue.text.find("\nFlow = {};\n"));
  EXPECT_EQ(luaload::RunError(glue.text, "Flow.lua"), "");
}

}  // namespace
}  // namespace scriptfold
