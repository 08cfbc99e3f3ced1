#include "scriptfold/scanning/statement_scan.h"

#include <utility>

#include "scriptfold/scanning/asset_scan.h"
#include "scriptfold/structure/statement_kinds.h"

namespace scriptfold {

StatementAssets ScanStatements(const ScriptStructure& structure, const CharacterNameTable& names) {
  CharacterCollection characters;
  AssetCollection backgrounds{AssetKind::Background, {}, {}};
  AssetCollection sounds{AssetKind::Sound, {}, {}};
  AssetCollection music{AssetKind::Music, {}, {}};
  const std::vector<Statement>& statements = structure.statements;
  for (std::size_t i = 0; i < statements.size();) {
    const Statement& statement = statements[i];
    if (IsNonStoryKeyword(statement.keyword)) {
      i = statement.end;
      continue;
    }
    const auto words = WordsOf(structure, i);
    ++i;
    if (words.size() < 3) continue;
    if (statement.keyword == "show" && IsCharacterName(names, words[1])) {
      const ShownImage image = ReadShownImage(words);
      if (!image.attributes.empty()) CollectCharacter(characters, std::string(image.tag), image.attributes);
    } else if (statement.keyword == "play" && words[1] == "music") {
      CollectAsset(music, words[2], ScriptLayout::Renpy);
    } else if (statement.keyword == "play" && words[1] == "sound") {
      CollectAsset(sounds, words[2], ScriptLayout::Renpy);
    } else if (statement.keyword == "scene" && CollectsSecondWord(AssetKind::Background, words[1])) {
      const ShownImage image = ReadShownImage(words);
      if (!image.attributes.empty()) CollectAsset(backgrounds, image.attributes, ScriptLayout::Renpy);
    }
  }
  return {FinishCharacters(std::move(characters)), std::move(backgrounds.statements), std::move(sounds.statements),
          std::move(music.statements)};
}

}  // namespace scriptfold
