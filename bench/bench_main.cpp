// scriptfold_bench: times scriptfold and blockwalker on generated inputs
// against the floor of reading those inputs and writing the same output
// bytes, compares a game whose lines draw warnings with a quiet one, prints
// the aims met, and checks that the pathological inputs take linear time.
//
// Usage: scriptfold_bench SCRIPTFOLD BLOCKWALKER FOLDER [RUNS [ONLY]]
// FOLDER must be empty or missing; the inputs are generated there. With
// ONLY, only the figures and pathological inputs whose title holds it run.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/input_generator.h"
#include "bench/timed_run.h"

namespace {

constexpr double kMega = 1e6;

struct Settings {
  std::string self;  // this program, which also launches every timed run
  std::string scriptfold;
  std::string blockwalker;
  std::string folder;
  int runs = 5;
  std::string only;  // run only what holds this in its title; empty: everything
};

// Gives true when the figure or pathological input titled `title` runs.
bool Runs(const Settings& settings, const std::string& title) {
  return settings.only.empty() || title.find(settings.only) != std::string::npos;
}

// The medians of a converter and of its floor over the same inputs and outputs.
struct Comparison {
  double converterSeconds = 0;
  double floorSeconds = 0;
  double converterCpu = 0;  // the medians of their processor times
  double floorCpu = 0;
  long peakKb = 0;  // the highest of the converter runs
  std::uint64_t outputBytes = 0;
  bool succeeded = true;
};

// Gives the regular files directly in `folder`, sorted.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Gives the files at `paths`: each path that is a file, and the files
// directly in each that is a folder.
std::vector<std::string> FilesAt(const std::vector<std::string>& paths) {
  std::vector<std::string> files;
  for (const std::string& path : paths) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      for (const std::string& name : FilesIn(path)) files.push_back(path + "/" + name);
    } else {
      files.push_back(path);
    }
  }
  return files;
}

// How each timed run finds the files it writes.
enum class Start {
  Replaced,   // each in place, but emptied: the run writes every one anew over the old one
  Empty,      // removed: a first run, which writes every file anew
  Unchanged,  // as the run before left them: a re-run over the same inputs writes nothing
};

// Gives nothing; makes the files at `paths` (as FilesAt gives them) what
// `start` says a run finds.
void PrepareFiles(const std::vector<std::string>& paths, Start start) {
  if (start == Start::Unchanged) return;
  for (const std::string& file : FilesAt(paths)) {
    if (start == Start::Empty) {
      ::unlink(file.c_str());
    } else if (::truncate(file.c_str(), 0) != 0) {
      std::fprintf(stderr, "cannot empty %s\n", file.c_str());
    }
  }
}

// Runs the converter and the floor in turn, `runs` times after a first run
// that warms the caches and leaves the outputs to copy; the program's
// standard error goes to the file `errors` (discarded when it is empty).
// Each timed run, the floor's too, finds the files it writes as `start` says.
Comparison Compare(const Settings& settings, const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& folder, const std::vector<std::string>& inputNames,
                   const std::vector<std::string>& outputPaths, const std::string& errors,
                   const std::string& floorFolder, Start start) {
  Comparison comparison;
  comparison.succeeded = bench::RunProgram(settings.self, program, arguments, folder, errors).succeeded;
  const std::vector<std::string> outputs = FilesAt(outputPaths);
  ::mkdir(floorFolder.c_str(), 0777);
  std::vector<std::string> copies;
  for (const std::string& output : outputs) {
    struct stat info {};
    if (::stat(output.c_str(), &info) == 0) comparison.outputBytes += static_cast<std::uint64_t>(info.st_size);
    copies.push_back(floorFolder + "/" + std::to_string(copies.size()));
  }
  std::vector<std::string> inputs;
  for (const std::string& name : inputNames) inputs.push_back(folder + "/" + name);
  const std::string floorList = floorFolder + ".list";
  bench::WriteFloorList(floorList, inputs, outputs, copies);

  std::vector<double> converter;
  std::vector<double> floor;
  std::vector<double> converterCpu;
  std::vector<double> floorCpu;
  // The standard error file is made anew by every run anyway.
  std::vector<std::string> written = outputPaths;
  written.erase(std::remove(written.begin(), written.end(), errors), written.end());
  // The floor's copies are made once first, so that its runs find them as the program's find its files.
  bench::RunFloor(settings.self, floorList);
  for (int run = 0; run < settings.runs; ++run) {
    PrepareFiles(written, start);
    const bench::RunFigures converted = bench::RunProgram(settings.self, program, arguments, folder, errors);
    comparison.succeeded = comparison.succeeded && converted.succeeded;
    comparison.peakKb = std::max(comparison.peakKb, converted.peakKb);
    converter.push_back(converted.seconds);
    converterCpu.push_back(converted.cpuSeconds);
    PrepareFiles(copies, start);
    const bench::RunFigures copied = bench::RunFloor(settings.self, floorList);
    floor.push_back(copied.seconds);
    floorCpu.push_back(copied.cpuSeconds);
  }
  comparison.converterSeconds = bench::Median(converter);
  comparison.floorSeconds = bench::Median(floor);
  comparison.converterCpu = bench::Median(converterCpu);
  comparison.floorCpu = bench::Median(floorCpu);
  return comparison;
}

void PrintThroughput(const char* title, const bench::InputFigures& inputs, const Comparison& comparison) {
  const double mb = static_cast<double>(inputs.bytes) / kMega;
  std::printf("%s: %zu input files, %.2f million lines, %.1f MB in, %.1f MB out%s\n", title, inputs.files.size(),
              static_cast<double>(inputs.lines) / kMega, mb, static_cast<double>(comparison.outputBytes) / kMega,
              comparison.succeeded ? "" : "  (THE CONVERTER FAILED)");
  std::printf("  %-12s %9s %9s %9s %12s %13s %9s\n", "", "median s", "cpu s", "MB/s in", "lines/s", "peak RSS MB",
              "x floor");
  std::printf("  %-12s %9.3f %9.3f %9.0f %12.0f %13.1f %9.2f\n", "converter", comparison.converterSeconds,
              comparison.converterCpu, mb / comparison.converterSeconds,
              static_cast<double>(inputs.lines) / comparison.converterSeconds,
              static_cast<double>(comparison.peakKb) / 1024, comparison.converterSeconds / comparison.floorSeconds);
  std::printf("  %-12s %9.3f %9.3f %9.0f %12.0f %13s %9.2f\n", "floor", comparison.floorSeconds, comparison.floorCpu,
              mb / comparison.floorSeconds, static_cast<double>(inputs.lines) / comparison.floorSeconds, "-", 1.0);
  if (inputs.largestScriptBytes > 0) {
    std::printf("  largest script %.2f MB; peak RSS / largest script = %.1f\n",
                static_cast<double>(inputs.largestScriptBytes) / kMega,
                static_cast<double>(comparison.peakKb) * 1024 / static_cast<double>(inputs.largestScriptBytes));
  }
  std::printf("\n");
}

// Gives the median time of the pathological case at `scale`.
double TimePathology(const Settings& settings, bench::Pathology pathology, std::size_t scale, bool& succeeded,
                     std::uint64_t& bytes) {
  const std::string folder = settings.folder + "/pathological/" + std::to_string(static_cast<int>(pathology)) +
                             "x" + std::to_string(scale);
  const bench::PathologyCase run = bench::WritePathology(folder, pathology, scale);
  bytes = run.inputs.bytes;
  const std::string& program =
      run.program == bench::Program::Scriptfold ? settings.scriptfold : settings.blockwalker;
  succeeded = bench::RunProgram(settings.self, program, run.arguments, folder).succeeded;
  // Each run writes its output anew over the old one.
  const std::vector<std::string> outputs = {folder + "/output", folder + "/output.lua"};
  std::vector<double> times;
  for (int k = 0; k < settings.runs; ++k) {
    PrepareFiles(outputs, Start::Replaced);
    times.push_back(bench::RunProgram(settings.self, program, run.arguments, folder).seconds);
  }
  return bench::Median(times);
}

// The generated inputs that the throughput figures run on.
enum class Input {
  LargeGame,
  SmallScripts,
  TranslatedGame,
  QuietGame,
  WarnedGame,
  WarningHeavyGame,
  LargeTestPy,
  WarnedTestPy,
  ShortLines,
};

// One throughput figure: a program over a generated input, given `arguments`
// (none runs scriptfold in batch mode), each run finding its files as
// `start` says; `aim` is the highest ratio to the floor it aims at (0: none).
struct Figure {
  std::string title;
  Input input;
  std::vector<std::string> arguments;
  Start start = Start::Replaced;
  double aim = 0;
  double memoryAim = 0;  // the highest peak memory it aims at, in times the largest script (0: none)
};

// The throughput figures, in report order. The same input under other
// program arguments (a thread count, say) is one more line here.
const std::vector<Figure>& Figures() {
  static const std::vector<Figure> figures = {
      {"scriptfold, batch over a large game (one thread per core)", Input::LargeGame, {}, Start::Replaced, 2},
      {"scriptfold, batch over a large game, -j 1", Input::LargeGame, {"-j", "1"}},
      {"scriptfold, batch over a large game, -j 2", Input::LargeGame, {"-j", "2"}},
      {"scriptfold, batch over a game of many small scripts (one thread per core)", Input::SmallScripts, {},
       Start::Replaced, 2},
      {"scriptfold, batch over a game of many small scripts, -j 1", Input::SmallScripts, {"-j", "1"}},
      {"scriptfold, batch over a game of many small scripts, -j 2", Input::SmallScripts, {"-j", "2"}},
      {"scriptfold, first run of a game with translation folders", Input::TranslatedGame, {}, Start::Empty, 2},
      {"scriptfold, re-run of the game with translation folders, unchanged (every module in place)",
       Input::TranslatedGame, {}, Start::Unchanged, 1},
      {"scriptfold, batch over a quiet game (warnings kept in a file)", Input::QuietGame, {}},
      {"scriptfold, batch over the same game with unknown speakers (warnings kept in a file)", Input::WarnedGame, {}},
      {"scriptfold, a game where a fifth of the lines draw a warning (kept in a file)", Input::WarningHeavyGame, {},
       Start::Replaced, 3},
      // What a 4-byte line of this script is held as: its statement (40 bytes) and the one word of it
      // that is its whole text (none), its entry of 38 bytes with the entry's end and line (12 more),
      // which the module writes after its labels' positions, known only once every entry is made.
      {"scriptfold --renpy, one 50 MB script of the shortest say statement", Input::ShortLines, {"--renpy"},
       Start::Replaced, 0, 25},
      {"blockwalker, a large test.py", Input::LargeTestPy, {}, Start::Replaced, 2.5},
      {"blockwalker, a large test.py with a warning every 125 lines or so (kept in a file)", Input::WarnedTestPy, {},
       Start::Replaced, 3},
  };
  return figures;
}

// A generated input, written once and shared by every figure that runs on it.
struct Generated {
  bench::Program program = bench::Program::Scriptfold;
  std::string folder;
  bench::InputFigures inputs;
  std::vector<std::string> outputs;  // the files and folders the program writes
  std::string errors;                // where its standard error goes; empty: discarded
};

Generated Generate(const Settings& settings, Input input) {
  Generated made;
  switch (input) {
    case Input::LargeGame:
      made.folder = settings.folder + "/game";
      made.inputs = bench::WriteLargeGame(made.folder, 300, 1500000);
      break;
    case Input::SmallScripts:
      made.folder = settings.folder + "/small-scripts";
      made.inputs = bench::WriteSmallScriptsGame(made.folder, 1900, 15000);
      break;
    case Input::QuietGame:
    case Input::WarnedGame: {
      const bool warned = input == Input::WarnedGame;
      made.folder = settings.folder + (warned ? "/warned-game" : "/quiet-game");
      made.inputs = bench::WriteDialogueGame(made.folder, 1000, 15000,
                                             warned ? bench::Speakers::Unknown : bench::Speakers::Known);
      made.errors = made.folder + ".warnings";
      break;
    }
    case Input::TranslatedGame:
      made.folder = settings.folder + "/translated-game";
      made.inputs = bench::WriteTranslatedGame(made.folder, 500, 15000);
      made.errors = made.folder + ".warnings";
      break;
    case Input::WarningHeavyGame:
      made.folder = settings.folder + "/warning-heavy-game";
      made.inputs = bench::WriteWarningHeavyGame(made.folder, 1000, 15000);
      made.errors = made.folder + ".warnings";
      break;
    case Input::ShortLines:
      made.folder = settings.folder + "/short-lines";
      made.inputs = bench::WriteShortLinesGame(made.folder, 50000000);
      break;
    case Input::LargeTestPy:
    case Input::WarnedTestPy: {
      const bool warned = input == Input::WarnedTestPy;
      made.program = bench::Program::Blockwalker;
      made.folder = settings.folder + (warned ? "/warned-testpy" : "/testpy");
      made.inputs = bench::WriteLargeTestPy(made.folder, warned ? 1000000 : 1500000, warned);
      made.outputs = {made.folder + "/output.lua"};
      if (warned) made.errors = made.folder + ".warnings";
      break;
    }
  }
  if (made.program == bench::Program::Scriptfold) made.outputs = {made.folder + "/output"};
  // The floor writes the warnings too, when they are kept.
  if (!made.errors.empty()) made.outputs.push_back(made.errors);
  return made;
}

// A ratio the benchmark aims to keep under a bound.
struct Aim {
  std::string what;
  double ratio = 0;
  double most = 0;
};

// Gives true when every run of the converters succeeded; times and prints
// the throughput figures, then their ratios against their aims.
bool RunFigures(const Settings& settings) {
  std::map<Input, Generated> generated;
  std::map<Input, Comparison> byInput;  // the first figure of each input, for the ratios below
  std::vector<Aim> aims;
  bool allSucceeded = true;
  for (std::size_t k = 0; k < Figures().size(); ++k) {
    const Figure& figure = Figures()[k];
    if (!Runs(settings, figure.title)) continue;
    auto found = generated.find(figure.input);
    if (found == generated.end()) {
      std::printf("Generating inputs...\n\n");
      std::fflush(stdout);
      found = generated.emplace(figure.input, Generate(settings, figure.input)).first;
    }
    const Generated& input = found->second;
    const std::string& program =
        input.program == bench::Program::Scriptfold ? settings.scriptfold : settings.blockwalker;
    const Comparison comparison =
        Compare(settings, program, figure.arguments, input.folder, input.inputs.files, input.outputs, input.errors,
                settings.folder + "/floor-" + std::to_string(k), figure.start);
    PrintThroughput(figure.title.c_str(), input.inputs, comparison);
    allSucceeded = allSucceeded && comparison.succeeded;
    byInput.emplace(figure.input, comparison);
    if (figure.aim > 0) aims.push_back({figure.title, comparison.converterSeconds / comparison.floorSeconds, figure.aim});
    if (figure.memoryAim > 0) {
      const double peak = static_cast<double>(comparison.peakKb) * 1024;
      aims.push_back({figure.title + ": peak memory, in times the script",
                      peak / static_cast<double>(input.inputs.largestScriptBytes), figure.memoryAim});
    }
  }
  if (byInput.contains(Input::QuietGame) && byInput.contains(Input::WarnedGame)) {
    aims.push_back({"the game with unknown speakers, against the quiet game's time",
                    byInput[Input::WarnedGame].converterSeconds / byInput[Input::QuietGame].converterSeconds, 1.5});
  }
  std::printf("Aims, as times the floor (memory: as times the script):\n");
  for (const Aim& aim : aims) {
    std::printf("  %-84s %6.2f  (aim: %.1f at most) %s\n", aim.what.c_str(), aim.ratio, aim.most,
                aim.ratio <= aim.most ? "met" : "MISSED");
  }
  std::printf("\n");
  return allSucceeded;
}

// Gives true when every run succeeded; times each pathological input at N
// and 2N and prints the ratio.
bool RunPathologies(const Settings& settings) {
  bool allSucceeded = true;
  std::printf("Pathological inputs, median of %d runs at size N and 2N:\n", settings.runs);
  std::printf("  %-20s %-12s %9s %9s %9s %9s\n", "input", "program", "MB at N", "N s", "2N s", "2N / N");
  for (bench::Pathology pathology : bench::AllPathologies()) {
    if (!Runs(settings, bench::PathologyName(pathology))) continue;
    bool once = false, twice = false;
    std::uint64_t bytes = 0, doubleBytes = 0;
    const double single = TimePathology(settings, pathology, 1, once, bytes);
    const double dual = TimePathology(settings, pathology, 2, twice, doubleBytes);
    allSucceeded = allSucceeded && once && twice;
    std::printf("  %-20s %-12s %9.1f %9.3f %9.3f %9.2f%s\n", bench::PathologyName(pathology).c_str(),
                pathology == bench::Pathology::DeepTestPy ? "blockwalker" : "scriptfold",
                static_cast<double>(bytes) / kMega, single, dual, dual / single,
                once && twice ? "" : "  (FAILED)");
  }
  return allSucceeded;
}

int Run(const Settings& settings) {
  ::mkdir(settings.folder.c_str(), 0777);
  std::printf("Processors: %u (the default number of threads of scriptfold)\n\n", std::thread::hardware_concurrency());
  const bool figures = RunFigures(settings);
  const bool pathologies = RunPathologies(settings);
  return figures && pathologies ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int launched = bench::RunLauncher(argc, argv);
  if (launched >= 0) return launched;
  if (argc < 4) {
    std::fprintf(stderr, "Usage: %s SCRIPTFOLD BLOCKWALKER FOLDER [RUNS [ONLY]]\n", argv[0]);
    return 2;
  }
  // The programs run in the folders of their inputs, so their paths must not be relative.
  char self[PATH_MAX];
  char scriptfold[PATH_MAX];
  char blockwalker[PATH_MAX];
  if (!::realpath(argv[0], self) || !::realpath(argv[1], scriptfold) || !::realpath(argv[2], blockwalker)) {
    std::fprintf(stderr, "%s: cannot find the programs\n", argv[0]);
    return 2;
  }
  Settings settings{self, scriptfold, blockwalker, argv[3], argc > 4 ? std::max(1, std::atoi(argv[4])) : 5,
                    argc > 5 ? argv[5] : ""};
  return Run(settings);
}
