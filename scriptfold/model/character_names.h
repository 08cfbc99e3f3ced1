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

// One short name of the table, however often it is listed.
struct Speaker {
  std::vector<std::size_t> positions;  // where it stands in the lists, ascending
  std::string quoted;  // the display name of each position in double quotes, one after another
};

// Short names and display names, paired by position.
struct CharacterNameTable {
  LineList shortNames;
  LineList displayNames;
  // Each distinct short name, in the order of its first position, and where
  // each stands among them; built by MakeCharacterNameTable.
  std::vector<Speaker> speakers;
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> speakerOf;
};

// The number that no speaker of a table has (SpeakerIndex).
inline constexpr std::size_t kNoSpeaker = SIZE_MAX;

// Gives a table over the two lists, with its lookup index built.
CharacterNameTable MakeCharacterNameTable(LineList shortNames, LineList displayNames);

// Gives the name shown for the short name at position `k`: its display
// name, or the short name itself when the display list is shorter.
const std::string& DisplayNameAt(const CharacterNameTable& table, std::size_t k);

// Gives true when some short name equals `word`.
bool IsCharacterName(const CharacterNameTable& table, std::string_view word);

// Gives where the short name `word` stands among the table's speakers, or kNoSpeaker.
std::size_t SpeakerIndex(const CharacterNameTable& table, std::string_view word);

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
