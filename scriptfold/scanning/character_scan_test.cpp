/*
 * Runs short flat scripts through the reader and the statement scan, then compares the characters
 * collected with an expected list. Each row of the table at the end becomes one test, and all rows
 * share one name table. The results are flattened to plain pairs before the comparison, so the
 * order of entries and of expressions counts as much as their text.
 */
#include "scriptfold/scanning/character_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "scriptfold/scanning/statement_scan.h"
#include "scriptfold/structure/flat_reader.h"
#include "tests/support/script_lines.h"

namespace scriptfold {
namespace {

// Gives the characters that the scan finds in the lines of a flat script.
std::vector<CharacterEntry> ScanCharacters(const LineViews& lines, const CharacterNameTable& names) {
  // A named local keeps the lines alive until the reading and the scan in the next statement are
  // both done.
  const ScriptLines script = testsupport::LinesOf(lines);
  return ScanStatements(ReadFlatScript(script, names), names).characters;
}

using Entries = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Keeps the scan's order and any repeated expressions, so a wrong order or a lost duplicate fails
// the comparison.
Entries Flatten(const std::vector<CharacterEntry>& scanned) {
  Entries flat;
  for (const CharacterEntry& entry : scanned) flat.emplace_back(entry.name, entry.expressions);
  return flat;
}

struct CharacterCase {
  // Printed when the comparison fails, to tell which row it was.
  const char* what;
  LineViews lines;
  Entries expected;
};

class CharacterScanTest : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(CharacterScanTest, CollectsCharactersAndExpressions) {
  // Only "m" and "k" count as characters here, and the expected entries carry these short names,
  // not "Mira" or "Kael"; "bg", "M" and "x" therefore yield no entry.
  const CharacterNameTable names = MakeCharacterNameTable({"m", "k"}, {"Mira", "Kael"});
  EXPECT_EQ(Flatten(ScanCharacters(GetParam().lines, names)), GetParam().expected) << GetParam().what;
}

// In the "_ss" rows, "_s_sss" loses the "_ss" at index 2 and becomes "_ss"; the search goes on
// from index 2, so the newly joined "_ss" stays. A plain "_ss" ends as an empty expression, which
// is still kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterScanTest,
    ::testing::Values(
        CharacterCase{"example: known characters only, words after the third ignored",
                      {"show m happy", "show bg room", "show k sad_ss at left",
                       "show m happy with dissolve", "show m sad"},
                      {{"m", {"happy", "sad"}}, {"k", {"sad"}}}},
        CharacterCase{"no show lines of known characters",
                      {"m \"Hello.\"", "show bg room", "show black", "hide m", "scene bg room"},
                      {}},
        CharacterCase{"a space-indented show is not seen, a tab-indented one is",
                      {"    show m happy", "\tshow m sad"},
                      {{"m", {"sad"}}}},
        CharacterCase{"entries follow the first showing, not the name table",
                      {"show k calm", "show m happy", "show k calm"},
                      {{"k", {"calm"}}, {"m", {"happy"}}}},
        CharacterCase{"names and expressions compare case-sensitively",
                      {"show M happy", "show m Happy", "show m happy", "show m Happy"},
                      {{"m", {"Happy", "happy"}}}},
        CharacterCase{"expressions are deduplicated before _ss is removed",
                      {"show m happy", "show m happy_ss", "show m happy_ss"},
                      {{"m", {"happy", "happy"}}}},
        CharacterCase{"_ss removal resumes where the removed text began",
                      {"show m happy_ss_ss", "show m a_ssb", "show m _s_sss", "show m _ss"},
                      {{"m", {"happy", "ab", "_ss", ""}}}},
        CharacterCase{"an expression keeps its colon",
                      {"show m happy:"},
                      {{"m", {"happy:"}}}},
        CharacterCase{"show lines lacking a name or an expression are skipped",
                      {"show", "show m", "show   ", "show x", "show k smile"},
                      {{"k", {"smile"}}}},
        CharacterCase{"a tab inside a word joins it to the next word",
                      {"show m\thappy sad", "show\tm happy"},
                      {}}));

}  // namespace
}  // namespace scriptfold
