/*
 * Pairs short names with display names by position and answers lookups through an index built
 * once. MakeCharacterNameTable gathers equal short names into one speaker record, which the
 * lookups reach through the hash map. The records hold positions and ready-quoted text, so
 * changing either list afterwards leaves them out of step.
 */
#include "scriptfold/model/character_names.h"

#include <algorithm>

namespace scriptfold {

namespace {

const std::vector<std::size_t>* PositionsOf(const CharacterNameTable& table, std::string_view word) {
  auto found = table.speakerOf.find(word);
  return found == table.speakerOf.end() ? nullptr : &table.speakers[found->second].positions;
}

}  // namespace

// `k` must be below the number of short names, as the fallback reads that list unchecked.
const std::string& DisplayNameAt(const CharacterNameTable& table, std::size_t k) {
  return k < table.displayNames.size() ? table.displayNames[k] : table.shortNames[k];
}

CharacterNameTable MakeCharacterNameTable(LineList shortNames, LineList displayNames) {
  CharacterNameTable table{std::move(shortNames), std::move(displayNames), {}, {}};
  for (std::size_t k = 0; k < table.shortNames.size(); ++k) {
    // A new name gets the index its record is about to take; a repeated one keeps its first index.
    const auto [place, isNew] = table.speakerOf.try_emplace(table.shortNames[k], table.speakers.size());
    if (isNew) table.speakers.emplace_back();
    Speaker& speaker = table.speakers[place->second];
    // `k` only rises, so the positions stay sorted, as the binary search in ResolveDisplayName
    // needs.
    speaker.positions.push_back(k);
    speaker.quoted += '"';
    speaker.quoted += DisplayNameAt(table, k);
    speaker.quoted += '"';
  }
  return table;
}

bool IsCharacterName(const CharacterNameTable& table, std::string_view word) {
  return PositionsOf(table, word) != nullptr;
}

std::size_t SpeakerIndex(const CharacterNameTable& table, std::string_view word) {
  auto found = table.speakerOf.find(word);
  return found == table.speakerOf.end() ? kNoSpeaker : found->second;
}

LineList DisplayNamesFor(const CharacterNameTable& table, std::string_view word) {
  LineList names;
  if (const auto* positions = PositionsOf(table, word)) {
    for (std::size_t k : *positions) names.push_back(DisplayNameAt(table, k));
  }
  return names;
}

std::size_t AppendQuotedDisplayNames(const CharacterNameTable& table, std::string_view word, std::string& text) {
  const std::size_t index = SpeakerIndex(table, word);
  if (index == kNoSpeaker) return 0;
  text += table.speakers[index].quoted;
  return table.speakers[index].positions.size();
}

std::string ResolveDisplayName(const CharacterNameTable& table, std::string_view name) {
  // Walk the positions in order; each equal short name replaces the current
  // text, and only later positions are compared with the new text.
  std::string current(name);
  // Tells a name whose display name is itself from an unlisted one.
  bool matched = false;
  std::size_t from = 0;
  for (;;) {
    const auto* positions = PositionsOf(table, current);
    if (!positions) break;
    auto next = std::lower_bound(positions->begin(), positions->end(), from);
    if (next == positions->end()) break;
    current = DisplayNameAt(table, *next);
    matched = true;
    // Stepping past the used position ends the walk even when names lead back to each other. With
    // the pairs b to c, then a to b, "a" becomes "b" at position 1 and stays so, since b stands
    // only at 0.
    from = *next + 1;
  }
  return matched ? current : std::string();
}

}  // namespace scriptfold
