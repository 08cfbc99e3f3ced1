#include "scriptfold/structure/flat_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/script_lines.h"

namespace scriptfold {
namespace {

struct KindCase {
  const char* line;
  LineKind kind;
};

TEST(ReadFlatScript, GivesEachLineItsKindByTheLineRule) {
  const CharacterNameTable names = MakeCharacterNameTable({"m", "show", "a", "a"}, {"Mira", "Shown", "X", "Y"});
  const KindCase cases[] = {
      {"\"It was dark.\"", LineKind::Narration},
      {"\"", LineKind::Narration},
      {"\"She said \\\"no\\\".\"", LineKind::QuotedSpeaker},
      {"\"Stranger\" \"Who?\"", LineKind::QuotedSpeaker},
      {"m \"Hi.\"", LineKind::Dialogue},
      {"\tm \"Hi.\"", LineKind::Dialogue},
      // A short name makes dialogue even where it is a statement word.
      {"show \"y\"", LineKind::Dialogue},
      {"a \"x\"", LineKind::Dialogue},
      {"play sound door", LineKind::PlaySound},
      {"play music theme", LineKind::PlayMusic},
      {"play voice x", LineKind::PlayOther},
      {"play", LineKind::PlayOther},
      {"playful x", LineKind::Other},
      {"hide m", LineKind::Hide},
      {"scene bg room", LineKind::Scene},
      {"label ch_intro:", LineKind::Label},
      {"\tlabel x:", LineKind::Label},
      {"menu:", LineKind::Menu},
      {"menu :", LineKind::Other},
      {"nvl show", LineKind::NvlShow},
      {"nvl clear", LineKind::NvlClear},
      {"nvl hide", LineKind::NvlOther},
      {"    m \"Hi.\"", LineKind::Other},
      {"Show m happy", LineKind::Other},
      {"jump x", LineKind::Other},
      // The kind is the cleaned line's.
      {"{w}hide m", LineKind::Hide},
      {"m{w} \"Hi.\"", LineKind::Dialogue},
  };
  for (const KindCase& c : cases) {
    const ScriptLines script = testsupport::LinesOf(LineViews{c.line});
    EXPECT_EQ(ReadFlatScript(script, names).statements[0].kind, c.kind) << c.line;
  }
}

std::vector<std::string> Words(std::span<const std::string_view> words) { return {words.begin(), words.end()}; }

TEST(ReadFlatScript, CutsTheWordsItsKindAndTheScansRead) {
  const CharacterNameTable names = MakeCharacterNameTable({"m"}, {"Mira"});
  const ScriptLines script = testsupport::LinesOf(LineViews{"show m  happy\tat left with fade now", "m \"a\" \"b\"",
                                                   "scene bg a b c d e f g", "show m ha{w}ppy"});
  const ScriptStructure s = ReadFlatScript(script, names);
  // Blanks cut, every other white space goes; no kind reads past the sixth word.
  EXPECT_EQ(Words(WordsOf(s, 0)), (std::vector<std::string>{"show", "m", "", "happyat", "left", "with"}));
  // What is said needs its first word alone.
  EXPECT_EQ(Words(WordsOf(s, 1)), (std::vector<std::string>{"m"}));
  EXPECT_FALSE(Has(s.statements[1], StatementMark::TwoQuotes));
  // The losses read every word of a scene's image.
  EXPECT_EQ(WordsOf(s, 2).size(), 9u);
  // The clean-up changes what the translator reads; the scans read the line as loaded.
  EXPECT_EQ(CleanedText(s, 3), "show m happy");
  EXPECT_EQ(Words(WordsOf(s, 3)), (std::vector<std::string>{"show", "m", "happy"}));
  EXPECT_EQ(Words(ScanWordsOf(s, 3)), (std::vector<std::string>{"show", "m", "ha{w}ppy"}));
}

TEST(ReadFlatScript, AMenuBlockRunsToTheNextLabelLineAsLoaded) {
  const ScriptLines script = testsupport::LinesOf(
      LineViews{"m \"Hi.\"", "menu:", "    \"Left\":", "menu:", "    label x:", "\tlabel ch_y:", "menu:", "    \"End\":"});
  const ScriptStructure s = ReadFlatScript(script, MakeCharacterNameTable({"m"}, {"Mira"}));
  std::vector<std::uint32_t> ends;
  std::vector<std::uint32_t> depths;
  for (const Statement& statement : s.statements) {
    ends.push_back(statement.end);
    depths.push_back(statement.depth);
  }
  // A second menu inside a block is a line of it; a label indented with spaces ends none, one with a tab does.
  EXPECT_EQ(ends, (std::vector<std::uint32_t>{1, 5, 3, 4, 5, 6, 8, 8}));
  EXPECT_EQ(depths, (std::vector<std::uint32_t>{0, 0, 1, 1, 1, 0, 0, 1}));
}

TEST(ReadFlatScript, AShowTakesTheTransitionOfTheFirstLaterWithLine) {
  const ScriptLines script = testsupport::LinesOf(LineViews{"with early", "show m happy", "show e sad", "with", "m \"Hi.\"",
                                                   "with dissolve", "show m sad", "    with fade", "\twith fa de",
                                                   "show m calm", "with "});
  const ScriptStructure s = ReadFlatScript(script, MakeCharacterNameTable({"m"}, {"Mira"}));
  const auto transition = [&](std::size_t i) {
    const Transition* found = TransitionOf(s, i);
    return found == nullptr ? std::string("none") : std::string(found->text);
  };
  // One with line serves every earlier show; one without a second word is passed over.
  EXPECT_EQ(transition(1), "dissolve");
  EXPECT_EQ(transition(2), "dissolve");
  // A with line indented with spaces is not found, one indented with a tab is.
  EXPECT_EQ(transition(6), "fa");
  // A blank after "with" makes an empty second word, which is found.
  EXPECT_EQ(transition(9), "");
  EXPECT_EQ(transition(0), "none");
}

TEST(ReadFlatScript, MarksWhatTheScansReadByTheLineAsLoaded) {
  const CharacterNameTable names = MakeCharacterNameTable({"m"}, {"Mira"});
  const ScriptLines script = testsupport::LinesOf(
      LineViews{"player music theme", "play sound door", "scenery bg x", "scene black", "show m happy", "    show m happy",
       "m \"Hi {b}you{/b}.\"", "\"[name]\"", "$ x = \"{b}\""});
  const ScriptStructure s = ReadFlatScript(script, names);
  const auto has = [&](std::size_t i, StatementMark mark) { return Has(s.statements[i], mark); };
  // The preloads read a line's first characters, the losses its first word.
  EXPECT_TRUE(has(0, StatementMark::PlaysAudio));
  EXPECT_FALSE(has(0, StatementMark::NamesAudio));
  EXPECT_TRUE(has(1, StatementMark::NamesAudio));
  EXPECT_TRUE(has(2, StatementMark::ShowsScene));
  EXPECT_FALSE(has(2, StatementMark::NamesScene));
  EXPECT_TRUE(has(3, StatementMark::NamesScene));
  EXPECT_TRUE(has(4, StatementMark::ShowsImage));
  EXPECT_FALSE(has(5, StatementMark::ShowsImage));
  // A text said with a text tag or a variable: a line that begins with a string, or a short name and a string.
  EXPECT_TRUE(has(6, StatementMark::SaysText));
  EXPECT_TRUE(has(7, StatementMark::SaysText));
  EXPECT_FALSE(has(8, StatementMark::SaysText));
}

}  // namespace
}  // namespace scriptfold
