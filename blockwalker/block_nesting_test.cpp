// Branches that Lua would not take where they stand are mended into blocks
// that load, keeping as much of the script's meaning as they can, and each
// mend is warned about.
#include "blockwalker/block_nesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blockwalker/block_reader.h"
#include "blockwalker/label_table_writer.h"
#include "tests/support/lua_judge.h"

namespace blockwalker {
namespace {

// A run of the label "s" with the values of x and y set, and what its
// entries then call, in order.
struct Story {
  int x;
  int y;
  // One letter for each call, so "abd" means that a(), b() and d() ran in that order; it is empty
  // when no branch ran.
  std::string calls;
};

struct Case {
  std::string name;
  std::string body;      // the lines of label "s" (line 1 is the label line)
  // Starts right after the opening brace of the table and stops before the closing "\n};", which
  // the test adds itself.
  std::string entries;   // what LABELS["s"] holds, in the text
  // Every line ends in "\n", the last one too; empty when the body must be read without a warning.
  std::string warnings;  // "LINE: TEXT" lines
  std::vector<Story> stories;
};

// Gives what the entries of label "s" call, with x and y set.
std::string Tell(const std::string& lua, const Story& story) {
  // These are Lua globals, so the conditions and calls in the label's functions find them by their
  // bare names; `told` starts empty for each story.
  std::string prelude = "x = " + std::to_string(story.x) + "; y = " + std::to_string(story.y) + "; told = ''\n";
  for (const char* name : {"a", "b", "c", "d"}) {
    prelude += std::string("function ") + name + "() told = told .. '" + name + "' end\n";
  }
  // The loop sits in a function called on the spot, which makes it one expression with `told` as
  // its value. ipairs takes the entries in table order, so calls from separate entries join in the
  // order of the script.
  return testsupport::RunLua(lua, "(function() for _, run in ipairs(LABELS.s) do run() end return told end)()",
                             prelude);
}

// Each case goes through the reader and the writer, and is then checked four ways: the warnings,
// the exact Lua text, whether that text loads, and what it calls when run. The text pins the
// layout, while the stories catch a mend that loads but takes the wrong branch.
TEST(BlockNestingTest, MendsBranchesThatLuaWouldNotTake) {
  // These two endings are shared by the notes for a branch with no block to continue and for one
  // after an "else", since both get an "if false then" of their own.
  const std::string elif_tested = "; it follows an \"if false then\" of its own, so it is tested as an 'if'";
  const std::string else_runs = "; it follows an \"if false then\" of its own, so it always runs";
  // The level is the number of tabs, and two spaces make none. In the third case "  b()" has level
  // 0 and ends the blocks of levels 1 and 2. The "elif" at level 2 finds the inner one, whose body
  // is at level 3, so the note says 3 - 0 = 3 tabs. Both blocks are open again after that, until
  // d() at level 1 ends them.
  const std::vector<Case> cases = {
      {"elif after a line one tab short continues the block the line ended",
       "\tif x == 1:\n\t\ta()\n\t  b()\n\telif x == 2:\n\t\tc()\n\telse:\n\t\td()\n",
       "\n\tfunction() \n\tif x == 1 then\n\n\t\ta()\n\t  b()\n\telseif x == 2 then\n\t\tc()\n\telse\n\t\td()"
       "\n\tend; end",
       "5: 'elif' without an open block: line 4 lacks a tab, which ended the block of line 2 early; the 'elif' "
       "continues that block, with line 4 taken into it\n",
       {{1, 0, "ab"}, {2, 0, "c"}, {3, 0, "d"}}},
      {"else after several short lines takes them all in",
       "\tif x == 1:\n\t\ta()\n\t  b()\n\n  c()\n\telse:\n\t\td()\n",
       "\n\tfunction() \n\tif x == 1 then\n\n\t\ta()\n\t  b()\n  c()\n\telse\n\t\td()\n\tend; end",
       "7: 'else' without an open block: line 4 lacks a tab, which ended the block of line 2 early; the 'else' "
       "continues that block, with lines 4 to 6 taken into it\n",
       {{1, 0, "abc"}, {2, 0, "d"}}},
      {"a line that ends two blocks is taken into the inner one it lacks three tabs for",
       "\tif x == 1:\n\t\tif y == 1:\n\t\t\ta()\n  b()\n\t\telif y == 2:\n\t\t\tc()\n\td()\n",
       "\n\tfunction() \n\tif x == 1 then\n\n\t\tif y == 1 then\n\n\t\t\ta()\n  b()\n\t\telseif y == 2 then"
       "\n\t\t\tc()\n\t\tend\n\tend; end,\n\tfunction() \td(); end",
       "6: 'elif' without an open block: line 5 lacks 3 tabs, which ended the block of line 3 early; the 'elif' "
       "continues that block, with line 5 taken into it\n",
       {{1, 1, "abd"}, {1, 2, "cd"}, {2, 1, "d"}}},
      {"elif as the first statement of a label",
       "\telif x == 2:\n\t\tc()\n",
       "\n\tfunction() \n\tif false then\n\telseif x == 2 then\n\n\t\tc()\n\tend; end",
       "2: 'elif' without an open block to continue" + elif_tested + "\n",
       {{1, 0, ""}, {2, 0, "c"}}},
      {"else with no block before it",
       "\ta()\n\telse:\n\t\tb()\n",
       "\n\tfunction() \ta(); end,\n\tfunction() \n\tif false then\n\telse\n\n\t\tb()\n\tend; end",
       "3: 'else' without an open block to continue" + else_runs + "\n",
       {{1, 0, "ab"}}},
      {"else shallower than its block, whose level no block had",
       "\t\tif x == 1:\n\t\t\ta()\n\telse:\n\t\tb()\n",
       "\n\tfunction() \n\t\tif x == 1 then\n\n\t\t\ta()\n\t\tend; end,"
       "\n\tfunction() \n\tif false then\n\telse\n\n\t\tb()\n\tend; end",
       "4: 'else' without an open block to continue" + else_runs + "\n",
       {{1, 0, "ab"}, {2, 0, "b"}}},
      {"an ended block that has its else is not continued",
       "\tif x == 1:\n\t\ta()\n\telse:\n\t\tb()\n\t  c()\n\telse:\n\t\td()\n",
       "\n\tfunction() \n\tif x == 1 then\n\n\t\ta()\n\telse\n\t\tb()\n\tend; end,\n\tfunction() \t  c(); end,"
       "\n\tfunction() \n\tif false then\n\telse\n\n\t\td()\n\tend; end",
       "7: 'else' without an open block to continue" + else_runs + "\n",
       {{1, 0, "acd"}, {2, 0, "bcd"}}},
      {"an if between the short line and the branch takes the branch",
       "\tif x == 1:\n\t\ta()\n  b()\nif y == 1:\nc()\n\telif x == 2:\n\t\td()\n",
       "\n\tfunction() \n\tif x == 1 then\n\n\t\ta()\n\tend; end,\n\tfunction()   b(); end,"
       "\n\tfunction() \nif y == 1 then\n\nend; end,\n\tfunction() c(); end,"
       "\n\tfunction() \n\tif false then\n\telseif x == 2 then\n\n\t\td()\n\tend; end",
       "7: 'elif' without an open block to continue" + elif_tested + "\n",
       {{1, 1, "abc"}, {2, 0, "bcd"}}},
      {"else after else",
       "\tif x == 1:\n\t\ta()\n\telse:\n\t\tb()\n\telse:\n\t\tc()\n",
       "\n\tfunction() \n\tif x == 1 then\n\n\t\ta()\n\telse\n\t\tb()\n\tend\n\tif false then\n\telse\n\t\tc()"
       "\n\tend; end",
       "6: 'else' after the 'else' of the block of line 2; that block ends before it" + else_runs + "\n",
       {{1, 0, "ac"}, {2, 0, "bc"}}},
      {"elif after else, then a branch of the new block",
       "\tif x == 1:\n\t\ta()\n\telse:\n\t\tb()\n\telif y == 1:\n\t\tc()\n\telse:\n\t\td()\n",
       "\n\tfunction() \n\tif x == 1 then\n\n\t\ta()\n\telse\n\t\tb()\n\tend\n\tif false then"
       "\n\telseif y == 1 then\n\t\tc()\n\telse\n\t\td()\n\tend; end",
       "6: 'elif' after the 'else' of the block of line 2; that block ends before it" + elif_tested + "\n",
       {{1, 1, "ac"}, {2, 2, "bd"}}},
      {"a deeper else, body text of a block that has its else",
       "\tif x == 1:\n\t\ta()\n\telse:\n\t\tb()\n\t\telse:\n\t\t\tc()\n\td()\n",
       "\n\tfunction() \n\tif x == 1 then\n\n\t\ta()\n\telse\n\t\tb()\n\tend\n\tif false then\n\t\telse\n\t\t\tc()"
       "\n\tend; end,\n\tfunction() \td(); end",
       "6: 'else' after the 'else' of the block of line 2; that block ends before it" + else_runs + "\n",
       {{1, 0, "acd"}, {2, 0, "bcd"}}},
      {"a deeper else of a block without one is its branch, as it was",
       "\tif x == 1:\n\t\ta()\n\t\telse:\n\t\t\tb()\n",
       "\n\tfunction() \n\tif x == 1 then\n\n\t\ta()\n\t\telse\n\t\t\tb()\n\tend; end",
       "",
       {{1, 0, "a"}, {2, 0, "b"}}},
  };
  for (const Case& c : cases) {
    const ReadResult read = ReadBlocks("label s:\n" + c.body);
    std::string warnings;
    for (const SkippedLine& line : read.skipped) {
      // ReasonText fills in the line numbers and tabs of the note. Joining all notes into one
      // string makes a missing, extra or misplaced warning fail the comparison as well.
      warnings += std::to_string(line.line) + ": " + ReasonText(line) + "\n";
      // A mended branch is only warned about; the note that refuses output is the one for too deep
      // a nesting, which none of these bodies reaches.
      EXPECT_FALSE(line.refuses) << c.name;
    }
    EXPECT_EQ(warnings, c.warnings) << c.name;
    const std::string lua = ComposeLabelTable(read.labels, read.variables).lua;
    const std::string head = "\n\nLABELS[\"s\"] = {";
    const std::size_t at = lua.find(head);
    // This must stop the test: with npos, the sum in the substr below would wrap round to a small
    // offset and compare unrelated text.
    ASSERT_NE(at, std::string::npos) << c.name;
    // The comparison runs to the end of the output, so the table of "s" has to be the last thing
    // written.
    EXPECT_EQ(lua.substr(at + head.size()), c.entries + "\n};") << c.name;
    EXPECT_TRUE(testsupport::LoadsInLua(lua, c.name));
    for (const Story& story : c.stories) {
      // Being taken into a block changes when a line runs: in the third case b() is called for x =
      // 1, y = 1 ("abd"), but not for x = 1, y = 2 ("cd").
      EXPECT_EQ(Tell(lua, story), story.calls) << c.name << " with x = " << story.x << ", y = " << story.y;
    }
  }
}

// The nesting stays that of the blocks as they stand after mending: a block
// continued, or one a guarded branch opens, is ended as any other, and its
// level counts towards the deepest nesting Lua takes.
TEST(BlockNestingTest, MendedBlocksNestAndEndAsOthers) {
  std::string body;
  for (std::size_t k = 1; k <= kMaxBlockNesting; ++k) body += std::string(k, '\t') + "if x:\n";
  body += "y()\n" + std::string(kMaxBlockNesting, '\t') + "else:\n";  // continues the innermost
  EXPECT_FALSE(AnyRefuses(ReadBlocks("label s:\n" + body).skipped));
  // One tab deeper than the continued block, this "if" ends nothing and becomes the 101st open
  // block. Had the mend left the outer blocks closed, the count would stay low and nothing would
  // be refused.
  const ReadResult deeper = ReadBlocks("label s:\n" + body + std::string(kMaxBlockNesting + 1, '\t') + "if x:\n");
  // The first note is for the continued "else", the second for the nesting; the size is asserted
  // because the second is read below.
  ASSERT_EQ(deeper.skipped.size(), 2u);
  EXPECT_TRUE(deeper.skipped[1].refuses);
  EXPECT_EQ(deeper.skipped[1].line, kMaxBlockNesting + 4);
}

}  // namespace
}  // namespace blockwalker
