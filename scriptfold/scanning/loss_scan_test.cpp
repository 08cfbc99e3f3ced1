/*
 * Feeds short scripts to NoteLosses and checks two results side by side: the warning texts, with
 * their line numbers and order, and the counts per kind of loss. The Ren'Py tests go through
 * NoteRenpy, which parses the text, reads its structure and notes the losses; the flat layout's
 * test makes the same calls itself with ReadFlatScript. Lines then cuts the collected diagnostics
 * into short strings to compare. Expected line numbers count from 1 at the first line of the
 * script text, so a line added to a script shifts those of the warnings after it.
 */
#include "scriptfold/scanning/loss_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scriptfold/structure/flat_reader.h"
#include "scriptfold/structure/renpy_reader.h"

namespace scriptfold {
namespace {

// A script's two results together, since a kind warns once but counts each time: two 'stop'
// statements give one warning and a count of 2.
struct Noted {
  std::vector<std::string> warnings;  // each "LINE: TEXT"
  ScriptCounts counts;
};

// Turns "s.rpy:2: warning: TEXT" into "2: TEXT", so that expectations need neither the path nor
// the severity. Each line of `text` has to end in a newline, because the next search starts one
// past the newline found. Empty text gives no lines.
std::vector<std::string> Lines(const std::string& text, const std::string& path) {
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < text.size();) {
    const std::size_t end = text.find('\n', k);
    std::string line = text.substr(k, end - k);
    if (line.starts_with(path + ":")) line = line.substr(path.size() + 1);
    const std::size_t warning = line.find(": warning: ");
    // 11 is the length of ": warning: " with both colons and both spaces; one ": " takes its place
    // between line number and text.
    if (warning != std::string::npos) line.replace(warning, 11, ": ");
    lines.push_back(line);
    k = end + 1;
  }
  return lines;
}

// The reader and NoteLosses are both given this table, so both take 'e' for the same character.
CharacterNameTable Names() { return MakeCharacterNameTable({"e"}, {"Eileen"}); }

// Runs a Ren'Py script through the steps in order: parse, read, mark, note. A null `images` stands
// for a game whose images are unknown: the reader gets no scene tags and no statement is marked as
// the game's own. The path "s.rpy" must match the one handed to Lines, or the prefix would stay
// on.
Noted NoteRenpy(std::string text, const GameImages* images, bool coloursMade = false) {
  ScriptLines script;
  EXPECT_EQ(ParseScriptText(std::move(text), script).status, LoadStatus::Read);
  Diagnostics diagnostics;
  diagnostics.path = "s.rpy";
  ScriptStructure structure =
      ReadRenpyScript(script, Names(), images != nullptr ? &images->sceneTags : nullptr, diagnostics);
  // Has to come before NoteLosses, which gets the game's own statements through the marked
  // structure.
  if (images != nullptr) MarkOwnStatements(structure, images->ownStatements);
  Noted noted;
  NoteLosses(structure, Names(), images, diagnostics, noted.counts, coloursMade);
  // The reader writes to the same diagnostics, so a warning of its own would show up here too and
  // break a test that compares the whole list.
  noted.warnings = Lines(diagnostics.text, "s.rpy");
  return noted;
}

// The counts are an array indexed by the kind's numeric value, hence the cast.
std::size_t Losses(const ScriptCounts& counts, LossKind kind) { return counts.losses[static_cast<std::size_t>(kind)]; }

// Covers what counts as a text tag or a variable. Closing tags such as {/b}, the doubled "{{" and
// "[[", the plain {w}, the menu condition's "{b}" and the Python string "[kept]" must all stay
// without a warning. Said text, narration, a menu's own line and a choice's caption are all read.
TEST(NoteLosses, TextTagsOncePerKindAndVariablesOncePerScript) {
  const Noted noted = NoteRenpy(
      "label start:\n"
      "    e \"A {b}bold{/b} [name] and {{braces}.\"\n"
      "    \"{i}Narrated{/i}, [[not a variable].\"\n"
      "    menu:\n"
      "        e \"Which {b}one{/b}?\"\n"
      "        \"{i}Left{/i}\" if x == \"{b}\":\n"
      "            pass\n"
      "    $ note = \"[kept]\"\n"
      "    e happy \"Hi{w}, {w=0.5}[who].\" with vpunch\n",
      nullptr);
  const std::vector<std::string> expected = {
      "2: text tag '{b}' is shown as written (2 time(s) in this script, the first here): the engine reads no Ren'Py "
      "text tags; take it out of the text, or make the engine's text display read it",
      "2: '[name]' is shown as written, not as the variable's value (2 variable(s) in brackets in this script, the "
      "first here): the engine fills in no variables; have it show the variable's value from STORE there (Flow.lua "
      "holds the game's variables), or write the text out",
      "3: text tag '{i}' is shown as written (2 time(s) in this script, the first here): the engine reads no Ren'Py "
      "text tags; take it out of the text, or make the engine's text display read it",
      "9: text tag '{w=0.5}' is shown as written (once in this script): the engine reads no Ren'Py text tags; take "
      "it out of the text, or make the engine's text display read it",
  };
  EXPECT_EQ(noted.warnings, expected);
  EXPECT_EQ(Losses(noted.counts, LossKind::TextTag), 5u);
  EXPECT_EQ(Losses(noted.counts, LossKind::Interpolation), 2u);
}

// Each kind of statement warns at its first line, though the script may repeat it. 'extend' and
// 'centered' bring no warning, and 'pause = 1' inside init python is code, so Pause stays at 1.
TEST(NoteLosses, StatementsThatPassThroughOncePerKind) {
  const Noted noted = NoteRenpy(
      "label start:\n"
      "    stop music fadeout 1.0\n"
      "    queue music \"b.ogg\"\n"
      "    play audio \"click.ogg\"\n"
      "    voice \"e01.ogg\"\n"
      "    e \"Voiced.\"\n"
      "    pause 1.0\n"
      "    extend \" More.\"\n"
      "    centered \"The end.\"\n"
      "    extend \" Even more.\"\n"
      "    show screen hud\n"
      "    hide screen hud\n"
      "    stop sound\n"
      "init python:\n"
      "    pause = 1\n",
      nullptr);
  // Asserted rather than expected, because the checks below index the list up to 5.
  ASSERT_EQ(noted.warnings.size(), 6u);
  EXPECT_EQ(noted.warnings[0],
            "2: 'stop music' passes through as a plain step (2 time(s) in this script, the first here): the port "
            "stops no sound, so a track plays on; where the silence matters, play a silent track there (play music "
            "\"silence.ogg\")");
  EXPECT_EQ(noted.warnings[1],
            "3: 'queue music' passes through as a plain step (once in this script): nothing is queued; play the "
            "track with 'play music' where it should start");
  // The prefix stops inside "once": "(on" is enough to tell a single use from "(2 time(s)" without
  // repeating the whole advice.
  EXPECT_TRUE(noted.warnings[2].starts_with("4: 'play audio' passes through as a plain step (on")) << noted.warnings[2];
  EXPECT_TRUE(noted.warnings[3].starts_with("5: 'voice' passes through as a plain step (on")) << noted.warnings[3];
  EXPECT_TRUE(noted.warnings[4].starts_with("7: 'pause' passes through as a plain step (on")) << noted.warnings[4];
  EXPECT_TRUE(noted.warnings[5].starts_with("11: 'show screen hud' passes through as a plain step (2 time(s) "))
      << noted.warnings[5];
  for (LossKind kind : {LossKind::Queue, LossKind::Channel, LossKind::Voice, LossKind::Pause}) {
    EXPECT_EQ(Losses(noted.counts, kind), 1u);
  }
  EXPECT_EQ(Losses(noted.counts, LossKind::Stop), 2u);
  EXPECT_EQ(Losses(noted.counts, LossKind::OwnSpeaker), 0u);  // carried as say statements
  EXPECT_EQ(Losses(noted.counts, LossKind::Screen), 2u);
}

// Statements that share LossKind::Statement still warn separately by name: camera, window and
// shake each get their own text. The 'rpy monologue' line, the 'sfx' line with its two strings and
// the menu's 'set' must bring no warning.
TEST(NoteLosses, StatementsWithoutAFormAndAtlBlocksAreNamed) {
  const Noted noted = NoteRenpy(
      "rpy monologue double\n"
      "label start:\n"
      "    camera:\n"
      "        zoom 1.2\n"
      "    window hide\n"
      "    show e happy:\n"
      "        xalign 0.5\n"
      "    window show dissolve\n"
      "    sfx \"door.ogg\" \"*Knock*\"\n"
      "    shake\n"
      "    menu:\n"
      "        set seen\n"
      "        \"On\":\n"
      "            pass\n",
      nullptr);
  const std::vector<std::string> expected = {
      "3: 'camera' passes through as a plain step (once in this script): the port moves and transforms no camera; "
      "where the view matters, make it part of the pictures",
      "5: 'window' passes through as a plain step (2 time(s) in this script, the first here): the port neither "
      "shows nor hides the text window by itself; where an empty screen matters, have the engine hide its text "
      "window there",
      "6: the ATL block of 'show e happy' is not carried (once in this script): the port shows the image where it "
      "ends up, without moving, zooming or fading it; where the motion matters, build it in the engine",
      "10: 'shake' passes through as a plain step (once in this script): the port knows no statement of that name; "
      "if the game registers it (renpy.register_statement), do in the engine what it does",
  };
  EXPECT_EQ(noted.warnings, expected);
  // One camera, two window statements and one shake. The ATL block of 'show e happy' is counted
  // apart, as Atl.
  EXPECT_EQ(Losses(noted.counts, LossKind::Statement), 4u);
  EXPECT_EQ(Losses(noted.counts, LossKind::Atl), 1u);
}

TEST(NoteLosses, AudioFilesOncePerFileWhereTheModuleOpensAnother) {
  const Noted noted = NoteRenpy(
      "label start:\n"
      "    play music \"audio/theme.ogg\"\n"
      "    play music \"audio/theme.opus\" fadein 1.0\n"
      "    play sound \"door.WAV\"\n"
      "    play music \"audio/theme.opus\"\n"
      "    play sound \"bell.OGG\"\n"
      "    play music tower_theme\n",
      nullptr);
  // The advice differs by what is wrong: .opus and .WAV files need converting, while bell.OGG is
  // Ogg already and needs only the name with the lower-case extension.
  const std::vector<std::string> expected = {
      "3: 'play music \"audio/theme.opus\"': the engine plays Ogg files only, and the module opens "
      "app0:/music/audio/theme.ogg; convert audio/theme.opus to Ogg Vorbis and put it there",
      "4: 'play sound \"door.WAV\"': the engine plays Ogg files only, and the module opens app0:/sfx/door.ogg; "
      "convert door.WAV to Ogg Vorbis and put it there",
      "6: 'play sound \"bell.OGG\"': the module opens app0:/sfx/bell.ogg, not bell.OGG; put the file there under "
      "that name",
  };
  EXPECT_EQ(noted.warnings, expected);
  EXPECT_EQ(Losses(noted.counts, LossKind::AudioFile), 3u);
}

// Sets up one image for each outcome; the last argument of AddImage tells a colour (true) from a
// picture (false). 'bg room' is a preloaded picture and loses nothing, and 'scene expression'
// names no image that could be checked.
TEST(NoteLosses, BackgroundsThatAreColoursMissingOrNotPreloaded) {
  GameImages images;
  images.foundFolder = true;
  AddImage(images, "bg room", false);
  AddImage(images, "cg kiss", false);
  AddImage(images, "harbour", false);
  AddImage(images, "bg sky", true);
  AddImage(images, "black", true);
  const Noted noted = NoteRenpy(
      "label start:\n"
      "    scene bg room\n"
      "    scene black with fade\n"
      "    scene bg sky\n"
      "    scene bg nowhere\n"
      "    scene cg kiss\n"
      "    scene harbour\n"
      "    scene bg nowhere\n"
      "    scene expression \"x.png\"\n"
      "    show e happy\n"
      "    with dissolve\n"
      "    hide e\n"
      "    with dissolve\n",
      &images);
  const std::vector<std::string> expected = {
      "3: 'scene black' shows a colour, not a picture, and the module changes the background to 'black' without "
      "preloading it; make a picture of that colour, save it as images/bg black.png and write 'scene bg black'",
      "3: transition 'fade' is not carried (2 transition(s) in this script, the first here): the port changes the "
      "background and hides characters at once; only the show of a character takes a transition; where it "
      "matters, give the engine's ChangeBackground or ClearCharacter a transition",
      "4: 'scene bg sky' shows a colour, not a picture; give the engine a picture of that colour as its background "
      "'sky'",
      "5: 'scene bg nowhere' names no image of the game (no images/bg nowhere.png, .jpg, .jpeg or .webp, and no "
      "image statement); add the picture as images/bg nowhere.png (or .jpg, .webp), or correct the name",
      "6: 'scene cg kiss': the module changes the background to 'kiss' without preloading it, since it preloads "
      "only images tagged bg or ev; rename the picture to images/bg kiss.png and write 'scene bg kiss'",
      "7: 'scene harbour': the module changes the background to 'harbour' without preloading it, since it "
      "preloads only images tagged bg or ev; rename the picture to images/bg harbour.png and write 'scene bg "
      "harbour'",
  };
  EXPECT_EQ(noted.warnings, expected);
  EXPECT_EQ(Losses(noted.counts, LossKind::Background), 5u);
  EXPECT_EQ(Losses(noted.counts, LossKind::Transition), 2u);  // the show of a character takes its own
  // Once the engine's folder holds a picture of each colour, preloaded, a colour loses nothing.
  const Noted made = NoteRenpy("label start:\n    scene black\n    scene bg sky\n    scene harbour\n", &images, true);
  ASSERT_EQ(made.warnings.size(), 1u);
  EXPECT_TRUE(made.warnings[0].starts_with("4: 'scene harbour'")) << made.warnings[0];
}

// With null images nothing can be called missing, yet 'scene black' still warns, as the name alone
// marks it as a colour.
TEST(NoteLosses, WithoutTheGamesImagesNoBackgroundIsSaidToBeMissing) {
  const Noted noted = NoteRenpy("label start:\n    scene bg nowhere\n    scene black\n", nullptr);
  ASSERT_EQ(noted.warnings.size(), 1u);
  EXPECT_TRUE(noted.warnings[0].starts_with("3: 'scene black' shows a colour, not a picture")) << noted.warnings[0];
}

TEST(NoteLosses, FlatLayoutSaidTextAudioFilesAndBackgroundsAsItsLinesCarryThem) {
  ScriptLines script;
  ASSERT_EQ(ParseScriptText("label ch_start:\n"
                            "e \"Hi {b}you{/b}{w}.\"\n"
                            "\"Narrated [name].\"\n"
                            "show e happy\n"
                            "$ x = \"{b}\"\n"
                            "play music \"theme.opus\"\n"
                            "play music theme\n"
                            "scene black\n"
                            "scene bg room\n"
                            "scene bl black\n"
                            "stop music\n",
                            script)
                .status,
            LoadStatus::Read);
  Diagnostics diagnostics;
  diagnostics.path = "s.rpy";
  ScriptCounts counts;
  NoteLosses(ReadFlatScript(script, Names()), Names(), nullptr, diagnostics, counts);
  const std::vector<std::string> warnings = Lines(diagnostics.text, "s.rpy");
  ASSERT_EQ(warnings.size(), 5u);
  EXPECT_TRUE(warnings[0].starts_with("2: text tag '{b}' is")) << warnings[0];
  // The wording differs from the Ren'Py layout's, which points to STORE and Flow.lua.
  EXPECT_EQ(warnings[1],
            "3: '[name]' is shown as written, not as the variable's value (once in this script): the engine fills in "
            "no variables; write the text out, or have the engine fill in the variable");
  EXPECT_EQ(warnings[2],
            "6: 'play music \"theme.opus\"': the engine plays Ogg files only, and the module opens "
            "app0:/music/theme.opus.ogg; convert theme.opus to Ogg Vorbis and put it there, or name it without quotes "
            "and extension ('play music theme')");
  EXPECT_TRUE(warnings[3].starts_with("8: 'scene black' shows a colour, not a picture")) << warnings[3];
  // 'scene black' and 'scene bl black' both lead to the background 'black', yet each is said on
  // its own.
  EXPECT_TRUE(warnings[4].starts_with(
      "10: 'scene bl black': the module changes the background to 'black' without preloading it, s"))
      << warnings[4];
  EXPECT_EQ(Losses(counts, LossKind::Stop), 0u);  // plain steps are the flat layout's own way
}

}  // namespace
}  // namespace scriptfold
