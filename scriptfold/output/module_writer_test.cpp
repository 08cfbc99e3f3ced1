/*
 * Tests the module writer from its small helpers up to whole modules. The helpers are compared
 * with exact strings and numbers. The file test writes a module in a temporary folder and compares
 * its bytes with FormatScriptModule's text after CR LF conversion, so both routes through the
 * writer must agree. The last test runs the generated Lua, because a table built in parts can only
 * be judged by the entries it ends up with.
 */
#include "scriptfold/output/module_writer.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "common/text_file.h"
#include "scriptfold/luatext/lua_limits.h"
#include "tests/support/file_bytes.h"
#include "tests/support/lua_judge.h"
#include "tests/support/scoped_temp_dir.h"

namespace scriptfold {
namespace {

TEST(ModuleName, AppendsLuaThenRemovesRpy) {
  // The suffix goes on before the removal, and the removal matches anywhere and by case: "x.rpyc"
  // becomes "x.rpyc.lua" and then "xc.lua", while "intro.RPY" keeps its ending.
  const std::pair<const char*, const char*> cases[] = {
      {"intro.rpy", "intro.lua"}, {"intro", "intro.lua"},       {"intro.RPY", "intro.RPY.lua"},
      {"x.rpyc", "xc.lua"},       {"a.rpy.rpy", "a.lua"},       {"x.lua", "x.lua.lua"},
      {"", ".lua"},
  };
  for (const auto& [base, module] : cases) EXPECT_EQ(ModuleName(base), module) << base;
}

TEST(ProgressPercent, FollowsSinglePrecisionTruncation) {
  // One third of 20 is 6.67 and two thirds are 13.33; both are cut, not rounded.
  const int characters[] = {0, 6, 13};
  for (int j = 0; j < 3; ++j) EXPECT_EQ(ProgressPercent(j, 3, 0, 20), characters[j]);
  // Steps of a fifth of 20 are whole numbers, so a product falling just below one would show here
  // as a value one too low.
  const int sounds[] = {60, 64, 68, 72, 76};
  for (int j = 0; j < 5; ++j) EXPECT_EQ(ProgressPercent(j, 5, 60, 20), sounds[j]);
  const int backgrounds[] = {20, 30, 40, 50};
  for (int j = 0; j < 4; ++j) EXPECT_EQ(ProgressPercent(j, 4, 20, 40), backgrounds[j]);
}

TEST(FormatCharacterDefinition, DropsColonsFromExpressionsOnly) {
  EXPECT_EQ(FormatCharacterDefinition({{"happy", "a:b:c"}, "m:x"}),
            "Orvane.CHARACTERS[\"m:x\"] = Character.new(\"m:x\", {\n\t\"happy\",\n\t\"abc\"});\n\n");
  // Without expressions the closing brace directly follows the line that opens the table.
  EXPECT_EQ(FormatCharacterDefinition({{}, "k"}), "Orvane.CHARACTERS[\"k\"] = Character.new(\"k\", {\n});\n\n");
}

TEST(FormatScriptModule, EmptyScriptHasAnEmptyTable) {
  std::string text = FormatScriptModule("e.lua", {}, {});
  // Of the five line ends, two follow the script name, two follow the empty label positions and
  // one opens the table. ENTRY_LINES adds nothing, since the contents name no script.
  EXPECT_NE(text.find("\n\n\n\n\nACTIVE_SCRIPT = {\n};\nUpdateLoadingProgress(100);\nSIZE_OF_ACTIVE_SCRIPT = 0;\n"),
            std::string::npos)
      << text;
}

TEST(FormatScriptModule, FileHoldsTheFormattedTextWithCrLf) {
  ModuleContents contents;
  contents.backgrounds = {"bg\n"};
  // Entries carry their own ",\n"; the writer cuts those two characters from the last one, so the
  // table ends without a separator.
  AppendEntry(contents.entries, "Line.new(\"\", Orvane.WHITE_COLOUR, \"a\"),\n");
  AppendEntry(contents.entries, "Line.new(\"\", Orvane.WHITE_COLOUR, \"b\"),\n");
  const testsupport::ScopedTempDir folder;
  std::filesystem::create_directories(folder.path / "output");
  // The module replaced keeps its permission bits.
  const std::filesystem::path module = folder.path / "output" / "m.lua";
  std::ofstream(module) << "old";
  ASSERT_EQ(::chmod(module.c_str(), 0640), 0);
  bool written = false;
  {
    // The module path is the relative "./output/", so the working directory must be the temporary
    // folder during the write.
    const testsupport::ScopedCurrentDir inside(folder.path);
    written = WriteScriptModule("m.rpy", contents, {LabelPosition{"start", 2}});
  }
  ASSERT_TRUE(written);
  // The formatter takes the finished module name, whereas WriteScriptModule derives "m.lua" from
  // "m.rpy" itself.
  EXPECT_EQ(testsupport::ReadBytes(module), textfile::WithCrLf(FormatScriptModule("m.lua", contents, {LabelPosition{"start", 2}})));
  struct stat status {};
  ASSERT_EQ(::stat(module.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  // A single directory entry shows that the temporary file written beside the module is gone after
  // the commit.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path / "output"), {}), 1);
}

// Lua takes at most kMaxFunctions functions in one function: past that,
// ACTIVE_SCRIPT is built in parts, which give the engine the same entries
// in the same order; up to it the table is written whole, as always.
TEST(FormatScriptModule, PastLuasBoundOnFunctionsTheTableIsBuiltInParts) {
  // Line.new returns just its text, so each element of ACTIVE_SCRIPT becomes the number written
  // into it. The empty dofile keeps the module from opening the engine's files.
  const std::string stubs =
      "Line = {new = function(speaker, colour, text) return text end}; Orvane = {}\n"
      "function UpdateLoadingProgress() end; function dofile() end\n";
  // Names the first entry whose text differs from its index, which is how a wrong offset in a
  // later part would show.
  const std::string check =
      "(function() for k = 1, #ACTIVE_SCRIPT do if ACTIVE_SCRIPT[k] ~= tostring(k) then return 'entry ' .. k end end "
      "return #ACTIVE_SCRIPT .. ' in order, ' .. SIZE_OF_ACTIVE_SCRIPT end)()";
  // The bound itself still gives one table. One more gives parts of 100,000 and 31,072 entries,
  // and 250,000 gives three parts, so a second offset is tried too.
  for (std::size_t count : {kMaxFunctions, kMaxFunctions + 1, std::size_t{250000}}) {
    ModuleContents contents;
    for (std::size_t k = 1; k <= count; ++k) {
      AppendEntry(contents.entries, "Line.new(\"\", Orvane.WHITE_COLOUR, \"" + std::to_string(k) +
                                        "\", function() Orvane.NextLine(); end ),\n");
    }
    const std::string text = FormatScriptModule("m.lua", contents, {});
    EXPECT_EQ(text.find("\n(function()\nlocal part = {\n") != std::string::npos, count > kMaxFunctions) << count;
    EXPECT_TRUE(testsupport::LoadsInLua(text)) << count;
    EXPECT_EQ(testsupport::RunLua(text, check, stubs),
              std::to_string(count) + " in order, " + std::to_string(count));
  }
  // Entries without a function never need parts.
  ModuleContents spoken;
  // The loop runs to kMaxFunctions inclusive, one entry past the bound, so the writer has to count
  // the functions, finds none and keeps the table whole.
  for (std::size_t k = 0; k <= kMaxFunctions; ++k) AppendEntry(spoken.entries, "Line.new(\"M\", C, \"Hi.\"),\n");
  EXPECT_EQ(FormatScriptModule("m.lua", spoken, {}).find("(function()"), std::string::npos);
}

}  // namespace
}  // namespace scriptfold
