// The conversion of one script, from its lines to what its module is made
// of, with no file or console of its own: the batch loop, the fuzz target
// and the tests all run a script through this one function.
#pragma once

#include <string>
#include <vector>

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/load/text_input.h"
#include "scriptfold/model/asset_uses.h"
#include "scriptfold/model/character_names.h"
#include "scriptfold/model/translated_script.h"
#include "scriptfold/output/module_writer.h"
#include "scriptfold/setup/game_images.h"
#include "scriptfold/setup/game_screens.h"

namespace scriptfold {

// How the caller names the script.
struct ScriptNaming {
  std::string path;       // as the user named it, for the messages
  std::string baseName;   // the file name the module is named after
  std::string indexName;  // the name its labels are indexed under
};

// How much of its module a conversion gathers: all of it, or, for a script
// whose module is not written, only what the run tells of the script (its
// warnings, labels and report row): the entries counted but not composed,
// and no character declarations or preloads. Those take their names
// mended for their quotes and always make Lua, so no warning is lost.
enum class ModuleParts { All, Reported };

// What one script converts to.
struct ScriptConversion {
  std::string moduleName;   // the module's file name under ./output/
  ModuleContents contents;  // declarations, preloads and entries
  LabelRecords labels;      // its labels, for the label index and LABEL_POSITIONS
  ScriptCounts counts;      // what its entries carry, for the report
  Diagnostics diagnostics;  // every warning about it, in line order
  std::vector<FlowTarget> targets;      // the game labels its flow goes to (Ren'Py layout)
  std::vector<StartValue> startValues;  // the start values its defines and defaults give (Ren'Py layout)
  StoryGraph story;                     // its labels and the ways between them (Ren'Py layout)
  std::vector<AssetUse> assetUses;      // what its module uses of the engine's folder (Ren'Py layout)
};

// Gives the conversion of the script's lines, laid out as `layout` says,
// read into statements by that layout's reader once: the scans,
// the translation, and the warnings about what was mended, what will not
// load and what the engine will show or play otherwise than the game;
// `images` are the game's images, which its backgrounds are looked up in
// (Ren'Py layout; none with null). `parts` says how much of the module it
// gathers. A call screen of one of `screens` whose buttons choose is a
// decision (Ren'Py layout; none with null). The script's line views are
// released once its statements are read (its text stays: they view it).
// With `engineFolder` (--assets), the engine's folder is made, with a
// picture of each colour background, which the module then preloads.
ScriptConversion ConvertScript(ScriptLines& script, const CharacterNameTable& names, const ScriptNaming& naming,
                               ScriptLayout layout, const GameImages* images = nullptr,
                               ModuleParts parts = ModuleParts::All, const GameScreens* screens = nullptr,
                               bool engineFolder = false);

}  // namespace scriptfold
