/*
 * Runs small Ren'Py scripts through the parser, the reader and ScanStatements, and checks what the
 * scan collects. The first test looks at the list of uses, which also holds backgrounds that are
 * not preloaded; the second looks at the preload lines and how the optional images add to them.
 * Both depend on the order of first use, so moving a script line can change the expected rows.
 */
#include "scriptfold/scanning/statement_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scriptfold/structure/renpy_reader.h"

namespace scriptfold {
namespace {

// What the engine's folder needs of each asset a module uses: its name in
// the module, its name in the script and the line of its first use.
TEST(ScanStatements, GivesEachAssetUseOnceWithItsScriptName) {
  ScriptLines script;
  ASSERT_EQ(ParseScriptText("label start:\n"
                            "    scene bg uni\n"
                            "    show m coat smile_ss at left\n"
                            "    play music \"<from 1 to 2>audio/theme.opus\"\n"
                            "    play sound theme\n"
                            "    show m coat smile_ss\n"
                            "    scene black\n"
                            "    scene cg kiss with fade\n"
                            "    scene bg uni\n"
                            "    play music \"<from 1 to 2>audio/theme.opus\"\n",
                            script)
                .status,
            LoadStatus::Read);
  Diagnostics diagnostics;
  const CharacterNameTable names = MakeCharacterNameTable({"m"}, {"Mira"});
  // The structure is a temporary that lives until the end of this statement, long enough for the
  // scan, which holds a reference to it.
  const StatementAssets assets = ScanStatements(ReadRenpyScript(script, names, nullptr, diagnostics), names);
  // Holds the compared fields in a fixed order, so that the expected rows can be written as plain
  // lists.
  struct Row {
    AssetUseKind kind;
    std::string engineName;
    std::string tag;
    std::string written;
    std::uint32_t line;
    bool preloaded;
  };
  std::vector<Row> rows;
  for (const AssetUse& use : assets.uses) {
    rows.push_back({use.kind, use.engineName, use.tag, use.written, use.line, use.preloaded});
  }
  // The engine's name and the written one part ways here: 'smile_ss' loses "_ss", the track loses
  // its quotes and ".opus" but keeps its "<from 1 to 2>", and 'at left' belongs to neither.
  // 'black' has no attributes, so its tag serves as the name; it and 'cg kiss' lack a bg or ev tag
  // and are not preloaded.
  const std::vector<Row> expected = {
      {AssetUseKind::Background, "uni", "", "bg uni", 2, true},
      {AssetUseKind::Expression, "coat smile", "m", "m coat smile_ss", 3, true},
      {AssetUseKind::Music, "<from 1 to 2>audio/theme", "", "\"<from 1 to 2>audio/theme.opus\"", 4, true},
      {AssetUseKind::Sound, "theme", "", "theme", 5, true},
      {AssetUseKind::Background, "black", "", "black", 7, false},
      {AssetUseKind::Background, "kiss", "", "cg kiss", 8, false},
  };
  // Stops the test on a mismatch, since the loop indexes both lists by the same k.
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t k = 0; k < rows.size(); ++k) {
    EXPECT_EQ(rows[k].kind, expected[k].kind) << k;
    EXPECT_EQ(rows[k].engineName, expected[k].engineName) << k;
    EXPECT_EQ(rows[k].tag, expected[k].tag) << k;
    EXPECT_EQ(rows[k].written, expected[k].written) << k;
    EXPECT_EQ(rows[k].line, expected[k].line) << k;
    EXPECT_EQ(rows[k].preloaded, expected[k].preloaded) << k;
  }
  // The preloads themselves are as before.
  EXPECT_EQ(assets.backgrounds, (LineList{"LoadBackground(\"uni\");\n"}));
}

// A background that is a colour is preloaded once the engine's folder is
// made, which holds its picture; without it, only "bg" and "ev" images are.
TEST(ScanStatements, PreloadsAColourBackgroundWhenTheEngineFolderHoldsItsPicture) {
  ScriptLines script;
  ASSERT_EQ(ParseScriptText("label start:\n    scene black\n    scene white with fade\n    scene night\n", script)
                .status,
            LoadStatus::Read);
  Diagnostics diagnostics;
  // An empty table will do, as the script shows no character.
  const CharacterNameTable names;
  const ScriptStructure structure = ReadRenpyScript(script, names, nullptr, diagnostics);
  GameImages images;
  AddImage(images, "black", true);
  AddImage(images, "white", true);
  // A picture, not a colour: it must stay out of the preloads even when the images are given.
  AddImage(images, "night", false);
  // The scan takes the structure as const, so the same one serves both calls and only the images
  // differ.
  EXPECT_TRUE(ScanStatements(structure, names).backgrounds.empty());
  EXPECT_EQ(ScanStatements(structure, names, &images).backgrounds,
            (LineList{"LoadBackground(\"black\");\n", "LoadBackground(\"white\");\n"}));
}

}  // namespace
}  // namespace scriptfold
