// The line rule: what a line is by its first word, or by a leading double
// quote, once the clean-up that every line gets has run. Both readers give
// a line its kind by it: the flat one every line, Ren'Py's every statement
// that no keyword of the story's flow names.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "scriptfold/base/text_arena.h"
#include "scriptfold/model/character_names.h"
#include "scriptfold/model/line_kind.h"

namespace scriptfold {

// Gives `line` without the clean-up texts, removed in this order: " with
// dissolve", "\n" (a backslash and n) and "{w}". A line that holds none is
// given as it is; any other is cleaned in `buffer`, which the result then views.
std::string_view CleanLine(std::string_view line, std::string& buffer);

// Gives the number of double quotes in `text`.
std::size_t CountQuotes(std::string_view text);

// Gives the kind of a cleaned line that begins with a double quote and holds
// `quotes` of them: its own string (Narration), or a quoted name and the text.
constexpr LineKind QuotedLineKind(std::size_t quotes) {
  return quotes <= 2 ? LineKind::Narration : LineKind::QuotedSpeaker;
}

// Gives the kind that a line's first two words give it by themselves, before
// the speaker lookup (`second` is empty when the line has one word).
LineKind KindByWords(std::string_view first, std::string_view second);

// What the line rule gives a line.
struct LineReading {
  LineKind kind = LineKind::Other;
  std::size_t quotes = 0;  // the double quotes of the line, counted for the kinds that are said
  std::size_t speaker = kNoSpeaker;  // Dialogue: where its short name stands among the table's speakers
};

// Gives the kind of the cleaned line `cleaned` by its first word `first`
// (without white space) alone, when that says it is said: a leading double
// quote makes Narration or QuotedSpeaker by the line's double quotes, a
// short name of `names` Dialogue whatever else it is; Other when neither.
LineReading ReadSpokenKind(std::string_view cleaned, std::string_view first, const CharacterNameTable& names);

// Gives the kind of the cleaned line `cleaned` whose first word (without
// white space) is `first` and whose second is `second`: a first word that
// begins with a double quote makes Narration or QuotedSpeaker by the line's
// double quotes, a short name of `names` Dialogue whatever else it is, any
// other the words.
LineReading ReadLineKind(std::string_view cleaned, std::string_view first, std::string_view second,
                         const CharacterNameTable& names);

// Gives the number of pieces appended to `words`: the pieces of `text` cut
// at single blanks, each without its white-space characters, up to `limit`
// of them. A piece that holds white space of another kind is kept in
// `texts`, which it then views; every other views `text`.
std::size_t AppendPieces(std::string_view text, std::size_t limit, std::vector<std::string_view>& words,
                         TextArena& texts);

// Gives the number of pieces appended to `words`, as the form above cuts
// them, from the piece that begins at `from` on; leaves in `from` where the
// next piece begins, or npos after the last.
std::size_t AppendPiecesFrom(std::string_view text, std::size_t& from, std::size_t limit,
                             std::vector<std::string_view>& words, TextArena& texts);

// Gives piece `n` of `text` cut at single blanks, without white space (kept
// in `texts` when it holds any inside); `found` tells whether there is one.
std::string_view PieceOf(std::string_view text, std::size_t n, TextArena& texts, bool& found);

}  // namespace scriptfold
