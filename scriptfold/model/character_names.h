// The pairing of the scripts' short character names with the names shown to the player.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "scriptfold/base/words.h"

namespace scriptfold {

// Hashes a name held as a string or looked up as a view alike.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

// Short names and display names, paired by position.
struct CharacterNameTable {
  LineList shortNames;
  LineList displayNames;
  // Positions of each short name, ascending; built by MakeCharacterNameTable.
  std::unordered_map<std::string, std::vector<std::size_t>, NameHash, std::equal_to<>> positions;
};

// Gives a table over the two lists, with its lookup index built.
CharacterNameTable MakeCharacterNameTable(LineList shortNames, LineList displayNames);

// Gives the name shown for the short name at position `k`: its display
// name, or the short name itself when the display list is shorter.
const std::string& DisplayNameAt(const CharacterNameTable& table, std::size_t k);

// Gives true when some short name equals `word`.
bool IsCharacterName(const CharacterNameTable& table, std::string_view word);

// Gives the display names of every position whose short name equals `word`,
// in position order. A position without a display name gives the short name.
LineList DisplayNamesFor(const CharacterNameTable& table, std::string_view word);

// Gives the number of short names equal to `word`, and appends to `text`
// each of their display names (as DisplayNamesFor gives them) in double quotes.
std::size_t AppendQuotedDisplayNames(const CharacterNameTable& table, std::string_view word, std::string& text);

// Gives `name` passed through the table in position order (each equal short
// name replacing the current text by its display name), or the empty text
// when no short name matched.
std::string ResolveDisplayName(const CharacterNameTable& table, std::string_view name);

}  // namespace scriptfold
