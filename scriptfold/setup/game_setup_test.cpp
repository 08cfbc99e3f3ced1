/*
 * Builds throwaway game folders on disk, prepares them and compares the exit status, the two
 * streams and the bytes of the files left behind. RunSetup does the call and the capture. MakeGame
 * fills the folder for the tests of script finding, of a first run and of existing files, so a
 * change to one of its files shifts the counts and lists expected in all three. The remaining
 * tests write only the scripts their case needs. Messages and file contents are compared byte for
 * byte, line ends included.
 */
#include "scriptfold/setup/game_setup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "scriptfold/setup/folder_walk.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scoped_temp_dir.h"
#include "tests/support/unprivileged.h"

namespace scriptfold {
namespace {

namespace fs = std::filesystem;
using testsupport::RunUnprivileged;
using testsupport::ScopedTempDir;

using testsupport::ReadBytes;
using testsupport::WriteBytes;

struct SetupRun {
  int status;
  std::string out;
  std::string err;
};

// Each stream gets its own buffer, so a test can tell a console line from a warning.
SetupRun RunSetup(const fs::path& folder) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunGameSetup(folder, out, err);
  return {status, out.str(), err.str()};
}

// A small game: definitions with a byte-order mark and CR LF, a start
// script after them in path order, a script that is not UTF-8, and scripts
// in places that are not searched.
void MakeGame(const fs::path& folder) {
  // The byte-order mark is a literal of its own because a hex escape takes every hex digit after
  // it: joined up, the "def" of "define" would become part of \xBF.
  WriteBytes(folder / "game/defs.rpy",
             "\xEF\xBB\xBF" "define e = Character(\"Eileen\", image=\"eileen\")\r\n"
             "define m = Character(\r\n    \"Mira\",\r\n)\r\n"
             "define x = Character(None)\r\n");
  // The "show mira" here and the image="eileen" in defs.rpy give the two image tags that the runs
  // report.
  WriteBytes(folder / "game/script.rpy", "label start:\n    show mira happy\n    e \"Hi.\"\n");
  // The bad byte opens the second line, hence the ":2:" in the expected warning.
  WriteBytes(folder / "game/bad.rpy", "label bad:\n\xFF\n");
  WriteBytes(folder / "game/notes.txt", "label notes:\n");
  // Were this folder searched, the character count would be 4 instead of 3.
  WriteBytes(folder / ".git/hook.rpy", "define h = Character(\"Hidden\")\nlabel hidden:\n");
  WriteBytes(folder / "output/old.rpy", "label old:\n");
  // Only the output folder at the top is passed over; this nested one is searched, and its script
  // is listed.
  WriteBytes(folder / "game/output/side.rpy", "label side:\n");
}

TEST(GameScripts, AreFoundInByteOrderOutsideHiddenFoldersAndTheOutputFolder) {
  const ScopedTempDir folder;
  MakeGame(folder.path);
  // "-" (0x2D) sorts before "/" (0x2F), so game-x.rpy comes ahead of everything in game/; the
  // capital B (0x42) comes before both.
  WriteBytes(folder.path / "game-x.rpy", "");
  WriteBytes(folder.path / "B.rpy", "");
  // A folder whose name ends in .rpy must not be taken for a script, and the link below must not
  // make the scripts of game/ turn up twice.
  fs::create_directories(folder.path / "folder.rpy");
  fs::create_directory_symlink(folder.path / "game", folder.path / "linked");
  EXPECT_EQ(FindGameScripts(folder.path),
            (std::vector<std::string>{"B.rpy", "game-x.rpy", "game/bad.rpy", "game/defs.rpy", "game/output/side.rpy",
                                      "game/script.rpy"}));
}

TEST(GameSetup, WritesTheListsAndReportsWhatItFound) {
  const ScopedTempDir folder;
  MakeGame(folder.path);
  const SetupRun run = RunSetup(folder.path);
  EXPECT_EQ(run.status, 0);
  // The 5 names are 3 characters plus 2 image tags. Two scripts are listed out of the five in
  // game/ and below: bad.rpy is left out, and defs.rpy, which has no label, adds names but no
  // entry.
  EXPECT_EQ(run.out,
            "Wrote charnames.txt (5 names)\n"
            "Wrote charnames_fixed.txt (5 names)\n"
            "Wrote scriptfiles.txt (2 scripts)\n"
            "output/ is already there\n"
            "Found 3 characters, 2 image tags, 2 scripts.\n");
  EXPECT_EQ(run.err, "game/bad.rpy:2: warning: invalid UTF-8; the script is left out\n");
  // The narrator named None is listed with an empty display name.
  EXPECT_EQ(ReadBytes(folder.path / "charnames.txt"), "e\r\nm\r\nx\r\neileen\r\nmira\r\n");
  // Line n here belongs to line n of charnames.txt: e with Eileen, m with Mira, x with the empty
  // line, then the tags eileen and mira. Dropping the empty line would shift the tags onto the
  // wrong names.
  EXPECT_EQ(ReadBytes(folder.path / "charnames_fixed.txt"), "Eileen\r\nMira\r\n\r\nEileen\r\nMira\r\n");
  // By path alone game/output/side.rpy would come first; label start moves game/script.rpy ahead
  // of it.
  EXPECT_EQ(ReadBytes(folder.path / "scriptfiles.txt"),
            "// Play order: the file with label start first, then the others in path order. Check it before "
            "converting.\r\ngame/script.rpy\r\ngame/output/side.rpy\r\n");
}

TEST(GameSetup, LeavesExistingFilesAsTheyWereAndWarnsWhenOneNameListIsNew) {
  const std::string shortNames = "// mine\nzed\n";
  // With no line end here, and bare LF in the names above, any rewriting with CR LF would show in
  // the byte comparison.
  const std::string scriptList = "game/script.rpy";
  for (const bool shortNamesThere : {true, false}) {
    const ScopedTempDir folder;
    MakeGame(folder.path);
    // Removed so that the first run has to make output/ and the second finds it.
    fs::remove_all(folder.path / "output");
    const fs::path kept = folder.path / (shortNamesThere ? "charnames.txt" : "charnames_fixed.txt");
    WriteBytes(kept, shortNames);
    WriteBytes(folder.path / "scriptfiles.txt", scriptList);
    const SetupRun run = RunSetup(folder.path);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, shortNamesThere ? "Left charnames.txt as it was\n"
                                         "Wrote charnames_fixed.txt (5 names)\n"
                                         "Left scriptfiles.txt as it was\n"
                                         "Made output/\n"
                                         "Found 3 characters, 2 image tags, 2 scripts.\n"
                                       : "Wrote charnames.txt (5 names)\n"
                                         "Left charnames_fixed.txt as it was\n"
                                         "Left scriptfiles.txt as it was\n"
                                         "Made output/\n"
                                         "Found 3 characters, 2 image tags, 2 scripts.\n");
    const std::string warning = shortNamesThere
                                    ? "charnames.txt: warning: was already there and charnames_fixed.txt is new; "
                                    : "charnames_fixed.txt: warning: was already there and charnames.txt is new; ";
    // Searched for rather than compared whole, since the folder also holds bad.rpy, which has a
    // warning of its own.
    EXPECT_NE(run.err.find(warning + "the two lists pair line by line, so check that they still do\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadBytes(kept), shortNames);
    EXPECT_EQ(ReadBytes(folder.path / "scriptfiles.txt"), scriptList);
    EXPECT_TRUE(fs::is_directory(folder.path / "output"));

    // A second run finds everything there and says nothing about pairing.
    const SetupRun again = RunSetup(folder.path);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out.substr(0, again.out.find("Found")),
              "Left charnames.txt as it was\nLeft charnames_fixed.txt as it was\nLeft scriptfiles.txt as it was\n"
              "output/ is already there\n");
    EXPECT_EQ(again.err.find("pair line by line"), std::string::npos);
    EXPECT_EQ(ReadBytes(kept), shortNames);
  }
}

TEST(GameSetup, LeavesOutOfTheScriptListAPathTheConverterWouldMisread) {
  const ScopedTempDir folder;
  // A lone E9 byte is not valid UTF-8, while C3 A9 below is the valid form of the same letter. The
  // file system must accept names as raw bytes for this to work.
  WriteBytes(folder.path / "caf\xE9.rpy", "label start:\n");
  WriteBytes(folder.path / "two\nlines.rpy", "label two:\n");
  WriteBytes(folder.path / "caf\xC3\xA9.rpy", "label cafe:\n");
  const SetupRun run = RunSetup(folder.path);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "caf\xE9.rpy: warning: left out of scriptfiles.txt: its path is not valid UTF-8\n"
            "two\nlines.rpy: warning: left out of scriptfiles.txt: its path holds a line break\n");
  // The only label start stood in a file left out, so the list holds just the remaining script,
  // and the status is still 0.
  EXPECT_EQ(ReadBytes(folder.path / "scriptfiles.txt"),
            "// Play order: the file with label start first, then the others in path order. Check it before "
            "converting.\r\ncaf\xC3\xA9.rpy\r\n");
}

TEST(GameSetup, AFileNamedOutputFailsTheRunAfterTheOtherFiles) {
  const ScopedTempDir folder;
  WriteBytes(folder.path / "script.rpy", "label start:\n");
  WriteBytes(folder.path / "output", "mine");
  const SetupRun run = RunSetup(folder.path);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out,
            "Wrote charnames.txt (0 names)\n"
            "Wrote charnames_fixed.txt (0 names)\n"
            "Wrote scriptfiles.txt (1 script)\n"
            "Failed to make: output/ (a file named output is in the way)\n"
            "Found 0 characters, 0 image tags, 1 script.\n");
  EXPECT_EQ(ReadBytes(folder.path / "output"), "mine");
  // With no names found, the list is still written, as an empty file.
  EXPECT_EQ(ReadBytes(folder.path / "charnames.txt"), "");
}

TEST(GameSetup, AReadOnlyFolderFailsEveryWrite) {
  const ScopedTempDir folder;
  WriteBytes(folder.path / "script.rpy", "define e = Character(\"E\")\nlabel start:\n");
  ASSERT_EQ(::chmod(folder.path.c_str(), 0555), 0);
  // Root may write despite mode 0555, so the run has to happen without root's rights for the
  // writes to fail.
  const int result = RunUnprivileged([&] {
    const SetupRun run = RunSetup(folder.path);
    return run.status == 1 && run.out ==
                                  "Failed to write: charnames.txt\n"
                                  "Failed to write: charnames_fixed.txt\n"
                                  "Failed to write: scriptfiles.txt\n"
                                  "Failed to make: output/\n"
                                  "Found 1 character, 0 image tags, 1 script.\n";
  });
  if (result == 77) GTEST_SKIP() << "cannot give up root's rights here";
  EXPECT_EQ(result, 0);
  // The one entry is script.rpy: a failed write must leave no partial or temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace scriptfold
