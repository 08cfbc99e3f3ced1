#include "scriptfold/translation/decisions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scriptfold {
namespace {

struct MenuCase {
  std::string name;
  LineViews lines;
  std::size_t menu;  // index of the "menu:" line
  std::string text;
  std::size_t end;  // where translation goes on
};

std::string Decision(const std::string& arguments) {
  return "function() MakeDecision(Decision.new(" + arguments + ")); end ";
}

void Check(const std::vector<MenuCase>& cases, const CharacterNameTable& names) {
  for (const MenuCase& c : cases) {
    const LineViews& lines = c.lines;
    std::size_t index = c.menu;
    const Lookahead lookahead = BuildLookahead(lines);
    EXPECT_EQ(BuildDecision(lines[c.menu], lines, index, lookahead, names), c.text) << c.name;
    EXPECT_EQ(index, c.end) << c.name;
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
  LineViews withoutSpeaker = beach;
  withoutSpeaker.erase(withoutSpeaker.begin() + 1);
  const std::vector<MenuCase> cases = {
      {"whole block", beach, 0, Decision("\"Mira\", \"Where do we go?\", \"The beach\", \"The woods\""), 6},
      {"no speaker line", withoutSpeaker, 0, Decision("\"\", \"\", \"The beach\", \"The woods\""), 5},
      {"no choice lines", {"menu:", "    m \"Where do we go?\"", "label a:"}, 0,
       Decision("\"Mira\", \"Where do we go?\""), 2},
      {"lines before the menu are not read",
       {"\"Before\":", "label ch_x:", "m \"Hi.\"", "menu:", "    \"Go\":", "label ch_y:"}, 3,
       Decision("\"\", \"\", \"Go\""), 5},
      {"block runs to the end of the script",
       {"m \"Hi.\"", "menu:", "    \"Left\":", "        \"Said on the left.\"", "    \"Right\":"}, 1,
       Decision("\"\", \"\", \"Left\", \"Said on the left\", \"Right\""), 5},
      {"menu as the last line", {"m \"Hi.\"", "menu:"}, 1, Decision("\"\", \"\""), 2},
      {"a second menu joins the first",
       {"menu:", "    \"One\":", "        menu:", "            \"Two\":", "label ch_z:"}, 0,
       Decision("\"\", \"\", \"One\", \"Two\""), 4},
      {"label indented with spaces does not end the block",
       {"menu:", "    \"One\":", "    label ch_in:", "    \"Two\":"}, 0, Decision("\"\", \"\", \"One\", \"Two\""),
       4},
      {"label indented with a tab ends the block", {"menu:", "    \"One\":", "\tlabel ch_in:", "    \"Two\":"}, 0,
       Decision("\"\", \"\", \"One\""), 2},
      {"later speaker line wins",
       {"menu:", "    m \"First?\"", "    \"A\":", "        e \"Second.\"", "label b:"}, 0,
       Decision("\"Eli\", \"Second.\", \"A\""), 4},
  };
  Check(cases, MakeCharacterNameTable({"m", "e"}, {"Mira", "Eli"}));
}

TEST(BuildDecision, CleansQuestionAndChoiceTexts) {
  const std::vector<MenuCase> cases = {
      {"caption without speaker loses its last character", {"menu:", "    \"What now?\""}, 0,
       Decision("\"\", \"\", \"What now\""), 2},
      {"condition stays in the choice", {"menu:", "    \"Stay\" if brave:"}, 0,
       Decision("\"\", \"\", \"Stay if brave\""), 2},
      {"backslashes stay in the question", {"menu:", "    m \"Say \\\"hi\\\".\""}, 0,
       Decision("\"Mira\", \"Say \\hi\\.\""), 2},
      {"six spaces leave two and no choice", {"menu:", "      \"Six\":", "    \"Four\":"}, 0,
       Decision("\"\", \"\", \"Four\""), 3},
      {"tab indentation is no choice", {"menu:", "\t\"Tab\":"}, 0, Decision("\"\", \"\""), 2},
      {"four spaces inside a text go too", {"menu:", "    \"Go    now\":"}, 0, Decision("\"\", \"\", \"Gonow\""),
       2},
      {"tab before the speaker counts among the removed characters", {"menu:", "\tm \"Hi?\""}, 0,
       Decision("\"Mira\", \" Hi?\""), 2},
      {"characters are whole code points",
       {"menu:", "    \xC3\xA9l\xC3\xA9 \"O\xC3\xB9?\"", "    \"Caf\xC3\xA9\"\xE2\x80\xA6"}, 0,
       Decision("\"Elodie\", \"O\xC3\xB9?\", \"Caf\xC3\xA9\""), 3},
  };
  Check(cases, MakeCharacterNameTable({"m", "\xC3\xA9l\xC3\xA9"}, {"Mira", "Elodie"}));
}

TEST(BuildDecision, LinesWithNothingToReadContributeNothing) {
  const std::vector<MenuCase> cases = {
      {"line empty after the removal", {"menu:", "        ", "    \"A\":"}, 0, Decision("\"\", \"\", \"A\""), 3},
      {"speaker line with nothing after the name", {"menu:", "    m", "    \"A\":"}, 0,
       Decision("\"Mira\", \"\", \"A\""), 3},
      {"speaker line with only a separator", {"menu:", "    m ", "    \"A\":"}, 0,
       Decision("\"Mira\", \"\", \"A\""), 3},
      {"choice line of quotes only", {"menu:", "    \"\"", "    \"", "    \"A\":"}, 0,
       Decision("\"\", \"\", \"A\""), 4},
      {"choice line of quotes and a colon gives an empty choice", {"menu:", "    \"\":"}, 0,
       Decision("\"\", \"\", \"\""), 2},
  };
  Check(cases, MakeCharacterNameTable({"m"}, {"Mira"}));
}

TEST(BuildDecision, PassesTheSpeakerThroughTheTableInOrder) {
  const std::vector<MenuCase> cases = {
      {"chained display name", {"menu:", "    a \"Which?\""}, 0, Decision("\"c\", \"Which?\""), 2},
      {"display name that is an earlier short name is not chained", {"menu:", "    x \"Which?\""}, 0,
       Decision("\"a\", \"Which?\""), 2},
      {"no speaker line resolves to nothing", {"menu:", "    \"A\":"}, 0, Decision("\"\", \"\", \"A\""), 2},
  };
  Check(cases, MakeCharacterNameTable({"a", "b", "x"}, {"b", "c", "a"}));
}

}  // namespace
}  // namespace scriptfold
