/*
 * Checks the Lua text, or the reported problem, that a stage command yields when its line and the
 * lines after it are read as a flat script. The rows of each test pass through one helper, which
 * lays the row's lines out as a script, has the flat reader split them and find the transition,
 * and translates the first line alone. The first test covers what each kind produces, the second
 * how a show combines position and transition, and the third what is reported when a word is
 * lacking. Results are compared as exact strings, so spacing and the leading comma count.
 */
#include "scriptfold/translation/stage_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scriptfold/structure/flat_reader.h"
#include "tests/support/script_lines.h"

namespace scriptfold {
namespace {

// The expected text of a line that has no stage effect of its own: the script still has to move
// on, so the function only advances. The trailing space belongs to the compared text.
constexpr const char* kNextLine = ", function() Orvane.NextLine(); end ";

struct StageCase {
  std::string name;
  // Handed straight to the translator rather than worked out from the line, so these rows do not
  // test how lines are classified.
  LineKind kind;
  LineViews lines;  // the command is the first line; the rest follow it in the script
  std::string text;
  // In the tables below, a row expects either a text or a problem and leaves the other empty.
  std::string problem;
};

// Gives the command of the first line, read by the flat reader with the lines after it.
StageCommandText Translate(const StageCase& c, const CharacterNameTable& names) {
  // The script and the structure stay named locals until the translation returns, because the
  // script's lines are views into its own text and the words passed on are views as well.
  const ScriptLines script = testsupport::LinesOf(c.lines);
  const ScriptStructure structure = ReadFlatScript(script, names);
  const Transition* transition = TransitionOf(structure, 0);
  // A missing transition becomes an empty view, which the context takes as none. Index 0 is used
  // for both words and transition because the command is the first line.
  return TranslateStageCommand(c.kind, WordsOf(structure, 0),
                               {names, kFlatRules, transition != nullptr ? transition->text : ""});
}

// These short names decide which branch a show or hide takes: "hide m" clears a character, while
// "hide bg" and "hide M" match no entry and only advance.
CharacterNameTable Names() { return MakeCharacterNameTable({"m", "e"}, {"Mira", "Eli"}); }

TEST(TranslateStageCommand, BuildsTheRequestOfEachKind) {
  // Words past the ones a kind reads are dropped: "play music theme fadein 2" keeps just "theme".
  // A scene takes its second name when there is one, so "scene black" gives "black" but "scene bg
  // room with fade" gives "room".
  const std::vector<StageCase> cases = {
      {"play sound", LineKind::PlaySound, {"play sound door"},
       ", function() Sound.play(LOADEDSFX[\"door\"], NO_LOOP);Orvane.NextLine(); end ", ""},
      {"play music ignores later words", LineKind::PlayMusic, {"play music theme fadein 2"},
       ", function() Orvane.PlayTrack(\"theme\");Orvane.NextLine(); end ", ""},
      {"play of anything else", LineKind::PlayOther, {"play voice hello"}, kNextLine, ""},
      {"scene of one word", LineKind::Scene, {"scene black"},
       ", function() ChangeBackground(\"black\");Orvane.NextLine(); end ", ""},
      {"scene of two words takes the second", LineKind::Scene, {"scene bg park"},
       ", function() ChangeBackground(\"park\");Orvane.NextLine(); end ", ""},
      {"scene ignores later words", LineKind::Scene, {"scene bg room with fade"},
       ", function() ChangeBackground(\"room\");Orvane.NextLine(); end ", ""},
      {"hide of a character", LineKind::Hide, {"hide m"},
       ", function() Orvane.ClearCharacter(\"m\");Orvane.NextLine(); end ", ""},
      {"hide of anything else", LineKind::Hide, {"hide bg"}, kNextLine, ""},
      {"hide compares case", LineKind::Hide, {"hide M"}, kNextLine, ""},
      {"show of anything else", LineKind::Show, {"show bg park", "with fade"}, kNextLine, ""},
      {"nvl show", LineKind::NvlShow, {"nvl show"},
       ", function() Orvane.NVL_DISPLAY = 1;Orvane.NextLine(); end ", ""},
      {"nvl clear", LineKind::NvlClear, {"nvl clear"},
       ", function() print(\"anus\");Orvane.NextLine(); end ", ""},
      {"nvl of anything else", LineKind::NvlOther, {"nvl hide"},
       ", function() Orvane.NVL_DISPLAY = 0;Orvane.NextLine(); end ", ""},
      {"unrecognised line", LineKind::Other, {"jump start"}, kNextLine, ""},
      {"line indented with spaces", LineKind::Other, {"    show m happy"}, kNextLine, ""},
      {"lone with line", LineKind::Other, {"with"}, kNextLine, ""},
  };
  const CharacterNameTable names = Names();
  for (const StageCase& c : cases) {
    const StageCommandText result = Translate(c, names);
    // A failed expectation does not stop the loop, so the row's name is printed to tell which one
    // differed.
    EXPECT_EQ(result.text, c.text) << c.name;
    EXPECT_EQ(result.problem, c.problem) << c.name;
  }
}

TEST(TranslateStageCommand, ShowTakesItsTransitionFromTheFirstLaterWithLine) {
  // The result when neither a position nor a usable transition is found: "None" fills the position
  // argument, and the line advances right after the call.
  const std::string plain =
      ", function() Orvane.AddCharacterToActive(\"None\", \"m\", \"happy\");Orvane.NextLine(); end ";
  // Without "at", the transition's name lands in the first argument and no advance follows, as
  // with "dissolve" in the second row. With "at left" and "with fade", "left" comes first, "fade"
  // fourth, and the advance moves into the callback. The search runs past dialogue and labels to
  // the first usable with line, so "dissolve" wins over the later "fade", and a bare "with" is
  // skipped.
  const std::vector<StageCase> cases = {
      {"no with line", LineKind::Show, {"show m happy", "m \"Hi.\""}, plain, ""},
      {"with line far below is the position", LineKind::Show,
       {"show m happy", "m \"Hi.\"", "label x:", "with dissolve", "with fade"},
       ", function() Orvane.AddCharacterToActive(\"dissolve\", \"m\", \"happy\");end ", ""},
      {"at form with a transition", LineKind::Show, {"show m happy at left", "with fade"},
       ", function() Orvane.AddCharacterToActive(\"left\", \"m\", \"happy\", \"fade\", "
       "function() Orvane.NextLine(); end, 0.05);end ",
       ""},
      {"at form without a transition", LineKind::Show, {"show m happy at left"},
       ", function() Orvane.AddCharacterToActive(\"left\", \"m\", \"happy\");Orvane.NextLine(); end ", ""},
      {"at form drops colons of the expression", LineKind::Show, {"show m happy: at left"},
       ", function() Orvane.AddCharacterToActive(\"left\", \"m\", \"happy\");Orvane.NextLine(); end ", ""},
      {"inline with words are ignored", LineKind::Show, {"show m happy with fade"}, plain, ""},
      {"fourth word other than at", LineKind::Show, {"show m happy behind e"}, plain, ""},
      {"with line indented by spaces is not found", LineKind::Show, {"show m happy", "    with fade"}, plain,
       ""},
      {"with line indented by a tab is found", LineKind::Show, {"show m happy", "\twith fade"},
       ", function() Orvane.AddCharacterToActive(\"fade\", \"m\", \"happy\");end ", ""},
      {"with line without a second word is passed over", LineKind::Show,
       {"show m happy at left", "with", "with fade"},
       ", function() Orvane.AddCharacterToActive(\"left\", \"m\", \"happy\", \"fade\", "
       "function() Orvane.NextLine(); end, 0.05);end ",
       ""},
      {"charachange as transition counts as no position", LineKind::Show, {"show m happy", "with charachange"},
       plain, ""},
  };
  const CharacterNameTable names = Names();
  for (const StageCase& c : cases) {
    const StageCommandText result = Translate(c, names);
    EXPECT_EQ(result.text, c.text) << c.name;
    EXPECT_EQ(result.problem, c.problem) << c.name;
  }
}

TEST(TranslateStageCommand, NamesTheMissingWordInsteadOfReadingPastTheLine) {
  // A with line below does not stand in for a missing word: "show" followed by "with fade" still
  // lacks a name. "show m" needs an expression because "m" is in the name table.
  const std::vector<StageCase> cases = {
      {"play sound", LineKind::PlaySound, {"play sound"}, "", "'play sound' without a sound name"},
      {"play music", LineKind::PlayMusic, {"play music"}, "", "'play music' without a track name"},
      {"play alone", LineKind::PlayOther, {"play"}, "", "'play' without a second word"},
      {"nvl alone", LineKind::NvlOther, {"nvl"}, "", "'nvl' without a second word"},
      {"scene alone", LineKind::Scene, {"scene"}, "", "'scene' without a background name"},
      {"hide alone", LineKind::Hide, {"hide"}, "", "'hide' without a name"},
      {"show alone", LineKind::Show, {"show", "with fade"}, "", "'show' without a name"},
      {"show of a character without expression", LineKind::Show, {"show m"}, "",
       "'show m' without an expression"},
      {"at form without position", LineKind::Show, {"show m happy at", "with fade"}, "",
       "'show m happy at' without a position"},
  };
  const CharacterNameTable names = Names();
  for (const StageCase& c : cases) {
    const StageCommandText result = Translate(c, names);
    // The text must be empty here, so a command that lacks a word leaves no partly built function
    // behind.
    EXPECT_EQ(result.text, c.text) << c.name;
    EXPECT_EQ(result.problem, c.problem) << c.name;
  }
  // "show" of an unknown name needs no expression.
  EXPECT_EQ(Translate({"", LineKind::Show, {"show bg"}, "", ""}, names).text, kNextLine);
}

}  // namespace
}  // namespace scriptfold
