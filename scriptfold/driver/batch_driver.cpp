#include "scriptfold/driver/batch_driver.h"

#include "scriptfold/driver/command_line.h"
#include "scriptfold/driver/diagnostics.h"
#include "scriptfold/driver/script_pipeline.h"
#include "scriptfold/driver/text_input.h"
#include "scriptfold/output/label_index_writer.h"
#include "scriptfold/output/module_writer.h"

namespace scriptfold {

namespace {

constexpr const char* kScriptList = "./scriptfiles.txt";
constexpr const char* kShortNames = "./charnames.txt";
constexpr const char* kDisplayNames = "./charnames_fixed.txt";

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

// Gives nothing; warns about each label of the script whose name a label
// before it in the run already has: the label index keeps both, but the
// engine can reach only one.
void WarnSameLabels(ScriptConversion& conversion, const std::string& path, RunState& state) {
  for (const LabelIndexEntry& label : conversion.labels.index) {
    std::string place = path + ":" + std::to_string(label.line);
    auto [first, isNew] = state.labelPlaces.try_emplace(label.labelName, place);
    if (isNew) continue;
    Warn(conversion.diagnostics, label.line,
         "label '" + label.labelName + "' has the name of the label at " + first->second +
             "; the label index keeps both, but the engine can reach only one");
  }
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
  ScriptConversion conversion =
      ConvertScript(script, state.names, {path, baseName, indexLabels ? baseName : std::string()}, state.layout);
  script = {};  // the module is written from the conversion alone
  WarnSameLabels(conversion, path, state);
  console.err << conversion.diagnostics.text;
  state.report.push_back({path, conversion.counts});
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
  const CommandLine command = ParseCommandLine(arguments);
  if (!command.error.empty()) {
    console.err << "scriptfold: " << command.error << "\n" << kUsage;
    return 2;
  }
  if (command.help) {
    console.out << kUsage;
    return 0;
  }
  if (command.version) {
    console.out << "Scriptfold v" << SCRIPTFOLD_VERSION << "\n";
    return 0;
  }

  const bool batch = !command.hasScript;
  if (batch) console.out << "No parameters!\nLoading scriptfiles.txt...\n";
  RunState state;
  state.layout = command.renpy ? ScriptLayout::Renpy : ScriptLayout::Flat;
  state.names = LoadCharacterNames(console);

  if (!batch) {
    state.failed = !ConvertScriptFile(command.script, false, state, console);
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

  if (command.report) console.out << "\n" << FormatReport(state.report);
  console.out << (state.failed ? "\nfailed!" : "\nsuccesful!");
  console.out.flush();
  return state.failed ? 1 : 0;
}

}  // namespace scriptfold
