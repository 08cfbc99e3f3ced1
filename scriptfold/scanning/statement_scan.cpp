/*
 * Walks the statements of a parsed script once, in order, and gathers the preload lines of its
 * assets beside a list of where they were first used. The loop in ScanStatements hands a show,
 * play or scene statement to a collector that drops repeats, then to a Note function that appends
 * to the use list. For audio and expressions a use counts as new when the collector has grown, so
 * sizes must be read before collecting. Scenes rely on a set of seen names instead, because some
 * are noted without being preloaded.
 */
#include "scriptfold/scanning/statement_scan.h"

#include <string>
#include <unordered_set>
#include <utility>

#include "scriptfold/base/text_replace.h"
#include "scriptfold/scanning/asset_scan.h"
#include "scriptfold/structure/statement_kinds.h"
#include "scriptfold/translation/event_code.h"
#include "scriptfold/luatext/lua_text.h"

namespace scriptfold {

namespace {

// Gives nothing; adds the use of the asset that a play statement's word
// `word` names, when the collection has just taken it.
void NoteAudioUse(const AssetCollection& collection, std::size_t before, std::string_view word,
                  std::uint32_t line, std::vector<AssetUse>& uses) {
  // An unchanged size means CollectAsset added nothing for this word, as with a repeat, so the
  // first use stays the one recorded.
  if (collection.statements.size() == before) return;
  const AssetUseKind kind = collection.kind == AssetKind::Music ? AssetUseKind::Music : AssetUseKind::Sound;
  uses.push_back({kind, MendQuotedValue(AssetName(word, ScriptLayout::Renpy)), {}, std::string(word), line, true});
}

// Gives nothing; adds the use of the background of a scene statement, once
// per name the module changes to: the attributes after the tag, or the tag
// of an image without attributes ("scene black").
void NoteSceneUse(const ShownImage& image, bool preloaded, std::uint32_t line,
                  std::unordered_set<std::string>& seen, std::vector<AssetUse>& uses) {
  // An expression or a quoted word gives no image name to record. The empty check must come first,
  // since front() needs at least one character.
  if (image.tag.empty() || image.tag == "expression" || image.tag.front() == '"' || image.tag.front() == '\'') return;
  std::string name = image.attributes.empty() ? std::string(image.tag) : image.attributes;
  std::string written(image.tag);
  if (!image.attributes.empty()) written += ' ' + image.attributes;
  // The key is the name without its tag: once "bg uni" is recorded as "uni", a later "cg uni" adds
  // no use.
  if (!seen.insert(name).second) return;
  uses.push_back({AssetUseKind::Background, MendQuotedValue(name), {}, std::move(written), line, preloaded});
}

// Gives nothing; adds the use of a character's expression, when the
// collection has just taken it; the module declares it without "_ss".
void NoteExpressionUse(const CharacterCollection& characters, std::size_t entriesBefore, std::size_t seenBefore,
                       const ShownImage& image, std::uint32_t line, std::vector<AssetUse>& uses) {
  const auto entry = characters.entryOf.find(std::string(image.tag));
  // CollectCharacter must have run for this tag, as the entry is used without a check for end(). A
  // grown entry count marks a new character; a known one needs its own expressions to have grown.
  const bool isNew = characters.entries.size() != entriesBefore ||
                     characters.seenExpressions[entry->second].size() != seenBefore;
  if (!isNew) return;
  std::string expression = image.attributes;
  RemoveAll(expression, "_ss");
  uses.push_back({AssetUseKind::Expression, DeclaredExpression(expression), std::string(image.tag),
                  std::string(image.tag) + ' ' + image.attributes, line, true});
}

// Gives how many expressions the character `tag` has collected so far.
std::size_t SeenExpressions(const CharacterCollection& characters, std::string_view tag) {
  const auto entry = characters.entryOf.find(std::string(tag));
  return entry == characters.entryOf.end() ? 0 : characters.seenExpressions[entry->second].size();
}

}  // namespace

StatementAssets ScanStatements(const ScriptStructure& structure, const CharacterNameTable& names) {
  CharacterCollection characters;
  AssetCollection backgrounds{AssetKind::Background, {}, {}};
  AssetCollection sounds{AssetKind::Sound, {}, {}};
  AssetCollection music{AssetKind::Music, {}, {}};
  std::vector<AssetUse> uses;
  std::unordered_set<std::string> scenesSeen;
  const std::vector<Statement>& statements = structure.statements;
  for (std::size_t i = 0; i < statements.size();) {
    const Statement& statement = statements[i];
    if (IsNonStoryKeyword(statement.keyword)) {
      // The end index lies past the statement's block, so nothing nested in it is read as story.
      i = statement.end;
      continue;
    }
    const auto words = WordsOf(structure, i);
    // Advancing here keeps the continue below from reading the same statement again; a story
    // block's contents simply come next.
    ++i;
    const std::size_t before[3] = {backgrounds.statements.size(), sounds.statements.size(), music.statements.size()};
    // This must stand before the size check below, which drops two-word statements: "scene black"
    // is noted as "black", not preloaded.
    if (statement.keyword == "scene" && words.size() == 2) {
      NoteSceneUse(ReadShownImage(words), false, statement.line, scenesSeen, uses);
    }
    if (words.size() < 3) continue;
    if (statement.keyword == "show" && IsCharacterName(names, words[1])) {
      const ShownImage image = ReadShownImage(words);
      const std::size_t entriesBefore = characters.entries.size();
      const std::size_t seenBefore = SeenExpressions(characters, image.tag);
      if (!image.attributes.empty()) {
        CollectCharacter(characters, std::string(image.tag), image.attributes);
        NoteExpressionUse(characters, entriesBefore, seenBefore, image, statement.line, uses);
      }
    } else if (statement.keyword == "play" && words[1] == "music") {
      CollectAsset(music, words[2], ScriptLayout::Renpy);
      NoteAudioUse(music, before[2], words[2], statement.line, uses);
    } else if (statement.keyword == "play" && words[1] == "sound") {
      CollectAsset(sounds, words[2], ScriptLayout::Renpy);
      NoteAudioUse(sounds, before[1], words[2], statement.line, uses);
    } else if (statement.keyword == "scene") {
      const ShownImage image = ReadShownImage(words);
      // "scene bg uni" qualifies, so "uni" is preloaded; "scene cg kiss with fade" does not, yet
      // it is still noted as "kiss".
      const bool preloaded = CollectsSecondWord(AssetKind::Background, words[1]) && !image.attributes.empty();
      if (preloaded) CollectAsset(backgrounds, image.attributes, ScriptLayout::Renpy);
      NoteSceneUse(image, preloaded, statement.line, scenesSeen, uses);
    }
  }
  return {FinishCharacters(std::move(characters)), std::move(backgrounds.statements), std::move(sounds.statements),
          std::move(music.statements), std::move(uses)};
}

}  // namespace scriptfold
