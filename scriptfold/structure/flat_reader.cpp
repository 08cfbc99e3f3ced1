#include "scriptfold/structure/flat_reader.h"

#include <algorithm>
#include <string>

#include "scriptfold/base/words.h"
#include "scriptfold/structure/line_rule.h"

namespace scriptfold {

namespace {

// Every piece of a line, for a reader that wants them all.
constexpr std::size_t kAllWords = SIZE_MAX;

// What the scans read of a line as loaded: its marks, and how many of its
// words they need.
struct LoadedLine {
  std::uint16_t marks = 0;
  std::size_t words = 1;  // the first word tells a label, a show, a with line
};

// Gives true when the text, read as the scans read a loaded line, says
// something: it begins with a string, or with a short name and a string.
bool SaysText(std::string_view line, const CharacterNameTable& names) {
  const std::string_view text = line.substr(SkipWhiteSpace(line));
  const std::size_t quote = text.find('"');
  if (quote == 0) return true;
  return quote != std::string_view::npos && IsCharacterName(names, TrimWhiteSpace(text.substr(0, text.find(' '))));
}

std::uint16_t Bit(StatementMark mark) { return static_cast<std::uint16_t>(mark); }

// Gives what the scans read of the loaded line `line`, whose first word is
// `first`: a preload is known by the line's first characters ("player"
// plays too), a loss and a show by its first word, and a said text with a
// text tag or variable by its quotes.
LoadedLine ReadLoadedLine(std::string_view line, std::string_view first, const CharacterNameTable& names) {
  LoadedLine loaded;
  if (line.starts_with("play")) {
    loaded.marks |= Bit(StatementMark::PlaysAudio);
    if (first == "play") loaded.marks |= Bit(StatementMark::NamesAudio);
    loaded.words = 3;
  } else if (line.starts_with("scene")) {
    loaded.marks |= Bit(StatementMark::ShowsScene);
    loaded.words = 3;
    if (first == "scene") {
      // The loss scan reads a scene's whole image, every word of it.
      loaded.marks |= Bit(StatementMark::NamesScene);
      loaded.words = kAllWords;
    }
  } else if (first == "show") {
    loaded.marks |= Bit(StatementMark::ShowsImage);
    loaded.words = 3;
  } else if (first == "with") {
    loaded.words = 2;
  }
  if (HoldsEither(line, '{', '[') && SaysText(line, names)) loaded.marks |= Bit(StatementMark::SaysText);
  return loaded;
}

// Gives how many words the translation of a line of `kind` reads: the
// second tells the kind of most lines (and an indented line from a blank
// one), a play or scene reads its third, a show up to its fifth.
std::size_t WordsOfKind(LineKind kind) {
  switch (kind) {
    case LineKind::Narration:
    case LineKind::QuotedSpeaker:
    case LineKind::Dialogue:
      return 1;
    case LineKind::PlaySound:
    case LineKind::PlayMusic:
    case LineKind::Scene:
      return 3;
    case LineKind::Show:
      return kWordsRead;
    default:
      return 2;
  }
}

// The reading of a script's lines.
struct FlatReading {
  ScriptStructure& structure;
  const CharacterNameTable& names;
  std::string buffer;  // a line being cleaned
};

// Gives the statement of the loaded line `raw`: its cleaned text, its words
// and its kind. A line whose clean-up changes it keeps its cleaned text, and
// its loaded words for the scans where they differ.
Statement ReadLine(FlatReading& r, std::string_view raw, std::uint32_t number) {
  ScriptStructure& s = r.structure;
  const auto index = static_cast<std::uint32_t>(s.statements.size());
  Statement statement;
  statement.line = number;
  statement.end = index + 1;
  // The clean-up only removes text: a line it leaves as long is the line as loaded.
  std::string_view cleaned = CleanLine(raw, r.buffer);
  const bool changed = cleaned.size() != raw.size();
  cleaned = changed ? Keep(s.texts, cleaned) : raw;
  statement.text = cleaned;
  // The first word says whether the line is said, which reads no more words.
  statement.firstWord = static_cast<std::uint32_t>(s.words.size());
  std::size_t from = 0;
  AppendPiecesFrom(cleaned, from, 1, s.words, s.texts);
  const std::string_view first = s.words.back();
  const LineReading spoken = ReadSpokenKind(cleaned, first, r.names);
  bool found = false;
  const LoadedLine loaded = ReadLoadedLine(raw, changed ? PieceOf(raw, 0, s.texts, found) : first, r.names);
  statement.marks |= loaded.marks;
  statement.kind = spoken.kind;
  if (spoken.kind == LineKind::Other) {
    // The second word tells the kind of a line that is not said.
    AppendPiecesFrom(cleaned, from, 1, s.words, s.texts);
    const std::size_t cut = s.words.size() - statement.firstWord;
    statement.kind = KindByWords(first, cut > 1 ? s.words.back() : "");
  }
  std::size_t needed = WordsOfKind(statement.kind);
  if (!changed) needed = std::max(needed, loaded.words);
  const std::size_t cut = s.words.size() - statement.firstWord;
  if (needed > cut) AppendPiecesFrom(cleaned, from, needed - cut, s.words, s.texts);
  statement.wordCount = static_cast<std::uint32_t>(s.words.size() - statement.firstWord);
  if (spoken.quotes == 2) Mark(statement, StatementMark::TwoQuotes);
  KeepSpeaker(statement, spoken.speaker);
  if (changed) {
    // The line as loaded, and its words, for the scans.
    s.words.push_back(raw);
    AppendPieces(raw, loaded.words, s.words, s.texts);
    Mark(statement, StatementMark::Loaded);
  }
  return statement;
}

// Gives the statement of the loaded line `raw` in a menu's block, which the
// menu reads as loaded, and no other part of the translation: of the kind
// Other, with what the scans read.
Statement ReadBlockLine(FlatReading& r, std::string_view raw, std::uint32_t number) {
  ScriptStructure& s = r.structure;
  Statement statement;
  statement.text = raw;
  statement.line = number;
  statement.depth = 1;
  statement.end = static_cast<std::uint32_t>(s.statements.size()) + 1;
  statement.firstWord = static_cast<std::uint32_t>(s.words.size());
  std::size_t from = 0;
  AppendPiecesFrom(raw, from, 1, s.words, s.texts);
  const LoadedLine loaded = ReadLoadedLine(raw, s.words.back(), r.names);
  statement.marks = loaded.marks;
  if (loaded.words > 1) AppendPiecesFrom(raw, from, loaded.words - 1, s.words, s.texts);
  statement.wordCount = static_cast<std::uint32_t>(s.words.size() - statement.firstWord);
  return statement;
}

// Gives nothing; notes that the line `index` gives the shows read since the
// last such line its transition, when its first word as loaded is "with"
// and it has a second word; else that it is a show waiting for one.
void SettleTransitions(ScriptStructure& s, std::uint32_t index, std::vector<std::uint32_t>& waiting) {
  const auto words = ScanWordsOf(s, index);
  if (words.size() > 1 && words[0] == "with") {
    for (std::uint32_t show : waiting) s.transitions.push_back({show, index, words[1]});
    waiting.clear();
  }
  if (s.statements[index].kind == LineKind::Show) waiting.push_back(index);
}

}  // namespace

ScriptStructure ReadFlatScript(const ScriptLines& script, const CharacterNameTable& names) {
  ScriptStructure structure;
  structure.layout = ScriptLayout::Flat;
  structure.statements.reserve(script.lines.size());
  // Most lines are said, of one word; only the capacity the lines use is touched.
  structure.words.reserve(script.lines.size() * 2);
  FlatReading reading{structure, names, {}};
  // The "menu:" line whose block is being read, if any: its block runs to the next label line.
  std::size_t menu = SIZE_MAX;
  std::vector<std::uint32_t> waiting;  // the shows since the last "with" line
  for (std::size_t i = 0; i < script.lines.size(); ++i) {
    const auto index = static_cast<std::uint32_t>(structure.statements.size());
    const std::string_view line = script.lines[i];
    // A label line, as loaded, ends a menu's block.
    if (menu != SIZE_MAX && FirstPieceIs(line, ' ', "label")) {
      structure.statements[menu].end = index;
      menu = SIZE_MAX;
    }
    if (menu != SIZE_MAX) {
      structure.statements.push_back(ReadBlockLine(reading, line, script.numbers[i]));
    } else {
      structure.statements.push_back(ReadLine(reading, line, script.numbers[i]));
      if (structure.statements[index].kind == LineKind::Menu) menu = index;
    }
    SettleTransitions(structure, index, waiting);
  }
  if (menu != SIZE_MAX) structure.statements[menu].end = static_cast<std::uint32_t>(structure.statements.size());
  // The transitions were noted as their "with" lines came, each line's shows
  // after the last line's: in the order of the shows.
  return structure;
}

}  // namespace scriptfold
