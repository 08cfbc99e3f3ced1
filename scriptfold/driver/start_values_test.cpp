#include "scriptfold/driver/start_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scriptfold {
namespace {

// Gives each gathered value as "SCRIPT NAME=LUA".
std::vector<std::string> Named(const GatheredStarts& gathered) {
  std::vector<std::string> named;
  for (const StartValue& value : gathered.values) named.push_back(value.script + " " + value.name + "=" + value.lua);
  return named;
}

TEST(GatherStartValues, TakesTheWholeGameOnceAndTheListedScriptsOutsideIt) {
  const std::vector<ScriptStarts> game = {
      {"game/options.rpy", "options.rpy",
       {{StartKind::Init, "config.developer", "True", 0, 2},
        {StartKind::Init, "config.sound", "\"auto\"", 0, 3},
        {StartKind::Init, "gui.text_size", "22", 0, 4},
        {StartKind::Init, "renpy.ios", "True", -1, 5}}},
      {"game/script.rpy", "script.rpy", {{StartKind::Default, "met", "False", 0, 1}}},
      {"game/variables.rpy", "variables.rpy",
       {{StartKind::Default, "deck", "make_deck()", 0, 7}, {StartKind::Init, "e", "Character('E')", 0, 8}}},
  };
  // The listed script.rpy gives its own values too, and so does a script outside the game folder.
  const std::vector<StartValue> listed = {{"STORE.met", "false", 1, true, "met", "game/script.rpy"},
                                          {"STORE.far", "1", 3, true, "far", "elsewhere/far.rpy"}};
  const GatheredStarts gathered = GatherStartValues(game, {"game/script.rpy", "elsewhere/far.rpy"}, listed);
  EXPECT_EQ(Named(gathered),
            (std::vector<std::string>{"game/options.rpy renpy.ios=true", "game/options.rpy config.developer=true",
                                      "game/options.rpy config.sound=\"auto\"", "game/script.rpy met=false",
                                      "elsewhere/far.rpy far=1"}));
  // A default that is not carried is warned here only for a script that is not listed.
  EXPECT_EQ(gathered.warnings,
            "game/variables.rpy:7: warning: not carried: the start value of 'deck' (a function call); the variable "
            "starts as None\n");
}

// config.developer = "auto" is False in a shipped game: the shipped value stays.
TEST(GatherStartValues, LeavesTheShippedDeveloperForAuto) {
  const std::vector<ScriptStarts> game = {
      {"game/options.rpy", "options.rpy", {{StartKind::Init, "config.developer", "\"auto\"", 0, 2}}}};
  const std::vector<StartValue> listed = {
      {"STORE.config.developer", "\"auto\"", 1, false, "config.developer", "x/a.rpy"}};
  EXPECT_TRUE(GatherStartValues(game, {"x/a.rpy"}, listed).values.empty());
}

}  // namespace
}  // namespace scriptfold
