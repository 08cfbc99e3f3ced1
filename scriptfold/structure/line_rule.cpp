/*
 * Cleans a line, cuts it into words at single blanks and decides its kind. The kind is settled in
 * a fixed order: a leading double quote, then a speaker's short name, then the table of statement
 * words. Words are views into the text they were cut from or into the arena, so both must outlive
 * them.
 */
#include "scriptfold/structure/line_rule.h"

#include <array>

#include "scriptfold/base/text_replace.h"
#include "scriptfold/base/words.h"

namespace scriptfold {

namespace {

// Texts removed from every line before it is read, in this order, each with
// a byte it holds: a line without that byte holds no occurrence, and
// removing texts adds no byte, so its removal is skipped without a search.
struct CleanUpText {
  std::string_view text;
  char key;
};
// A text that a later removal joins together stays: " with{w} dissolve" ends as " with dissolve",
// since that text's turn has passed when "{w}" goes.
constexpr std::array<CleanUpText, 3> kCleanUp = {{{" with dissolve", 'v'}, {"\\n", '\\'}, {"{w}", '{'}}};

// Statement words and, where it decides too, the second word; an empty
// second word stands for any other. The first row that fits decides.
struct StatementWord {
  std::string_view word;
  std::string_view second;
  LineKind kind;
};

// A row with an empty second word must follow the other rows of its first word. With {"play", ""}
// on top, "play sound door" would become PlayOther.
constexpr std::array<StatementWord, 11> kStatementWords = {{
    {"show", "", LineKind::Show},
    {"hide", "", LineKind::Hide},
    {"scene", "", LineKind::Scene},
    {"label", "", LineKind::Label},
    {"menu:", "", LineKind::Menu},
    {"play", "sound", LineKind::PlaySound},
    {"play", "music", LineKind::PlayMusic},
    {"play", "", LineKind::PlayOther},
    {"nvl", "show", LineKind::NvlShow},
    {"nvl", "clear", LineKind::NvlClear},
    {"nvl", "", LineKind::NvlOther},
}};

// Gives `piece` as a view, or its copy without white space kept in `texts`.
std::string_view WithoutWhiteSpace(std::string_view piece, TextArena& texts) {
  std::size_t k = 0;
  while (k < piece.size() && !IsWhiteSpace(piece[k])) ++k;
  if (k == piece.size()) return piece;
  // Only a piece with white space inside costs a copy: "happy\tat" becomes "happyat".
  std::string kept(piece.substr(0, k));
  for (; k < piece.size(); ++k) {
    if (!IsWhiteSpace(piece[k])) kept += piece[k];
  }
  return Keep(texts, kept);
}

}  // namespace

// The result views either `line` or `buffer`, so it holds only while both are left unchanged.
std::string_view CleanLine(std::string_view line, std::string& buffer) {
  bool copied = false;
  for (const CleanUpText& cleanUp : kCleanUp) {
    if (line.find(cleanUp.key) == std::string_view::npos) continue;
    if (!copied) {
      buffer.assign(line);
      copied = true;
    }
    RemoveAll(buffer, cleanUp.text);
  }
  return copied ? std::string_view(buffer) : line;
}

// Escaped quotes count too, so a line such as "She said \"no\"." has four and is read as
// QuotedSpeaker.
std::size_t CountQuotes(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = text.find('"'); at != std::string_view::npos; at = text.find('"', at + 1)) ++count;
  return count;
}

LineKind KindByWords(std::string_view first, std::string_view second) {
  for (const StatementWord& row : kStatementWords) {
    if (first == row.word && (row.second.empty() || second == row.second)) return row.kind;
  }
  return LineKind::Other;
}

LineReading ReadSpokenKind(std::string_view cleaned, std::string_view first, const CharacterNameTable& names) {
  if (!first.empty() && first[0] == '"') {
    const std::size_t quotes = CountQuotes(cleaned);
    return {QuotedLineKind(quotes), quotes, kNoSpeaker};
  }
  const std::size_t speaker = SpeakerIndex(names, first);
  // The name lookup comes before the statement words, so a speaker whose short name is "show"
  // turns `show "y"` into Dialogue.
  if (speaker != kNoSpeaker) return {LineKind::Dialogue, CountQuotes(cleaned), speaker};
  return {LineKind::Other, 0, kNoSpeaker};
}

LineReading ReadLineKind(std::string_view cleaned, std::string_view first, std::string_view second,
                         const CharacterNameTable& names) {
  const LineReading spoken = ReadSpokenKind(cleaned, first, names);
  if (spoken.kind != LineKind::Other) return spoken;
  return {KindByWords(first, second), 0, kNoSpeaker};
}

std::size_t AppendPieces(std::string_view text, std::size_t limit, std::vector<std::string_view>& words,
                         TextArena& texts) {
  std::size_t from = 0;
  return AppendPiecesFrom(text, from, limit, words, texts);
}

std::size_t AppendPiecesFrom(std::string_view text, std::size_t& from, std::size_t limit,
                             std::vector<std::string_view>& words, TextArena& texts) {
  std::size_t count = 0;
  // Two blanks in a row give an empty piece between them, and an empty text gives one empty piece.
  // A start of npos gives none, so a finished cut can be resumed harmlessly.
  while (count < limit && from != std::string_view::npos) {
    std::size_t end = text.find(' ', from);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(WithoutWhiteSpace(text.substr(from, end - from), texts));
    ++count;
    // A blank at the very end leaves `from` at the text's size, not npos, so "with " still yields
    // a second, empty piece.
    from = end == text.size() ? std::string_view::npos : end + 1;
  }
  return count;
}

// An empty result alone doesn't mean the piece is missing: for piece 1, "with " sets `found` to
// true and "with" sets it to false.
std::string_view PieceOf(std::string_view text, std::size_t n, TextArena& texts, bool& found) {
  std::size_t start = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const std::size_t at = text.find(' ', start);
    if (at == std::string_view::npos) {
      found = false;
      return {};
    }
    start = at + 1;
  }
  found = true;
  const std::size_t end = text.find(' ', start);
  return WithoutWhiteSpace(text.substr(start, end == std::string_view::npos ? end : end - start), texts);
}

}  // namespace scriptfold
