/*
 * Checks that converting one script's text gives the expected module parts, labels, counts and
 * warnings. Three tests go through a helper that parses the text, converts it in the flat layout
 * and runs the module and label index through Lua, so they check loading as well as their own
 * expectations. The last test calls the conversion directly, because it varies the layout and how
 * much of the module is gathered.
 */
#include "scriptfold/driver/script_pipeline.h"

#include <gtest/gtest.h>

#include "scriptfold/output/label_index_writer.h"
#include "tests/support/lua_judge.h"

namespace scriptfold {
namespace {

// Gives the conversion of `text`; its module loads in Lua unless a warning
// said it will not, and its label index loads.
ScriptConversion Convert(std::string text, const ScriptNaming& naming) {
  // This table and `script` end with the call, so what a test reads from the returned conversion
  // must not view them.
  const CharacterNameTable names = MakeCharacterNameTable({"m"}, {"Mira"});
  ScriptLines script;
  EXPECT_EQ(ParseScriptText(std::move(text), script).status, LoadStatus::Read);
  ScriptConversion conversion = ConvertScript(script, names, naming, ScriptLayout::Flat);
  const std::string module =
      FormatScriptModule(conversion.moduleName, conversion.contents, conversion.labels.positions);
  // The check works both ways: a module that fails to load with no unloadable warning fails here,
  // and so does one that loads despite such a warning.
  EXPECT_EQ(static_cast<bool>(testsupport::LoadsInLua(module)), conversion.diagnostics.unloadable == 0);
  EXPECT_TRUE(testsupport::LoadsInLua(FormatLabelIndex(conversion.labels.index), "label index"));
  return conversion;
}

TEST(ConvertScript, GivesTheModulePartsLabelsAndWarningsOfOneScript) {
  const ScriptConversion c = Convert(
      "label ch_intro:\nshow m happy\nscene bg room\n\nplay music theme\nm \"Hi.\"\nplay sound\n"
      "label ch_meet:\n",
      {"dir/intro.rpy", "intro.rpy", "intro.rpy"});
  EXPECT_EQ(c.moduleName, "intro.lua");
  // The script both shows m and lets it speak, yet it is declared once.
  ASSERT_EQ(c.contents.characters.size(), 1u);
  EXPECT_EQ(c.contents.characters[0].name, "m");
  EXPECT_EQ(c.contents.backgrounds, LineList{"LoadBackground(\"room\");\n"});
  EXPECT_EQ(c.contents.music.size(), 1u);
  EXPECT_EQ(EntryCount(c.contents.entries), 7u);
  ASSERT_EQ(c.labels.index.size(), 2u);
  EXPECT_EQ(c.labels.index[1].scriptName, "intro.rpy");
  EXPECT_EQ(c.labels.index[1].labelName, "meet");
  ASSERT_EQ(c.labels.positions.size(), 2u);
  // Positions start at 1: the seven non-empty lines give seven entries, and the last label is the
  // seventh.
  EXPECT_EQ(c.labels.positions[1].position, 7);
  // Line numbers count the empty line the loader dropped.
  EXPECT_EQ(c.diagnostics.text, "dir/intro.rpy:7: warning: 'play sound' without a sound name\n");
  EXPECT_EQ(c.diagnostics.warnings, 1u);
}

TEST(ConvertScript, KeepsNothingFromOneScriptToTheNext) {
  const ScriptNaming naming{"a.rpy", "a.rpy", ""};
  const ScriptConversion first = Convert("label ch_one:\n", naming);
  const ScriptConversion second = Convert("\"x\"\nlabel ch_two:\n", naming);
  ASSERT_EQ(second.labels.positions.size(), 1u);
  EXPECT_EQ(second.labels.positions[0].labelName, "two");
  // Counted from this script's own first line: "x" is 1 and the label 2.
  EXPECT_EQ(second.labels.positions[0].position, 2);
  EXPECT_EQ(second.labels.index[0].scriptName, "");
  EXPECT_EQ(first.labels.index.size(), 1u);
}

TEST(ConvertScript, NamesAModuleNameThatIsEscaped) {
  const ScriptConversion c = Convert("\"x\"\n", {"a\"b.rpy", "a\"b.rpy", "a\"b.rpy"});
  EXPECT_EQ(c.moduleName, "a\"b.lua");
  EXPECT_NE(c.diagnostics.text.find("module name 'a\"b.lua' escaped as 'a\\\"b.lua'"), std::string::npos)
      << c.diagnostics.text;
  // Once escaped, the name no longer stops the module loading, so the warning does not count as
  // unloadable.
  EXPECT_EQ(c.diagnostics.unloadable, 0u);
}

// A script whose module is not written is converted for its labels,
// warnings and report row alone: they are those of a whole conversion.
TEST(ConvertScript, GathersWhatTheRunTellsAloneWhenTheModuleIsNotWritten) {
  const CharacterNameTable names = MakeCharacterNameTable({"m"}, {"Mira"});
  const std::string text =
      "label ch_intro:\nscene bg room\nshow m happy\nm \"Hi.\"\nmenu:\n\"Go\":\n  jump ch_end\nshow q happy\nplay sound\n"
      "label ch_end:\n";
  for (ScriptLayout layout : {ScriptLayout::Flat, ScriptLayout::Renpy}) {
    // A conversion releases the line views of the script it is given.
    ScriptLines script;
    ASSERT_EQ(ParseScriptText(text, script).status, LoadStatus::Read);
    // The copied views still point into `script.text`, not into the copy's own text, so `script`
    // must outlive the second conversion.
    ScriptLines again = script;
    const ScriptNaming naming{"a.rpy", "a.rpy", "a.rpy"};
    const ScriptConversion whole = ConvertScript(script, names, naming, layout);
    const ScriptConversion counted = ConvertScript(again, names, naming, layout, nullptr, ModuleParts::Reported);
    EXPECT_TRUE(counted.contents.entries.text.empty());
    EXPECT_TRUE(counted.contents.characters.empty());
    EXPECT_TRUE(counted.contents.backgrounds.empty());
    EXPECT_FALSE(whole.contents.entries.text.empty());
    // The count must hold even though the counted entries have no text to count from.
    EXPECT_EQ(EntryCount(counted.contents.entries), EntryCount(whole.contents.entries));
    EXPECT_EQ(counted.diagnostics.text, whole.diagnostics.text);
    ASSERT_EQ(counted.labels.positions.size(), whole.labels.positions.size());
    // Keeps the loop below from passing on an empty list.
    ASSERT_GE(counted.labels.positions.size(), 2u);
    for (std::size_t k = 0; k < counted.labels.positions.size(); ++k) {
      EXPECT_EQ(counted.labels.positions[k].position, whole.labels.positions[k].position);
      EXPECT_EQ(counted.labels.index[k].labelName, whole.labels.index[k].labelName);
    }
    EXPECT_EQ(counted.counts.entries, whole.counts.entries);
    // Shows that the script does yield a preload, so the empty list above comes from `Reported`.
    EXPECT_FALSE(whole.contents.backgrounds.empty());
  }
}

}  // namespace
}  // namespace scriptfold
