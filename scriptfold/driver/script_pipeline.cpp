/*
 * Turns the lines of one script into the parts of its module, its labels, counts and warnings, all
 * in memory. ConvertScript picks the layout; either path gathers declarations and preloads if the
 * whole module is wanted, translates the lines, and then notes the losses with the translation's
 * counts. The results are moved into one ScriptConversion, made afresh on each call, and checked
 * last for text that Lua would not load. Every step reports to the same Diagnostics, so its path
 * has to be set first.
 */
#include "scriptfold/driver/script_pipeline.h"

#include "scriptfold/output/module_lint.h"
#include "scriptfold/scanning/asset_scan.h"
#include "scriptfold/scanning/character_scan.h"
#include "scriptfold/scanning/loss_scan.h"
#include "scriptfold/scanning/statement_scan.h"
#include "scriptfold/structure/background_shows.h"
#include "scriptfold/structure/script_structure.h"
#include "scriptfold/translation/block_translator.h"

namespace scriptfold {

namespace {

// Gives whether the translation keeps its entries' text or only counts them.
EntryText EntriesOf(ModuleParts parts) { return parts == ModuleParts::All ? EntryText::Kept : EntryText::Counted; }

// Gives what the flat layout makes of the lines: the scans read them as
// loaded, the translator cleans its own copies.
TranslatedScript ConvertFlat(const ScriptLines& script, const CharacterNameTable& names, const ScriptNaming& naming,
                             ModuleParts parts, ScriptConversion& conversion) {
  // For ModuleParts::Reported these lists stay empty. The translation below runs either way,
  // because the labels, counts and warnings come from it.
  if (parts == ModuleParts::All) {
    ModuleContents& contents = conversion.contents;
    contents.characters = ScanCharacters(script.lines, names);
    contents.backgrounds = ScanBackgrounds(script.lines, ScriptLayout::Flat);
    contents.sounds = ScanSounds(script.lines, ScriptLayout::Flat);
    contents.music = ScanMusic(script.lines, ScriptLayout::Flat);
  }
  TranslatedScript translated =
      TranslateScript(naming.indexName, script, names, conversion.diagnostics, EntriesOf(parts));
  // Takes the counts of the translation, so it can run only after it.
  NoteFlatLosses(script, names, conversion.diagnostics, translated.counts);
  return translated;
}

// Gives what the Ren'Py layout makes of the lines: they are read into
// statements in blocks once, which the scans and the translator share.
TranslatedScript ConvertRenpy(const ScriptLines& script, const CharacterNameTable& names, const ScriptNaming& naming,
                              const GameImages* images, const GameScreens* screens, ModuleParts parts,
                              ScriptConversion& conversion) {
  ScriptStructure structure = ReadStructure(script, conversion.diagnostics);
  // Comes before the scans, the transitions and the translation, so that all of them work from the
  // same reading of a show. Without images a null is passed on, since taking a member's address
  // through a null pointer is undefined.
  ReadBackgroundShowsAsScenes(structure, images != nullptr ? &images->sceneTags : nullptr, names);
  if (parts == ModuleParts::All) {
    StatementAssets assets = ScanStatements(structure, names);
    ModuleContents& contents = conversion.contents;
    contents.characters = std::move(assets.characters);
    contents.backgrounds = std::move(assets.backgrounds);
    contents.sounds = std::move(assets.sounds);
    contents.music = std::move(assets.music);
    // The asset uses come from the scan alone, so a conversion with ModuleParts::Reported leaves
    // them empty.
    conversion.assetUses = std::move(assets.uses);
  }
  // Which "with" each show takes: the translator and the losses both read it.
  const std::vector<std::size_t> transitions = BlockTransitions(structure);
  TranslatedScript translated =
      TranslateBlocks(naming.indexName, naming.baseName, structure, transitions, names, conversion.diagnostics,
                      EntriesOf(parts), screens, images != nullptr ? &images->ownStatements : nullptr);
  NoteRenpyLosses(structure, transitions, names, images, conversion.diagnostics, translated.counts);
  return translated;
}

}  // namespace

ScriptConversion ConvertScript(const ScriptLines& script, const CharacterNameTable& names, const ScriptNaming& naming,
                               ScriptLayout layout, const GameImages* images, ModuleParts parts,
                               const GameScreens* screens) {
  ScriptConversion conversion;
  // The three names serve different ends and may differ: the module is named after `baseName`, the
  // labels are indexed under `indexName`, and messages show `path`.
  conversion.moduleName = ModuleName(naming.baseName);
  // Set before any step can warn, because the warning text begins with this path.
  conversion.diagnostics.path = naming.path;
  ModuleContents& contents = conversion.contents;
  // `images` and `screens` matter to the Ren'Py layout alone; the flat layout ignores them.
  TranslatedScript translated = layout == ScriptLayout::Renpy
                                    ? ConvertRenpy(script, names, naming, images, screens, parts, conversion)
                                    : ConvertFlat(script, names, naming, parts, conversion);
  // The chosen path has already put its declarations and preloads into `contents`, so only the
  // entries are added here and the rest must not be replaced.
  contents.entries = std::move(translated.entries);
  if (layout == ScriptLayout::Renpy) contents.script = naming.path;
  conversion.labels = std::move(translated.labels);
  // Copied only now, after the losses were noted, so that the report row includes them.
  conversion.counts = translated.counts;
  conversion.targets = std::move(translated.targets);
  conversion.startValues = std::move(translated.startValues);
  // Each start value gets the path as the user named it, the same name the warnings use.
  for (StartValue& value : conversion.startValues) value.script = naming.path;
  conversion.story = std::move(translated.story);
  // Stays after the entries are moved in, since it looks at `contents` as a whole.
  WarnUnloadableParts(conversion.moduleName, contents, conversion.diagnostics);
  return conversion;
}

}  // namespace scriptfold
