/*
 * Feeds small Ren'Py scripts, written as string literals, through the steps of a conversion and
 * compares the result with an exact expected text. ScanOf parses each file and adds it to one
 * scan; ListsOf settles that scan and flattens it to pairs followed by notes, so a single
 * comparison fixes names, order and warnings together. The table tests run one script per case,
 * while tests that depend on the order of files pass several. The play order test works from the
 * scan directly, with no names settled.
 */
#include "scriptfold/setup/game_definitions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace scriptfold {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;  // path and text, in path order

// One scan collects over the whole list, so "first" in the results means first in `files`. Nothing
// here sorts them: the caller must give them in path order.
GameScan ScanOf(const Files& files) {
  GameScan scan;
  for (const auto& [path, text] : files) {
    ScriptLines script;
    // EXPECT rather than ASSERT, because a fatal gtest assertion needs a function that returns
    // void. A file that fails to parse is reported by its path and the scan still goes on.
    EXPECT_EQ(ParseScriptText(text, script).status, LoadStatus::Read) << path;
    ScanGameScript(path, script, scan);
  }
  return scan;
}

// The name lists as "short=display" lines, then the notes.
std::string ListsOf(const Files& files) {
  const GameNames names = SettleGameNames(ScanOf(files));
  std::string text;
  // An empty display name still gives a line, such as "nv=", which tells a character listed
  // without a name from one left out.
  for (const NamePair& pair : names.pairs) text += pair.shortName + "=" + pair.displayName + "\n";
  return text + names.notes;
}

struct Case {
  const char* script;
  const char* lists;  // ListsOf the script as d.rpy
};

// Empty expected lists mean neither a pair nor a note: the line is not taken for a character
// definition at all, which differs from a definition that is recognized and then left out with a
// warning.
TEST(CharacterDefinitions, ReadEveryFormOfTheName) {
  const Case cases[] = {
      {"define e = Character(\"Eileen\")", "e=Eileen\n"},
      {"define e = Character('Eileen', color=\"#c8ffc8\")", "e=Eileen\n"},
      {"define e = Character(_(\"Eileen\"))", "e=Eileen\n"},
      {"define e = Character( _ ( 'Eileen' ) , what_italic=True)", "e=Eileen\n"},
      {"$ e = Character(\"Eileen\")", "e=Eileen\n"},
      {"    $e=Character (\"Eileen\")  # Character(", "e=Eileen\n"},
      {"define -2 e = Character(\"Eileen\")", "e=Eileen\n"},
      {"define 10 e = Character(\"Eileen\")", "e=Eileen\n"},
      {"define e = Character(kind=adv, name=\"Eileen\")", "e=Eileen\n"},
      {"define e = Character(u\"Eileen\")", "e=Eileen\n"},
      // Escapes are resolved: the list holds the plain name.
      {"define e = Character(\"Say \\\"hi\\\"\")", "e=Say \"hi\"\n"},
      {"define e = Character('It\\'s me')", "e=It's me\n"},
      {"define e = Character(\"Ren\\u00e9e \\\\ \\x41\\101 \\q\")", "e=Ren\xC3\xA9" "e \\ AA \\q\n"},
      {"define e = Character(r\"C:\\new\")", "e=C:\\new\n"},
      // Brackets, quotes and "#" inside strings do not count.
      {"define e = Character(\"Dr. (Who\", color=\")\", who_prefix=\"#[\")", "e=Dr. (Who\n"},
      {"define e = Character(\"x\", what_style={\"a\": (1, 2)}, y=[\"(\"])", "e=x\n"},
      // Read whole across lines, comments and a continued string included.
      {"define n = Character(\n  # the postmistress (\"a\n  _(\"Nuala\"),\n  color=\"#9fd3ff\",\n)", "n=Nuala\n"},
      {"define e = Character(\"Ei\\\nleen\",\n\n    image=\"eileen\")", "e=Eileen\neileen=Eileen\n"},
      // Not character definitions.
      {"define config.name = Character(\"X\")\n$ store.e = Character(\"X\")\ndefault e = Character(\"X\")", ""},
      // A narrator with a look of its own has no name: its lines are narration.
      {"define nv = Character(None, kind=nvl, what_color=\"#fff\")", "nv=\n"},
      // Python code defines characters without define or $; screens define none.
      {"init python:\n    e = Character(\"Eileen\")\nscreen s():\n    $ f = Character(\"F\")", "e=Eileen\n"},
      {"define e = Characters(\"X\")\ndefine e = MyCharacter(\"X\")\n$ e += Character(\"X\")\ne \"Character(x)\"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ListsOf({{"d.rpy", c.script}}), c.lists) << c.script;
}

// The line in a note is where the definition starts, not where the trouble shows: the unclosed
// call after a lone "x" line is reported at d.rpy:2.
TEST(CharacterDefinitions, LeaveOutWhatGivesNoUsableNameWithANote) {
  // Character(None) is listed with an empty name, so it holds its short name like any other: in
  // the last case the later "B" is refused as defined again.
  const Case cases[] = {
      {"define ow = Character(kind=o, what_italic=True)",
       "d.rpy:1: warning: character 'ow' left out: it gives no name (kind= only)\n"},
      {"define e = Character()", "d.rpy:1: warning: character 'e' left out: it gives no name (no arguments)\n"},
      {"define e = Character(color=\"#fff\")",
       "d.rpy:1: warning: character 'e' left out: it gives no name (keyword arguments only)\n"},
      {"define e = Character(e_name)", "d.rpy:1: warning: character 'e' left out: its name is not a string literal\n"},
      {"define e = Character(\"E\" + \"x\")",
       "d.rpy:1: warning: character 'e' left out: its name is not a string literal\n"},
      {"define e = Character(f\"E\")", "d.rpy:1: warning: character 'e' left out: its name is not a string literal\n"},
      {"define e = Character(\"Two\\nlines\")",
       "d.rpy:1: warning: character 'e' left out: its name holds a line break\n"},
      {"define e = Character(\"// narrator\")",
       "d.rpy:1: warning: character 'e' left out: its name starts with //, which the name list reads as a "
       "comment\n"},
      {"x\ndefine e = Character(\"Eileen\",\n  color=\"#fff\"",
       "d.rpy:2: warning: character 'e' left out: its call never closes\n"},
      {"define e = Character(\"Eileen)\n\"x\")",
       "d.rpy:1: warning: character 'e' left out: a string in it does not close on its line\n"},
      // A new definition or a label ends a call left open; it is read as it is.
      {"define e = Character(\"E\",\ndefine f = Character(\"F\")",
       "f=F\nd.rpy:1: warning: character 'e' left out: its call never closes\n"},
      {"define e = Character(\"E\",\nlabel start:\n$ g = Character(\"G\")",
       "g=G\nd.rpy:1: warning: character 'e' left out: its call never closes\n"},
      // A keyword argument named label on a line of its own does not.
      {"define e = Character(\"E\",\n    label = 1)", "e=E\n"},
      // The first definition of a short name stays; one left out does not count.
      {"define e = Character(\"A\")\n$ e = Character(\"B\")",
       "e=A\nd.rpy:2: warning: character 'e' left out: defined again (first at d.rpy:1)\n"},
      {"define e = Character(None)\ndefine e = Character(\"B\")",
       "e=\nd.rpy:2: warning: character 'e' left out: defined again (first at d.rpy:1)\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(ListsOf({{"d.rpy", c.script}}), c.lists) << c.script;
}

// The variable is looked up only when the names are settled, so a string in b.rpy can name a
// character from a.rpy. The renpy.input line does not take the place of the first string: `pname`
// gets "Wren" from the default, and the later "Other" changes nothing.
TEST(CharacterDefinitions, DynamicCharacterTakesTheFirstStringGivenToItsVariable) {
  // Given after the definition, in a later file; an input call is no string.
  EXPECT_EQ(ListsOf({{"a.rpy", "define p = DynamicCharacter('pname', color=\"#fff\")\n"
                               "$ pname = renpy.input(\"Name?\")\n"},
                     {"b.rpy", "default pname = _(\"Wren\")  # asked later\n$ pname = \"Other\"\n"}}),
            "p=Wren\n");
  // Given before it; define counts as well as $.
  EXPECT_EQ(ListsOf({{"d.rpy", "define who = 'First'\n$ who = \"Second\"\n$ w = DynamicCharacter(\"who\")\n"}}),
            "w=First\n");
  // Two different failures: 'nobody' is a known variable name that never receives a string, while
  // the unquoted name_var is an expression, so there is no variable name to look up.
  EXPECT_EQ(ListsOf({{"d.rpy", "define q = DynamicCharacter('nobody')\n$ nobody = renpy.input(\"?\")\n"
                               "define r = DynamicCharacter(name_var)"}}),
            "d.rpy:1: warning: character 'q' left out: it takes its name from 'nobody', which is given no string\n"
            "d.rpy:3: warning: character 'r' left out: its name is not a string literal\n");
}

TEST(FunctionSpeakers, AreListedAfterTheCharactersWithTheNameOfTheCharactersTheyCall) {
  // These go into z.rpy, scanned after d.rpy, so the functions call characters not yet seen. Both
  // share the display name "[name]", which lets a function calling the two agree without a note.
  const char* happySad = "define n_happy = Character(\"[name]\")\ndefine n_sad = Character('[name]')\n";
  // A function that calls no character directly is dropped silently; a note appears only when it
  // calls characters that were themselves left out, as `w` does with `x`, or when its name is
  // taken. Passing n_happy as an argument or calling x.n_sad is not a direct call. When names
  // differ, only the differing character is mentioned: `e`, but not n_sad, which agrees with
  // n_happy.
  const Case cases[] = {
      // The characters agree, defined after the calls; any init python block counts.
      {"init -1 python:\n    def n(what, **kwargs):\n        if mood == \"happy\":\n"
       "            n_happy(what, **kwargs)\n        else:\n            n_sad(what, **kwargs)\n",
       "n_happy=[name]\nn_sad=[name]\nn=[name]\n"},
      {"init:\n    python:\n        def n(what):\n            return n_sad (what) or \"n_happy(\"\n",
       "n_happy=[name]\nn_sad=[name]\nn=[name]\n"},
      // No character called directly, none with its text, or not in init python: no speaker.
      {"init python:\n    def n(what):\n        renpy.say(n_happy, what)\n        x.n_sad(what)\n"
       "    def m():\n        n_happy(\"Hi\")\n    def o(what):\n        say(what)\n",
       "n_happy=[name]\nn_sad=[name]\n"},
      {"python:\n    def n(what):\n        n_happy(what)\nlabel start:\n    python:\n        def m(what):\n"
       "            n_happy(what)\ninit python:\n    class Voice:\n        def __call__(self, what):\n"
       "            n_happy(what)\n",
       "n_happy=[name]\nn_sad=[name]\n"},
      // A local function's calls are its function's.
      {"init python:\n    def n(what):\n        def inner(text):\n            n_sad(text)\n        inner(what)\n",
       "n_happy=[name]\nn_sad=[name]\nn=[name]\n"},
      // The first character's name, with a note, when they differ.
      {"define e = Character(\"Eileen\")\ninit python:\n    def n(what):\n        n_happy(what)\n        e(what)\n"
       "        n_sad(what)\n",
       "e=Eileen\nn_happy=[name]\nn_sad=[name]\nn=[name]\n"
       "d.rpy:3: warning: function speaker 'n' is listed as '[name]', the name of 'n_happy', the first character it "
       "calls; 'e' is named 'Eileen'\n"},
      // Left out: its characters are not listed, or its name is taken.
      {"define x = Character(kind=n_happy)\ninit python:\n    def w(what):\n        x(what)\n"
       "    def n_sad(what):\n        n_happy(what)\n    def v(what):\n        n_happy(what)\n"
       "    def v(what, **kw):\n        n_sad(what)\n",
       "n_happy=[name]\nn_sad=[name]\nv=[name]\n"
       "d.rpy:1: warning: character 'x' left out: it gives no name (kind= only)\n"
       "d.rpy:3: warning: function speaker 'w' left out: none of the characters it calls is listed\n"
       "d.rpy:5: warning: function speaker 'n_sad' left out: 'n_sad' is a character too (at z.rpy:2)\n"
       "d.rpy:9: warning: function speaker 'v' left out: defined again (first at d.rpy:7)\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(ListsOf({{"d.rpy", c.script}, {"z.rpy", happySad}}), c.lists) << c.script;
}

// The show lines stand in a.rpy, before any character is known, so tags must be kept and matched
// after the last file.
TEST(ImageTags, ImageKeywordsFirstThenShowTagsEqualToALoweredDisplayName) {
  // The tag 'e' adds no pair, as that short name is already listed. "show Odile" matches nothing
  // because only the display name is lowered, and "show screen" names no tag. Lowering leaves the
  // bytes C3 89 as they are, so the tag with C3 89 matches and the one with C3 A9 does not. "kim"
  // equals both Kim and KIM lowered and goes to the first, `k`.
  const Files files = {
      {"a.rpy",
       "label start:\n"
       "    show odile happy at left\n"
       "    show screen eileen\n"
       "    show Odile\n"
       "    show eileen:\n"
       "    show sylvie\n"
       "    show baker\n"
       "    show m\xC3\x89lanie\n"
       "    show m\xC3\xA9lanie\n"},
      {"b.rpy",
       "define o = Character(\"Odile\", image=\"baker\")\n"
       "define e = Character(\"Eileen\", image='e')\n"
       "define m = Character(\"M\xC3\x89LANIE\")\n"
       "define k = Character(\"Kim\")\n"
       "define k2 = Character(\"KIM\", image=\"two words\")\n"
       "show kim\n"
       "show odile\n"},
  };
  EXPECT_EQ(ListsOf(files),
            "o=Odile\ne=Eileen\nm=M\xC3\x89LANIE\nk=Kim\nk2=KIM\n"
            "baker=Odile\n"
            "odile=Odile\neileen=Eileen\nm\xC3\x89lanie=M\xC3\x89LANIE\nkim=Kim\n"
            "b.rpy:5: warning: image tag 'two words' of character 'k2' left out: it is not one word\n");
  // The flattened text does not show where characters end and image tags begin, so the boundary is
  // checked on the settled names: five characters, then baker and four show tags, ten pairs in
  // all.
  const GameNames names = SettleGameNames(ScanOf(files));
  EXPECT_EQ(names.characters, 5u);
  EXPECT_EQ(names.pairs.size(), 10u);
}

TEST(PlayOrder, StartScriptFirstThenTheOtherLabelScriptsInPathOrder) {
  // Neither "labels x:" nor "label = 1" defines a label, so a.rpy is absent. An indented label
  // start with parameters counts, and c/d.rpy moves to the front without being listed twice. The
  // second label start, in z.rpy, changes nothing: that script keeps its scanned place after
  // b.rpy.
  EXPECT_EQ(PlayOrder(ScanOf({{"a.rpy", "define e = Character(\"E\")\nlabels x:\n    label = 1\n"},
                              {"b.rpy", "label intro:\n"},
                              {"c/d.rpy", "init:\n    label start(route=1):\n"},
                              {"z.rpy", "label start:\n"}})),
            (LineList{"c/d.rpy", "b.rpy", "z.rpy"}));
  // A commented-out label start does not count. With no start script the scanned order stands
  // unchanged.
  EXPECT_EQ(PlayOrder(ScanOf({{"a.rpy", "label a:"}, {"b.rpy", "# label start:\nlabel b:"}})),
            (LineList{"a.rpy", "b.rpy"}));
}

}  // namespace
}  // namespace scriptfold
