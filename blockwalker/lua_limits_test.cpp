// What blockwalker writes stays within Lua 5.4's limits: names and keys that
// Lua reads, functions past its bound in functions of their own, and no file
// at all for blocks nested deeper than its parser takes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "blockwalker/block_reader.h"
#include "blockwalker/conversion.h"
#include "blockwalker/function_bound.h"
#include "blockwalker/label_table_writer.h"
#include "common/text_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/large_shapes.h"
#include "tests/support/lua_judge.h"
#include "tests/support/scoped_temp_dir.h"

namespace blockwalker {
namespace {

using testsupport::LoadsInLua;
using testsupport::RunLua;

// Gives output.lua's bytes for `source`, read whole; converting it in
// stretches of `stretch_bytes` on three threads must give the same.
std::string Output(const std::string& source, std::size_t stretch_bytes = 1 << 20) {
  const ReadResult read = ReadBlocks(source);
  const std::string whole = textfile::WithCrLf(ComposeLabelTable(read.labels, read.variables).lua);
  std::string converted;
  ConvertSource(source, {stretch_bytes, 3},
                [&](ConvertedStretch& stretch) { converted += BytesOf(stretch.bytes); });
  EXPECT_EQ(converted.size(), whole.size());
  EXPECT_TRUE(converted == whole) << "stretches of " << stretch_bytes << " bytes differ from the whole";
  return whole;
}

// Gives what converting `source` to "output.lua" in the current folder
// warns, and whether the file was written.
std::string ConvertHere(const std::string& source, bool& written) {
  std::FILE* warnings = std::tmpfile();
  written = ConvertToFile(source, "output.lua", "test.py", warnings, {1 << 20, 2}).written;
  std::rewind(warnings);
  std::string text;
  for (int c; (c = std::fgetc(warnings)) != EOF;) text += static_cast<char>(c);
  std::fclose(warnings);
  return text;
}

TEST(LuaLimitsTest, KeysAndDeclarationsAreWhatLuaReads) {
  const std::string source =
      "label a\"b:\n\tx()\nlabel c\\d:\n\tx()\nlabel e\\\"f:\n\t$ \n\t$ f()\n\t$ ok = 1\n\t$ t[1] = 2\n"
      "\t$ obj.field = 3\n\t$ a=b\n\t$ seen[\"x\"] = 1\n\t$ t[f(x)] = 1\n";
  const ReadResult read = ReadBlocks(source);
  ASSERT_EQ(read.skipped.size(), 3u);
  EXPECT_EQ(read.skipped[0].line, 1u);
  EXPECT_EQ(read.skipped[1].line, 3u);
  EXPECT_EQ(read.skipped[2].line, 6u);
  EXPECT_EQ(read.skipped[2].reason, "'$' line without a variable name is skipped");
  const std::string lua = Output(source);
  // Only names Lua assigns are declared.
  EXPECT_NE(lua.find("\r\n\r\nok = 0;\r\nt[1] = 0;\r\nobj.field = 0;\r\nseen[\"x\"] = 0;\r\n\r\n"), std::string::npos)
      << lua;
  // An escape Lua takes stays as written.
  EXPECT_NE(lua.find("LABELS[\"a\\\"b\"]"), std::string::npos);
  EXPECT_NE(lua.find("LABELS[\"c\\\\d\"]"), std::string::npos);
  EXPECT_NE(lua.find("LABELS[\"e\\\"f\"]"), std::string::npos);
  EXPECT_TRUE(LoadsInLua(lua, "output.lua"));
  EXPECT_EQ(RunLua(lua, "#LABELS['a\"b'] + #LABELS['c\\\\d'] + #LABELS['e\"f']", "t = {}; obj = {}; seen = {}"), "9");
  bool written = false;
  const testsupport::ScopedTempDir folder;
  const testsupport::ScopedCurrentDir inside(folder.path);
  EXPECT_EQ(ConvertHere(source, written),
            "test.py:1: warning: label name holds a quote or backslash that Lua would not read; escaped\n"
            "test.py:3: warning: label name holds a quote or backslash that Lua would not read; escaped\n"
            "test.py:6: warning: '$' line without a variable name is skipped\n");
  EXPECT_TRUE(written);
}

// Gives a label whose "if" blocks nest `depth` deep around one statement.
std::string Nested(std::size_t depth) {
  std::string source = "label start:\n";
  for (std::size_t k = 1; k <= depth; ++k) source += std::string(k, '\t') + "if a:\n";
  return source + std::string(depth + 1, '\t') + "path_end\n\tx()\n";
}

TEST(LuaLimitsTest, BlocksNestedDeeperThanLuaTakesWriteNoFile) {
  const testsupport::ScopedTempDir folder;
  const testsupport::ScopedCurrentDir inside(folder.path);
  bool written = false;
  EXPECT_EQ(ConvertHere(Nested(kMaxBlockNesting), written), "");
  EXPECT_TRUE(written);
  EXPECT_TRUE(LoadsInLua(testsupport::ReadBytes("output.lua"), "output.lua"));

  EXPECT_EQ(ConvertHere(Nested(kMaxBlockNesting + 1) + Nested(kMaxBlockNesting + 1), written),
            "test.py:102: warning: 'if' block nested more than 100 deep, past what Lua's parser takes; output.lua "
            "is not written\n"
            "test.py:206: warning: 'if' block nested more than 100 deep, past what Lua's parser takes; output.lua "
            "is not written\n");
  EXPECT_FALSE(written);
  EXPECT_TRUE(LoadsInLua(testsupport::ReadBytes("output.lua"), "output.lua"));  // the one before
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);
  // A block closed before the next opens does not add to its depth.
  EXPECT_TRUE(AnyRefuses(ReadBlocks(Nested(kMaxBlockNesting + 1)).skipped));
  EXPECT_FALSE(AnyRefuses(ReadBlocks(Nested(kMaxBlockNesting) + Nested(kMaxBlockNesting)).skipped));
}

// Gives `labels` labels of `entries` statements each; statement K of label
// L sets n to L * entries + K.
std::string Numbered(std::size_t labels, std::size_t entries) {
  std::string source;
  for (std::size_t l = 0; l < labels; ++l) {
    source += "label l" + std::to_string(l) + ":\n";
    for (std::size_t k = 1; k <= entries; ++k) source += "\tn = " + std::to_string(l * entries + k) + "\n";
  }
  return source;
}

// Gives what running `lua` and then every entry of its labels l0, l1, ...
// in turn shows: the count of entries, or the first that sets n wrong.
std::string RunEntries(const std::string& lua, std::size_t labels, std::size_t entries) {
  return RunLua(lua, "(function() local count = 0; for l = 0, " + std::to_string(labels - 1) +
                         " do local list = LABELS['l' .. l]; for k = 1, #list do list[k](); count = count + 1; "
                         "if n ~= l * " + std::to_string(entries) + " + k then return 'entry ' .. k .. ' of l' .. l "
                         "end end end return count end)()");
}

TEST(LuaLimitsTest, PastTheBoundOnFunctionsEntriesGoOnInFunctionsOfTheirOwn) {
  struct Case {
    std::size_t labels;
    std::size_t entries;
    std::size_t stretch_bytes;
  };
  const Case cases[] = {
      {1, kMaxFunctions, 1 << 20},         // at the bound: as always
      {1, kMaxFunctions + 1, 1 << 20},     // one label past it
      {131, 1001, 20000},                  // many labels, the bound met within a stretch held back
      {2, 140000, 1 << 20},                // more than one function of entries
  };
  for (const Case& c : cases) {
    const std::string where = std::to_string(c.labels) + " labels of " + std::to_string(c.entries);
    const std::string lua = Output(Numbered(c.labels, c.entries), c.stretch_bytes);
    const bool past = c.labels * c.entries > kMaxFunctions;
    EXPECT_EQ(lua.find("\r\n(function()\r\nlocal part = {") != std::string::npos, past) << where;
    EXPECT_EQ(lua.ends_with("\r\nend)();"), past) << where;
    EXPECT_TRUE(LoadsInLua(lua, "output.lua")) << where;
    EXPECT_EQ(RunEntries(lua, c.labels, c.entries), std::to_string(c.labels * c.entries)) << where;
  }
}

TEST(LuaLimitsTest, LargeShapesLoadOrWriteNoFile) {
  const testsupport::ScopedTempDir folder;
  const testsupport::ScopedCurrentDir inside(folder.path);
  for (const testsupport::LargeShape& shape : testsupport::LargeTestPys()) {
    std::filesystem::remove("output.lua");
    bool written = false;
    const std::string warnings = ConvertHere(shape.text, written);
    const bool refused = AnyRefuses(ReadBlocks(shape.text).skipped);
    EXPECT_EQ(written, !refused) << shape.name << warnings;
    EXPECT_EQ(refused, shape.name.starts_with("if-blocks")) << shape.name;
    if (written) {
      EXPECT_TRUE(LoadsInLua(testsupport::ReadBytes("output.lua"), shape.name));
    }
  }
}

}  // namespace
}  // namespace blockwalker
