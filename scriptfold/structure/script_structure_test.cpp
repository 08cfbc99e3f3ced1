/*
 * Checks how script text is joined into logical lines and how a script becomes nested statements.
 * Load parses the text; ReadLines runs the line reader over it and copies out texts, start lines
 * and warnings, while the structure tests give the loaded script to ReadStructure. Scripts that
 * draw a warning are checked for their result too, since reading goes on after one. Warnings are
 * searched by path and line, so the path is set in Diagnostics before the reading.
 */
#include "scriptfold/structure/script_structure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scriptfold {
namespace {

// Gives the script of `text` as the loader reads it.
ScriptLines Load(std::string text) {
  // A failed expectation does not stop the test: the script is still returned, so a bad load can
  // also show as later mismatches.
  ScriptLines script;
  EXPECT_EQ(ParseScriptText(std::move(text), script).status, LoadStatus::Read);
  return script;
}

// What the line reader gave, in strings of its own, so that it outlives the script and logical
// lines local to ReadLines.
struct Read {
  std::vector<std::string> texts;
  std::vector<std::uint32_t> lines;
  std::string warnings;
};

Read ReadLines(std::string text) {
  const ScriptLines script = Load(std::move(text));
  Diagnostics diagnostics;
  diagnostics.path = "s.rpy";
  const LogicalLines logical = ReadLogicalLines(script, diagnostics);
  Read read;
  for (const LogicalLine& line : logical.lines) {
    read.texts.emplace_back(line.text);
    read.lines.push_back(line.line);
  }
  read.warnings = diagnostics.text;
  return read;
}

TEST(ReadLogicalLines, JoinsWhatRenpyReadsAsOneLine) {
  const Read read = ReadLines(
      "label start:  # the start\n"
      "\n"
      "    # a comment line\n"
      "    $ a = [1,\n"
      "\n"
      "           2]  # inside\n"
      "    $ b = 1 + \\\n"
      "        2\n"
      "    e \"A line that goes\n"
      "       on here, # not a comment\n"
      "       and ends.\"\n"
      "    e \"\"\"Triple \"quoted\"\n"
      "    text.\"\"\"\n"
      "    \"Hash # in a string\"   \n"
      "   \n");
  // Each join leaves one blank in place of the line break and indentation. The triple-quoted
  // string comes out in ordinary quotes, so the quotes inside it have to be escaped.
  EXPECT_EQ(read.texts, (std::vector<std::string>{
                            "label start:",
                            "$ a = [1, 2]",
                            "$ b = 1 + 2",
                            "e \"A line that goes on here, # not a comment and ends.\"",
                            "e \"Triple \\\"quoted\\\" text.\"",
                            "\"Hash # in a string\"",
                        }));
  EXPECT_EQ(read.lines, (std::vector<std::uint32_t>{1, 4, 7, 9, 12, 14}));
  EXPECT_EQ(read.warnings, "");
}

TEST(ReadLogicalLines, WarnsAboutWhatRenpyRefuses) {
  const Read tab = ReadLines("label a:\n\t\"Tabbed.\"\n");
  // The tab draws a warning, but the line behind it is kept.
  EXPECT_EQ(tab.texts, (std::vector<std::string>{"label a:", "\"Tabbed.\""}));
  EXPECT_NE(tab.warnings.find("s.rpy:2: warning: tab in the indentation"), std::string::npos) << tab.warnings;

  // A bracket that never closes would take in the rest of the file: from
  // its line on, every line is read on its own.
  const Read open = ReadLines("label a:\n    \"One.\"\n    $ x = (1,\n    \"Two.\"\n    \"Three (\"\n");
  EXPECT_EQ(open.texts, (std::vector<std::string>{"label a:", "\"One.\"", "$ x = (1,", "\"Two.\"", "\"Three (\""}));
  EXPECT_NE(open.warnings.find("s.rpy:3: warning: a bracket or string opened on this line is not closed"),
            std::string::npos)
      << open.warnings;

  // A backslash that continues into the end of the file, read on its own, is no statement.
  const Read lone = ReadLines("label a:\n    \"One.\"\n\\\n");
  EXPECT_EQ(lone.texts, (std::vector<std::string>{"label a:", "\"One.\""}));
}

struct Shape {
  std::string text;
  std::uint32_t depth;
  // Index just past the last statement of this one's block; without a block, its own index plus
  // one.
  std::size_t end;
};

std::vector<Shape> Shapes(const ScriptStructure& structure) {
  std::vector<Shape> shapes;
  for (const Statement& statement : structure.statements) {
    shapes.push_back({std::string(statement.text), statement.depth, statement.end});
  }
  return shapes;
}

bool operator==(const Shape& a, const Shape& b) { return a.text == b.text && a.depth == b.depth && a.end == b.end; }

// GoogleTest finds this by argument-dependent lookup and prints a mismatch as "menu: @1 ->6", not
// as raw bytes.
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.text << " @" << shape.depth << " ->" << shape.end; }

// Depth counts enclosing blocks, not columns: 2, 10 and 14 blanks give depths 1, 2 and 3, and the
// 4 blanks under the second label give 1 again.
TEST(ReadStructure, BlocksAreTheStatementsIndentedDeeperAtAnyWidth) {
  Diagnostics diagnostics;
  const ScriptLines script = Load("label start:\n"
                                                       "  menu:\n"
                                                       "          \"Left\":\n"
                                                       "              \"You go left.\"\n"
                                                       "          \"Right\":\n"
                                                       "              jump right\n"
                                                       "  \"After.\"\n"
                                                       "label right:\n"
                                                       "    return\n");
  const ScriptStructure structure = ReadStructure(script, diagnostics);
  // The ends nest: "menu:" at index 1 ends at 6, past both choices, and "label start:" ends at 7,
  // where the next label stands. Going from a statement to its end therefore skips its block.
  EXPECT_EQ(Shapes(structure), (std::vector<Shape>{
                                   {"label start:", 0, 7},
                                   {"menu:", 1, 6},
                                   {"\"Left\":", 2, 4},
                                   {"\"You go left.\"", 3, 4},
                                   {"\"Right\":", 2, 6},
                                   {"jump right", 3, 6},
                                   {"\"After.\"", 1, 7},
                                   {"label right:", 0, 9},
                                   {"return", 1, 9},
                               }));
  EXPECT_EQ(diagnostics.text, "");
  EXPECT_TRUE(HasBlock(structure, 0));
  EXPECT_FALSE(HasBlock(structure, 3));
}

TEST(ReadStructure, WarnsAboutIndentationRenpyRefuses) {
  Diagnostics diagnostics;
  diagnostics.path = "s.rpy";
  const ScriptLines script = Load("  \"Indented first.\"\n"
                                                       "label a:\n"
                                                       "    \"Four.\"\n"
                                                       "  \"Two: neither block.\"\n");
  const ScriptStructure structure = ReadStructure(script, diagnostics);
  // The first statement counts as top level despite its two blanks. The last one stands at column
  // 2, between the label's 0 and the block's 4, and is kept as a sibling of "Four.", so "label a:"
  // ends at 4.
  EXPECT_EQ(Shapes(structure), (std::vector<Shape>{
                                   {"\"Indented first.\"", 0, 1},
                                   {"label a:", 0, 4},
                                   {"\"Four.\"", 1, 3},
                                   {"\"Two: neither block.\"", 1, 4},
                               }));
  EXPECT_NE(diagnostics.text.find("s.rpy:1: warning: the first statement of the file is indented"),
            std::string::npos);
  EXPECT_NE(diagnostics.text.find("s.rpy:4: warning: indentation matches neither"), std::string::npos)
      << diagnostics.text;
}

TEST(ReadStructure, KeywordsAndWords) {
  Diagnostics diagnostics;
  const ScriptLines script =
      Load("play music \"audio/sad song.mp3\" fadein 1.0\n"
                         "$x = 1\n"
                         "\"Narration \\\"quoted\\\".\"\n"
                         "menu chooser:\n"
                         "    \"Go\" if brave:\n"
                         "        pass\n");
  const ScriptStructure structure = ReadStructure(script, diagnostics);
  const auto words = [&](std::size_t i) {
    const auto span = WordsOf(structure, i);
    return std::vector<std::string>(span.begin(), span.end());
  };
  EXPECT_EQ(words(0), (std::vector<std::string>{"play", "music", "\"audio/sad song.mp3\"", "fadein", "1.0"}));
  EXPECT_EQ(KeywordOf(structure.statements[1]), "$");
  EXPECT_EQ(RestOf(structure.statements[1]), "x = 1");
  // A statement that opens with a quote has an empty keyword, and the escaped quotes do not end
  // its single word.
  EXPECT_EQ(KeywordOf(structure.statements[2]), "");
  EXPECT_EQ(words(2), (std::vector<std::string>{"\"Narration \\\"quoted\\\".\""}));
  EXPECT_EQ(KeywordOf(structure.statements[3]), "menu");
  EXPECT_EQ(RestOf(structure.statements[3]), "chooser:");
  // The words come without the closing colon, whereas RestOf keeps it, as in "chooser:" above.
  EXPECT_EQ(words(4), (std::vector<std::string>{"\"Go\"", "if", "brave"}));
}

}  // namespace
}  // namespace scriptfold
