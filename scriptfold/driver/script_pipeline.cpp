#include "scriptfold/driver/script_pipeline.h"

#include "scriptfold/output/module_lint.h"
#include "scriptfold/scanning/loss_scan.h"
#include "scriptfold/scanning/statement_scan.h"
#include "scriptfold/structure/flat_reader.h"
#include "scriptfold/structure/renpy_reader.h"
#include "scriptfold/translation/script_translator.h"

namespace scriptfold {

namespace {

// Gives whether the translation keeps its entries' text or only counts them.
EntryText EntriesOf(ModuleParts parts) { return parts == ModuleParts::All ? EntryText::Kept : EntryText::Counted; }

// Gives the statements of the script as the layout's reader reads them.
ScriptStructure ReadScript(const ScriptLines& script, const CharacterNameTable& names, ScriptLayout layout,
                           const GameImages* images, Diagnostics& diagnostics) {
  if (layout == ScriptLayout::Flat) return ReadFlatScript(script, names);
  ScriptStructure structure =
      ReadRenpyScript(script, names, images != nullptr ? &images->sceneTags : nullptr, diagnostics);
  if (images != nullptr) MarkOwnStatements(structure, images->ownStatements);
  return structure;
}

}  // namespace

ScriptConversion ConvertScript(ScriptLines& script, const CharacterNameTable& names, const ScriptNaming& naming,
                               ScriptLayout layout, const GameImages* images, ModuleParts parts,
                               const GameScreens* screens, bool engineFolder) {
  ScriptConversion conversion;
  conversion.moduleName = ModuleName(naming.baseName);
  conversion.diagnostics.path = naming.path;
  // The game's images and screens are read with Ren'Py's blocks alone.
  if (layout == ScriptLayout::Flat) {
    images = nullptr;
    screens = nullptr;
  }
  const ScriptStructure structure = ReadScript(script, names, layout, images, conversion.diagnostics);
  // The statements view the script's text; its lines are not read again,
  // and their storage goes (an empty list assigned would keep it).
  script.lines = LineViews();
  script.numbers = std::vector<std::uint32_t>();
  ModuleContents& contents = conversion.contents;
  if (parts == ModuleParts::All) {
    StatementAssets assets = ScanStatements(structure, names, engineFolder ? images : nullptr);
    contents.characters = std::move(assets.characters);
    contents.backgrounds = std::move(assets.backgrounds);
    contents.sounds = std::move(assets.sounds);
    contents.music = std::move(assets.music);
    if (layout == ScriptLayout::Renpy) conversion.assetUses = std::move(assets.uses);
  }
  TranslatedScript translated = TranslateScript(naming.indexName, naming.baseName, structure, names,
                                                conversion.diagnostics, EntriesOf(parts), screens);
  NoteLosses(structure, names, images, conversion.diagnostics, translated.counts, engineFolder && images != nullptr);
  contents.entries = std::move(translated.entries);
  if (layout == ScriptLayout::Renpy) contents.script = naming.path;
  conversion.labels = std::move(translated.labels);
  conversion.counts = translated.counts;
  conversion.targets = std::move(translated.targets);
  conversion.startValues = std::move(translated.startValues);
  for (StartValue& value : conversion.startValues) value.script = naming.path;
  conversion.story = std::move(translated.story);
  WarnUnloadableParts(conversion.moduleName, contents, conversion.diagnostics);
  return conversion;
}

}  // namespace scriptfold
