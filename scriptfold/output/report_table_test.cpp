/*
 * Checks the first table of the report, character by character, for two scripts whose counts
 * differ, so that the sums, the column order and the padding are all fixed at once.
 */
#include "scriptfold/output/report_table.h"

#include <gtest/gtest.h>

namespace scriptfold {
namespace {

TEST(FormatReport, GivesOneRowPerScriptAndATotal) {
  ScriptCounts a;
  Count(a, EntryCategory::Dialogue);
  Count(a, EntryCategory::Dialogue);
  Count(a, EntryCategory::Jump);
  Count(a, EntryCategory::IndentedSpeech);
  // Set apart from the entries: the "entries" column of this script stays at the 4 counted above.
  a.menuTakenIn = 3;
  ScriptCounts b;
  Count(b, EntryCategory::BlockLabel);
  b.leftOut = 5;
  b.notCarried = 2;
  // With the block label this makes 12 entries, so the cells of two digits test the right
  // alignment.
  for (int k = 0; k < 11; ++k) Count(b, EntryCategory::Narration);
  const std::string text = FormatReport({{"game/a.rpy", a}, {"b.rpy", b}});
  const std::string expected =
      "script     entries dialogue narration stage menus labels block-labels jump call return $ if screen # "
      "other nested-speech nested-other menu-took-in left-out not-carried\n"
      "game/a.rpy       4        2         0     0     0      0            0    1    0      0 0  0      0 0 "
      "    0             1            0            3        0           0\n"
      "b.rpy           12        0        11     0     0      0            1    0    0      0 0  0      0 0 "
      "    0             0            0            0        5           2\n"
      "total           16        2        11     0     0      0            1    1    0      0 0  0      0 0 "
      "    0             1            0            3        5           2\n";
  // Only the start is compared, which leaves the legends and the table of losses out of this test.
  EXPECT_EQ(text.substr(0, expected.size()), expected);
}

}  // namespace
}  // namespace scriptfold
