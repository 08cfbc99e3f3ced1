/*
 * Checks which asset preload statements come out of flat script lines, and their exact Lua text.
 * Lines pass through the flat reader and the statement scan, and the three resulting lists (music,
 * sounds, backgrounds) are compared whole, so order and repeats count as well as content. One test
 * spells out a small script; the table of cases after it covers indentation, repeats, missing
 * words, quoting and escaping.
 */
#include "scriptfold/scanning/asset_scan.h"

#include <gtest/gtest.h>

#include <string>

#include "scriptfold/scanning/statement_scan.h"
#include "scriptfold/structure/flat_reader.h"
#include "tests/support/script_lines.h"

namespace scriptfold {
namespace {

// Gives what the scan finds in the lines of a flat script.
StatementAssets ScanFlat(const LineViews& lines) {
  const ScriptLines script = testsupport::LinesOf(lines);
  // The name table stays empty, so no line here depends on a declared character.
  const CharacterNameTable names;
  return ScanStatements(ReadFlatScript(script, names), names);
}

// Puts `n` in both places unescaped, so it suits only names that need no mending; cases with
// quotes or backslashes spell out their statements instead.
std::string Music(const std::string& n) {
  return "LOADEDMUSIC[\"" + n + "\"] = Sound.openOgg(\"app0:/music/" + n + ".ogg\");\n";
}
std::string Sound(const std::string& n) {
  return "LOADEDSFX[\"" + n + "\"] = Sound.openOgg(\"app0:/sfx/" + n + ".ogg\");\n";
}
std::string Background(const std::string& n) { return "LoadBackground(\"" + n + "\");\n"; }

TEST(AssetScanTest, ExampleScriptGivesEachAssetOnceInItsOwnGroup) {
  // The second "theme" adds nothing although its line goes on with "fadein 2.0", since the name
  // alone is compared. "bl" is not a background word, so "black" is dropped, while "bg" and "ev"
  // feed one list in script order: room, then kiss.
  const LineViews lines = {"play music theme", "play sound door",          "scene bg room",
                          "play music theme fadein 2.0", "scene bl black", "scene ev kiss"};
  const StatementAssets assets = ScanFlat(lines);
  EXPECT_EQ(assets.music, LineList{"LOADEDMUSIC[\"theme\"] = Sound.openOgg(\"app0:/music/theme.ogg\");\n"});
  EXPECT_EQ(assets.sounds, LineList{"LOADEDSFX[\"door\"] = Sound.openOgg(\"app0:/sfx/door.ogg\");\n"});
  EXPECT_EQ(assets.backgrounds,
            (LineList{"LoadBackground(\"room\");\n", "LoadBackground(\"kiss\");\n"}));
}

// The cases fill these fields by position, and the three lists share one type, so swapping two of
// them would still compile.
struct AssetCase {
  const char* what;
  LineViews lines;
  LineList music;
  LineList sounds;
  LineList backgrounds;
};

class AssetScanCaseTest : public ::testing::TestWithParam<AssetCase> {};

TEST_P(AssetScanCaseTest, CollectsPerScan) {
  const AssetCase& c = GetParam();
  const StatementAssets assets = ScanFlat(c.lines);
  // An empty expected list is a check too: nothing may land in that group. `what` names the
  // failing case, as the generated test names carry only an index.
  EXPECT_EQ(assets.music, c.music) << c.what;
  EXPECT_EQ(assets.sounds, c.sounds) << c.what;
  EXPECT_EQ(assets.backgrounds, c.backgrounds) << c.what;
}

// Repeats are judged by the name as written, within one kind. "bg r" and "ev r" therefore give one
// statement, yet "theme.ogg" with and without quotes gives two identical ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, AssetScanCaseTest,
    ::testing::Values(
        AssetCase{"no matching lines", {"m \"Hi.\"", "show bg room", "stop music"}, {}, {}, {}},
        AssetCase{"indented statements are not collected",
                  {" play music a", "\tplay sound b", "  scene bg c", "\tscene ev d"},
                  {}, {}, {}},
        AssetCase{"first use only; case tells names apart",
                  {"play music a", "play music A", "play music a", "scene bg r", "scene ev r"},
                  {Music("a"), Music("A")}, {}, {Background("r")}},
        AssetCase{"a name used as track and sound is written by both scans",
                  {"play sound x", "play music x"},
                  {Music("x")}, {Sound("x")}, {}},
        AssetCase{"two spaces leave an empty second word",
                  {"play  music theme", "scene  bg room"}, {}, {}, {}},
        AssetCase{"only ev and bg are backgrounds",
                  {"scene black", "scene bl black", "scene BG x", "scene bg"}, {}, {}, {}},
        AssetCase{"longer first words pass the prefix test",
                  {"player music p", "playful sound q", "scenery bg s"},
                  {Music("p")}, {Sound("q")}, {Background("s")}},
        AssetCase{"lines lacking the words they need are skipped",
                  {"play", "scene", "playful", "play music", "play sound", "scene bg", "scene ev",
                   "pla", "scen", "play music m"},
                  {Music("m")}, {}, {}},
        // A plain copy of these names would give LOADEDMUSIC[""theme.ogg""] and
        // LoadBackground("a\q"), which Lua refuses.
        AssetCase{"a quoted file name is named by the text between its quotes",
                  {"play music \"theme.ogg\"", "play music theme.ogg", "scene bg \"room\"", "play sound \"\""},
                  {"LOADEDMUSIC[\"theme.ogg\"] = Sound.openOgg(\"app0:/music/theme.ogg.ogg\");\n",
                   "LOADEDMUSIC[\"theme.ogg\"] = Sound.openOgg(\"app0:/music/theme.ogg.ogg\");\n"},
                  {"LOADEDSFX[\"\"] = Sound.openOgg(\"app0:/sfx/.ogg\");\n"}, {"LoadBackground(\"room\");\n"}},
        AssetCase{"other names are escaped only where they must be",
                  {"scene bg a\\q", "scene bg a\\tb", "play sound x\"y"},
                  {}, {"LOADEDSFX[\"x\\\"y\"] = Sound.openOgg(\"app0:/sfx/x\\\"y.ogg\");\n"},
                  {"LoadBackground(\"a\\\\q\");\n", "LoadBackground(\"a\\tb\");\n"}}));

}  // namespace
}  // namespace scriptfold
