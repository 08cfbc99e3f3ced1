/*
 * Checks the exact wording of the two hint functions against small folder trees that each test
 * builds under its own temporary folder. The folder is handed over as an argument, so the working
 * directory plays no part, although the messages say "here" and "./output". Within a test the
 * later checks build on the files made before them, so their order matters.
 */
#include "scriptfold/driver/porter_hints.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/scoped_temp_dir.h"

namespace scriptfold {
namespace {

namespace fs = std::filesystem;

// Makes the parent folders first, because an ofstream creates no folders and would fail here
// without a word.
void Touch(const fs::path& path) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "x\n";
}

TEST(MissingInputsHint, SaysWhatIsMissingAndWhereToRunInit) {
  testsupport::ScopedTempDir dir;
  const fs::path top = dir.path / "lantern";
  fs::create_directories(top / "game");
  EXPECT_EQ(MissingInputsHint(top, true),
            "scriptfold: scriptfiles.txt, charnames.txt and charnames_fixed.txt are missing here, so the batch has "
            "nothing to convert: this folder holds game/: run 'scriptfold --init' (it writes them from the game's .rpy "
            "files and makes output/) here first\n");
  // Inside game/ itself, converting one script.
  Touch(top / "game" / "script.rpy");
  // With `batch` false the script list goes unmentioned, though it is missing too. The missing
  // output/ gets no message of its own either, since the advised --init makes it.
  EXPECT_EQ(MissingInputsHint(top / "game", false),
            "scriptfold: charnames.txt and charnames_fixed.txt are missing here, so no line has a known speaker: this "
            "looks like the game/ folder itself: go up to the folder that holds it (cd ..), run 'scriptfold --init' "
            "(it writes them from the game's .rpy files and makes output/) there, and run scriptfold there\n");
  // Elsewhere, with only the display names missing.
  const fs::path other = dir.path / "other";
  // With charnames.txt and output/ in place one file is left to report, and the stated effect
  // changes from unknown speakers to short names.
  Touch(other / "charnames.txt");
  fs::create_directories(other / "output");
  EXPECT_EQ(MissingInputsHint(other, false),
            "scriptfold: charnames_fixed.txt is missing here, so every speaker is shown by the short name the script "
            "writes: run 'scriptfold --init' (it writes it from the game's .rpy files) in the folder that holds game/, "
            "and run scriptfold there\n");
}

TEST(MissingInputsHint, SaysHowToMakeAMissingOutputFolder) {
  testsupport::ScopedTempDir dir;
  // With all three lists present the advice becomes a plain mkdir instead of --init.
  for (const char* list : {"scriptfiles.txt", "charnames.txt", "charnames_fixed.txt"}) Touch(dir.path / list);
  EXPECT_EQ(MissingInputsHint(dir.path, true),
            "scriptfold: there is no output/ folder here, so no module can be written: make it (mkdir output) and "
            "run scriptfold again\n");
  fs::create_directories(dir.path / "output");
  EXPECT_EQ(MissingInputsHint(dir.path, true), "");
}

TEST(StaleModulesNote, NamesEachModuleNoScriptOfTheListWrites) {
  testsupport::ScopedTempDir dir;
  // The list below accounts for a.lua and for myb.lua, as "my b.rpy" loses its blank in the module
  // name. The last two names do not end in .lua, so only old.lua and b-old.lua are stale.
  for (const char* file : {"a.lua", "myb.lua", "LabelIndex.lua", "Flow.lua", "old.lua", "b-old.lua", "notes.txt",
                           "a.lua.tmp123-1-abcd"}) {
    Touch(dir.path / "output" / file);
  }
  // A folder is not a module, even when its name ends in .lua.
  fs::create_directories(dir.path / "output" / "folder.lua");
  const std::string stale =
      ": warning: no script of ./scriptfiles.txt writes this module, and the label index names none of its labels: "
      "it is left from an earlier list; delete it when the game no longer needs it (scriptfold deletes nothing)\n";
  // The warnings come in name order, not in the order the files were made. gone.rpy has no module
  // in output/, which draws no warning here.
  EXPECT_EQ(StaleModulesNote(dir.path, {"game/a.rpy", "game/my b.rpy", "game/gone.rpy"}),
            "./output/b-old.lua" + stale + "./output/old.lua" + stale);
  EXPECT_TRUE(fs::exists(dir.path / "output" / "old.lua"));
  EXPECT_EQ(StaleModulesNote(dir.path / "nowhere", {"a.rpy"}), "");
}

}  // namespace
}  // namespace scriptfold
