/*
 * Checks the text WarnUnloadableParts leaves in the diagnostics: none for parts that make Lua, and
 * one line per failing part, in the order module name, characters, backgrounds, sounds, music.
 */
#include "scriptfold/output/module_lint.h"

#include <gtest/gtest.h>

#include <string>

namespace scriptfold {
namespace {

// The path set here is the prefix of each warning. The returned count is dropped, so the tests
// compare wording and order only.
std::string Warnings(const std::string& moduleName, const ModuleContents& contents) {
  Diagnostics diagnostics;
  diagnostics.path = "s.rpy";
  WarnUnloadableParts(moduleName, contents, diagnostics);
  return diagnostics.text;
}

TEST(WarnUnloadableParts, SaysNothingAboutAModuleThatLoads) {
  ModuleContents contents;
  // The check expects two literals for the name plus one per expression, so this character must
  // give 2 + 2 = 4.
  contents.characters = {{{"happy", "sad:2"}, "m"}};
  contents.backgrounds = {"LoadBackground(\"room\");\n"};
  contents.sounds = {"LOADEDSFX[\"door\"] = Sound.openOgg(\"app0:/sfx/door.ogg\");\n"};
  contents.music = {"LOADEDMUSIC[\"theme\"] = Sound.openOgg(\"app0:/music/theme.ogg\");\n"};
  EXPECT_EQ(Warnings("s.lua", contents), "");
}

TEST(WarnUnloadableParts, NamesEachPartThatDoesNotMakeLua) {
  ModuleContents contents;
  // Both values would break their quotes if copied plainly, yet neither appears in the expected
  // text.
  contents.characters = {{{"happy\""}, "m"}, {{}, "k\\"}};
  contents.backgrounds = {"LoadBackground(\"ro\"om\");\n"};
  contents.music = {"LOADEDMUSIC[\"\"theme.ogg\"\"] = Sound.openOgg(\"app0:/music/\"theme.ogg\".ogg\");\n"};
  // Declarations escape their names; a preload line that reached the module
  // unmended (the scans mend theirs) is named as the module's failure.
  EXPECT_EQ(Warnings("a\"b.lua", contents),
            "s.rpy: warning: module name 'a\"b.lua' escaped as 'a\\\"b.lua' in Orvane.CURRENTSCRIPTNAME and the label "
            "index\n"
            "s.rpy: warning: preload line 'LoadBackground(\"ro\"om\");' does not make Lua; the module will not load\n"
            "s.rpy: warning: preload line 'LOADEDMUSIC[\"\"theme.ogg\"\"] = Sound.openOgg(\"app0:/music/\"theme.ogg\".ogg\");'"
            " does not make Lua; the module will not load\n");
}

}  // namespace
}  // namespace scriptfold
