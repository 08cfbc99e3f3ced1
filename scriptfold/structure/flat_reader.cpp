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

// Gives what the scans read of the loaded line `line`: a preload is known
// by the line's first characters ("player" plays too), a loss and a show by
// its first word, and a said text with a text tag or variable by its quotes.
LoadedLine ReadLoadedLine(std::string_view line, const CharacterNameTable& names) {
  LoadedLine loaded;
  const auto firstIs = [&](std::string_view word) { return FirstPieceIs(line, ' ', word); };
  if (line.starts_with("play")) {
    loaded.marks |= Bit(StatementMark::PlaysAudio);
    if (firstIs("play")) loaded.marks |= Bit(StatementMark::NamesAudio);
    loaded.words = 3;
  } else if (line.starts_with("scene")) {
    loaded.marks |= Bit(StatementMark::ShowsScene);
    loaded.words = 3;
    if (firstIs("scene")) {
      // The loss scan reads a scene's whole image, every word of it.
      loaded.marks |= Bit(StatementMark::NamesScene);
      loaded.words = kAllWords;
    }
  } else if (firstIs("show")) {
    loaded.marks |= Bit(StatementMark::ShowsImage);
    loaded.words = 3;
  } else if (firstIs("with")) {
    loaded.words = 2;
  }
  if (HoldsEither(line, '{', '[') && SaysText(line, names)) loaded.marks |= Bit(StatementMark::SaysText);
  return loaded;
}

// The reading of a script's lines.
struct FlatReading {
  ScriptStructure& structure;
  const CharacterNameTable& names;
  std::string buffer;  // a line being cleaned
};

// Gives nothing; cuts `count` pieces of `text` into the structure's words
// and notes them as `first` and `cut`.
void CutWords(FlatReading& r, std::string_view text, std::size_t count, std::uint32_t& first, std::uint32_t& cut) {
  ScriptStructure& s = r.structure;
  first = static_cast<std::uint32_t>(s.words.size());
  cut = static_cast<std::uint32_t>(AppendPieces(text, count, s.words, s.texts));
}

// Gives the statement of the loaded line `raw`: its cleaned text, its words
// and its kind. A line whose clean-up changes it keeps its cleaned text, and
// its loaded words for the scans where they differ.
Statement ReadLine(FlatReading& r, std::string_view raw, std::uint32_t number) {
  ScriptStructure& s = r.structure;
  const auto index = static_cast<std::uint32_t>(s.statements.size());
  const LoadedLine loaded = ReadLoadedLine(raw, r.names);
  Statement statement;
  statement.text = raw;
  statement.line = number;
  statement.end = index + 1;
  statement.marks = loaded.marks;
  // The clean-up only removes text: a line it leaves as long is the line as loaded.
  std::string_view cleaned = CleanLine(raw, r.buffer);
  const bool changed = cleaned.size() != raw.size();
  if (!changed) cleaned = raw;
  if (changed) {
    cleaned = s.texts.emplace_back(cleaned);
    Mark(statement, StatementMark::Cleaned);
    s.cleaned.push_back({index, cleaned});
  }
  // The first word says whether the line is said, which reads no more words.
  CutWords(r, cleaned, 1, statement.firstWord, statement.wordCount);
  const LineReading spoken = ReadSpokenKind(cleaned, s.words.back(), r.names);
  std::size_t needed = spoken.kind != LineKind::Other ? 1 : kWordsRead;
  if (!changed) needed = std::max(needed, loaded.words);
  if (needed > 1) {
    s.words.pop_back();
    CutWords(r, cleaned, needed, statement.firstWord, statement.wordCount);
  }
  const std::span<const std::string_view> words(s.words.data() + statement.firstWord, statement.wordCount);
  statement.kind = spoken.kind;
  if (spoken.kind == LineKind::Other) statement.kind = KindByWords(words[0], words.size() > 1 ? words[1] : "");
  if (spoken.quotes == 2) Mark(statement, StatementMark::TwoQuotes);
  if (changed) {
    LoadedWords rawWords{index, 0, 0};
    CutWords(r, raw, loaded.words, rawWords.firstWord, rawWords.wordCount);
    Mark(statement, StatementMark::RawWords);
    s.rawWords.push_back(rawWords);
  }
  return statement;
}

// Gives nothing; notes for each show line the first later line whose first
// word is "with" and that has a second word, read as loaded.
void FindTransitions(ScriptStructure& s) {
  const auto none = static_cast<std::uint32_t>(s.statements.size());
  std::uint32_t nextWith = none;
  for (std::uint32_t i = none; i-- > 0;) {
    if (s.statements[i].kind == LineKind::Show && nextWith != none) {
      s.transitions.push_back({i, nextWith, ScanWordsOf(s, nextWith)[1]});
    }
    const auto words = ScanWordsOf(s, i);
    if (words.size() > 1 && words[0] == "with") nextWith = i;
  }
  std::reverse(s.transitions.begin(), s.transitions.end());
}

}  // namespace

ScriptStructure ReadFlatScript(const ScriptLines& script, const CharacterNameTable& names) {
  ScriptStructure structure;
  structure.layout = ScriptLayout::Flat;
  structure.statements.reserve(script.lines.size());
  structure.words.reserve(script.lines.size() * 2);
  FlatReading reading{structure, names, {}};
  // The "menu:" line whose block is being read, if any: its block runs to the next label line.
  std::size_t menu = SIZE_MAX;
  for (std::size_t i = 0; i < script.lines.size(); ++i) {
    const auto index = static_cast<std::uint32_t>(structure.statements.size());
    structure.statements.push_back(ReadLine(reading, script.lines[i], script.numbers[i]));
    const bool label = ScanWordsOf(structure, index)[0] == "label";
    if (menu == SIZE_MAX) {
      if (structure.statements[index].kind == LineKind::Menu) menu = index;
    } else if (label) {
      structure.statements[menu].end = index;
      menu = SIZE_MAX;
    } else {
      structure.statements[index].depth = 1;
    }
  }
  if (menu != SIZE_MAX) structure.statements[menu].end = static_cast<std::uint32_t>(structure.statements.size());
  FindTransitions(structure);
  return structure;
}

}  // namespace scriptfold
