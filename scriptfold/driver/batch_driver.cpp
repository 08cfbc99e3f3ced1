#include "scriptfold/driver/batch_driver.h"

#include <algorithm>
#include <thread>

#include <unistd.h>

#include "common/lua_load.h"
#include "common/line_ends.h"
#include "scriptfold/base/diagnostics.h"
#include "scriptfold/load/text_input.h"
#include "scriptfold/base/text_replace.h"
#include "scriptfold/driver/command_line.h"
#include "scriptfold/driver/engine_folder.h"
#include "scriptfold/driver/name_list_warnings.h"
#include "scriptfold/driver/ordered_pool.h"
#include "scriptfold/driver/porter_hints.h"
#include "scriptfold/driver/script_pipeline.h"
#include "scriptfold/driver/start_values.h"
#include "scriptfold/model/game_files.h"
#include "scriptfold/translation/flow_code.h"
#include "scriptfold/output/flow_glue.h"
#include "scriptfold/output/label_index_writer.h"
#include "scriptfold/output/module_writer.h"
#include "scriptfold/output/report_table.h"
#include "scriptfold/output/story_graph.h"
#include "scriptfold/setup/game_setup.h"

namespace scriptfold {

namespace {

// The list files, named as the messages about them name them.
const std::string kScriptList = "./" + std::string(kScriptListFile);
const std::string kShortNames = "./" + std::string(kShortNamesFile);
const std::string kDisplayNames = "./" + std::string(kDisplayNamesFile);
const std::string kOutputPath = "./" + std::string(kOutputFolder);

// Gives nothing; adds the warnings a loaded (or refused) file draws before
// its other messages: why it was refused, or where a lone carriage return
// joins its lines.
void WarnAboutLoading(const LoadResult& loaded, Diagnostics& diagnostics) {
  if (!loaded.refusal.empty()) WarnFile(diagnostics, loaded.refusal);
  if (loaded.loneCarriageReturnLine != 0) {
    Warn(diagnostics, loaded.loneCarriageReturnLine, lineends::kLoneCarriageReturnText);
  }
}

// Gives true when the list file was read; prints its failure otherwise.
// Appends the line number of each entry to `numbers`, if given.
bool LoadList(const std::string& path, LineList& list, Console console,
              std::vector<std::uint32_t>* numbers = nullptr) {
  const LoadResult loaded = LoadListFile(path, list, numbers);
  Diagnostics diagnostics;
  diagnostics.path = path;
  WarnAboutLoading(loaded, diagnostics);
  if (loaded.status != LoadStatus::Read) console.out << "Failed to load: " << path << "\n";
  console.err << diagnostics.text;
  return loaded.status == LoadStatus::Read;
}

// Gives true when Lua's parser loads the finished bytes of `file` (its
// temporary file, or the file in place when that holds the same bytes);
// adds "PATH: error: the WHAT will not load in Lua: MESSAGE" to `messages`
// otherwise.
bool LoadsInLua(const textfile::TextFileOutput& file, std::string_view what, std::string& messages) {
  if (!file.ok) return true;  // not written: that failure is told on its own
  const std::string refusal = luaload::LoadFileError(file.unchanged ? file.path : file.temporary, file.path);
  if (refusal.empty()) return true;
  Diagnostics diagnostics;
  diagnostics.path = file.path;
  Error(diagnostics, 0, "the " + std::string(what) + " will not load in Lua: " + refusal);
  messages += diagnostics.text;
  return false;
}

// Gives true for a file name that the run writes under ./output/, whose
// leftover temporary files it may remove.
bool IsOutputTarget(std::string_view name) { return name.ends_with(".lua"); }

}  // namespace

CharacterNameTable LoadCharacterNames(Console console) {
  LineList shortNames;
  LineList displayNames;
  NameListFile shortFile{kShortNames, {}};
  NameListFile displayFile{kDisplayNames, {}};
  LoadList(kShortNames, shortNames, console, &shortFile.lines);
  LoadList(kDisplayNames, displayNames, console, &displayFile.lines);
  CharacterNameTable table = MakeCharacterNameTable(std::move(shortNames), std::move(displayNames));
  // What holds for every line that uses a name is said here, once per run.
  console.err << NameListWarnings(table, shortFile, displayFile);
  return table;
}

namespace {

// Gives what file of the run itself the module `moduleName` would be (the
// label index, or with --renpy the flow's glue), or an empty text.
std::string_view FileOfTheRun(std::string_view moduleName, ScriptLayout layout) {
  if (IsLabelIndexName(moduleName)) return "the label index's file";
  if (layout == ScriptLayout::Renpy && EqualsIgnoringCase(moduleName, kFlowGlueFile)) return "the flow's glue (Flow.lua)";
  return {};
}

// Gives where a converted script's module stands once it is written as
// `write` says: loaded with Lua's parser first when the run verifies, and
// put in place now when it is written at once.
ScriptState WriteModule(ScriptOutcome& outcome, bool verify, ModuleWrite write) {
  if (write == ModuleWrite::Never) return ScriptState::NeverWritten;
  if (verify && !LoadsInLua(outcome.module, "module", outcome.refusal)) return ScriptState::Refused;
  if (write == ModuleWrite::WhenTaken) return ScriptState::ToWrite;
  return textfile::CommitTextFile(outcome.module) ? ScriptState::Written : ScriptState::WriteFailed;
}

// Gives why the listed script `path` is not converted, or an empty text:
// its module would replace a file the run writes itself (or that file it),
// or it is such a file.
std::string RefusalOf(const std::string& path, const std::string& baseName, const ConversionSettings& settings) {
  const std::string module = ModuleName(baseName);
  if (const std::string_view reserved = FileOfTheRun(module, settings.layout); !reserved.empty()) {
    return Concat({"not converted: its module would be ./output/", module, ", ", reserved,
                   "; rename the script (for example to ", module.substr(0, module.size() - 4), "_script.rpy)"});
  }
  const std::string output = OutputOfTheRun(settings.outputs, path);
  return output.empty() ? output : "not converted: it is " + output + ", not a script of the game";
}

}  // namespace

ScriptOutcome ConvertScriptFile(const std::string& path, bool indexLabels, const CharacterNameTable& names,
                                const ConversionSettings& settings, ModuleWrite write) {
  ScriptOutcome outcome;
  outcome.path = path;
  outcome.diagnostics.path = path;
  const std::string baseName = LastPiece(path, '/');
  if (const std::string refusal = RefusalOf(path, baseName, settings); !refusal.empty()) {
    outcome.console = "Failed to load: " + path + "\n";
    WarnFile(outcome.diagnostics, refusal);
    return outcome;
  }
  // A script the reading of the game loaded is not loaded again.
  std::unique_ptr<LoadedScript> kept = settings.loaded != nullptr ? TakeLoaded(*settings.loaded, path) : nullptr;
  if (kept == nullptr) {
    kept = std::make_unique<LoadedScript>();
    kept->result = LoadScriptFile(path, kept->script);
  }
  ScriptLines& script = kept->script;
  const LoadResult& loaded = kept->result;
  WarnAboutLoading(loaded, outcome.diagnostics);
  if (loaded.status != LoadStatus::Read) {
    // An unreadable script writes no module, so an older one stays as it was.
    outcome.console = "Failed to load: " + path + "\n";
    if (loaded.status == LoadStatus::InvalidUtf8) Error(outcome.diagnostics, loaded.badLine, "invalid UTF-8");
    return outcome;
  }

  ScriptConversion conversion =
      ConvertScript(script, names, {path, baseName, indexLabels ? baseName : std::string()}, settings.layout,
                    settings.images, write == ModuleWrite::Never ? ModuleParts::Reported : ModuleParts::All,
                    settings.screens, settings.engineFolder);
  kept.reset();  // the module is written from the conversion alone, which views nothing of the script
  outcome.moduleName = conversion.moduleName;
  if (write != ModuleWrite::Never) {
    outcome.module = settings.prepare(baseName, conversion.contents, conversion.labels.positions);
  }
  // The loading's warnings come first.
  AppendDiagnostics(outcome.diagnostics, std::move(conversion.diagnostics));
  outcome.state = WriteModule(outcome, settings.verify, write);
  outcome.diagnostics.text += outcome.refusal;
  ScriptFindings& findings = outcome.findings;
  // The labels that flow may go to (Ren'Py layout).
  if (settings.layout == ScriptLayout::Renpy) {
    for (const LabelIndexEntry& label : conversion.labels.index) findings.labelNames.push_back(label.labelName);
  }
  if (indexLabels) findings.labels = std::move(conversion.labels.index);
  findings.counts = conversion.counts;
  findings.targets = std::move(conversion.targets);
  findings.startValues = std::move(conversion.startValues);
  findings.story = std::move(conversion.story);
  outcome.assetUses = std::move(conversion.assetUses);
  return outcome;
}

bool TakeOutcome(ScriptOutcome outcome, RunState& state, Console console) {
  if (outcome.state != ScriptState::NotRead) {
    MergeScript(outcome.path, std::move(outcome.findings), state.merge, outcome.diagnostics);
  }
  console.out << outcome.console;
  console.err << outcome.diagnostics.text;
  // A module waiting to be written is put in place now; one that Lua
  // refused is left out, and the one there before stays.
  if (outcome.state == ScriptState::ToWrite) {
    outcome.state = textfile::CommitTextFile(outcome.module) ? ScriptState::Written : ScriptState::WriteFailed;
  }
  if (outcome.state == ScriptState::WriteFailed) {
    console.out << "Failed to write: ./output/" << outcome.moduleName << "\n";
  }
  if (outcome.state == ScriptState::Written && !outcome.assetUses.empty()) {
    state.assetUses.push_back({outcome.path, std::move(outcome.assetUses)});
  }
  return TakenWell(outcome.state, outcome.diagnostics.unloadable);
}

// Gives false when the module of `script` could not be put in place in
// place of a later script's that was not read; the script is converted
// again for its module alone, as its messages were printed already.
bool WriteStandIn(const std::string& script, const RunState& state, Console console) {
  const ScriptOutcome outcome = ConvertScriptFile(script, true, state.names, state.settings, ModuleWrite::AtOnce);
  console.err << outcome.refusal;
  if (outcome.state == ScriptState::Refused) return false;
  if (outcome.state != ScriptState::WriteFailed) return true;
  console.out << "Failed to write: ./output/" << outcome.moduleName << "\n";
  return false;
}

void ConvertScripts(const LineList& scripts, bool indexLabels, unsigned jobs, RunState& state, Console console) {
  const unsigned threads = jobs != 0 ? jobs : std::max(1u, std::thread::hardware_concurrency());
  WriterPlan writers = PlanModuleWriters(scripts);
  // A few scripts per thread in flight at most: memory stays bounded by the
  // threads times the largest script, not by the game. Each module is put in
  // place as soon as it is written (renaming a file over another is a costly
  // system call, better spread over the threads).
  RunInOrder<ScriptOutcome>(
      scripts.size(), threads, 2 * threads,
      [&](std::size_t k) {
        return ConvertScriptFile(scripts[k], indexLabels, state.names, state.settings, PlannedWrite(writers, k));
      },
      [&](std::size_t k, ScriptOutcome&& outcome) {
        const bool read = outcome.state != ScriptState::NotRead;
        if (!TakeOutcome(std::move(outcome), state, console)) state.failed = true;
        if (const auto standIn = TakeWriter(writers, k, read)) {
          if (!WriteStandIn(scripts[*standIn], state, console)) state.failed = true;
        }
      });
}

// Gives true when the batch's label index was put in place, having loaded in
// Lua when the run verifies; prints what went wrong otherwise.
bool PutLabelIndex(const RunState& state, Console console) {
  textfile::TextFileOutput index = PrepareLabelIndex(state.merge.labelIndex);
  std::string messages;
  if (state.settings.verify && !LoadsInLua(index, "label index", messages)) {
    console.err << messages;
    return false;
  }
  if (textfile::CommitTextFile(index)) return true;
  console.out << "Failed to create index file!\n";
  return false;
}

// Gives true when Flow.lua was put in place, having loaded in Lua when the
// run verifies; prints what went wrong otherwise.
bool PutFlowGlue(const RunState& state, const LineList& scripts, Console console) {
  const std::string path = std::string("./output/") + kFlowGlueFile;
  const GatheredStarts starts = GatherStartValues(state.images.starts, scripts, state.merge.startValues);
  const FlowGlue glue = MakeFlowGlue(SettleStartValues(starts.values));
  console.err << starts.warnings << glue.warnings;
  const std::string refusal = state.settings.verify ? luaload::RunError(textfile::WithCrLf(glue.text), path) : "";
  if (!refusal.empty()) {
    Diagnostics diagnostics;
    diagnostics.path = path;
    Error(diagnostics, 0, "the flow glue will not load in Lua: " + refusal);
    console.err << diagnostics.text;
    return false;
  }
  if (textfile::WriteTextFile(path, glue.text)) return true;
  console.out << "Failed to write: " << path << "\n";
  return false;
}

namespace {

// Gives nothing; writes what a run writes after its scripts: the label
// index, the stale modules' note, the flow's glue and warnings, the picture
// and the report; marks the run failed when one of them is not written.
void FinishRun(const CommandLine& command, bool batch, const LineList& scripts, RunState& state, Console console) {
  if (batch && !PutLabelIndex(state, console)) state.failed = true;
  if (batch) console.err << StaleModulesNote(".", scripts);
  if (state.settings.layout == ScriptLayout::Renpy) {
    console.err << UnknownTargetWarnings(state.merge, batch);
    if (batch && !PutFlowGlue(state, scripts, console)) state.failed = true;
  }
  // The picture is drawn of a batch that went through.
  if (!command.graph.empty() && !state.failed && !WriteStoryGraph(command.graph, state.merge.stories)) {
    console.out << "Failed to write: " << command.graph << "\n";
    state.failed = true;
  }
  // The engine's folder is written for a batch that went through.
  if (!command.assets.empty() && !state.failed &&
      !WriteEngineFolder({command.assets, scripts, state.assetUses, command.jobs, isatty(STDERR_FILENO) == 1},
                         console.out, console.err)) {
    state.failed = true;
  }
  if (command.report) console.out << "\n" << FormatReport(state.merge.report);
  if (command.report && state.settings.layout == ScriptLayout::Renpy) {
    console.out << "\n" << FormatReachability(state.merge.stories);
  }
}

// Gives the exit status of a run that converts nothing (a usage error, the
// usage, the version or --init), or -1 for one that converts.
int RunWithoutConverting(const CommandLine& command, Console console) {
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
  if (command.init) return RunGameSetup(".", console.out, console.err);
  return -1;
}

}  // namespace

int RunScriptfold(const std::vector<std::string>& arguments, Console console, ModulePreparer prepare) {
  const CommandLine command = ParseCommandLine(arguments);
  if (const int status = RunWithoutConverting(command, console); status >= 0) return status;

  const bool batch = !command.hasScript;
  if (batch) console.out << "No parameters!\nLoading scriptfiles.txt...\n";
  RunState state;
  state.settings.layout = command.renpy ? ScriptLayout::Renpy : ScriptLayout::Flat;
  state.settings.verify = command.verify;
  state.settings.prepare = prepare;
  state.settings.outputs = OutputsOfTheRun(command);
  state.names = LoadCharacterNames(console);
  console.err << MissingInputsHint(".", batch);

  LineList scripts;
  if (!batch) {
    scripts.push_back(command.script);
  } else if (!LoadList(kScriptList, scripts, console)) {
    // Without its list a batch writes nothing at all.
    console.out << "\nfailed!";
    console.out.flush();
    return 1;
  }
  // What a killed run left in ./output/ goes before this run writes there.
  textfile::RemoveDeadTemporaries(kOutputPath, IsOutputTarget);
  if (state.settings.layout == ScriptLayout::Renpy) {
    WantScripts(state.loaded, scripts);
    state.images = ReadImagesOfScripts(scripts, batch, &state.screens, &state.loaded);
    console.err << state.images.note;
    state.settings.images = &state.images;
    state.settings.screens = &state.screens;
    state.settings.loaded = &state.loaded;
    state.settings.engineFolder = command.hasAssets;
  }
  ConvertScripts(scripts, batch, command.jobs, state, console);
  FinishRun(command, batch, scripts, state, console);
  console.out << (state.failed ? "\nfailed!" : "\nsuccesful!");
  console.out.flush();
  return state.failed ? 1 : 0;
}

}  // namespace scriptfold
