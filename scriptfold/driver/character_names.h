// The pairing of the scripts' short character names with the names shown to the player.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "scriptfold/driver/text_input.h"

namespace scriptfold {

// Short names and display names, paired by position.
struct CharacterNameTable {
  LineList shortNames;
  LineList displayNames;
  // Positions of each short name, ascending; built by IndexCharacterNames.
  std::unordered_map<std::string, std::vector<std::size_t>> positions;
};

// Gives a table over the two lists, with its lookup index built.
CharacterNameTable MakeCharacterNameTable(LineList shortNames, LineList displayNames);

// Gives true when some short name equals `word`.
bool IsCharacterName(const CharacterNameTable& table, std::string_view word);

// Gives the display names of every position whose short name equals `word`,
// in position order. A position without a display name gives the short name.
LineList DisplayNamesFor(const CharacterNameTable& table, std::string_view word);

// Gives `name` passed through the table in position order (each equal short
// name replacing the current text by its display name), or the empty text
// when no short name matched.
std::string ResolveDisplayName(const CharacterNameTable& table, std::string_view name);

}  // namespace scriptfold
