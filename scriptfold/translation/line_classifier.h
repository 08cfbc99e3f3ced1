// Deciding what one cleaned script line is, once, with what its kind needs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "scriptfold/base/words.h"
#include "scriptfold/model/character_names.h"
#include "scriptfold/model/line_kind.h"

namespace scriptfold {

// A classified line. The buffers are reused from line to line.
struct LineClass {
  LineKind kind = LineKind::Other;
  std::string first;    // the first word, without white space
  std::string speaker;  // the entry's speaker: the display names, each in quotes (Dialogue),
                        // the first word (QuotedSpeaker), or "" in quotes
  std::size_t displayNames = 0;  // how many display names `speaker` holds (Dialogue)
  std::size_t quotes = 0;        // double quotes in the line (Narration, QuotedSpeaker, Dialogue)
  LineList words;  // the first words of the line (kWordsRead at most), for the kinds that
                   // read words: all but Narration, QuotedSpeaker and Dialogue, whose
                   // `words` stay stale
};

// How many words of a line are cut for its class: no kind reads past the
// fifth word or asks whether a line has more than six.
inline constexpr std::size_t kWordsRead = 6;

// Gives nothing; classifies `line` (already cleaned) into `into`: a line
// whose first word begins with a double quote is Narration (two quotes or
// fewer) or QuotedSpeaker; a first word that is a short name makes Dialogue
// whatever else it is; otherwise the first words decide.
void ClassifyLine(std::string_view line, const CharacterNameTable& names, LineClass& into);

// Gives the kind that a line's words give by themselves, before the speaker lookup.
LineKind KindByWords(const LineList& words);

}  // namespace scriptfold
