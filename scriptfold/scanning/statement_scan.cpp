#include "scriptfold/scanning/statement_scan.h"

#include <memory_resource>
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
void NoteAudioUse(const AssetCollection& collection, std::size_t before, std::string_view word, ScriptLayout layout,
                  std::uint32_t line, std::vector<AssetUse>& uses) {
  if (collection.statements.size() == before) return;
  const AssetUseKind kind = collection.kind == AssetKind::Music ? AssetUseKind::Music : AssetUseKind::Sound;
  uses.push_back({kind, MendQuotedValue(AssetName(word, layout)), {}, std::string(word), line, true});
}

// What a show or scene statement of three words or more names for its
// preload: the Ren'Py layout reads the image's attributes up to its first
// clause (none when there are none), the flat layout its third word.
struct Attributes {
  std::string text;
  bool found = false;
};

Attributes AttributesOf(std::span<const std::string_view> words, const ReadingRules& rules) {
  if (rules.images == ImageReading::ThirdWord) return {std::string(words[2]), true};
  std::string attributes = ReadShownImage(words).attributes;
  const bool found = !attributes.empty();
  return {std::move(attributes), found};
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

// What the scan of one script has collected so far.
struct AssetScan {
  const ScriptStructure& structure;
  const ReadingRules& rules;
  const CharacterNameTable& names;
  const GameImages* colours;
  CharacterCollection characters{};
  // The names seen, which a script may hold a hundred thousand of, taken
  // from one pool and given back with it at once.
  std::pmr::monotonic_buffer_resource pool{};
  AssetCollection backgrounds{AssetKind::Background, {}, std::pmr::unordered_set<std::pmr::string>(&pool)};
  AssetCollection sounds{AssetKind::Sound, {}, std::pmr::unordered_set<std::pmr::string>(&pool)};
  AssetCollection music{AssetKind::Music, {}, std::pmr::unordered_set<std::pmr::string>(&pool)};
  std::vector<AssetUse> uses{};
  std::unordered_set<std::string> scenesSeen{};
};

// Gives nothing; collects the expression that the show of `words` (at
// least three) shows a known character with.
void ScanShow(AssetScan& scan, std::span<const std::string_view> words, std::uint32_t line) {
  if (!IsCharacterName(scan.names, words[1])) return;
  const Attributes expression = AttributesOf(words, scan.rules);
  if (!expression.found) return;
  const std::size_t entriesBefore = scan.characters.entries.size();
  const std::size_t seenBefore = scan.rules.assetUses ? SeenExpressions(scan.characters, words[1]) : 0;
  CollectCharacter(scan.characters, std::string(words[1]), expression.text);
  if (scan.rules.assetUses) {
    NoteExpressionUse(scan.characters, entriesBefore, seenBefore, ReadShownImage(words), line, scan.uses);
  }
}

// Gives nothing; collects the track or sound that the play of `words` (at least three) plays.
void ScanPlay(AssetScan& scan, std::span<const std::string_view> words, std::uint32_t line) {
  AssetCollection* collection = words[1] == "music" ? &scan.music : words[1] == "sound" ? &scan.sounds : nullptr;
  if (collection == nullptr) return;
  const std::size_t before = collection->statements.size();
  CollectAsset(*collection, words[2], scan.rules.layout);
  if (scan.rules.assetUses) NoteAudioUse(*collection, before, words[2], scan.rules.layout, line, scan.uses);
}

// Gives nothing; collects the background that the scene of `words` (at
// least two) changes to, when it is preloaded, and notes its use.
void ScanScene(AssetScan& scan, std::span<const std::string_view> words, std::uint32_t line) {
  bool preloaded = false;
  if (words.size() >= 3) {
    const Attributes background = AttributesOf(words, scan.rules);
    preloaded = CollectsSecondWord(AssetKind::Background, words[1]) && background.found;
    if (preloaded) CollectAsset(scan.backgrounds, background.text, scan.rules.layout);
  }
  const ShownImage image = scan.rules.assetUses || scan.colours != nullptr ? ReadShownImage(words) : ShownImage();
  if (!preloaded && scan.colours != nullptr && !image.tag.empty() &&
      LookUpImage(*scan.colours, image.tag, image.attributes) == ImageLookup::Colour) {
    // The engine's folder holds the colour's picture: it is preloaded like any other background.
    CollectAsset(scan.backgrounds, image.attributes.empty() ? image.tag : image.attributes, scan.rules.layout);
    preloaded = true;
  }
  if (scan.rules.assetUses) NoteSceneUse(image, preloaded, line, scan.scenesSeen, scan.uses);
}

}  // namespace

StatementAssets ScanStatements(const ScriptStructure& structure, const CharacterNameTable& names,
                               const GameImages* colours) {
  AssetScan scan{structure, RulesOf(structure), names, colours};
  const std::vector<Statement>& statements = structure.statements;
  for (std::size_t i = 0; i < statements.size();) {
    const Statement& statement = statements[i];
    if (statement.kind == LineKind::NonStory || statement.kind == LineKind::PythonBlock) {
      i = statement.end;
      continue;
    }
    constexpr auto kScanned = static_cast<std::uint16_t>(StatementMark::ShowsImage) |
                              static_cast<std::uint16_t>(StatementMark::PlaysAudio) |
                              static_cast<std::uint16_t>(StatementMark::ShowsScene);
    if ((statement.marks & kScanned) == 0) {
      ++i;
      continue;
    }
    const auto words = ScanWordsOf(structure, i);
    ++i;
    if (Has(statement, StatementMark::ShowsScene) && words.size() >= 2) {
      ScanScene(scan, words, statement.line);
    } else if (words.size() < 3) {
      continue;
    } else if (Has(statement, StatementMark::ShowsImage)) {
      ScanShow(scan, words, statement.line);
    } else if (Has(statement, StatementMark::PlaysAudio)) {
      ScanPlay(scan, words, statement.line);
    }
  }
  return {FinishCharacters(std::move(scan.characters)), std::move(scan.backgrounds.statements),
          std::move(scan.sounds.statements), std::move(scan.music.statements), std::move(scan.uses)};
}

}  // namespace scriptfold
