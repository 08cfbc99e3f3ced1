/*
 * Runs the writing of the engine's folder on real files in a temporary folder. The first test
 * sends a small game through the whole program twice: once to see which files, messages and counts
 * come out, and again to see that nothing is rewritten. The second calls WriteEngineFolder
 * directly, as the terminal flag is set in its request. MakeGame, the expected counts and the
 * quoted line numbers depend on each other, so a change to the game's script must be carried
 * through all of them.
 */
#include "scriptfold/driver/engine_folder.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>
#include <webp/encode.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "scriptfold/assets/picture_convert.h"
#include "scriptfold/driver/batch_driver.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scoped_temp_dir.h"

namespace scriptfold {
namespace {

namespace fs = std::filesystem;
using testsupport::ReadBytes;
using testsupport::ScopedCurrentDir;
using testsupport::ScopedTempDir;
using testsupport::WriteBytes;

// Gives nothing; writes a second of silence to `path` in `format`.
void WriteSilence(const fs::path& path, int format) {
  fs::create_directories(path.parent_path());
  SF_INFO info{};
  // 22050 samples at 22050 per second make exactly one second, the "1 s" that the warning about
  // the stretch from 9 s quotes.
  info.samplerate = 22050;
  info.channels = 1;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  // A failed ASSERT leaves this helper only, not the test that called it, and it needs a function
  // that returns void.
  ASSERT_NE(file, nullptr);
  const std::vector<float> samples(22050, 0.0f);
  sf_writef_float(file, samples.data(), 22050);
  sf_close(file);
}

// Gives nothing; lays out a small game, with a WebP background, a WAV track,
// an Ogg sound whose name the script writes in another case, a character's
// picture, a colour, a file it lacks and a stretch past a track's end.
void MakeGame() {
  WriteBytes("charnames.txt", "e\neileen\n");
  WriteBytes("charnames_fixed.txt", "Eileen\nEileen\n");
  WriteBytes("scriptfiles.txt", "game/script.rpy\n");
  fs::create_directory("output");
  // The size given here is the size of the pictures made from a colour: sky.png is expected to be
  // 320 by 200.
  WriteBytes("game/gui.rpy", "init python:\n    gui.init(320, 200)\n");
  WriteBytes("game/script.rpy",
             "define e = Character(\"Eileen\", image=\"eileen\")\n"
             "image bg sky = \"#87ceeb\"\n"
             "label start:\n"
             "    scene bg sea\n"
             "    play music \"audio/theme.wav\"\n"
             "    show eileen happy\n"
             "    e \"Hello.\"\n"
             "    scene bg sky\n"
             "    scene black\n"
             "    play sound \"audio/Door.ogg\"\n"
             "    play music \"audio/gone.ogg\"\n"
             "    play music \"<from 9>audio/theme.wav\"\n"
             "    return\n");
  WriteSilence("game/audio/theme.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  WriteSilence("game/audio/door.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS);
  WriteBytes("game/images/eileen happy.png", SolidPng({1, 2, 3, 255}, 8, 8));
  const std::vector<std::uint8_t> rgb(4 * 4 * 3, 90);
  std::uint8_t* webp = nullptr;
  // The stride is 12 bytes, four pixels of three. The encoder allocates the result, so it is freed
  // by WebPFree, after its bytes have been copied into the string.
  const std::size_t size = WebPEncodeLosslessRGB(rgb.data(), 4, 4, 12, &webp);
  WriteBytes("game/images/bg sea.webp", std::string(reinterpret_cast<const char*>(webp), size));
  WebPFree(webp);
}

// Gives each file under `folder` with its time stamp.
std::map<std::string, fs::file_time_type> Stamps(const fs::path& folder) {
  // Folders are walked in no fixed order; the map sorts by path, so two snapshots can be compared
  // and the names listed directly.
  std::map<std::string, fs::file_time_type> stamps;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) stamps[entry.path().string()] = entry.last_write_time();
  }
  return stamps;
}

TEST(WriteEngineFolder, WritesEveryAssetNamesTheGapsAndWritesNothingAgain) {
  const ScopedTempDir folder;
  const ScopedCurrentDir inside(folder.path);
  MakeGame();
  std::ostringstream out;
  std::ostringstream err;
  // The result is 1 because two assets are missing or misnamed, although every planned file is
  // written.
  EXPECT_EQ(RunScriptfold({"--renpy", "--assets", "engine", "-j", "2"}, {out, err}), 1);
  // Converted are the WebP picture, the WAV track and its stretch; copied are Eileen's PNG and the
  // Ogg sound; made are the sky and black backgrounds.
  EXPECT_NE(out.str().find("Engine folder engine: 7 file(s): 3 converted, 2 copied, 2 made, 0 up to date; "),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("; 2 asset(s) missing or named in another case\n\nfailed!"), std::string::npos);
  // A name in another case is an error and counts among the gaps, yet the sound is still written,
  // under the name the script uses.
  EXPECT_NE(err.str().find("game/script.rpy:10: error: 'play sound \"audio/Door.ogg\"': the game has no "
                           "game/audio/Door.ogg, only game/audio/door.ogg"),
            std::string::npos)
      << err.str();
  EXPECT_NE(err.str().find("game/script.rpy:11: error: 'play music \"audio/gone.ogg\"': the game has no "
                           "game/audio/gone.ogg, so music/audio/gone.ogg is not written\n"),
            std::string::npos);
  EXPECT_NE(err.str().find("game/script.rpy:12: warning: 'play music \"<from 9>audio/theme.wav\"': "
                           "game/audio/theme.wav: the stretch from 9 s holds none of its 1 s, so the file written "
                           "holds no sound\n"),
            std::string::npos);
  const std::map<std::string, fs::file_time_type> first = Stamps("engine");
  std::vector<std::string> names;
  for (const auto& [name, stamp] : first) names.push_back(name);
  // The stretch keeps its "<from 9>" in the file name, so it does not collide with the whole
  // track. It is listed first because '<' sorts before 'a'.
  EXPECT_EQ(names, (std::vector<std::string>{"engine/backgrounds/black.png", "engine/backgrounds/sea.png",
                                             "engine/backgrounds/sky.png", "engine/characters/eileen/happy.png",
                                             "engine/music/<from 9>audio/theme.ogg", "engine/music/audio/theme.ogg",
                                             "engine/sfx/audio/Door.ogg"}));
  EXPECT_EQ(ReadBytes("engine/sfx/audio/Door.ogg"), ReadBytes("game/audio/door.ogg"));  // Ogg Vorbis: copied
  EXPECT_EQ(ReadBytes("engine/backgrounds/sky.png"), SolidPng({0x87, 0xce, 0xeb, 255}, 320, 200));

  // What a killed run left goes; what is up to date stays as it is.
  const pid_t child = ::fork();
  // The child ends at once and is waited for, which yields the number of a process that is no
  // longer running. _exit keeps it from running the parent's exit handlers or flushing its
  // buffers.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // The process number in the name marks the file as the temporary of a run that has ended.
  const std::string leftover = "engine/backgrounds/sea.png.tmp" + std::to_string(child) + "-0k3x9";
  WriteBytes(leftover, "half a pict");
  out.str("");
  // Still 1: the gaps are found again on each run, even when there is nothing left to write.
  EXPECT_EQ(RunScriptfold({"--renpy", "--assets", "engine"}, {out, err}), 1);
  EXPECT_NE(out.str().find("7 file(s): 0 converted, 0 copied, 0 made, 7 up to date; 0.0 MB written"), std::string::npos)
      << out.str();
  // One comparison covers both claims: a leftover still there would be an extra entry, and a
  // rewritten file would have a new time.
  EXPECT_EQ(Stamps("engine"), first);
}

// Progress goes to a terminal only, as one line rewritten in place and ended once.
TEST(WriteEngineFolder, ShowsProgressOnATerminalOnly) {
  const ScopedTempDir folder;
  const ScopedCurrentDir inside(folder.path);
  WriteBytes("game/script.rpy", "label start:\n    scene black\n");
  const LineList scripts = {"game/script.rpy"};
  const std::vector<ScriptAssetUses> uses = {
      {"game/script.rpy", {{AssetUseKind::Background, "black", {}, "black", 2, true}}}};
  for (const bool terminal : {false, true}) {
    // Without this the second round would find black.png up to date and report it as kept, not
    // made.
    fs::remove_all("engine");
    std::ostringstream out;
    std::ostringstream err;
    // The request holds references to `scripts` and `uses`, so both must outlive the call.
    EXPECT_TRUE(WriteEngineFolder({"engine", scripts, uses, 1, terminal}, out, err));
    // A single job gives one update, as the step is raised from 0 to 1, and one line end. The
    // small picture stays under 50000 bytes and so shows as 0.0 MB.
    EXPECT_EQ(err.str(), terminal ? "\rassets: 1/1 files, 0.0 MB written\n" : "") << terminal;
    EXPECT_EQ(out.str(), "Engine folder engine: 1 file(s): 0 converted, 0 copied, 1 made, 0 up to date; 0.0 MB written\n");
  }
}

}  // namespace
}  // namespace scriptfold
