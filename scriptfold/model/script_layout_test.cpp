/*
 * Checks with one mixed script that lines in a label's body lose exactly four leading spaces and
 * that lines outside one keep theirs.
 */
#include "scriptfold/model/script_layout.h"

#include <gtest/gtest.h>

namespace scriptfold {
namespace {

TEST(DedentLabelBodies, BringsLabelBodiesToColumnZero) {
  // The comment at column 0 and the lone tab leave the label open, so the speech after them is
  // still dedented; "init python:" closes it, so "x = 1" keeps its indentation.
  const LineViews lines = {
      "define e = Character(\"Eileen\")",
      "    not in a label",
      "label start:",
      "    scene bg room",
      "    menu:",
      "        \"Go\":",
      "            jump go",
      "# a comment at column 0 does not end the block",
      "\t",
      "    e \"Still in start.\"",
      "  two spaces stay",
      "init python:",
      "    x = 1",
      "label go:",
      "    \"Gone.\"",
  };
  // "jump go" goes from twelve spaces to eight.
  const LineViews expected = {
      "define e = Character(\"Eileen\")",
      "    not in a label",
      "label start:",
      "scene bg room",
      "menu:",
      "    \"Go\":",
      "        jump go",
      "# a comment at column 0 does not end the block",
      "\t",
      "e \"Still in start.\"",
      "  two spaces stay",
      "init python:",
      "    x = 1",
      "label go:",
      "\"Gone.\"",
  };
  EXPECT_EQ(DedentLabelBodies(lines), expected);
  // "label" must be followed by a blank: "labels:" opens nothing.
  EXPECT_EQ(DedentLabelBodies({"labels:", "    x"}), (LineViews{"labels:", "    x"}));
}

}  // namespace
}  // namespace scriptfold
