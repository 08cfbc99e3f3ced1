#include "scriptfold/scanning/character_scan.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "scriptfold/base/text_replace.h"

namespace scriptfold {

void CollectCharacter(CharacterCollection& collection, const std::string& name, const std::string& expression) {
  auto [where, isNew] = collection.entryOf.try_emplace(name, collection.entries.size());
  if (isNew) {
    collection.entries.push_back(CharacterEntry{{expression}, name});
    collection.seenExpressions.push_back({expression});
  } else if (collection.seenExpressions[where->second].insert(expression).second) {
    collection.entries[where->second].expressions.push_back(expression);
  }
}

std::vector<CharacterEntry> FinishCharacters(CharacterCollection collection) {
  // Expressions are told apart as written; "_ss" goes only afterwards, so
  // two of them may end up equal and both stay.
  for (CharacterEntry& entry : collection.entries) {
    for (std::string& expression : entry.expressions) RemoveAll(expression, "_ss");
  }
  return std::move(collection.entries);
}

}  // namespace scriptfold
