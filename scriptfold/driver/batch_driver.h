// The run of the converter: the command line, the batch loop and the
// pipeline of one script.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "common/text_file.h"
#include "scriptfold/base/diagnostics.h"
#include "scriptfold/model/asset_uses.h"
#include "scriptfold/model/character_names.h"
#include "scriptfold/output/module_writer.h"
#include "scriptfold/output/report_table.h"
#include "scriptfold/output/story_graph.h"
#include "scriptfold/scanning/game_images.h"
#include "scriptfold/translation/line_translator.h"

namespace scriptfold {

// Where a run writes its console messages (out) and its diagnostics (err).
struct Console {
  std::ostream& out;
  std::ostream& err;
};

// When a converted script's module is written.
enum class ModuleWrite {
  WhenTaken,  // to a temporary file while converting, put in place when the run takes the outcome
  AtOnce,     // and put in place while converting: no other script of the run writes it
  Never,      // not at all: a later script of the batch writes the same module, which would replace it
};

// What converting one script leaves for the run to take in, in the order of
// the script list: its messages, its labels and its module.
struct ScriptOutcome {
  std::string path;
  std::string console;      // standard output lines ("Failed to load: ...")
  Diagnostics diagnostics;  // its warnings, written in one piece
  bool converted = false;   // the script was read and converted
  std::string moduleName;
  std::vector<LabelIndexEntry> labels;
  std::vector<std::string> labelNames;  // every label it defines, indexed or not (Ren'Py layout)
  ScriptCounts counts;
  std::vector<FlowTarget> targets;      // the labels its flow goes to (Ren'Py layout)
  std::vector<StartValue> startValues;  // the start values of the game's variables it gives
  StoryGraph story;                     // its labels and ways, for --graph
  std::vector<AssetUse> assetUses;      // what its module uses of the engine's folder, for --assets
  ModuleWrite write = ModuleWrite::WhenTaken;
  textfile::TextFileOutput module;  // finished, when it is written; committed as `write` says
  bool writeFailed = false;         // the module could not be put in place while converting
  bool refused = false;             // Lua would not load the module, which is not put in place
  std::string refusal;              // then the error that says so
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
  const GameImages* images = nullptr;  // the game's images, which backgrounds are looked up in (Ren'Py layout)
};

// Where a label of the run stands: the report row of its script, and its line.
struct LabelPlace {
  std::size_t row = 0;
  std::uint32_t line = 0;
};

// What a whole run keeps from one script to the next.
struct RunState {
  CharacterNameTable names;
  ConversionSettings settings;
  std::vector<LabelIndexEntry> labelIndex;  // every label of the batch so far, in script order
  std::unordered_map<std::string, LabelPlace> labelPlaces;  // each label name and where it first stands
  std::vector<ReportRow> report;  // one row per converted script
  std::unordered_set<std::string> knownLabels;  // every label name of the run, as the engine looks it up
  std::vector<std::pair<std::string, FlowTarget>> targets;  // each script's path and a label its flow goes to
  std::vector<StartValue> startValues;                       // in script order
  std::vector<ScriptStory> stories;                          // each script's labels and ways, for --graph
  GameImages images;  // the game's images, read once (Ren'Py layout)
  std::vector<ScriptAssetUses> assetUses;  // what each module put in place uses, for --assets
  bool failed = false;
};

// Gives the character name table of "./charnames.txt" and "./charnames_fixed.txt".
CharacterNameTable LoadCharacterNames(Console console);

// Gives the outcome of reading and converting the script at `path` and
// writing its module as `write` says (and, with `settings.verify`, loading
// it with Lua's parser first); `indexLabels` names its labels for the label
// index under the script's file name. It only reads the shared name table
// and the game's images, so scripts can be converted on several threads.
ScriptOutcome ConvertScriptFile(const std::string& path, bool indexLabels, const CharacterNameTable& names,
                                const ConversionSettings& settings, ModuleWrite write = ModuleWrite::WhenTaken);

// Gives false when the script could not be read, its module not put in
// place, or its module will not load (refused by Lua, or with text that
// could not be mended); prints the outcome's messages, puts its module in
// place (unless it is never written) and adds its labels and report row to
// the run. Outcomes are taken in script order.
bool TakeOutcome(ScriptOutcome outcome, RunState& state, Console console);

// Gives nothing; converts `scripts` on `jobs` threads (0: one per core) and
// takes their outcomes into `state` in list order. Of the scripts that write
// the same module, only the last one read writes it.
void ConvertScripts(const LineList& scripts, bool indexLabels, unsigned jobs, RunState& state, Console console);

// Gives nothing; warns about each label that a jump, call or choice of the
// run goes to and that no script of the run defines.
void WarnUnknownTargets(const RunState& state, bool batch, Console console);

// Gives the exit status of a run over the given arguments (without the
// program name), whose modules `prepare` writes.
int RunScriptfold(const std::vector<std::string>& arguments, Console console,
                  ModulePreparer prepare = PrepareScriptModule);

}  // namespace scriptfold
