#include "scriptfold/driver/name_list_warnings.h"

#include <gtest/gtest.h>

namespace scriptfold {
namespace {

// The facts of the name lists that every line using a name would meet are
// said once, at the lines of the lists: lists of different length, a short
// name listed again (at its second listing, with all its lines), and a name
// shown that must be escaped (a short name shown as itself at its own line).
TEST(NameListWarnings, SaysEachFactOfTheListsOnceAtItsLines) {
  const CharacterNameTable table =
      MakeCharacterNameTable({"e", "m", "e", "k", "e", "e", "e", "e", "q\""}, {"Eli", "Mi\\ka", "Eve", "Kai", "E"});
  const NameListFile shortNames{"./charnames.txt", {2, 3, 5, 6, 7, 8, 9, 10, 12}};
  const NameListFile displayNames{"./charnames_fixed.txt", {1, 2, 3, 4, 5}};
  EXPECT_EQ(NameListWarnings(table, shortNames, displayNames),
            "./charnames_fixed.txt: warning: holds 5 display name(s) for the 9 short name(s) of ./charnames.txt; "
            "a short name without a display name is shown as itself\n"
            "./charnames.txt:5: warning: short name 'e' is listed 6 times (lines 2, 5, 7, 8, 9, ...); its first "
            "display name 'Eli' is used\n"
            "./charnames.txt:12: warning: display name 'q\"' escaped as 'q\\\"' to make a Lua string\n"
            "./charnames_fixed.txt:2: warning: display name 'Mi\\ka' escaped as 'Mi\\\\ka' to make a Lua string\n");
  EXPECT_EQ(NameListWarnings(MakeCharacterNameTable({"a", "b"}, {"A", "B"}), shortNames, displayNames), "");
}

}  // namespace
}  // namespace scriptfold
