// Deterministic inputs for the benchmark: a large game of many scripts, a
// game of thousands of small scripts, a game with translation folders, a
// quiet game and its twin where most lines have an unknown speaker, a game
// where a fifth of the lines draw a warning, a large test.py with and
// without warnings, and the pathological inputs that would show a converter
// step that is not linear in its input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// What a set of generated input files holds.
struct InputFigures {
  std::vector<std::string> files;  // every input file, relative to its folder
  std::uint64_t bytes = 0;         // all input bytes together
  std::uint64_t lines = 0;         // all input lines together
  std::uint64_t largestScriptBytes = 0;
};

// Which program a generated input is for.
enum class Program { Scriptfold, Blockwalker };

// The pathological inputs; each is written at a size that a scale multiplies.
enum class Pathology {
  ShowsWithoutWith,  // 20,000 "show" lines and no "with" line
  Menus,             // a script of 50,000 menus
  LongLine,          // one 5 MB line full of "{w}" and " with dissolve"
  NameList,          // a name list of 5,000 characters, each speaking and shown
  DistinctAssets,    // 100,000 lines of always new expressions, sounds, tracks, backgrounds
  DeepTestPy,        // a test.py of 300,000 lines, deep if/elif/else, 200,000 "path_end"
  DeepFolders,       // scriptfold --init over a chain of 4,000 nested empty folders beside a script
  ImagesOfOneTag,    // scriptfold --renpy on 20,000 images of one tag, each shown by a scene
};

// How a pathological case is run: the program and its arguments, in its folder.
struct PathologyCase {
  Program program = Program::Scriptfold;
  std::vector<std::string> arguments;
  InputFigures inputs;
};

// Gives the short name of a pathology, as the report prints it.
std::string PathologyName(Pathology pathology);

// Gives every pathology, in report order.
std::vector<Pathology> AllPathologies();

// Writes the large game into `folder` (name lists, scriptfiles.txt, the
// scripts under game/ and an empty output/); gives its figures.
InputFigures WriteLargeGame(const std::string& folder, std::size_t scriptCount, std::size_t totalLines);

// Who speaks the dialogue lines of a generated game.
enum class Speakers {
  Known,    // short names of the name list
  Unknown,  // the same names in capitals, which no name list holds: every such line draws "unknown speaker"
};

// Writes a game of `scriptCount` small scripts of about `scriptBytes` bytes
// each into `folder` (name lists, scriptfiles.txt, the scripts under game/
// and an empty output/): dialogue and narration of varied sentences, stage
// commands, menus closed by labels, and labels; gives its figures.
InputFigures WriteSmallScriptsGame(const std::string& folder, std::size_t scriptCount, std::size_t scriptBytes);

// Writes a game of `scriptCount` scripts of about `scriptBytes` bytes each,
// nine lines in ten of them dialogue, spoken by `speakers`; the two kinds of
// speakers give files of the same bytes but for the speakers' case. Gives
// its figures.
InputFigures WriteDialogueGame(const std::string& folder, std::size_t scriptCount, std::size_t scriptBytes,
                               Speakers speakers);

// Writes a game of `scriptCount` small scripts as WriteSmallScriptsGame
// does, and the same number again in each of two translation folders
// (game/tl/LANGUAGE/, the same paths below), which scriptfiles.txt lists
// after the game's own: every module is named by three scripts. Gives its
// figures.
InputFigures WriteTranslatedGame(const std::string& folder, std::size_t scriptCount, std::size_t scriptBytes);

// Writes a game of `scriptCount` small scripts of about `scriptBytes` bytes
// each where a fifth of the lines draw a warning (some warned on each line,
// some once per script or per run), and a name list that holds one short
// name twice; gives its figures.
InputFigures WriteWarningHeavyGame(const std::string& folder, std::size_t scriptCount, std::size_t scriptBytes);

// Writes a game of one Ren'Py script of about `scriptBytes` bytes: a label
// and then nothing but the shortest say statement, a line of `"c"`, the
// shape in which what the converter holds per statement weighs most against
// the script. Gives its figures.
InputFigures WriteShortLinesGame(const std::string& folder, std::size_t scriptBytes);

// Writes a large test.py of the usual statement mix into `folder`; with
// `warned`, about one line in 125 draws a warning. Gives its figures.
InputFigures WriteLargeTestPy(const std::string& folder, std::size_t totalLines, bool warned = false);

// Writes the inputs of `pathology` at `scale` times its base size into
// `folder`; gives how to run it.
PathologyCase WritePathology(const std::string& folder, Pathology pathology, std::size_t scale);

}  // namespace bench
