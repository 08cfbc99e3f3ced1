#include "scriptfold/scanning/character_scan.h"

#include <cstddef>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "scriptfold/base/text_replace.h"

namespace scriptfold {

std::vector<CharacterEntry> ScanCharacters(const LineViews& lines, const CharacterNameTable& names) {
  std::vector<CharacterEntry> result;
  // Lookup beside the ordered result, so that a script with many characters
  // and expressions stays linear: where each name's entry is, and which
  // expressions (as written) that entry already holds.
  std::unordered_map<std::string, std::size_t> entryOf;
  std::vector<std::unordered_set<std::string>> seenExpressions;

  LineList words;
  for (std::string_view line : lines) {
    // Only "show" lines are cut into words.
    if (!FirstPieceIs(line, ' ', "show")) continue;
    SplitAt(line, ' ', words);
    if (words.size() < 2) continue;
    const std::string& name = words[1];
    if (!IsCharacterName(names, name)) continue;
    // A known character shown without an expression has nothing to collect.
    if (words.size() < 3) continue;
    const std::string& expression = words[2];

    auto [where, isNew] = entryOf.try_emplace(name, result.size());
    if (isNew) {
      result.push_back(CharacterEntry{{expression}, name});
      seenExpressions.push_back({expression});
    } else if (seenExpressions[where->second].insert(expression).second) {
      result[where->second].expressions.push_back(expression);
    }
  }

  // Expressions are told apart as written; "_ss" goes only afterwards, so
  // two of them may end up equal and both stay.
  for (CharacterEntry& entry : result) {
    for (std::string& expression : entry.expressions) RemoveAll(expression, "_ss");
  }
  return result;
}

}  // namespace scriptfold
