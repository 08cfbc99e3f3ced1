/*
 * Checks the plan of the engine's folder, and the two text readers it offers, against a game that
 * exists only in memory. TestGame sets a file list by hand and feeds script lines through
 * ReadContentsLine, so the plan tests lean on that reader too. Uses built with Use go to
 * PlanEngineFolder, and the jobs, messages, missing count and by-hand list are compared. Several
 * tests share the one game, so a change to it can alter what they expect.
 */
#include "scriptfold/assets/asset_plan.h"

#include <gtest/gtest.h>

#include "scriptfold/assets/game_contents.h"

namespace scriptfold {
namespace {

// A game whose files and definitions each row looks things up in.
GameContents TestGame() {
  GameContents game;
  // Capitals matter here: the gap rows ask for music/hub.ogg and meet Music/Hub.ogg, while eve
  // sad.PNG must be found and end as sad.png.
  game.files = {"Music/Hub.ogg",          "audio/Tower_Theme.opus", "audio/bell.wav",     "audio/door.ogg",
                "audio/evening.mp3",      "images/bg uni.jpg",      "images/bg sea.webp", "images/eileen happy.png",
                "images/eve/eve sad.PNG", "pics/hall.png",          "script.rpy"};
  // A line's place is its line number in messages: mira is fifth and bg rain eighth, quoted below
  // as script.rpy:5 and script.rpy:8.
  const char* script[] = {
      "image bg sky = \"#87ceeb\"",
      "image bg dusk = Solid((200, 100, 50))",
      "image bg hall = \"pics/hall.png\"",
      "image bg mix = Composite((1280, 720), (0, 0), \"a.png\")",
      "layeredimage mira:",
      "define audio.theme = \"<from 1.5 to 4 loop 2>audio/door.ogg\"",
      "define gui.init(1280, 720)",
      "image bg rain:",
  };
  for (std::uint32_t k = 0; k < std::size(script); ++k) ReadContentsLine(script[k], "script.rpy", k + 1, game);
  return game;
}

// AssetUse is filled by position and takes the tag before the written text, the reverse of the
// parameters here; swapped strings would still compile. The fixed 7 is the script line that
// messages show.
AssetUse Use(AssetUseKind kind, std::string engineName, std::string written, std::string tag = {}) {
  return {kind, std::move(engineName), std::move(tag), std::move(written), 7, true};
}

// Each use is planned alone, so the one job must be its own. The kind picks the destination's
// folder, the engine name the rest, and the extension follows the output: bell.wav ends as
// sfx/bell.ogg, bg sea.webp as backgrounds/sea.png.
TEST(PlanEngineFolder, FindsEachAssetsFileAndWhatItBecomes) {
  const struct {
    AssetUse use;
    AssetAction action;
    std::string source;
    std::string destination;
  } kRows[] = {
      {Use(AssetUseKind::Music, "audio/door", "\"audio/door.ogg\""), AssetAction::Sound, "audio/door.ogg",
       "music/audio/door.ogg"},
      // The same file played both ways goes into both folders.
      {Use(AssetUseKind::Sound, "audio/door", "\"audio/door.ogg\""), AssetAction::Sound, "audio/door.ogg",
       "sfx/audio/door.ogg"},
      {Use(AssetUseKind::Sound, "bell", "bell"), AssetAction::Sound, "audio/bell.wav", "sfx/bell.ogg"},
      {Use(AssetUseKind::Music, "evening", "audio.evening"), AssetAction::Sound, "audio/evening.mp3",
       "music/evening.ogg"},
      {Use(AssetUseKind::Music, "theme", "theme"), AssetAction::Sound, "audio/door.ogg", "music/theme.ogg"},
      {Use(AssetUseKind::Background, "uni", "bg uni"), AssetAction::Copy, "images/bg uni.jpg", "backgrounds/uni.jpg"},
      {Use(AssetUseKind::Background, "sea", "bg sea"), AssetAction::Webp, "images/bg sea.webp", "backgrounds/sea.png"},
      {Use(AssetUseKind::Background, "hall", "bg hall"), AssetAction::Copy, "pics/hall.png", "backgrounds/hall.png"},
      {Use(AssetUseKind::Background, "sky", "bg sky"), AssetAction::Colour, "", "backgrounds/sky.png"},
      {Use(AssetUseKind::Background, "dusk", "bg dusk"), AssetAction::Colour, "", "backgrounds/dusk.png"},
      {Use(AssetUseKind::Background, "black", "black"), AssetAction::Colour, "", "backgrounds/black.png"},
      {Use(AssetUseKind::Expression, "happy", "eileen happy", "eileen"), AssetAction::Copy, "images/eileen happy.png",
       "characters/eileen/happy.png"},
      // Pictures at any depth, named in lower case, attributes in any order.
      {Use(AssetUseKind::Expression, "sad", "eve sad", "eve"), AssetAction::Copy, "images/eve/eve sad.PNG",
       "characters/eve/sad.png"},
  };
  const GameContents game = TestGame();
  for (const auto& row : kRows) {
    const AssetPlan plan = PlanEngineFolder(game, "game", {{"game/s.rpy", {row.use}}});
    // Asserted, not merely expected, because the lines below index jobs[0].
    ASSERT_EQ(plan.jobs.size(), 1u) << row.destination << plan.messages;
    EXPECT_EQ(plan.jobs[0].action, row.action) << row.destination;
    EXPECT_EQ(plan.jobs[0].source, row.source) << row.destination;
    EXPECT_EQ(plan.jobs[0].destination, row.destination);
    // Holds for the theme row too, whose plan carries a warning: a dropped part of a prefix is not
    // a missing asset.
    EXPECT_EQ(plan.missing, 0u) << plan.messages;
  }
  const AssetPlan theme = PlanEngineFolder(game, "game", {{"s.rpy", {Use(AssetUseKind::Music, "theme", "theme")}}});
  // The define behind theme has the prefix "<from 1.5 to 4 loop 2>": from and to reach the clip,
  // and loop, which a clip cannot hold, becomes the warning below. Both numbers are exact in
  // binary, so plain equality works.
  EXPECT_EQ(theme.jobs[0].clip.from, 1.5);
  EXPECT_EQ(theme.jobs[0].clip.to, 4.0);
  EXPECT_EQ(
      theme.messages,
      "s.rpy:7: warning: 'play music theme': '<loop 2>' is not carried: music/theme.ogg holds the sound without it\n");
  const AssetPlan sky = PlanEngineFolder(game, "game", {{"s.rpy", {Use(AssetUseKind::Background, "sky", "bg sky")}}});
  // From the gui.init line of the test script, in place of the default 800.
  EXPECT_EQ(sky.jobs[0].width, 1280u);
  EXPECT_EQ(sky.jobs[0].colour.blue, 0xeb);
}

// Each row has one gap, but a gap need not cost the job: a file found only under another case is
// counted, reported and still planned. Tower_Theme is such a row although the file is spelled
// alike, since Ren'Py names the files of game/audio in lower case.
TEST(PlanEngineFolder, NamesTheGaps) {
  const struct {
    AssetUse use;
    std::string messages;
    std::size_t jobs;
  } kRows[] = {
      {Use(AssetUseKind::Music, "audio/gone", "\"audio/gone.ogg\""),
       "game/s.rpy:7: error: 'play music \"audio/gone.ogg\"': the game has no game/audio/gone.ogg, so "
       "music/audio/gone.ogg is not written\n",
       0},
      {Use(AssetUseKind::Music, "silence", "silence"),
       "game/s.rpy:7: error: 'play music silence': the game has no file for it (no define audio.silence and no "
       "game/audio/silence.*), so music/silence.ogg is not written\n",
       0},
      {Use(AssetUseKind::Background, "nowhere", "bg nowhere"),
       "game/s.rpy:7: error: 'scene bg nowhere': the game has no picture of image 'bg nowhere' (no game/images/bg "
       "nowhere.png, .jpg, .jpeg or .webp, and no image statement), so backgrounds/nowhere is not written\n",
       0},
      // Found only when case is ignored: named, and written all the same.
      {Use(AssetUseKind::Music, "music/hub", "\"music/hub.ogg\""),
       "game/s.rpy:7: error: 'play music \"music/hub.ogg\"': the game has no game/music/hub.ogg, only "
       "game/Music/Hub.ogg, whose name differs in case (Ren'Py finds it only where case does not count); "
       "music/music/hub.ogg is written from it; rename the game's file to match the script, or the script to match "
       "the file\n",
       1},
      {Use(AssetUseKind::Music, "Tower_Theme", "Tower_Theme"), "differs in case", 1},
      {Use(AssetUseKind::Background, "Uni", "bg Uni"), "differs in case", 1},
      {Use(AssetUseKind::Sound, "../../x", "\"../../x.ogg\""), "sfx/../../x would lie outside the engine's folder", 0},
  };
  const GameContents game = TestGame();
  for (const auto& row : kRows) {
    const AssetPlan plan = PlanEngineFolder(game, "game", {{"game/s.rpy", {row.use}}});
    // A search, not equality, because some rows give only a telling part of the message.
    EXPECT_NE(plan.messages.find(row.messages), std::string::npos) << plan.messages;
    EXPECT_EQ(plan.missing, 1u) << row.use.written;
    EXPECT_EQ(plan.jobs.size(), row.jobs) << row.use.written;
  }
}

// Both scripts use bg gone and mira smile, and each must be judged once for the whole plan. Of the
// four distinct uses, three need work by hand and bg gone is missing, so no job is left.
TEST(PlanEngineFolder, ListsCompositesAndJudgesEachAssetOnce) {
  const GameContents game = TestGame();
  const AssetPlan plan = PlanEngineFolder(
      game, "game",
      {{"a.rpy",
        {Use(AssetUseKind::Expression, "smile", "mira smile", "mira"), Use(AssetUseKind::Background, "mix", "bg mix"),
         Use(AssetUseKind::Background, "gone", "bg gone"), Use(AssetUseKind::Background, "rain", "bg rain")}},
       {"b.rpy",
        {Use(AssetUseKind::Background, "gone", "bg gone"),
         Use(AssetUseKind::Expression, "smile", "mira smile", "mira")}}});
  EXPECT_TRUE(plan.jobs.empty());
  EXPECT_EQ(plan.missing, 1u);  // bg gone, named once
  ASSERT_EQ(plan.byHand.size(), 3u);
  EXPECT_EQ(plan.byHand[0], "characters/mira/smile: layeredimage mira (game/script.rpy:5), attributes 'smile'");
  // 52 is the length of the expected text, so only the start of the line is compared; change both
  // together.
  EXPECT_EQ(plan.byHand[1].substr(0, 52), "backgrounds/mix: image bg mix = Composite((1280, 720");
  // An ATL block is composed too, not a missing file.
  EXPECT_EQ(plan.byHand[2], "backgrounds/rain: image bg rain: (an ATL block) (game/script.rpy:8), attributes 'rain'");
}

// No script is given, so the warnings come from the file list alone. Music and music clash as
// folders although their files differ. Full equality also fixes the order of the messages.
TEST(PlanEngineFolder, NamesAFolderWithTwoSpellingsOfOneName) {
  GameContents game;
  game.files = {"Music/a.ogg", "audio/Hub.ogg", "audio/hub.ogg", "music/b.ogg"};
  const AssetPlan plan = PlanEngineFolder(game, "game", {});
  EXPECT_EQ(plan.messages,
            "game/audio: warning: holds both 'Hub.ogg' and 'hub.ogg', names that differ only in case; the engine's "
            "folder tells them apart where Ren'Py may not: keep one\n"
            "game: warning: holds both 'Music' and 'music', names that differ only in case; the engine's folder tells "
            "them apart where Ren'Py may not: keep one\n");
}

// An unreadable number spoils the whole prefix: "<from x loop 1>" leaves the clip at 0 and -1 and
// goes to notCarried entire. Without a closing ">" there is no prefix, and the text comes back
// unchanged.
TEST(ReadAudioPrefix, KeepsFromAndToAndNamesTheRest) {
  const struct {
    std::string_view file;
    std::string_view rest;
    double from;
    double to;
    std::string_view notCarried;
  } kRows[] = {
      {"a.ogg", "a.ogg", 0, -1, ""},
      {"<from 1.0 to 5.0>a.ogg", "a.ogg", 1, 5, ""},
      {"<to 2>music/a b.ogg", "music/a b.ogg", 0, 2, ""},
      {"<silence 3.0>", "", 0, -1, "silence 3.0"},
      {"<from x loop 1>a.ogg", "a.ogg", 0, -1, "from x loop 1"},
      {"<unclosed a.ogg", "<unclosed a.ogg", 0, -1, ""},
  };
  for (const auto& row : kRows) {
    // Fresh for each row, since the function writes through references and untouched defaults are
    // part of the check.
    AudioClip clip;
    std::string notCarried;
    EXPECT_EQ(ReadAudioPrefix(row.file, clip, notCarried), row.rest);
    EXPECT_EQ(clip.from, row.from) << row.file;
    EXPECT_EQ(clip.to, row.to) << row.file;
    EXPECT_EQ(notCarried, row.notCarried);
  }
}

// Six digits give an opaque colour. In the short form each digit is doubled: in #f008 the f is
// 0xff and the 8 an alpha of 0x88. Five digits, digits that are not hexadecimal and a text without
// "#" are refused.
TEST(ReadColour, ReadsRenpysColourTexts) {
  Rgba colour;
  ASSERT_TRUE(ReadColour("#87ceeb", colour));
  EXPECT_EQ(colour.red, 0x87);
  EXPECT_EQ(colour.alpha, 255);
  ASSERT_TRUE(ReadColour("#f008", colour));
  EXPECT_EQ(colour.red, 255);
  EXPECT_EQ(colour.alpha, 0x88);
  ASSERT_TRUE(ReadColour("#00000080", colour));
  EXPECT_EQ(colour.alpha, 0x80);
  EXPECT_FALSE(ReadColour("#12345", colour));
  EXPECT_FALSE(ReadColour("#ggg", colour));
  EXPECT_FALSE(ReadColour("red", colour));
}

}  // namespace
}  // namespace scriptfold
