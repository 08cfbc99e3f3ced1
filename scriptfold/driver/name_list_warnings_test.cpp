#include "scriptfold/driver/name_list_warnings.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/flat_translation.h"

namespace scriptfold {
namespace {

struct Translated {
  std::string warnings;
};

// Gives the warnings of translating `lines` as one script in the flat layout.
Translated Translate(const LineList& lines, const CharacterNameTable& names) {
  Diagnostics diagnostics;
  diagnostics.path = "s.rpy";
  testsupport::TranslateFlat("intro.rpy", lines, names, diagnostics);
  return {diagnostics.text};
}

CharacterNameTable Mira() { return MakeCharacterNameTable({"m"}, {"Mira"}); }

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

// Every line of the table either loads as the plain copy, with no warning,
// or is mended with a warning; none is left to break the module.
TEST(TranslateScript, NoValueIsLeftToBreakTheModule) {
  struct Case {
    LineList lines;
    CharacterNameTable names;
    bool mended;
  };
  const Case cases[] = {
      {{"m \"Hi.\""}, MakeCharacterNameTable({"m"}, {"Mi\"ra"}), true},
      {{"m \"Hi.\""}, MakeCharacterNameTable({"m", "m"}, {"Mira", "Kai"}), true},
      {{"m \"Hi.\""}, MakeCharacterNameTable({"m", "k"}, {"Mira", "Kai"}), false},
      {{"play music \"theme.ogg\""}, Mira(), true},
      {{"play sound door\\"}, Mira(), true},
      {{"scene bg room", "play music theme"}, Mira(), false},
      {{"show m happy\""}, Mira(), true},
      {{"show m happy at left", "with fa\\de"}, Mira(), true},
      {{"show m happy at left", "with fade"}, Mira(), false},
      {{"show m \\25:6"}, Mira(), false},
      {{"hide m\"x"}, MakeCharacterNameTable({"m\"x"}, {"Mx"}), true},
      {{"menu:", "    m \"Say \\hi\\.\"", "    \"Yes\":"}, Mira(), true},
      {{"menu:", "    \"Back\\\":"}, Mira(), true},
      {{"menu:", "    m \"Where?\"", "    \"Left\":", "    \"Right\":"}, Mira(), false},
      // No speaker here, but the lists' own warning names the display name.
      {{"menu:", "    \"Go\":"}, MakeCharacterNameTable({"m"}, {"\""}), true},
      {{"menu:", "    m \"Go?\""}, MakeCharacterNameTable({"m"}, {"\""}), true},
      // The quote count lets the usual line skip the full check; these must not.
      {{"\""}, Mira(), true},
      {{"m \"a\" \"b\""}, Mira(), true},
      {{"m \"a\\\""}, Mira(), true},
      {{"m \"a\\\\\""}, Mira(), false},
  };
  for (const Case& c : cases) {
    Translated t = Translate(c.lines, c.names);
    // What holds for every line that uses a name is warned about when the lists are loaded.
    t.warnings += NameListWarnings(c.names, {"charnames.txt", {}}, {"charnames_fixed.txt", {}});
    EXPECT_EQ(!t.warnings.empty(), c.mended) << c.lines[0] << "\n" << t.warnings;
    EXPECT_EQ(t.warnings.find("will not load"), std::string::npos) << c.lines[0] << "\n" << t.warnings;
  }
}

}  // namespace
}  // namespace scriptfold
