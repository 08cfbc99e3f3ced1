#include "blockwalker/conversion.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "blockwalker/label_table_writer.h"
#include "common/text_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/lua_judge.h"
#include "tests/support/scoped_temp_dir.h"

namespace blockwalker {
namespace {

// What a conversion gives: output.lua's bytes, the console text and the
// skipped lines as "LINE: REASON".
struct Converted {
  std::string bytes;
  std::string console;
  std::vector<std::string> skipped;
};

// Gives what reading `source` whole and composing its table give.
Converted ReadWhole(const std::string& source) {
  const ReadResult read = ReadBlocks(source);
  const LabelTable table = ComposeLabelTable(read.labels, read.variables);
  Converted whole{textfile::WithCrLf(table.lua), table.console, {}};
  for (const SkippedLine& skipped : read.skipped) {
    whole.skipped.push_back(std::to_string(skipped.line) + ": " + ReasonText(skipped));
  }
  return whole;
}

// Gives what converting `source` in stretches gives.
Converted ConvertInStretches(const std::string& source, const ConversionOptions& options) {
  Converted converted;
  ConvertSource(source, options, [&](ConvertedStretch& stretch) {
    converted.bytes += BytesOf(stretch.bytes);
    converted.console += stretch.console;
    for (const SkippedLine& skipped : stretch.skipped) {
      converted.skipped.push_back(std::to_string(skipped.line) + ": " + ReasonText(skipped));
    }
  });
  return converted;
}

// A test.py of many labels, each with statements of every form, "$" lines
// laid out in the ways that decide whether they assign, skipped lines and
// "path_end;" rewrites, in CR LF and LF lines.
std::string ManyLabels() {
  std::string source = "\xEF\xBB\xBF$ early = 1\njunk\n";
  for (int k = 0; k < 120; ++k) {
    const std::string n = std::to_string(k);
    source += k % 7 == 3 ? "label R28:\n" : "label l" + n + ":\n";
    source += "\t$ v" + std::to_string(k % 11) + " += 1\n";
    source += "    $ w" + n + " = 1\r\n";       // four spaces: a "$" line
    source += "     $ not" + n + " = 1\n";     // five: its first word is empty
    source += "\tcall show (\"a\", is_h=True)\n";
    source += "\tif x == " + n + ":\n\t\tjump_out l" + n + "\n\telif y:\n\t\tpath_end\n\telse:\n\t\tx path_end\n";
    source += "\tx = path_end\n\tpath_end;\n";
    if (k % 5 == 0) source += "\tjump_out \n\n$\n";
    if (k % 9 == 0) source += "\tlabel\n";
  }
  return source + "\t$ last";  // no line end after the last line
}

TEST(ConvertSourceTest, StretchesGiveWhatReadingWholeGives) {
  const std::vector<std::string> sources = {
      ManyLabels(),
      "",
      "no label at all\n$ x = 1\n",
      "\xEF\xBB\xBF\r\nlabel s:\r\n\tx()\r\n",
      "label a:\nlabel b:\nlabel c:\n\tx()\n  label d:\n\tlabel\te:\nlabel f:",
      // mended branches name other lines of the file in their warnings
      "label a:\n\tx()\nlabel b:\n\tif a:\n\t\tx()\n\t  y()\n\n\t  $  z = 1\n\telif b:\n\telse:\n\telse:\n",
  };
  for (const std::string& source : sources) {
    const Converted whole = ReadWhole(source);
    for (const std::size_t bytes : {std::size_t{1}, std::size_t{40}, std::size_t{1000}, std::size_t{1} << 20}) {
      for (const unsigned threads : {1u, 3u}) {
        const Converted converted = ConvertInStretches(source, {bytes, threads});
        const std::string where = source.substr(0, 20) + " in stretches of " + std::to_string(bytes) + " bytes, " +
                                  std::to_string(threads) + " threads";
        EXPECT_EQ(converted.bytes, whole.bytes) << where;
        EXPECT_EQ(converted.console, whole.console) << where;
        EXPECT_EQ(converted.skipped, whole.skipped) << where;
      }
    }
  }
}

TEST(CollectVariableNamesTest, FindsTheNamesReadingCollects) {
  const std::string source =
      "$ before = 1\nlabel s:\n$ a = 1\n  $ b = 1\n    $ c = 1\n     $ d\n\v$ e\nx $ f\n$$ g\n$\n$ \n"
      "\r$ h\r\n$ i+=1\n\t$ a\n$ k    = 1\n$ m     = 1\n\t\t$ n\t= 1\n$ o-1\n$ j";
  // Four spaces after a name become a tab, which joins the name to what
  // follows; "$ " with nothing after it names nothing.
  const std::vector<std::string> expected = {"a", "c", "e", "h", "i+=", "k=", "m", "n=", "o-1", "j"};
  EXPECT_EQ(CollectVariableNames(source).names, expected);
  EXPECT_EQ(ReadBlocks(source).variables.names, expected);
  EXPECT_TRUE(CollectVariableNames("$ a\nlabel\n$ b\n").names.empty());  // a label line needs a name
}

using testsupport::ReadBytes;

// Gives what was written to `file` so far.
std::string ReadBack(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

TEST(ConvertToFileTest, WritesTheModuleWarningsAndConsoleText) {
  const std::string source = "x\nlabel R28:\n\tx()\n\ty()\nlabel s:\n\tjump_out\n\tz()\n";
  const testsupport::ScopedTempDir folder;
  const testsupport::ScopedCurrentDir inside(folder.path);
  // The output.lua replaced keeps its permission bits.
  std::ofstream("output.lua") << "old";
  ASSERT_EQ(::chmod("output.lua", 0640), 0);
  std::FILE* warnings = std::tmpfile();
  ASSERT_NE(warnings, nullptr);
  const ConversionResult run = ConvertToFile(source, "output.lua", "test.py", warnings, {8, 2});
  EXPECT_TRUE(run.written);
  EXPECT_EQ(run.console, "nadasnadas");
  EXPECT_EQ(ReadBack(warnings),
            "test.py:1: warning: statement before the first label line is skipped\n"
            "test.py:6: warning: jump_out line without a target is skipped\n");
  std::fclose(warnings);
  EXPECT_EQ(ReadBytes("output.lua"), ReadWhole(source).bytes);
  EXPECT_TRUE(testsupport::LoadsInLua(ReadBytes("output.lua"), "output.lua"));
  struct stat status {};
  ASSERT_EQ(::stat("output.lua", &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);

  // A folder in output.lua's place cannot be replaced; the console text
  // still comes, and no temporary file is left.
  std::filesystem::remove("output.lua");
  std::filesystem::create_directory("output.lua");
  warnings = std::tmpfile();
  const ConversionResult failed = ConvertToFile(source, "output.lua", "test.py", warnings, {8, 2});
  std::fclose(warnings);
  EXPECT_FALSE(failed.written);
  EXPECT_EQ(failed.console, "nadasnadasFailed to write: output.lua\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);
}

// Warnings are gathered into large blocks across stretches: more than a
// block's worth of them, from many stretches read on several threads, come
// whole and in line order. A second run over the same test.py leaves the
// output.lua in place as it is.
TEST(ConvertToFileTest, WritesManyWarningsInLineOrderAndLeavesAnUnchangedOutputAlone) {
  std::string source;
  std::string expected;
  for (int k = 0; k < 3000; ++k) {
    source += "label l" + std::to_string(k) + ":\n\tx()\n\t$\n";
    expected += "test.py:" + std::to_string(3 * k + 3) + ": warning: '$' line without a variable name is skipped\n";
  }
  const testsupport::ScopedTempDir folder;
  const testsupport::ScopedCurrentDir inside(folder.path);
  for (int run = 0; run < 2; ++run) {
    std::FILE* warnings = std::tmpfile();
    ASSERT_NE(warnings, nullptr);
    ASSERT_TRUE(ConvertToFile(source, "output.lua", "test.py", warnings, {500, 3}).written);
    EXPECT_TRUE(ReadBack(warnings) == expected);
    std::fclose(warnings);
    if (run == 0) {
      const timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, "output.lua", longAgo, 0), 0);
    }
  }
  struct stat status {};
  ASSERT_EQ(::stat("output.lua", &status), 0);
  EXPECT_EQ(status.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(ReadBytes("output.lua"), ReadWhole(source).bytes);
}

}  // namespace
}  // namespace blockwalker
