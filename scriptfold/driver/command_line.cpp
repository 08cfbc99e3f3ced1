/*
 * Turns the program's arguments into one CommandLine value and holds the usage text.
 * ParseCommandLine walks the arguments once, offering each dashed one first to ReadValueOption,
 * which may move the walk past a value, and then to ReadFlag. CheckCombination runs after the
 * walk, when the order of the options no longer matters. Nothing is thrown or printed for bad
 * input: the helpers share the line's error text, which the caller has to look at.
 */
#include "scriptfold/driver/command_line.h"

#include <array>
#include <filesystem>
#include <utility>

#include "scriptfold/base/words.h"
#include "scriptfold/driver/run_outputs.h"
#include "scriptfold/model/game_files.h"

namespace scriptfold {

// Nothing ties this text to the parsing below, so an option added or changed there has to be
// edited here by hand as well.
const std::string_view kUsage =
    "Usage: scriptfold [OPTIONS] [SCRIPT]\n"
    "Converts Ren'Py scripts into Lua modules under ./output/ for the Orvane engine.\n"
    "\n"
    "  scriptfold SCRIPT   convert one script\n"
    "  scriptfold          convert every script listed in ./scriptfiles.txt and\n"
    "                      write ./output/LabelIndex.lua\n"
    "  scriptfold --init   write charnames.txt, charnames_fixed.txt, scriptfiles.txt\n"
    "                      and output/ from the game's .rpy files (never overwrites)\n"
    "\n"
    "Speakers are named by ./charnames.txt (short names) and ./charnames_fixed.txt\n"
    "(display names), paired line by line. ./output/ must exist.\n"
    "\n"
    "  --renpy             read scripts as Ren'Py does, in blocks by indentation, and\n"
    "                      carry the story's flow (choices, jumps, calls, conditions)\n"
    "  --graph FILE        with --renpy, in batch mode: draw the story as a Graphviz\n"
    "                      graph in FILE (dot -Tsvg FILE > story.svg)\n"
    "  --assets DIR        with --renpy, in batch mode: write the engine's folder in\n"
    "                      DIR: tracks and sounds as Ogg Vorbis, backgrounds and\n"
    "                      character pictures, each from the game's own file\n"
    "  --report            after the run, print tables of what each script became\n"
    "                      and of what the engine will show or play otherwise\n"
    "  --verify            load each module and the label index with Lua 5.4's\n"
    "                      parser, and run Flow.lua, before putting it in place;\n"
    "                      one that Lua refuses fails the run\n"
    "  -j N                convert N scripts at a time (default: one per processor)\n"
    "  -h, --help          show this text\n"
    "      --version       show the version\n";

namespace {

// Pairs a spelling with the member it switches on, so that two spellings can share one flag, as -h
// and --help do.
struct OptionRow {
  std::string_view name;
  bool CommandLine::*flag;
};

// Holds just the switches without a value; -j, --graph and --assets are read by ReadValueOption. A
// new switch needs a row here and the array's size raised.
constexpr std::array<OptionRow, 7> kOptions = {{
    {"-h", &CommandLine::help},
    {"--help", &CommandLine::help},
    {"--version", &CommandLine::version},
    {"--init", &CommandLine::init},
    {"--renpy", &CommandLine::renpy},
    {"--report", &CommandLine::report},
    {"--verify", &CommandLine::verify},
}};

// Gives the number of `-j N`, or 0 when `text` is no number from 1 to 1024.
unsigned JobCount(std::string_view text) {
  // Empty text skips the loop and gives 0, the same answer as a bad number.
  unsigned value = 0;
  for (char c : text) {
    // The limit is tested before the next digit is added, so value never passes 10249 and a long
    // row of digits cannot overflow. For "99999", value is 9999 when the fifth digit comes, and
    // the answer is 0.
    if (c < '0' || c > '9' || value > 1024) return 0;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  // The loop tests only what stood before each digit, so the last one is judged here: "1025"
  // leaves the loop as 1025 and gives 0.
  return value <= 1024 ? value : 0;
}

// Keeps the first error and drops later ones, so the order of the checks decides which message the
// user sees.
void SetError(CommandLine& line, std::string error) {
  if (line.error.empty()) line.error = std::move(error);
}

// Gives what is wrong with `graph` as the picture's file, or the empty text:
// the picture would replace a file the run writes (a module, the label
// index, Flow.lua: any .lua under ./output/), the lists it reads or a
// script of the game (as in "--graph game/script.rpy", written as if the
// option took no file).
std::string GraphFileProblem(const std::string& graph) {
  if (graph.empty()) return "--graph takes the name of the file to write";
  const std::filesystem::path path(graph);
  const std::string name = path.filename().string();
  // Compared in lower case, so "Story.RPY" is turned down too.
  if (AsciiLower(name).ends_with(".rpy")) {
    return "--graph " + graph +
           " names a script (.rpy), which the picture would replace; draw the story into a file of its own "
           "(for example story.dot)";
  }
  std::string replaced;
  if (IsModuleOfTheRun(path)) {
    replaced = "./" + std::string(kOutputFolder) + "/" + name;
  }
  // Both sides go through Resolved, so the comparison does not rest on how the user spelled the
  // path. A match found earlier is kept.
  for (std::string_view list : {kScriptListFile, kShortNamesFile, kDisplayNamesFile}) {
    if (replaced.empty() && Resolved(path) == Resolved(std::string(list))) replaced = "./" + std::string(list);
  }
  if (replaced.empty()) return {};
  return "--graph " + graph + " would replace " + replaced +
         ", a file of the run; draw the story into a file of its own (for example story.dot)";
}

// Gives true when `arguments[k]` is an option that takes a value (-j N,
// --graph FILE) and reads it, moving `k` past the value.
bool ReadValueOption(const std::vector<std::string>& arguments, std::size_t& k, CommandLine& line) {
  // Stays bound to the option itself when k moves on to its value.
  const std::string& argument = arguments[k];
  if (argument.starts_with("-j")) {
    // "-j N" or "-jN".
    std::string_view count = std::string_view(argument).substr(2);
    // The next argument is taken whatever it looks like: in "-j --renpy" the count is "--renpy",
    // which gives the error below.
    if (count.empty() && k + 1 < arguments.size()) count = arguments[++k];
    line.jobs = JobCount(count);
    if (line.jobs == 0) SetError(line, "-j takes a number of scripts from 1 to 1024");
    return true;
  }
  if (argument == "--assets") {
    if (k + 1 < arguments.size()) line.assets = arguments[++k];
    // Set even when the folder is missing, so CheckCombination can tell that the option was given
    // without looking at the folder's name.
    line.hasAssets = true;
    if (line.assets.empty()) SetError(line, "--assets takes the folder to write the engine's files in");
    return true;
  }
  if (argument == "--graph") {
    if (k + 1 < arguments.size()) {
      line.graph = arguments[++k];
      if (const std::string problem = GraphFileProblem(line.graph); !problem.empty()) SetError(line, problem);
    } else {
      SetError(line, "--graph takes the name of the file to write");
    }
    return true;
  }
  return false;
}

// Gives nothing; sets the flag that `argument` names, or the error of an unknown option.
void ReadFlag(const std::string& argument, CommandLine& line) {
  // An argument has to equal a row's name in full; no shortened spellings are accepted.
  for (const OptionRow& row : kOptions) {
    if (argument == row.name) {
      line.*row.flag = true;
      return;
    }
  }
  SetError(line, "unknown option '" + argument + "'");
}

// Gives nothing; sets the error of options that cannot go together.
void CheckCombination(CommandLine& line) {
  if (line.init && line.hasScript) SetError(line, "--init prepares the current folder and takes no script");
  // A jobs value of 0 means that no valid -j was read, since JobCount never gives 0 for a number
  // it accepts.
  if (line.init &&
      (line.renpy || line.report || line.verify || !line.graph.empty() || line.jobs != 0 || line.hasAssets)) {
    SetError(line, "--init prepares the folder and converts nothing: run it alone, then scriptfold --renpy");
  }
  // Comes after the --init checks, so "--init --graph x.dot" is told to run --init alone, not to
  // add --renpy.
  if (!line.graph.empty() && !line.renpy) SetError(line, "--graph draws the flow that --renpy reads: give --renpy too");
  if (!line.graph.empty() && line.hasScript) SetError(line, "--graph draws a whole batch and takes no script");
  if (line.hasAssets && !line.renpy) {
    SetError(line, "--assets writes the files that --renpy modules open: give --renpy too");
  }
  if (line.hasAssets && line.hasScript) {
    SetError(line, "--assets writes the engine's folder of a whole batch and takes no script");
  }
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  // Turns false at the first "--"; from then on a name that begins with a dash can be the script.
  bool options = true;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    if (options && argument == "--") {
      // A lone "-" is too short to be an option and counts as a script name.
      options = false;
    } else if (options && argument.size() > 1 && argument[0] == '-') {
      // ReadValueOption has to be asked first, because ReadFlag reports whatever its table lacks
      // as unknown.
      if (!ReadValueOption(arguments, k, line)) ReadFlag(argument, line);
    } else if (!line.hasScript) {
      // A flag of its own, because the script's name may be an empty argument.
      line.hasScript = true;
      line.script = argument;
    }
  }
  CheckCombination(line);
  return line;
}

}  // namespace scriptfold
