#include "scriptfold/driver/script_pipeline.h"

#include "scriptfold/output/module_lint.h"
#include "scriptfold/scanning/asset_scan.h"
#include "scriptfold/scanning/character_scan.h"

namespace scriptfold {

ScriptConversion ConvertScript(const ScriptLines& loaded, const CharacterNameTable& names, const ScriptNaming& naming,
                               ScriptLayout layout) {
  // Ren'Py label bodies are read as if they stood at column 0; the views
  // still point into the loaded text, and the line numbers stay.
  ScriptLines dedented;
  if (layout == ScriptLayout::Renpy) {
    dedented.lines = DedentLabelBodies(loaded.lines);
    dedented.numbers = loaded.numbers;
  }
  const ScriptLines& script = layout == ScriptLayout::Renpy ? dedented : loaded;
  ScriptConversion conversion;
  conversion.moduleName = ModuleName(naming.baseName);
  conversion.diagnostics.path = naming.path;
  ModuleContents& contents = conversion.contents;
  // The scans read the lines as loaded; the translator cleans its own copies.
  contents.characters = ScanCharacters(script.lines, names);
  contents.backgrounds = ScanBackgrounds(script.lines, layout);
  contents.sounds = ScanSounds(script.lines, layout);
  contents.music = ScanMusic(script.lines, layout);
  TranslatedScript translated = TranslateScript(naming.indexName, script, names, conversion.diagnostics, layout);
  contents.entries = std::move(translated.entries);
  conversion.labels = std::move(translated.labels);
  conversion.counts = translated.counts;
  WarnUnloadableParts(conversion.moduleName, contents, conversion.diagnostics);
  return conversion;
}

}  // namespace scriptfold
