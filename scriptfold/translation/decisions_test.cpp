/*
 * Checks the decision call built from a flat menu block, down to its exact text. Decide reads the
 * lines with ReadFlatScript and hands the menu statement to BuildDecision; Check runs a table of
 * cases through it and also compares where the block ends. Mended texts and very long menus have
 * loops of their own, since those also look at the mend records or at whether the text loads.
 */
#include "scriptfold/translation/decisions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scriptfold/luatext/lua_limits.h"
#include "scriptfold/structure/flat_reader.h"
#include "tests/support/lua_judge.h"
#include "tests/support/script_lines.h"

namespace scriptfold {
namespace {

using testsupport::LoadsInLua;

struct MenuCase {
  std::string name;
  LineViews lines;
  std::size_t menu;  // index of the "menu:" line
  std::string text;
  std::size_t end;  // where translation goes on
};

// Gives the decision of the menu statement `menu` of the flat script of
// `lines`, and in `end` where its block ends.
Decision Decide(const LineViews& lines, std::size_t menu, const CharacterNameTable& names, std::size_t& end) {
  // Script and structure end with this function; the Decision owns its strings, so it can be
  // returned.
  const ScriptLines script = testsupport::LinesOf(lines);
  const ScriptStructure structure = ReadFlatScript(script, names);
  end = structure.statements[menu].end;
  return BuildDecision(structure, menu, CleanedText(structure, menu), names);
}

Decision Decide(const LineViews& lines, const CharacterNameTable& names) {
  std::size_t end = 0;
  return Decide(lines, 0, names, end);
}

// Spells the call out again instead of using FormatDecision, so that a change in the builder's
// wording makes the tests fail. The trailing blank belongs to the text.
std::string DecisionCall(const std::string& arguments) {
  return "function() MakeDecision(Decision.new(" + arguments + ")); end ";
}

// Goes on after a mismatch, so one run shows each failing case by its name. Mends are not compared
// here.
void Check(const std::vector<MenuCase>& cases, const CharacterNameTable& names) {
  for (const MenuCase& c : cases) {
    std::size_t end = 0;
    EXPECT_EQ(Decide(c.lines, c.menu, names, end).text, c.text) << c.name;
    EXPECT_EQ(end, c.end) << c.name;
  }
}

TEST(BuildDecision, ReadsSpeakerQuestionAndChoicesUpToTheNextLabel) {
  const LineViews beach = {"menu:",
                          "    m \"Where do we go?\"",
                          "    \"The beach\":",
                          "        jump beach",
                          "    \"The woods\":",
                          "        jump woods",
                          "label ch_beach:",
                          "    \"Not a choice\":"};
  // Dropping the speaker line at index 1 moves the label, and so the end, from 6 to 5.
  LineViews withoutSpeaker = beach;
  withoutSpeaker.erase(withoutSpeaker.begin() + 1);
  // A spoken line in a branch is read like the menu's own: "Said on the left." becomes a choice
  // without its full stop, and e "Second." replaces both Mira and her question. The jump lines
  // start with neither a quote nor a character name, so they add nothing.
  const std::vector<MenuCase> cases = {
      {"whole block", beach, 0, DecisionCall("\"Mira\", \"Where do we go?\", \"The beach\", \"The woods\""), 6},
      {"no speaker line", withoutSpeaker, 0, DecisionCall("\"\", \"\", \"The beach\", \"The woods\""), 5},
      {"no choice lines", {"menu:", "    m \"Where do we go?\"", "label a:"}, 0,
       DecisionCall("\"Mira\", \"Where do we go?\""), 2},
      {"lines before the menu are not read",
       {"\"Before\":", "label ch_x:", "m \"Hi.\"", "menu:", "    \"Go\":", "label ch_y:"}, 3,
       DecisionCall("\"\", \"\", \"Go\""), 5},
      {"block runs to the end of the script",
       {"m \"Hi.\"", "menu:", "    \"Left\":", "        \"Said on the left.\"", "    \"Right\":"}, 1,
       DecisionCall("\"\", \"\", \"Left\", \"Said on the left\", \"Right\""), 5},
      {"menu as the last line", {"m \"Hi.\"", "menu:"}, 1, DecisionCall("\"\", \"\""), 2},
      {"a second menu joins the first",
       {"menu:", "    \"One\":", "        menu:", "            \"Two\":", "label ch_z:"}, 0,
       DecisionCall("\"\", \"\", \"One\", \"Two\""), 4},
      {"label indented with spaces does not end the block",
       {"menu:", "    \"One\":", "    label ch_in:", "    \"Two\":"}, 0, DecisionCall("\"\", \"\", \"One\", \"Two\""),
       4},
      {"label indented with a tab ends the block", {"menu:", "    \"One\":", "\tlabel ch_in:", "    \"Two\":"}, 0,
       DecisionCall("\"\", \"\", \"One\""), 2},
      {"later speaker line wins",
       {"menu:", "    m \"First?\"", "    \"A\":", "        e \"Second.\"", "label b:"}, 0,
       DecisionCall("\"Eli\", \"Second.\", \"A\""), 4},
  };
  Check(cases, MakeCharacterNameTable({"m", "e"}, {"Mira", "Eli"}));
}

TEST(BuildDecision, CleansQuestionAndChoiceTexts) {
  // A choice always loses its last character, so "What now?" loses its question mark where others
  // lose the colon. Blanks go in runs of four wherever they stand: six leave two, and the line no
  // longer starts with a quote. With a tab before m, the two characters skipped are the tab and m,
  // so the blank stays in the question. The three-byte ellipsis goes as one character.
  const std::vector<MenuCase> cases = {
      {"caption without speaker loses its last character", {"menu:", "    \"What now?\""}, 0,
       DecisionCall("\"\", \"\", \"What now\""), 2},
      {"condition stays in the choice", {"menu:", "    \"Stay\" if brave:"}, 0,
       DecisionCall("\"\", \"\", \"Stay if brave\""), 2},
      {"backslashes that make Lua escapes stay in the question", {"menu:", "    m \"Say \\thi\\t.\""}, 0,
       DecisionCall("\"Mira\", \"Say \\thi\\t.\""), 2},
      {"six spaces leave two and no choice", {"menu:", "      \"Six\":", "    \"Four\":"}, 0,
       DecisionCall("\"\", \"\", \"Four\""), 3},
      {"tab indentation is no choice", {"menu:", "\t\"Tab\":"}, 0, DecisionCall("\"\", \"\""), 2},
      {"four spaces inside a text go too", {"menu:", "    \"Go    now\":"}, 0, DecisionCall("\"\", \"\", \"Gonow\""),
       2},
      {"tab before the speaker counts among the removed characters", {"menu:", "\tm \"Hi?\""}, 0,
       DecisionCall("\"Mira\", \" Hi?\""), 2},
      {"characters are whole code points",
       {"menu:", "    \xC3\xA9l\xC3\xA9 \"O\xC3\xB9?\"", "    \"Caf\xC3\xA9\"\xE2\x80\xA6"}, 0,
       DecisionCall("\"Elodie\", \"O\xC3\xB9?\", \"Caf\xC3\xA9\""), 3},
  };
  Check(cases, MakeCharacterNameTable({"m", "\xC3\xA9l\xC3\xA9"}, {"Mira", "Elodie"}));
}

// Where dropping every double quote would leave text that Lua refuses, only
// the unescaped ones go, and what is still no Lua escape is escaped. Each
// case gives the plain copy's decision arguments beside the mended ones.
TEST(BuildDecision, MendsTextsThatWouldNotLoad) {
  struct Case {
    LineViews lines;
    // Printed when a case fails, not compared.
    const char* plain;
    const char* mended;
    // Statement indexes of the expected mends; empty also when only the display name was escaped.
    std::vector<std::size_t> mendLines;
  };
  const Case cases[] = {
      {{"menu:", "    m \"What's a \\\"visual novel?\\\"\""},
       R"("Mira", "What's a \visual novel?\")", R"("Mira", "What's a \"visual novel?\"")", {1}},
      {{"menu:", "    \"Say \\\"hi\\\"\":", "    \"Fine\":"},
       R"("", "", "Say \hi\", "Fine")", R"("", "", "Say \"hi\"", "Fine")", {1}},
      {{"menu:", "    \"Back\\\\\":"}, R"("", "", "Back\\")", R"("", "", "Back\\")", {}},
      {{"menu:", "    \"C:\\dir\":"}, R"("", "", "C:\dir")", R"("", "", "C:\\dir")", {1}},
      // A display name that is escaped is a fact of the name lists, warned about when they are loaded.
      {{"menu:", "    k \"Go?\""}, R"("Kai"s", "Go?")", R"("Kai\"s", "Go?")", {}},
  };
  const CharacterNameTable names = MakeCharacterNameTable({"m", "k"}, {"Mira", "Kai\"s"});
  for (const Case& c : cases) {
    const Decision decision = Decide(c.lines, names);
    EXPECT_EQ(decision.text, DecisionCall(c.mended)) << c.lines[1] << "\nplain: " << c.plain;
    std::vector<std::size_t> mendLines;
    for (const DecisionMend& mend : decision.mends) mendLines.push_back(mend.line);
    EXPECT_EQ(mendLines, c.mendLines) << c.lines[1];
    EXPECT_TRUE(DecisionLoads(decision.text)) << c.lines[1];
  }
}

TEST(BuildDecision, LinesWithNothingToReadContributeNothing) {
  // Emptiness is tested before the last character goes: a line of quotes only leaves nothing and
  // is dropped, while quotes and a colon leave the colon, pass the test and then become an empty
  // choice.
  const std::vector<MenuCase> cases = {
      {"line empty after the removal", {"menu:", "        ", "    \"A\":"}, 0, DecisionCall("\"\", \"\", \"A\""), 3},
      {"speaker line with nothing after the name", {"menu:", "    m", "    \"A\":"}, 0,
       DecisionCall("\"Mira\", \"\", \"A\""), 3},
      {"speaker line with only a separator", {"menu:", "    m ", "    \"A\":"}, 0,
       DecisionCall("\"Mira\", \"\", \"A\""), 3},
      {"choice line of quotes only", {"menu:", "    \"\"", "    \"", "    \"A\":"}, 0,
       DecisionCall("\"\", \"\", \"A\""), 4},
      {"choice line of quotes and a colon gives an empty choice", {"menu:", "    \"\":"}, 0,
       DecisionCall("\"\", \"\", \"\""), 2},
  };
  Check(cases, MakeCharacterNameTable({"m"}, {"Mira"}));
}

TEST(BuildDecision, PassesTheSpeakerThroughTheTableInOrder) {
  const std::vector<MenuCase> cases = {
      {"chained display name", {"menu:", "    a \"Which?\""}, 0, DecisionCall("\"c\", \"Which?\""), 2},
      {"display name that is an earlier short name is not chained", {"menu:", "    x \"Which?\""}, 0,
       DecisionCall("\"a\", \"Which?\""), 2},
      {"no speaker line resolves to nothing", {"menu:", "    \"A\":"}, 0, DecisionCall("\"\", \"\", \"A\""), 2},
  };
  // Speaker a becomes b and then c, because the entry for b comes later; x becomes a and stays,
  // because the entry for a lies before it.
  Check(cases, MakeCharacterNameTable({"a", "b", "x"}, {"b", "c", "a"}));
}

TEST(BuildDecision, AMenuOfManyChoicesLoads) {
  // Speaker and question join the choices, so these calls have 252, 253 and 1002 arguments.
  for (std::size_t choices : {250u, 251u, 1000u}) {
    LineViews lines = {"menu:"};
    std::vector<std::string> texts;
    for (std::size_t k = 0; k < choices; ++k) texts.push_back("    \"Choice " + std::to_string(k) + "\":");
    // Runs only once texts is full: its growth can move the strings, and lines may refer to them.
    for (const std::string& text : texts) lines.push_back(text);
    const Decision decision = Decide(lines, MakeCharacterNameTable({}, {}));
    // A function expression is no statement in Lua, so it is assigned to a name to load on its
    // own.
    EXPECT_TRUE(LoadsInLua("f = " + decision.text)) << choices;
    EXPECT_TRUE(DecisionLoads(decision.text)) << choices;
    // Expects the unpacked table only past the limit, and the plain list up to and including it.
    EXPECT_EQ(decision.text.find("table.unpack") != std::string::npos, choices + 2 > kMaxPlainArguments) << choices;
  }
}

}  // namespace
}  // namespace scriptfold
