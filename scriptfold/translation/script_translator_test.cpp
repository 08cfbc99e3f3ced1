/*
 * Tests how Ren'Py scripts become ACTIVE_SCRIPT entries, from branches, menus and loops to say
 * forms, images, screens and losses. Each test hands script text to Translate, which parses it,
 * reads its structure, translates it and reshapes the result into plain strings. One Diagnostics
 * object passes through both the reader and the translator, so the warnings compared can come from
 * either stage. Line numbers in the expected warnings and block labels count from the first line
 * of the script text, with the label line as 1. Most tests share one name table, while those about
 * unlisted speakers, escaping or screens build their own.
 */
#include "scriptfold/translation/script_translator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scriptfold/structure/renpy_reader.h"
#include "tests/support/lua_judge.h"

namespace scriptfold {
namespace {

// A translation boiled down to strings and counts, so that a test compares whole vectors and a
// failure prints readable text.
struct Translated {
  // One string per entry, in script order, cut down by Translate: `"Mira": "\"Hi.\""` for a
  // speaker, the text alone where the speaker is empty.
  std::vector<std::string> entries;
  std::vector<std::string> labels;  // "NAME=POSITION"
  std::vector<std::string> startValues;  // "VARIABLE=VALUE"
  ScriptCounts counts;
  std::string warnings;
};

// Runs parser, reader and translator over `text` as one file named s.rpy. The checks inside are
// EXPECTs, so a failed parse or a table Lua rejects marks the calling test as failed but still
// returns a result. A null `screens` means no call screen is known to be a decision.
Translated Translate(const std::string& text, const CharacterNameTable& names, const GameScreens* screens = nullptr) {
  ScriptLines script;
  EXPECT_EQ(ParseScriptText(text, script).status, LoadStatus::Read);
  Diagnostics diagnostics;
  // Each warning is headed by this path and a line, as in "s.rpy:2: warning: ...", so the expected
  // texts of the tests depend on it.
  diagnostics.path = "s.rpy";
  // The reader gets the same name table as the translator: with different tables the two stages
  // could disagree on what is a speaker.
  const ScriptStructure structure = ReadRenpyScript(script, names, nullptr, diagnostics);
  const TranslatedScript translated =
      TranslateScript("s.rpy", "s.rpy", structure, names, diagnostics, EntryText::Kept, screens);
  // Whatever the script holds, the entries make a table Lua loads.
  EXPECT_TRUE(testsupport::LoadsInLua("T = {\n" + translated.entries.text + "}", "entries")) << text;
  // From here on the entries are only cut to shape. The cuts count on the fixed layout of an
  // entry: a prefix of 9 characters, the speaker, the colour argument, the text or function, then
  // the closing characters.
  Translated t;
  for (std::size_t k = 0; k < EntryCount(translated.entries); ++k) {
    std::string entry(EntryAt(translated.entries, k));
    // Only what follows the colour argument tells entries apart.
    const std::string colour = "Orvane.WHITE_COLOUR, ";
    // The position is looked up because the speaker before it varies in length; the prefix before
    // the speaker does not.
    const std::size_t at = entry.find(colour);
    // The speaker starts at character 9 and ends two characters before the colour, where ", "
    // stands, so its length is at - 2 - 9 = at - 11. With `""` as the speaker, the colour begins
    // at 13 and the length is 2. The quotes stay on, which is why expected speakers read `"Mira"`.
    const std::string speaker = entry.substr(9, at - 11);
    entry = entry.substr(at + colour.size());
    // Drops the closing parenthesis, the comma and the newline, three characters, so the newline
    // must still be on the entry here.
    entry.resize(entry.size() - 3);  // "),\n"
    // An empty speaker is left away, so narration and steps such as jumps show no prefix; the
    // comparison is with the two quote characters because they were kept above.
    t.entries.push_back(speaker == "\"\"" ? entry : speaker + ": " + entry);
  }
  // Positions are 1-based, as Lua indexes a table: the label that opens a script is at 1, while
  // the same entry is `entries[0]` in a test.
  for (const LabelPosition& label : translated.labels.positions) {
    t.labels.push_back(label.labelName + "=" + std::to_string(label.position));
  }
  for (const StartValue& value : translated.startValues) t.startValues.push_back(value.variable + "=" + value.lua);
  t.counts = translated.counts;
  t.warnings = diagnostics.text;
  return t;
}

// Three cases in one table: "m" has a display name, "n" is listed with an empty one and so
// narrates, and "mira" is an image tag that shares the display name of "m".
CharacterNameTable Names() { return MakeCharacterNameTable({"m", "n", "mira"}, {"Mira", "", "Mira"}); }

// The entry of a step that shows nothing and only goes on: empty text, and a function that calls
// NextLine. Statements the port passes through end up as this.
constexpr const char* kPlain = "\"\", function() Orvane.NextLine(); end ";

// Builds the expected entry of a label: empty text and a function whose body is just a Lua comment
// with the name. Unlike kPlain it has no NextLine call.
std::string Label(const std::string& name) { return "\"\", function() --[[ " + name + " ]] end"; }

// Covers nesting of a menu in a choice, an if chain in a choice, and a loop, in one script. Each
// construct ends in an "after" label named by its opening line, and a branch that is not the last
// jumps there. The last one needs no jump, since the after label follows it directly: "Zero." runs
// on into start/after@12 and then start/after@3.
TEST(TranslateScript, EveryBranchBodyIsALabelOfItsOwn) {
  const Translated t = Translate(
      "label start:\n"
      "    \"Before.\"\n"
      "    menu:\n"
      "        \"Which way...\"\n"
      "        \"Left\" if brave:\n"
      "            m \"Left it is.\"\n"
      "            menu:\n"
      "                m \"Sure?\"\n"
      "                \"Yes\":\n"
      "                    \"Sure.\"\n"
      "        \"Right\":\n"
      "            if x > 1:\n"
      "                n \"Big.\"\n"
      "            elif x:\n"
      "                \"Small.\"\n"
      "            else:\n"
      "                \"Zero.\"\n"
      "    \"After.\"\n"
      "    while x:\n"
      "        \"Again.\"\n"
      "label .part:\n"
      "    \"Part.\"\n",
      Names());
  // Gives the expected entry of an unconditional jump, the form that closes a branch or sends a
  // loop body back to its loop label.
  const auto jump = [](const std::string& label) { return "\"\", function() jump_out(\"" + label + "\"); end "; };
  // The loop shows the order that matters: start/loop@19 stands before the entry that tests the
  // condition, so the jump at the end of the body tests it again. The local label `.part` takes
  // the name of the label before it, giving start.part.
  EXPECT_EQ(t.entries, (std::vector<std::string>{
                           Label("start"),
                           "\"Before.\"",
                           // A choice with a condition is offered only when it holds then.
                           "\"\", function() local c, t = {}, {}; if Flow.Truth(STORE.brave) then Flow.Offer(c, t, "
                           "\"Left\", \"start/choice@5\"); end Flow.Offer(c, t, \"Right\", \"start/choice@11\"); "
                           "MakeDecision(Decision.new(\"\", \"Which way...\", table.unpack(c)), t); end ",
                           Label("start/choice@5"),
                           "\"Mira\": \"\\\"Left it is.\\\"\"",
                           "\"\", function() MakeDecision(Decision.new(\"Mira\", \"Sure?\", \"Yes\"), "
                           "{\"start/choice@9\"}); end ",
                           Label("start/choice@9"),
                           "\"Sure.\"",
                           Label("start/after@7"),
                           jump("start/after@3"),
                           Label("start/choice@11"),
                           "\"\", function() if Flow.Holds(function() return (STORE.x > 1) end) then jump_out(\"start/if@12\"); elseif "
                           "Flow.Truth(STORE.x) then jump_out(\"start/elif@14\"); else jump_out(\"start/else@16\"); "
                           "end end ",
                           Label("start/if@12"),
                           "\"Big.\"",  // a narrator with no name of its own narrates
                           jump("start/after@12"),
                           Label("start/elif@14"),
                           "\"Small.\"",
                           jump("start/after@12"),
                           Label("start/else@16"),
                           "\"Zero.\"",
                           Label("start/after@12"),
                           Label("start/after@3"),
                           "\"After.\"",
                           Label("start/loop@19"),
                           "\"\", function() if Flow.Truth(STORE.x) then jump_out(\"start/while@19\"); else "
                           "jump_out(\"start/after@19\"); end end ",
                           Label("start/while@19"),
                           "\"Again.\"",
                           jump("start/loop@19"),
                           Label("start/after@19"),
                           Label("start.part"),
                           "\"Part.\"",
                           // Ren'Py returns where a file ends.
                           "\"\", function() Flow.Return(); end ",
                       }));
  // Each position must point at the label's own entry in the list above. For example,
  // start/choice@5 is 4 because the start label, "Before." and the decision take 1 to 3.
  EXPECT_EQ(t.labels,
            (std::vector<std::string>{"start=1", "start/choice@5=4", "start/choice@9=7", "start/after@7=9",
                                      "start/choice@11=11", "start/if@12=13", "start/elif@14=16", "start/else@16=19",
                                      "start/after@12=21", "start/after@3=22", "start/loop@19=24",
                                      "start/while@19=26", "start/after@19=29", "start.part=30"}));
  // Of the 14 labels above, start and start.part are the script's own; the other 12 were made for
  // blocks.
  EXPECT_EQ(t.counts.entries[static_cast<std::size_t>(EntryCategory::BlockLabel)], 12u);
  // Speech inside a branch body is indented in the source, yet none of it may land in this
  // category in the Ren'Py layout.
  EXPECT_EQ(t.counts.entries[static_cast<std::size_t>(EntryCategory::IndentedSpeech)], 0u);
  EXPECT_EQ(t.warnings, "");
}

// Nothing before the label makes an entry. A python block inside the label does: its plain
// assignment runs as a step of the story, while the one in `init python:` gives no step.
TEST(TranslateScript, StatementsThatAreNoStoryAreLeftOut) {
  const Translated t = Translate(
      "define e = Character(\"Eileen\")\n"
      "default x = 0\n"
      "init python:\n"
      "    y = 1\n"
      "screen hud():\n"
      "    text \"HUD\"\n"
      "label start:\n"
      "    python:\n"
      "        z = 2\n"
      "    show mira at left:\n"
      "        xalign 0.5\n"
      "    \"End.\"\n",
      Names());
  // The `show` has no attributes, so it becomes the plain step, and its block with `xalign` adds
  // no entry of its own.
  EXPECT_EQ(t.entries, (std::vector<std::string>{Label("start"),
                                                 "\"\", function() STORE.z = 2; Orvane.NextLine(); end ", kPlain,
                                                 "\"End.\"", "\"\", function() Flow.Return(); end "}));
  EXPECT_EQ(t.counts.leftOut, 7u);
  EXPECT_NE(t.warnings.find("s.rpy:3: warning: not carried: the Python block 'init python:' (1 statement(s)); the "
                            "port runs none of it but its plain assignments (NAME = VALUE), which give start values"),
            std::string::npos)
      << t.warnings;
  // Only the start of the message is matched, so its later wording may change without breaking
  // this test.
  EXPECT_NE(t.warnings.find("s.rpy:10: warning: 'show mira' without attributes"), std::string::npos) << t.warnings;
}

// The start values come from define and default statements to a name of
// the game (after an init priority); anything else gives none.
TEST(TranslateScript, StartValuesComeFromAssignmentsToNames) {
  // Two of the six statements give a value. The first has an init priority followed by a tab, so
  // the separator need not be a blank. An indexed name, a `config.` name, and `c == 3`, where the
  // sign is a comparison, give none, and neither does a function call.
  const Translated t = Translate(
      "define -2\tb = 2\n"
      "default persistent.seen = False\n"
      "default a[0] = 1\n"
      "define config.name = \"x\"\n"
      "default c == 3\n"
      "default d = f()\n"
      "label start:\n"
      "    \"End.\"\n",
      Names());
  // Values are already Lua here: Python's `False` must come out as `false`, and names get the
  // STORE prefix, with the dotted `persistent.seen` kept whole.
  EXPECT_EQ(t.startValues, (std::vector<std::string>{"STORE.b=2", "STORE.persistent.seen=false"}));
  // The call `f()` is a lost value, so it is warned about at its own line, 6.
  EXPECT_NE(t.warnings.find("s.rpy:6: warning: not carried: the start value of 'd'"), std::string::npos)
      << t.warnings;
}

// The engine asks for no typed name: renpy.input is its default, with a
// warning, in an assignment and in a condition alike.
TEST(TranslateScript, ANameEntryIsItsDefault) {
  const Translated t = Translate(
      "label start:\n"
      "    $ name = renpy.input(\"Name?\", default=\"Wren\").strip()\n"
      "    if renpy.input(\"Stay?\") == \"\":\n"
      "        \"Stayed.\"\n",
      Names());
  // The `.strip()` after the call is still applied, to the default "Wren", so the expression
  // around renpy.input is translated and not dropped.
  EXPECT_EQ(t.entries[1], "\"\", function() STORE.name = Flow.Strip(\"Wren\"); Orvane.NextLine(); end ");
  // The second call names no default, so it counts as the empty string. The two messages differ in
  // that value and stay two warnings.
  EXPECT_EQ(t.warnings,
            "s.rpy:2: warning: name entry: the engine asks for no typed name; renpy.input(...) gives its default, "
            "\"Wren\", as for a player who pressed Enter\n"
            "s.rpy:3: warning: name entry: the engine asks for no typed name; renpy.input(...) gives its default, "
            "\"\", as for a player who pressed Enter\n");
}

// A `with` statement on its own lends its transition to an image shown before it, here past the
// `play music` in between, but not across a line of dialogue, where the player has already waited.
// It remains as a plain step in both cases, so the count of entries does not shift.
TEST(TranslateScript, ImagesAudioAndTransitionsAsRenpyMeansThem) {
  const Translated t = Translate(
      "label start:\n"
      "    show mira coat smile at left\n"
      "    play music \"audio/bgm/sad song.mp3\"\n"
      "    with dissolve\n"
      "    m \"Hi.\"\n"
      "    show mira coat\n"
      "    \"No transition: the line above waits.\"\n"
      "    with fade\n"
      "    show mira happy with pixellate\n"
      "    scene bg harbour night\n",
      Names());
  // With a transition, NextLine is handed over as a function argument; without one it is called
  // right after the image call. `at left` gives "left" and a missing position gives "None", the
  // track loses its .mp3 extension, and the background loses its `bg` tag.
  EXPECT_EQ(t.entries, (std::vector<std::string>{
                           Label("start"),
                           "\"\", function() Orvane.AddCharacterToActive(\"left\", \"mira\", \"coat smile\", "
                           "\"dissolve\", function() Orvane.NextLine(); end, 0.05);end ",
                           "\"\", function() Orvane.PlayTrack(\"audio/bgm/sad song\");Orvane.NextLine(); end ",
                           kPlain,
                           "\"Mira\": \"\\\"Hi.\\\"\"",
                           "\"\", function() Orvane.AddCharacterToActive(\"None\", \"mira\", \"coat\");"
                           "Orvane.NextLine(); end ",
                           "\"No transition: the line above waits.\"",
                           kPlain,
                           "\"\", function() Orvane.AddCharacterToActive(\"None\", \"mira\", \"happy\", "
                           "\"pixellate\", function() Orvane.NextLine(); end, 0.05);end ",
                           "\"\", function() ChangeBackground(\"harbour night\");Orvane.NextLine(); end ",
                           "\"\", function() Flow.Return(); end ",
                       }));
}

// In the Ren'Py layout too, a fact about a name that many lines meet is one
// warning at its first line; a menu's speaker whose display name must be
// escaped is escaped without a warning of the script's own (the name lists
// say it once).
TEST(TranslateScript, WarnsOfAFactAboutANameOnce) {
  const Translated t = Translate(
      "label start:\n"
      "    V \"One.\"\n"
      "    show bg room\n"
      "    V \"Two.\"\n"
      "    menu:\n"
      "        q \"Which?\"\n"
      "        \"This\":\n"
      "            V \"Three.\"\n",
      MakeCharacterNameTable({"q"}, {"Q\"uinn"}));
  // The whole text is compared, so one extra warning about the quote in the display name would
  // fail here. The order goes by the first line of each fact: V comes before `bg` although its
  // last line is 8.
  EXPECT_EQ(t.warnings,
            "s.rpy:2: warning: speaker 'V' is no short name of charnames.txt; its lines are shown under 'V' (list "
            "it in charnames.txt, with its display name in charnames_fixed.txt); on 3 lines: 2, 4, 8\n"
            "s.rpy:3: warning: 'show bg' passes through as a plain step: 'bg' is no short name (list it in "
            "charnames.txt if it is a character's image tag)\n");
  EXPECT_NE(std::find_if(t.entries.begin(), t.entries.end(),
                         [](const std::string& entry) {
                           // The Lua source must hold a backslash before the inner quote, or the
                           // string would end after Q; the doubled escapes here spell just that.
                           return entry.find("Decision.new(\"Q\\\"uinn\", \"Which?\"") != std::string::npos;
                         }),
            t.entries.end())
      << ::testing::PrintToString(t.entries);
}

// An else whose if line was lost (to a string left open, say) has no
// choice to make: its entry goes to its branch.
// `return EXPR` hands its value to the caller in _return; a value the port
// cannot carry is warned, and the return still goes back.
TEST(TranslateScript, AReturnWithAValueSetsReturnForTheCaller) {
  // The script has both sides: `pick` returns a string the port can carry, `other` returns a call
  // it cannot.
  const Translated t = Translate(
      "label start:\n    call pick\n    if _return == \"mug\":\n        \"A mug.\"\n"
      "label pick:\n    return \"mug\"\nlabel other:\n    return pick_one()\n",
      MakeCharacterNameTable({}, {}));
  // Compares whole entries, not parts. A search for a part would let the return that sets
  // `_return` pass for the bare one checked below.
  const auto has = [&](const std::string& text) {
    return std::find(t.entries.begin(), t.entries.end(), text) != t.entries.end();
  };
  EXPECT_TRUE(has("\"\", function() STORE._return = \"mug\"; Flow.Return(); end ")) << ::testing::PrintToString(t.entries);
  EXPECT_TRUE(has("\"\", function() Flow.Return(); end ")) << ::testing::PrintToString(t.entries);
  EXPECT_NE(t.warnings.find("s.rpy:8: warning: not carried: the value of 'return pick_one()'"), std::string::npos)
      << t.warnings;
}

// A call screen whose buttons choose is a decision: a plain jump goes to its
// label, any other choice has an entry of its own that goes on after the
// call screen; what the decision does not carry is warned at the call.
TEST(TranslateScript, ACallScreenWhoseButtonsChooseIsADecision) {
  // The screen has one button of each sort: a jump, a list of actions under a condition, a hotspot
  // without text, and one that only opens a menu. The script then meets it by call, by show and by
  // call with arguments, next to a screen without choices and an unknown one.
  ScriptLines screenScript;
  ASSERT_EQ(ParseScriptText("screen pick():\n"
                            "    textbutton \"Go\" action Jump(\"away\")\n"
                            "    if ready:\n"
                            "        textbutton \"Mug\" action [SetVariable(\"took\", True), "
                            "Play(\"sound\", \"a\"), Return(\"mug\")]\n"
                            "    hotspot (0, 0, 1, 1) action Call(\"shop\")\n"
                            "    textbutton \"Prefs\" action ShowMenu(\"preferences\")\n"
                            "screen info():\n"
                            "    textbutton \"Close\" action Hide(\"info\")\n",
                            screenScript)
                .status,
            LoadStatus::Read);
  GameScreens screens;
  // The path given here is the one the warnings quote for the place of a button, next to the s.rpy
  // line of the call.
  ReadScreens("game/screens.rpy", screenScript, screens);
  const Translated t = Translate(
      "label start:\n    call screen pick\n    if _return == \"mug\":\n        \"A mug.\"\n"
      "    show screen pick\n    call screen info\n    call screen missing\n    call screen pick(2)\n",
      MakeCharacterNameTable({}, {}), &screens);
  // Fatal on purpose of the indexing below: the checks read up to `entries[6]`, so a shorter list
  // must stop the test first.
  ASSERT_GE(t.entries.size(), 7u);
  // The button under `if ready:` is offered only when the condition holds as the decision is made.
  // Go needs no entry, since its target is the label "away" itself. The others get labels numbered
  // by button, because they share the line of the call: button2@2 and button3@2.
  EXPECT_EQ(t.entries[1],
            "\"\", function() local c, t = {}, {}; Flow.Offer(c, t, \"Go\", \"away\"); if Flow.Truth(STORE.ready) then "
            "Flow.Offer(c, t, \"Mug\", \"start/button2@2\"); end Flow.Offer(c, t, \"shop\", \"start/button3@2\"); "
            "MakeDecision(Decision.new(\"\", \"\", table.unpack(c)), t); end ");
  EXPECT_EQ(t.entries[2], Label("start/button2@2"));
  EXPECT_EQ(t.entries[3],
            "\"\", function() STORE.took = true; STORE._return = \"mug\"; jump_out(\"start/after@2\"); end ");
  EXPECT_EQ(t.entries[4], Label("start/button3@2"));
  // A called label has to come back, so the call carries start/after@2 as the place to go on,
  // where a jump would carry none.
  EXPECT_EQ(t.entries[5], "\"\", function() Flow.Call(\"shop\", \"start/after@2\"); end ");
  EXPECT_EQ(t.entries[6], Label("start/after@2"));
  for (const std::string warning : {
           // A fact met at each call of the screen is warned once, with its lines.
           "s.rpy:2: warning: the hotspot 'shop' of screen 'pick' (game/screens.rpy:5) has no text of its own; its "
           "choice shows its target; on 2 lines: 2, 8\n",
           "s.rpy:2: warning: not carried: 'Play(\"sound\", \"a\")' in the action of the textbutton 'Mug' of screen "
           "'pick' (game/screens.rpy:4); its choice goes on without it; on 2 lines: 2, 8\n",
           "s.rpy:2: warning: not carried: the textbutton 'Prefs' of screen 'pick' (game/screens.rpy:6) and its action "
           "'ShowMenu(\"preferences\")'; the decision does not offer it; on 2 lines: 2, 8\n",
           "s.rpy:5: warning: not carried: the 3 button(s) of screen 'pick' (game/screens.rpy:1) that jump, call or "
           "return; 'show screen' waits for no choice",
           "s.rpy:6: warning: not carried: 'call screen info' (its screen, at game/screens.rpy:7, has no button that "
           "jumps, calls or returns); the port shows no screen and goes on\n",
           "s.rpy:7: warning: not carried: 'call screen missing'; the port shows no screen and goes on\n",
           "s.rpy:8: warning: not carried: the arguments of 'call screen pick(2)'; the screen's buttons are read "
           "without them\n",
       }) {
    EXPECT_NE(t.warnings.find(warning), std::string::npos) << warning << "\n" << t.warnings;
  }
}

TEST(TranslateScript, AnElseWithoutAnIfGoesToItsBranch) {
  const Translated t = Translate("label start:\n    \"Open.\n    else:\n        \"Branch.\"\n", MakeCharacterNameTable({}, {}));
  ASSERT_FALSE(t.entries.empty());
  bool jumps = false;
  // The search includes `function() ` right before the jump, so an entry that tests a condition
  // first does not match. The line after the @ is left open.
  for (const std::string& entry : t.entries) jumps = jumps || entry.find("function() jump_out(\"start/else@") != std::string::npos;
  EXPECT_TRUE(jumps) << ::testing::PrintToString(t.entries);
}

// A statement that reads as a menu or a label only to the line classifier
// (a form feed inside its keyword) is no menu and no label: it passes
// through as a plain step, and the block it opens is left out.
TEST(TranslateScript, OnlyTheKeywordMakesAMenuOrALabel) {
  // The block under each statement holds a speech line, which would show up in the entries if the
  // block were carried.
  for (const char* statement : {"men\fu:", "lab\fel fake:"}) {
    const Translated t =
        Translate("label start:\n    " + std::string(statement) + "\n        m \"Sa\"\n    \"After.\"\n", Names());
    EXPECT_EQ(t.entries, (std::vector<std::string>{
                             Label("start"),
                             kPlain,
                             "\"After.\"",
                             "\"\", function() Flow.Return(); end ",
                         }))
        << statement;
    // The second statement would add a label "fake" if it were taken for one.
    EXPECT_EQ(t.labels, (std::vector<std::string>{"start=1"})) << statement;
  }
}

// Gives a label whose body nests `levels` blocks that `opener` opens, one
// blank deeper each, with a jump at the deepest.
std::string Nested(const std::string& opener, std::size_t levels) {
  // Line k + 1 holds the opener of level k, and the jump stands on line levels + 2. The indent
  // grows by one blank a level, so the text grows with the square of the levels.
  std::string text = "label start:\n";
  for (std::size_t k = 1; k <= levels; ++k) text += std::string(k, ' ') + opener + "\n";
  return text + std::string(levels + 1, ' ') + "jump deep\n";
}

// Tells whether some entry holds `part`. Searching for `jump_out("deep")` with its closing quote
// finds the innermost jump alone and not the jumps to block labels.
bool HasEntry(const Translated& t, const std::string& part) {
  return std::any_of(t.entries.begin(), t.entries.end(),
                     [&](const std::string& entry) { return entry.find(part) != std::string::npos; });
}

// Each block is a call deeper in the translation: past the bound a block is
// passed over, so that thousands of nested blocks cannot run out of stack.
TEST(TranslateScript, PassesOverABlockNestedPastTheBound) {
  // Both openers are tried, since conditions and loops each nest.
  for (const char* opener : {"if a:", "while a:"}) {
    // The body of the label is already 1 deep, so 199 blocks put the jump at depth 200, the last
    // that is carried. The empty warnings also show that a jump to a label the script lacks,
    // "deep", is not warned about here.
    const Translated within = Translate(Nested(opener, kDeepestBlock - 1), Names());
    EXPECT_EQ(within.warnings, "") << opener;
    EXPECT_TRUE(HasEntry(within, "jump_out(\"deep\")")) << opener;

    const Translated past = Translate(Nested(opener, kDeepestBlock), Names());
    EXPECT_EQ(past.warnings, "s.rpy:202: warning: not carried: a block nested more than 200 deep (1 statement(s) "
                             "from here); the port passes over it\n")
        << opener;
    EXPECT_FALSE(HasEntry(past, "jump_out(\"deep\")")) << opener;
    // The loss is counted once for the block passed over, not once per statement in it; the 5,000
    // levels below give 1 as well.
    EXPECT_EQ(past.counts.notCarried, 1u) << opener;

    // 5,000 levels (a 12 MB script) translate as far as the bound, with one warning.
    const Translated deep = Translate(Nested(opener, 5000), Names());
    EXPECT_EQ(deep.counts.notCarried, 1u) << opener;
    EXPECT_NE(deep.warnings.find("s.rpy:202: warning: not carried: a block nested more than 200 deep (4801 "),
              std::string::npos)
        << opener;
  }
}

// A statement or condition that is not carried and repeats in a script is
// one warning, with its count and first lines; each is still counted.
TEST(TranslateScript, WarnsOfARepeatedLossOnce) {
  const Translated t = Translate(
      "label start:\n"
      "    if check():\n"
      "        \"A.\"\n"
      "    $ renpy.pause(1.0)\n"
      "    if check():\n"
      "        \"B.\"\n"
      "    if other():\n"
      "        \"C.\"\n",
      Names());
  // Warnings are joined by what was lost, not by kind: `check()` and `other()` fail for the same
  // reason but stay apart. A loss met once carries no "on ... lines" ending.
  EXPECT_EQ(t.warnings,
            "s.rpy:2: warning: not carried: condition 'check()' (a function call); the port takes it as false; "
            "on 2 lines: 2, 5\n"
            "s.rpy:4: warning: not carried: 'renpy.pause(1.0)' ('renpy.pause' is no variable of the game); the port "
            "goes on without it\n"
            "s.rpy:7: warning: not carried: condition 'other()' (a function call); the port takes it as false\n");
  // Counts losses, not warnings: two for `check()`, one for the pause and one for `other()`,
  // against three warnings.
  EXPECT_EQ(t.counts.notCarried, 4u);
}

// Each say form Ren'Py reads, with the lines the port shows for it.
TEST(TranslateScript, SayFormsAsRenpyReadsThem) {
  struct Case {
    const char* script;  // the statements under "label start:"
    // The expected entries as Translate shapes them, without the label that opens the script and
    // the return that ends it.
    std::vector<std::string> shown;
  };
  // Speech under a speaker is shown inside quotes of its own, narration is not. A triple-quoted
  // string gives one entry per paragraph, joining lines within it, and a line of blanks parts
  // paragraphs like an empty one. `extend` repeats the text before it with the addition, under the
  // same speaker, and an attribute such as `happy` does not show.
  const std::vector<Case> cases = {
      {"    m\"Cold.\"\n", {"\"Mira\": \"\\\"Cold.\\\"\""}},
      {"    m 'called \"Kotlin\"?'\n", {"\"Mira\": \"\\\"called \\\"Kotlin\\\"?\\\"\""}},
      {"    'It\\'s \"late\".'\n", {"\"It's \\\"late\\\".\""}},
      {"    'Hackers' \"Hi.\"\n", {"\"Hackers\": \"\\\"Hi.\\\"\""}},
      {"    m \"\"\"One\n    line.\n\n    Two.\n      \n    Three.\"\"\"\n",
       {"\"Mira\": \"\\\"One line.\\\"\"", "\"Mira\": \"\\\"Two.\\\"\"", "\"Mira\": \"\\\"Three.\\\"\""}},
      {"    \"\"\"\n    A.\n\n    B.\n    \"\"\"\n", {"\"A.\"", "\"B.\""}},
      {"    m \"Wait\"\n    extend \", go.\"\n", {"\"Mira\": \"\\\"Wait\\\"\"", "\"Mira\": \"\\\"Wait, go.\\\"\""}},
      {"    centered \"Later.\"\n    vcentered \"Much later.\"\n", {"\"Later.\"", "\"Much later.\""}},
      {"    \"Dark.\"\n    extend happy \" Cold.\"\n", {"\"Dark.\"", "\"Dark. Cold.\""}},
      {"    guard \"Halt!\"\n    guard \"Who goes?\"\n", {"\"guard\": \"\\\"Halt!\\\"\"", "\"guard\": \"\\\"Who goes?\\\"\""}},
  };
  for (const Case& c : cases) {
    const Translated t = Translate(std::string("label start:\n") + c.script, Names());
    // The first and last entries are cut off by position, which fits since each case is a single
    // label that runs to the end of the file.
    std::vector<std::string> shown(t.entries.begin() + 1, t.entries.end() - 1);  // without label and return
    EXPECT_EQ(shown, c.shown) << c.script;
  }
  // The loop compares entries only, so the unlisted speaker is translated once more to check its
  // warning: both lines gathered into one.
  const Translated unknown = Translate("label start:\n    guard \"Halt!\"\n    guard \"Who goes?\"\n", Names());
  EXPECT_EQ(unknown.warnings,
            "s.rpy:2: warning: speaker 'guard' is no short name of charnames.txt; its lines are shown under 'guard' "
            "(list it in charnames.txt, with its display name in charnames_fixed.txt); on 2 lines: 2, 3\n");
}

}  // namespace
}  // namespace scriptfold
