// The run of the converter: the command line, the batch loop and the
// pipeline of one script.
#pragma once

#include <ostream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/text_file.h"
#include "scriptfold/base/diagnostics.h"
#include "scriptfold/model/character_names.h"
#include "scriptfold/output/module_writer.h"
#include "scriptfold/output/report_table.h"
#include "scriptfold/output/story_graph.h"
#include "scriptfold/translation/line_translator.h"

namespace scriptfold {

// Where a run writes its console messages (out) and its diagnostics (err).
struct Console {
  std::ostream& out;
  std::ostream& err;
};

// What converting one script leaves for the run to take in, in the order of
// the script list: its messages, its labels and its module, written to a
// temporary file but not yet put in place.
struct ScriptOutcome {
  std::string path;
  std::string console;      // standard output lines ("Failed to load: ...")
  Diagnostics diagnostics;  // its warnings, written in one piece
  bool converted = false;   // the script was read and converted
  std::string moduleName;
  std::vector<LabelIndexEntry> labels;
  std::vector<std::string> labelNames;  // every label it defines, indexed or not
  ScriptCounts counts;
  std::vector<FlowTarget> targets;      // the labels its flow goes to (Ren'Py layout)
  std::vector<StartValue> startValues;  // the start values of the game's variables it gives
  StoryGraph story;                     // its labels and ways, for --graph
  textfile::TextFileOutput module;  // finished; committed when the run takes the outcome
  bool committed = false;           // the module was put in place already, while converting
  bool commitFailed = false;        // and that went wrong
  bool refused = false;             // Lua would not load the module, which is not put in place
};

// What writes a module's temporary file: the run uses PrepareScriptModule;
// a test may put in one that spoils what it writes.
using ModulePreparer = textfile::TextFileOutput (*)(const std::string& baseName, const ModuleContents& contents,
                                                   const std::vector<LabelPosition>& positions);

// How each script of a run is converted and written.
struct ConversionSettings {
  ScriptLayout layout = ScriptLayout::Flat;
  bool verify = false;  // Lua's parser loads each module before it is put in place
  ModulePreparer prepare = PrepareScriptModule;
};

// What a whole run keeps from one script to the next.
struct RunState {
  CharacterNameTable names;
  ConversionSettings settings;
  std::vector<LabelIndexEntry> labelIndex;  // every label of the batch so far, in script order
  std::unordered_map<std::string, std::string> labelPlaces;  // each label name and where it first stands
  std::vector<ReportRow> report;  // one row per converted script
  std::unordered_set<std::string> knownLabels;  // every label name of the run, as the engine looks it up
  std::vector<std::pair<std::string, FlowTarget>> targets;  // each script's path and a label its flow goes to
  std::vector<StartValue> startValues;                       // in script order
  std::vector<ScriptStory> stories;                          // each script's labels and ways, for --graph
  bool failed = false;
};

// Gives the character name table of "./charnames.txt" and "./charnames_fixed.txt".
CharacterNameTable LoadCharacterNames(Console console);

// Gives the outcome of reading and converting the script at `path` and
// writing its module to a temporary file (and, with `settings.verify`,
// loading it with Lua's parser); `indexLabels` names its labels for the
// label index under the script's file name. With `commitAtOnce`
// (for a module that no other script of the run writes) the module is put
// in place right away; otherwise when the outcome is taken. It only reads
// the shared name table, so scripts can be converted on several threads.
ScriptOutcome ConvertScriptFile(const std::string& path, bool indexLabels, const CharacterNameTable& names,
                                const ConversionSettings& settings, bool commitAtOnce = false);

// Gives false when the script could not be read, its module not put in
// place, or its module will not load (refused by Lua, or with text that
// could not be mended); prints the outcome's messages, puts
// its module in place and adds its labels and report row to the run.
// Outcomes are taken in script order.
bool TakeOutcome(ScriptOutcome outcome, RunState& state, Console console);

// Gives nothing; converts `scripts` on `jobs` threads (0: one per core) and
// takes their outcomes into `state` in list order.
void ConvertScripts(const LineList& scripts, bool indexLabels, unsigned jobs, RunState& state, Console console);

// Gives nothing; warns about each label that a jump, call or choice of the
// run goes to and that no script of the run defines.
void WarnUnknownTargets(const RunState& state, bool batch, Console console);

// Gives the exit status of a run over the given arguments (without the
// program name), whose modules `prepare` writes.
int RunScriptfold(const std::vector<std::string>& arguments, Console console,
                  ModulePreparer prepare = PrepareScriptModule);

}  // namespace scriptfold
