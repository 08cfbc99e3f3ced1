/*
 * Checks how list and script bytes become lines, mostly by parsing literals in memory, with
 * temporary files where the loaders themselves matter. List parsing drops "//" lines and keeps
 * empty ones, while script parsing does the reverse. Line numbers refer to the file as written, so
 * skipped lines still count.
 */
#include "scriptfold/load/text_input.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/file_bytes.h"
#include "tests/support/scoped_temp_dir.h"

namespace scriptfold {
namespace {

TEST(ListText, KeepsEmptyLinesAndDropsOnlyDoubleSlashComments) {
  EXPECT_EQ(ParseListText("a\n\nb"), (LineList{"a", "", "b"}));
  // Only slashes in the first two columns make a comment, so the line with a leading blank stays.
  EXPECT_EQ(ParseListText("//x\n/x\n //x\n"), (LineList{"/x", " //x"}));
  EXPECT_EQ(ParseListText("a\r\nb\r\n"), (LineList{"a", "b"}));
  EXPECT_EQ(ParseListText("a\rb\n"), (LineList{"a\rb"}));
  // A line feed ends a line but starts none after it: one empty line here, none for empty input.
  EXPECT_EQ(ParseListText("\n"), (LineList{""}));
  EXPECT_EQ(ParseListText(""), LineList{});
  // The line numbers count the comments and empty lines too.
  std::vector<std::uint32_t> numbers;
  EXPECT_EQ(ParseListText("//c\na\n\n//d\r\nb", &numbers), (LineList{"a", "", "b"}));
  EXPECT_EQ(numbers, (std::vector<std::uint32_t>{2, 3, 5}));
}

TEST(ListText, DecodesUtf8AndFallsBackToOneCharacterPerByte) {
  EXPECT_EQ(ParseListText("Z\xC3\xA9lie\n"), (LineList{"Z\xC3\xA9lie"}));
  // Latin-1 "é" is not UTF-8: each byte is one character, written as UTF-8.
  EXPECT_EQ(ParseListText("Z\xE9lie\n"), (LineList{"Z\xC3\xA9lie"}));
  // The mark has to go before the comment test, or "//c" would not stand at the line's start and
  // would be kept.
  EXPECT_EQ(ParseListText("\xEF\xBB\xBF//c\nm\n"), (LineList{"m"}));
}

TEST(ScriptText, DropsEmptyLinesAndNumbersTheRest) {
  ScriptLines script;
  ASSERT_EQ(ParseScriptText("x\n   \n\r\n\ny", script).status, LoadStatus::Read);
  EXPECT_EQ(script.lines, (LineViews{"x", "   ", "y"}));
  EXPECT_EQ(script.numbers, (std::vector<std::uint32_t>{1, 2, 5}));
}

TEST(ScriptText, SkipsByteOrderMarkAndKeepsOtherText) {
  ScriptLines script;
  ASSERT_EQ(ParseScriptText("\xEF\xBB\xBFlabel start:\n// c\n# d\n\xF0\x9F\x98\x80", script).status,
            LoadStatus::Read);
  EXPECT_EQ(script.lines, (LineViews{"label start:", "// c", "# d", "\xF0\x9F\x98\x80"}));
}

TEST(ScriptText, RejectsInvalidUtf8WithItsLine) {
  // In order: a sequence cut short, an overlong form, a surrogate, a code point above U+10FFFF,
  // and a byte that UTF-8 never uses.
  const char* invalid[] = {"a\n\xC3", "a\nb\n\xC0\xAF", "\n\n\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"};
  const std::uint32_t lines[] = {2, 3, 3, 1, 1};
  for (std::size_t k = 0; k < std::size(invalid); ++k) {
    ScriptLines script;
    LoadResult result = ParseScriptText(invalid[k], script);
    EXPECT_EQ(result.status, LoadStatus::InvalidUtf8) << k;
    EXPECT_EQ(result.badLine, lines[k]) << k;
    EXPECT_TRUE(script.lines.empty());
  }
}

// A lone carriage return joins the lines around it (as Ren'Py reads them
// too), so the loaders say where the first one is; the lines stay as read.
TEST(ScriptText, TellsTheLineOfTheFirstLoneCarriageReturn) {
  ScriptLines script;
  LoadResult result = ParseScriptText("label a:\r\n\"x\"\r\"y\"\r", script);
  EXPECT_EQ(result.loneCarriageReturnLine, 2u);
  EXPECT_EQ(script.lines, (LineViews{"label a:", "\"x\"\r\"y\"\r"}));
  // Parsing again resets `script`, so its lines are checked before this.
  EXPECT_EQ(ParseScriptText("a\r\nb\r\n", script).loneCarriageReturnLine, 0u);

  const testsupport::ScopedTempDir folder;
  testsupport::WriteBytes(folder.path / "names.txt", "m\rk\r");
  LineList names;
  EXPECT_EQ(LoadListFile((folder.path / "names.txt").string(), names).loneCarriageReturnLine, 1u);
  EXPECT_EQ(names, LineList{"m\rk\r"});
}

TEST(LoadFile, RefusesAFifoAtOnceAndSaysWhy) {
  const testsupport::ScopedTempDir folder;
  const std::string fifo = (folder.path / "s.rpy").string();
  // Nothing writes to this FIFO, so a plain blocking open for reading would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ScriptLines script;
  const LoadResult scriptResult = LoadScriptFile(fifo, script);
  EXPECT_EQ(scriptResult.status, LoadStatus::NotOpened);
  EXPECT_NE(scriptResult.refusal.find("FIFO"), std::string::npos) << scriptResult.refusal;
  LineList list;
  const LoadResult listResult = LoadListFile(fifo, list);
  EXPECT_EQ(listResult.status, LoadStatus::NotOpened);
  EXPECT_EQ(listResult.refusal, scriptResult.refusal);
  // A missing file needs no more words than its failure line.
  EXPECT_EQ(LoadScriptFile((folder.path / "none.rpy").string(), script).refusal, "");
}

}  // namespace
}  // namespace scriptfold
