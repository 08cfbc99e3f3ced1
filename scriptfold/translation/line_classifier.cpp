#include "scriptfold/translation/line_classifier.h"

#include <array>

namespace scriptfold {

namespace {

// Statement words and, where it decides too, the second word; an empty
// second word stands for any other. The first row that fits decides.
struct StatementWord {
  std::string_view word;
  std::string_view second;
  LineKind kind;
};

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

// Gives the number of double quotes in `line`.
std::size_t CountQuotes(std::string_view line) {
  std::size_t count = 0;
  for (std::size_t at = line.find('"'); at != std::string_view::npos; at = line.find('"', at + 1)) ++count;
  return count;
}

}  // namespace

LineKind KindByWords(const LineList& words) {
  const std::string_view first = words[0];
  const std::string_view second = words.size() > 1 ? std::string_view(words[1]) : std::string_view();
  for (const StatementWord& row : kStatementWords) {
    if (first == row.word && (row.second.empty() || second == row.second)) return row.kind;
  }
  return LineKind::Other;
}

void ClassifyLine(std::string_view line, const CharacterNameTable& names, LineClass& into) {
  // Narration and dialogue, most of a script, need only the first word.
  PieceAt(line, ' ', 0, into.first);
  into.speaker.clear();
  into.displayNames = 0;
  into.quotes = 0;
  if (!into.first.empty() && into.first[0] == '"') {
    into.quotes = CountQuotes(line);
    if (into.quotes <= 2) {
      into.kind = LineKind::Narration;
      into.speaker = "\"\"";
    } else {
      into.kind = LineKind::QuotedSpeaker;
      into.speaker = into.first;
    }
    return;
  }
  into.displayNames = AppendQuotedDisplayNames(names, into.first, into.speaker);
  if (into.displayNames > 0) {
    into.kind = LineKind::Dialogue;
    into.quotes = CountQuotes(line);
    return;
  }
  into.speaker = "\"\"";
  SplitAt(line, ' ', into.words, kWordsRead);
  into.kind = KindByWords(into.words);
}

}  // namespace scriptfold
