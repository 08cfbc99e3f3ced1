#include "blockwalker/block_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace blockwalker {
namespace {

struct StatementCase {
  std::string line;  // one statement line under a label
  std::string text;
  std::uint32_t depth;
  StatementKind kind;
};

TEST(ReadBlocksTest, RewritesEachStatementForm) {
  const StatementKind P = StatementKind::Plain;
  const std::vector<StatementCase> cases = {
      // common rewrites
      {"\t$ score += 1", "\t score = score +  1", 1, P},
      {"\tcall show_char (\"a\", is_h=True)", "\tshow_char(\"a\", true)", 1, P},
      {"f(is_end=False, True, False, is_end=True, is_h=False)", "f(false, true, false, true, false)", 0, P},
      {"recall x", "rex", 0, P},
      {"x  (y)", "x (y)", 0, P},            // only the space before "(" goes
      {"is_h=is_h=True", "is_h=true", 0, P},
      {"is_h=FalseTrue", "falsetrue", 0, P},
      // erasing "$" or "call " joins its neighbours, and the later rewrites see the joined text
      {"ca$ll x", "x", 0, P},
      {"cal$l call x", "call x", 0, P},     // the joined "call " comes first and goes
      {"call$ x", "x", 0, P},
      {"$call x", "x", 0, P},
      {"x $(y)", "x(y)", 0, P},
      {"x call (y)", "x(y)", 0, P},
      {"is_h$=True", "true", 0, P},
      {"Tr$ue", "true", 0, P},
      {"is_hcall =False", "false", 0, P},
      // four spaces become a tab before "+=" gets its space
      {"+=    x", "+= \tx", 1, P},
      {"call     x", "call\t x", 1, P},      // no "call " once the run is a tab
      {"$ x    += 1", " x\t+=  1", 1, P},     // words "$", "x+=", "", "1"
      {"a+=b", "a+= b", 0, P},
      // statement forms
      {"\t\tjump_out ending", "\t\tjump_out (\"ending\")", 2, P},
      {"jump_out a b a", "jump_out (\"a\") b (\"a\")", 0, P},
      {"\tif score == 1:", "\tif score == 1 then", 1, StatementKind::If},
      {"if s == \":\":", "if s == \" then\" then", 0, StatementKind::If},
      {"\telif flag == True:", "\telseif flag == true then", 1, StatementKind::Else},
      {"elif belif:", "elseif belseif then", 0, StatementKind::Else},
      {"\telse:", "\telse", 1, StatementKind::Else},
      {"else :", "else :", 0, P},
      {"elif path_end", "elif path_end", 0, P},  // the path_end row comes first
      {"$ hp -= 2", " hp = hp -  2", 0, P},
      {"x += 1", "x +=  1", 0, P},       // no word before the variable: third word is empty
      {"$ x+=1", " x+= 1", 0, P},        // third word is "1"
      // path_end becomes a call wherever it stands alone
      {"\t\tcall path_end", "\t\tpath_end()", 2, P},
      {"\t\tpath_end", "\t\tpath_end()", 2, P},
      {"path_end", "path_end()", 0, P},
      {"\tpath_end ", "\tpath_end ", 1, P},
      {"x = path_end", "x = path_end", 0, P},
      // indentation and depth
      {"\t", "\t", 1, P},
      {"  ", "  ", 0, P},
      {"     x()", "\t x()", 1, P},
      {"        x()", "\t\tx()", 2, P},
      {"\tshow(\"a\tb\")", "\tshow(\"a\tb\")", 2, P},
  };
  for (const StatementCase& c : cases) {
    const ReadResult read = ReadBlocks("label s:\n" + c.line);
    ASSERT_EQ(read.labels.size(), 1u) << c.line;
    ASSERT_EQ(read.labels[0].statements.size(), 1u) << c.line;
    const BlockStatement& statement = read.labels[0].statements[0];
    EXPECT_EQ(StatementText(read.labels[0], 0), c.text) << c.line;
    EXPECT_EQ(statement.depth, c.depth) << c.line;
    EXPECT_EQ(statement.kind, c.kind) << c.line;
    // A branch alone in its label is mended, with a warning.
    EXPECT_EQ(read.skipped.size(), c.kind == StatementKind::Else ? 1u : 0u) << c.line;
  }
}

std::vector<std::string> LabelNames(const ReadResult& read) {
  std::vector<std::string> names;
  for (const LabelBlock& label : read.labels) names.push_back(label.name);
  return names;
}

TEST(ReadBlocksTest, LabelLinesOpenSectionsInFileOrder) {
  const ReadResult read = ReadBlocks("label a:b:\n\tx()\n\tlabel a :\nlabel a:b:\n\ty()\n\tz()\n");
  EXPECT_EQ(LabelNames(read), (std::vector<std::string>{"ab:", "a", "ab:"}));
  EXPECT_EQ(read.labels[0].statements.size(), 1u);
  EXPECT_TRUE(read.labels[1].statements.empty());
  ASSERT_EQ(read.labels[2].statements.size(), 2u);
  EXPECT_EQ(StatementText(read.labels[2], 1), "\tz()");
}

TEST(ReadBlocksTest, WordsJoinedToLabelAreStatements) {
  const ReadResult read = ReadBlocks("label s:\nlabel:\nlabel\tt:\n");
  EXPECT_EQ(LabelNames(read), std::vector<std::string>{"s"});
  ASSERT_EQ(read.labels[0].statements.size(), 2u);
  EXPECT_EQ(StatementText(read.labels[0], 0), "label:");
  EXPECT_EQ(StatementText(read.labels[0], 1), "label\tt:");
}

TEST(ReadBlocksTest, CollectsEachAssignedNameOnce) {
  const ReadResult read =
      ReadBlocks("label s:\n$ score = 1\n\t$ hp = 2\n$ score += 1\n$ x+=1\n$ \n$ f()\n$ a\tb\r = 1\n");
  EXPECT_EQ(read.variables.names, (std::vector<std::string>{"score", "hp", "x+=", "f()", "ab"}));
}

TEST(ReadBlocksTest, LineEndsAndByteOrderMark) {
  struct Case {
    std::string source;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases = {
      {"label s:\r\n\tx()\r\n\ty()\r\n", {"\tx()", "\ty()"}},
      {"\xEF\xBB\xBFlabel s:\n\tx()", {"\tx()"}},
      {"\xEF\xBB\xBFlabel s:\r\n\r\n\tx()\r\n", {"\tx()"}},
      {"label s:\n\n\n\tx()\n\n", {"\tx()"}},           // empty lines are skipped
      {"label s:\n\ta\rb\r", {"\ta\rb\r"}},                // a lone carriage return is kept
      {"label s:\n\t\xC3\xA9t\xC3\xA9()", {"\t\xC3\xA9t\xC3\xA9()"}},  // bytes pass through
  };
  for (const Case& c : cases) {
    const ReadResult read = ReadBlocks(c.source);
    ASSERT_EQ(LabelNames(read), std::vector<std::string>{"s"}) << c.source;
    std::vector<std::string> texts;
    for (std::size_t k = 0; k < read.labels[0].statements.size(); ++k) {
      texts.emplace_back(StatementText(read.labels[0], k));
    }
    EXPECT_EQ(texts, c.texts) << c.source;
    EXPECT_TRUE(read.skipped.empty());
  }
}

TEST(ReadBlocksTest, LargeLabelKeepsEveryTextAndTheNextLabelStartsClean) {
  // Enough lines, some growing under their rewrites, to move the label's
  // buffer many times; the label after it must hold only its own text.
  std::string source = "junk before any label\nlabel big:\n";
  for (int k = 0; k < 3000; ++k) {
    source += k % 2 == 0 ? "\t$ n" + std::to_string(k) + " += 1\n" : "\tif a:b:c:\n";
  }
  source += "label small:\n\tx()\n";
  const ReadResult read = ReadBlocks(source);
  ASSERT_EQ(LabelNames(read), (std::vector<std::string>{"big", "small"}));
  const LabelBlock& big = read.labels[0];
  ASSERT_EQ(big.statements.size(), 3000u);
  EXPECT_EQ(StatementText(big, 0), "\t n0 = n0 +  1");
  EXPECT_EQ(StatementText(big, 2998), "\t n2998 = n2998 +  1");
  EXPECT_EQ(StatementText(big, 2999), "\tif a thenb thenc then");
  EXPECT_EQ(big.texts.size(), big.statements.back().end);
  ASSERT_EQ(read.labels[1].statements.size(), 1u);
  EXPECT_EQ(read.labels[1].texts, "\tx()");
  EXPECT_EQ(read.variables.names.size(), 1500u);
}

// A long line is given the room its layout needs, counted, rather than half
// as much again: every "+=" of it still gets its space.
TEST(ReadBlocksTest, LongLinesKeepEveryRewrite) {
  std::string line = "\tf(";
  std::string text = "\tf(";
  for (int k = 0; k < 1000; ++k) {
    line += "a+=b-=c    d";
    text += "a+= b-= c\td";
  }
  const std::string junk(100000, 'j');
  const ReadResult read = ReadBlocks(junk + "\nlabel long:\n" + line + ")\n");
  ASSERT_EQ(LabelNames(read), std::vector<std::string>{"long"});
  ASSERT_EQ(read.labels[0].statements.size(), 1u);
  EXPECT_TRUE(StatementText(read.labels[0], 0) == text + ")");  // not printed: 12 KB
  EXPECT_EQ(read.labels[0].statements[0].depth, 1001u);
  ASSERT_EQ(read.skipped.size(), 1u);
  EXPECT_EQ(read.skipped[0].line, 1u);
  EXPECT_EQ(read.skipped[0].reason, "statement before the first label line is skipped");
}

TEST(ReadBlocksTest, EmptySourceGivesNothing) {
  const ReadResult read = ReadBlocks("");
  EXPECT_TRUE(read.labels.empty());
  EXPECT_TRUE(read.variables.names.empty());
  EXPECT_TRUE(read.skipped.empty());
}

// The variable of a "$" line is its first word after the blanks that follow
// the "$"; the collecting pass ahead of the stretches finds the same names.
TEST(ReadBlocksTest, DollarLinesNameTheFirstWordAfterTheBlanks) {
  struct Case {
    std::string line;
    std::string text;  // empty: the line is skipped
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"\t$  y = 3", "\t  y = 3", {"y"}},
      {"\t$   y = 3", "\t   y = 3", {"y"}},
      {"$      y", "\t  y", {"y"}},                // six spaces: a tab and two
      {"\t$ \v y = 3", "\t \v y = 3", {"y"}},
      {"\t$  y += 1", "\t  y = y +  1", {"y"}},     // the word after the name decides the form
      {"\t$  y  += 1", "\t  y  +=  1", {"y"}},     // ... and it is an empty one here
      {"\t$  path_end", "\t  path_end", {"path_end"}},
      {"\t$    y = 3", "\t\ty = 3", {}},           // a tab joins "$" and the name: no "$" line
      {"\t$  ", "", {}},
      {"\t$ \t ", "", {}},
  };
  for (const Case& c : cases) {
    const std::string source = "label s:\n" + c.line + "\n";
    const ReadResult read = ReadBlocks(source);
    EXPECT_EQ(read.variables.names, c.names) << c.line;
    EXPECT_EQ(CollectVariableNames(source).names, c.names) << c.line;
    ASSERT_EQ(read.labels.size(), 1u);
    if (c.text.empty()) {
      EXPECT_TRUE(read.labels[0].statements.empty()) << c.line;
      ASSERT_EQ(read.skipped.size(), 1u) << c.line;
      EXPECT_EQ(read.skipped[0].reason, "'$' line without a variable name is skipped");
    } else {
      ASSERT_EQ(read.labels[0].statements.size(), 1u) << c.line;
      EXPECT_EQ(StatementText(read.labels[0], 0), c.text) << c.line;
      EXPECT_TRUE(read.skipped.empty()) << c.line;
    }
  }
}

TEST(ReadBlocksTest, SkipsLinesWithoutTheWordsTheyNeed) {
  const ReadResult read = ReadBlocks(
      "\xEF\xBB\xBF$ early = 1\n"  // 1: before any label
      "label\n"                      // 2: no name
      "label s:\n"
      "$\n"                          // 4: no variable
      "\t$\r\n"                      // 5
      "jump_out\n"                   // 6: no target
      "\tjump_out  x\n"              // 7: empty target
      "jump_out \n"                  // 8
      "\tok()\n"
      "label \n"                     // 10: a label with an empty name is kept
      "\tjump_out x\n");
  std::vector<std::uint32_t> lines;
  for (const SkippedLine& skipped : read.skipped) {
    lines.push_back(skipped.line);
    EXPECT_FALSE(skipped.reason.empty());
  }
  EXPECT_EQ(lines, (std::vector<std::uint32_t>{1, 2, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(read.variables.names.empty());
  ASSERT_EQ(LabelNames(read), (std::vector<std::string>{"s", ""}));
  ASSERT_EQ(read.labels[0].statements.size(), 1u);
  EXPECT_EQ(StatementText(read.labels[0], 0), "\tok()");
  ASSERT_EQ(read.labels[1].statements.size(), 1u);
  EXPECT_EQ(StatementText(read.labels[1], 0), "\tjump_out (\"x\")");
}

}  // namespace
}  // namespace blockwalker
