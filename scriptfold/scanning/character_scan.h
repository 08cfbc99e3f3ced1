// The characters a script shows, each with the expressions it is shown with.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "scriptfold/base/words.h"
#include "scriptfold/model/character_entry.h"
#include "scriptfold/model/character_names.h"

namespace scriptfold {

// The characters collected so far, in order of first showing, and what
// makes each lookup constant: where each name's entry is, and which
// expressions (as written) that entry already holds.
struct CharacterCollection {
  std::vector<CharacterEntry> entries;
  std::unordered_map<std::string, std::size_t> entryOf;
  std::vector<std::unordered_set<std::string>> seenExpressions;
};

// Gives nothing; adds the character `name` shown with `expression`, once per expression as written.
void CollectCharacter(CharacterCollection& collection, const std::string& name, const std::string& expression);

// Gives the collected characters with "_ss" removed from every expression.
std::vector<CharacterEntry> FinishCharacters(CharacterCollection collection);

}  // namespace scriptfold
