/*
 * Checks the screen reading from the inside out: first how one action's Python text is understood,
 * then where an expression ends on a property line, then whole scripts, where both feed the
 * buttons of a screen. The script tests go through Read, which parses a text in memory and hands
 * its lines to ReadScreens, so line numbers and block structure are exercised too. The two lower
 * tests call their functions directly with tables of cases, and the tests share no state.
 */
#include "scriptfold/setup/game_screens.h"

#include <gtest/gtest.h>

namespace scriptfold {
namespace {

// EXPECT_EQ is used because gtest's ASSERT macros return without a value, which a function that
// returns GameScreens cannot do. A failed parse is therefore reported and the reading still goes
// on.
GameScreens Read(const std::string& text) {
  ScriptLines script;
  EXPECT_EQ(ParseScriptText(text, script).status, LoadStatus::Read);
  GameScreens screens;
  ReadScreens("game/screens.rpy", script, screens);
  return screens;
}

TEST(ReadButtonAction, ReadsWhatChoosesAndWhatIsSetBeforeIt) {
  struct Case {
    std::string_view action;
    ButtonChoice choice;
    // For Jump and Call this is the label without its quotes; for Return it is Python source, so
    // "mug" keeps its quotes and an empty call gives None.
    std::string target;
    std::string assignments;  // "target=value;" each
    std::size_t dropped;
  };
  const Case cases[] = {
      {"Jump(\"market\")", ButtonChoice::Jump, "market", "", 0},
      {"Jump ( 'market' )", ButtonChoice::Jump, "market", "", 0},
      {"Call(\"shop\", from_current=True)", ButtonChoice::Call, "shop", "", 0},
      {"Return(\"mug\")", ButtonChoice::Return, "\"mug\"", "", 0},
      {"Return()", ButtonChoice::Return, "None", "", 0},
      {"[SetVariable(\"x\", 1), SetField(hero, \"hp\", hp + 2), SetScreenVariable('s', [1, 2]), Jump(\"end\")]",
       ButtonChoice::Jump, "end", "x=1;hero.hp=hp + 2;s=[1, 2];", 0},
      // What follows the choice never runs; what stands before it and is no setting is dropped.
      {"[Play(\"sound\", \"a.ogg\"), Return(2), Jump(\"never\")]", ButtonChoice::Return, "2", "", 1},
      {"Jump(place)", ButtonChoice::None, "", "", 1},  // a label that is no string literal
      {"ShowMenu(\"preferences\")", ButtonChoice::None, "", "", 1},
      {"[SetVariable(\"x\", 1)]", ButtonChoice::None, "", "x=1;", 0},
      {"", ButtonChoice::None, "", "", 0},
  };
  for (const Case& c : cases) {
    const ButtonAction action = ReadButtonAction(c.action);
    EXPECT_EQ(action.choice, c.choice) << c.action;
    EXPECT_EQ(action.target, c.target) << c.action;
    std::string assignments;
    // Joining the assignments in order makes the check cover their sequence as well as their
    // values: the list case must give x=1; before hero.hp=hp + 2;.
    for (const ButtonAssignment& a : action.assignments) assignments += a.target + "=" + a.value + ";";
    EXPECT_EQ(assignments, c.assignments) << c.action;
    EXPECT_EQ(action.dropped.size(), c.dropped) << c.action;
  }
}

// An expression goes on only while an operator follows the operand. In "not visited and lanterns
// >= 2 action Return()", the word after 2 is no operator, so the end falls right after 2 and
// action is left to be read as the next property.
TEST(SimpleExpressionEnd, StopsWhereTheNextPropertyBegins) {
  struct Case {
    std::string_view text;
    std::string_view expression;
  };
  const Case cases[] = {
      {"Jump(\"a b\") alt \"x\"", "Jump(\"a b\")"},
      {"not visited and lanterns >= 2 action Return()", "not visited and lanterns >= 2"},
      {"store.hero.hp[0] - 1 xalign 0.5", "store.hero.hp[0] - 1"},
      {"[Jump(\"a\"), Return(1)] sensitive x", "[Jump(\"a\"), Return(1)]"},
      {"(10, 20, 30, 40) action Jump(\"l\")", "(10, 20, 30, 40)"},
      {"_(\"Leave\"):", "_(\"Leave\")"},
      {":", ""},
  };
  for (const Case& c : cases) {
    // Reading starts at offset 0, so the returned end is also the length of the expression; for
    // ":" it is 0 and the piece is empty.
    EXPECT_EQ(c.text.substr(0, SimpleExpressionEnd(c.text, 0)), c.expression) << c.text;
  }
}

TEST(ReadScreens, ReadsEachButtonFormWithItsTextAndCondition) {
  const GameScreens screens = Read(
      "label start:\n"
      "    \"screen text is no screen\"\n"
      "screen hub():\n"
      "    tag menu\n"
      "    imagemap:\n"
      "        ground \"hub.png\"\n"
      "        hotspot (0, 0, 10, 10) action Jump(\"market\") alt \"Market\"\n"
      "# a comment does not end the screen\n"
      "        if not seen_tower:\n"
      "            hotspot (10, 0, 10, 10) action Jump(\"tower\") tooltip \"Tower\"\n"
      "        elif lanterns > 2:\n"
      "            hotspot (20, 0, 10, 10) action Jump(\"square\")\n"
      "        else:\n"
      "            imagebutton auto \"images/well_%s.png\" action Jump(\"well\") sensitive rested\n"
      "    vbox:\n"
      "        textbutton _(\"Leave\") action [SetVariable(\"left\", True), Return(\"leave\")]\n"
      "        button:\n"
      "            action Call(\"shop\")\n"
      "            hbox:\n"
      "                text \"Shop\"\n"
      "        textbutton \"Settings\" action ShowMenu(\"preferences\")\n"
      "screen hub():\n"
      "    textbutton \"Second definition\" action Return()\n"
      "label after:\n"
      "    return\n");
  // Both definitions of hub share one key, and this must stop the test on failure, since at()
  // below throws for a missing name.
  ASSERT_EQ(screens.byName.size(), 1u);
  const GameScreen& hub = screens.byName.at("hub");
  EXPECT_EQ(hub.path, "game/screens.rpy");
  EXPECT_EQ(hub.line, 3u);
  struct Expected {
    ButtonForm form;
    // Counted in the whole script from 1, not from the start of the screen block: the two lines of
    // label start put the screen itself at 3.
    std::uint32_t line;
    std::string text;
    TextSource source;
    std::string condition;
    ButtonChoice choice;
  };
  // The if chain builds up: "not seen_tower" negates to "seen_tower", which the elif joins with
  // "lanterns > 2". The else gets "seen_tower and (not (lanterns > 2))", and sensitive then adds
  // "and rested" around it. The same button's text comes from images/well_%s.png, which loses its
  // folder, extension and _%s.
  const Expected expected[] = {
      {ButtonForm::Hotspot, 7, "Market", TextSource::Alt, "", ButtonChoice::Jump},
      {ButtonForm::Hotspot, 10, "Tower", TextSource::Tooltip, "not seen_tower", ButtonChoice::Jump},
      {ButtonForm::Hotspot, 12, "square", TextSource::Target, "seen_tower and (lanterns > 2)", ButtonChoice::Jump},
      {ButtonForm::ImageButton, 14, "well", TextSource::Image, "(seen_tower and (not (lanterns > 2))) and rested",
       ButtonChoice::Jump},
      {ButtonForm::TextButton, 16, "Leave", TextSource::Own, "", ButtonChoice::Return},
      {ButtonForm::Button, 17, "Shop", TextSource::Own, "", ButtonChoice::Call},
      {ButtonForm::TextButton, 21, "Settings", TextSource::Own, "", ButtonChoice::None},
  };
  // The loop indexes expected by the button count, so a longer list must end the test here.
  ASSERT_EQ(hub.buttons.size(), std::size(expected));
  for (std::size_t k = 0; k < hub.buttons.size(); ++k) {
    const ScreenButton& button = hub.buttons[k];
    EXPECT_EQ(button.form, expected[k].form) << k;
    EXPECT_EQ(button.line, expected[k].line) << k;
    EXPECT_EQ(button.text, expected[k].text) << k;
    EXPECT_EQ(button.source, expected[k].source) << k;
    EXPECT_EQ(button.condition, expected[k].condition) << k;
    EXPECT_EQ(button.reading.choice, expected[k].choice) << k;
  }
  // Settings is read as a button but does not choose, which leaves six of the seven.
  EXPECT_EQ(ChoosingButtons(hub), 6u);
  EXPECT_EQ(hub.buttons[6].action, "ShowMenu(\"preferences\")");
}

TEST(ReadScreens, PassesOverScriptsWithoutScreensAndBrokenScreens) {
  // The word screen stands here only on indented lines, and a screen block begins at an unindented
  // one.
  EXPECT_TRUE(Read("label start:\n    \"screen\"\n    show screen x\n").byName.empty());
  // Unclosed brackets and strings, and buttons without actions, read without a fault.
  const GameScreens screens = Read(
      "screen s:\n"
      "    textbutton \"a\" action Jump(\"x\n"
      "    textbutton\n"
      "    hotspot (1, 2\n");
  // A damaged screen is still recorded under its name; it just offers no choices.
  ASSERT_EQ(screens.byName.count("s"), 1u);
  EXPECT_EQ(ChoosingButtons(screens.byName.at("s")), 0u);
}

}  // namespace
}  // namespace scriptfold
