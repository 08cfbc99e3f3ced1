// The run of the converter: the command line, the batch loop and the
// pipeline of one script.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "common/text_file.h"
#include "scriptfold/base/diagnostics.h"
#include "scriptfold/driver/run_merge.h"
#include "scriptfold/driver/run_outputs.h"
#include "scriptfold/model/asset_uses.h"
#include "scriptfold/model/character_names.h"
#include "scriptfold/output/module_writer.h"
#include "scriptfold/setup/game_images.h"

namespace scriptfold {

// Where a run writes its console messages (out) and its diagnostics (err).
struct Console {
  std::ostream& out;
  std::ostream& err;
};

// What converting one script leaves for the run to take in, in the order of
// the script list: its messages, what it adds to the run and its module.
struct ScriptOutcome {
  std::string path;
  std::string console;      // standard output lines ("Failed to load: ...")
  Diagnostics diagnostics;  // its warnings, written in one piece
  ScriptState state = ScriptState::NotRead;
  std::string moduleName;
  ScriptFindings findings;
  textfile::TextFileOutput module;  // finished, when it is written at all
  std::vector<AssetUse> assetUses;  // what its module uses of the engine's folder, for --assets
  std::string refusal;              // when Lua refused the module, the error that says so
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
  const GameScreens* screens = nullptr;  // the game's screens, which a call screen may choose through (Ren'Py layout)
  LoadedScripts* loaded = nullptr;  // the scripts the reading of the game loaded, each taken by its conversion
  bool engineFolder = false;        // --assets: the engine's folder is made, colour backgrounds preloaded
  RunOutputs outputs;               // the run's own files, never read as its scripts
};

// What a whole run keeps from one script to the next.
struct RunState {
  CharacterNameTable names;
  ConversionSettings settings;
  RunMerge merge;
  GameImages images;  // the game's images, read once (Ren'Py layout)
  GameScreens screens;  // the game's screens, read with its images (Ren'Py layout)
  LoadedScripts loaded;  // the run's scripts, loaded with the game's images (Ren'Py layout)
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
// place (when it waits to be) and merges what the script found into the
// run. Outcomes are taken in script order.
bool TakeOutcome(ScriptOutcome outcome, RunState& state, Console console);

// Gives nothing; converts `scripts` on `jobs` threads (0: one per core) and
// takes their outcomes into `state` in list order. Of the scripts that write
// the same module, only the last one read writes it.
void ConvertScripts(const LineList& scripts, bool indexLabels, unsigned jobs, RunState& state, Console console);

// Gives the exit status of a run over the given arguments (without the
// program name), whose modules `prepare` writes.
int RunScriptfold(const std::vector<std::string>& arguments, Console console,
                  ModulePreparer prepare = PrepareScriptModule);

}  // namespace scriptfold
