#include "scriptfold/structure/background_shows.h"

#include <span>
#include <string_view>

namespace scriptfold {

namespace {

// Gives the tag that statement `i` shows: its second word, when it is a name.
std::string_view ShownTag(const ScriptStructure& structure, std::size_t i) {
  const std::span<const std::string_view> words = WordsOf(structure, i);
  if (words.size() < 2) return {};
  const std::string_view tag = words[1];
  if (tag.empty() || tag == "expression" || tag == "screen" || tag == "layer" || tag == "onlayer") return {};
  for (char c : tag) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return {};
  }
  return tag;
}

}  // namespace

void ReadBackgroundShowsAsScenes(ScriptStructure& structure, const std::unordered_set<std::string>* gameSceneTags,
                                 const CharacterNameTable& names) {
  // The script's own scene tags; the game's are looked up where they are.
  std::unordered_set<std::string> ownTags;
  for (std::size_t i = 0; i < structure.statements.size(); ++i) {
    if (KeywordOf(structure.statements[i]) != "scene") continue;
    const std::string_view tag = ShownTag(structure, i);
    if (!tag.empty()) ownTags.emplace(tag);
  }
  if (ownTags.empty() && (gameSceneTags == nullptr || gameSceneTags->empty())) return;
  for (std::size_t i = 0; i < structure.statements.size(); ++i) {
    Statement& statement = structure.statements[i];
    if (KeywordOf(statement) != "show") continue;
    const std::string_view tag = ShownTag(structure, i);
    if (tag.empty() || IsCharacterName(names, tag)) continue;
    const std::string key(tag);
    if (!ownTags.contains(key) && (gameSceneTags == nullptr || !gameSceneTags->contains(key))) continue;
    // The statement's text and first word view the new text.
    const std::string_view text = Keep(structure.texts, "scene " + std::string(RestOf(statement)));
    statement.text = text;
    structure.words[statement.firstWord] = text.substr(0, 5);
  }
}

}  // namespace scriptfold
