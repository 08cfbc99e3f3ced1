#include "scriptfold/driver/batch_driver.h"

#include "scriptfold/driver/diagnostics.h"
#include "scriptfold/driver/game_setup.h"
#include "scriptfold/driver/script_pipeline.h"
#include "scriptfold/driver/text_input.h"
#include "scriptfold/output/label_index_writer.h"
#include "scriptfold/output/module_writer.h"

namespace scriptfold {

namespace {

constexpr const char* kScriptList = "./scriptfiles.txt";
constexpr const char* kShortNames = "./charnames.txt";
constexpr const char* kDisplayNames = "./charnames_fixed.txt";

constexpr std::string_view kUsage =
    "Usage: scriptfold [SCRIPT]\n"
    "Converts a Ren'Py script into a Lua module under ./output/ for the Orvane engine.\n"
    "\n"
    "  scriptfold SCRIPT   convert one script\n"
    "  scriptfold          convert every script listed in ./scriptfiles.txt and\n"
    "                      write ./output/LabelIndex.lua\n"
    "\n"
    "Speakers are named by ./charnames.txt (short names) and ./charnames_fixed.txt\n"
    "(display names), paired line by line. ./output/ must exist.\n"
    "\n"
    "  -h, --help          show this text\n"
    "      --version       show the version\n";

// Gives true when the list file was read; prints its failure otherwise.
bool LoadList(const char* path, LineList& list, Console console) {
  if (LoadListFile(path, list) == LoadStatus::Read) return true;
  console.out << "Failed to load: " << path << "\n";
  return false;
}

}  // namespace

CharacterNameTable LoadCharacterNames(Console console) {
  LineList shortNames;
  LineList displayNames;
  LoadList(kShortNames, shortNames, console);
  LoadList(kDisplayNames, displayNames, console);
  if (shortNames.size() != displayNames.size()) {
    Diagnostics diagnostics;
    diagnostics.path = kDisplayNames;
    WarnFile(diagnostics, "holds " + std::to_string(displayNames.size()) + " display name(s) for the " +
                              std::to_string(shortNames.size()) + " short name(s) of " + kShortNames +
                              "; a short name without a display name is shown as itself");
    console.err << diagnostics.text;
  }
  return MakeCharacterNameTable(std::move(shortNames), std::move(displayNames));
}

bool ConvertScriptFile(const std::string& path, bool indexLabels, RunState& state, Console console) {
  ScriptLines script;
  const LoadResult loaded = LoadScriptFile(path, script);
  if (loaded.status != LoadStatus::Read) {
    // An unreadable script writes no module, so an older one stays as it was.
    console.out << "Failed to load: " << path << "\n";
    if (loaded.status == LoadStatus::InvalidUtf8) {
      Diagnostics diagnostics;
      diagnostics.path = path;
      Error(diagnostics, loaded.badLine, "invalid UTF-8");
      console.err << diagnostics.text;
    }
    return false;
  }

  const std::string baseName = SplitAt(path, '/').back();
  const ScriptConversion conversion =
      ConvertScript(script, state.names, {path, baseName, indexLabels ? baseName : std::string()});
  script = {};  // the module is written from the conversion alone
  console.err << conversion.diagnostics.text;
  if (indexLabels) {
    state.labelIndex.insert(state.labelIndex.end(), conversion.labels.index.begin(), conversion.labels.index.end());
  }
  if (!WriteScriptModule(baseName, conversion.contents, conversion.labels.positions)) {
    console.out << "Failed to write: ./output/" << conversion.moduleName << "\n";
    return false;
  }
  // A module with text that could not be mended is written all the same,
  // but the run does not call it a success.
  return conversion.diagnostics.unloadable == 0;
}

int RunScriptfold(const std::vector<std::string>& arguments, Console console) {
  if (!arguments.empty() && arguments[0] == "--init") return RunGameSetup(".", console.out, console.err);
  if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "-h")) {
    console.out << kUsage;
    return 0;
  }
  if (!arguments.empty() && arguments[0] == "--version") {
    console.out << "Scriptfold v" << SCRIPTFOLD_VERSION << "\n";
    return 0;
  }

  const bool batch = arguments.empty();
  if (batch) console.out << "No parameters!\nLoading scriptfiles.txt...\n";
  RunState state;
  state.names = LoadCharacterNames(console);

  if (!batch) {
    state.failed = !ConvertScriptFile(arguments[0], false, state, console);
  } else {
    LineList scripts;
    if (!LoadList(kScriptList, scripts, console)) {
      state.failed = true;
    } else {
      for (const std::string& path : scripts) {
        if (!ConvertScriptFile(path, true, state, console)) state.failed = true;
      }
      if (!WriteLabelIndex(state.labelIndex)) {
        console.out << "Failed to create index file!\n";
        state.failed = true;
      }
    }
  }

  console.out << (state.failed ? "\nfailed!" : "\nsuccesful!");
  console.out.flush();
  return state.failed ? 1 : 0;
}

}  // namespace scriptfold
