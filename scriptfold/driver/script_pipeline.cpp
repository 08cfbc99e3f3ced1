#include "scriptfold/driver/script_pipeline.h"

#include "scriptfold/output/module_lint.h"
#include "scriptfold/scanning/asset_scan.h"
#include "scriptfold/scanning/character_scan.h"

namespace scriptfold {

ScriptConversion ConvertScript(const ScriptLines& script, const CharacterNameTable& names, const ScriptNaming& naming) {
  ScriptConversion conversion;
  conversion.moduleName = ModuleName(naming.baseName);
  conversion.diagnostics.path = naming.path;
  ModuleContents& contents = conversion.contents;
  // The scans read the lines as loaded; the translator cleans its own copies.
  contents.characters = ScanCharacters(script.lines, names);
  contents.backgrounds = ScanBackgrounds(script.lines);
  contents.sounds = ScanSounds(script.lines);
  contents.music = ScanMusic(script.lines);
  TranslatedScript translated = TranslateScript(naming.indexName, script, names, conversion.diagnostics);
  contents.entries = std::move(translated.entries);
  conversion.labels = std::move(translated.labels);
  WarnUnloadableParts(conversion.moduleName, contents, conversion.diagnostics);
  return conversion;
}

}  // namespace scriptfold
