#include "scriptfold/structure/renpy_reader.h"

#include <algorithm>
#include <array>
#include <vector>

#include "scriptfold/base/words.h"
#include "scriptfold/structure/background_shows.h"
#include "scriptfold/structure/line_rule.h"
#include "scriptfold/structure/statement_kinds.h"

namespace scriptfold {

namespace {

std::uint16_t Bit(StatementMark mark) { return static_cast<std::uint16_t>(mark); }

// Gives the marks that the keyword of a statement gives it for the scans.
std::uint16_t ScanMarks(std::string_view keyword, const CharacterNameTable& names) {
  if (keyword == "show") return Bit(StatementMark::ShowsImage);
  if (keyword == "play") return Bit(StatementMark::PlaysAudio) | Bit(StatementMark::NamesAudio);
  if (keyword == "scene") return Bit(StatementMark::ShowsScene) | Bit(StatementMark::NamesScene);
  // Ren'Py's own narrators and `extend` say their text too.
  if (keyword.empty() || IsCharacterName(names, keyword) || IsRenpyOwnCharacter(keyword)) {
    return Bit(StatementMark::SaysText);
  }
  return 0;
}

// Gives true when a statement of `keyword` and `text` has no form the port
// knows: no string in it, and no keyword of the port's or of a speaker.
bool IsUnknownForm(std::string_view keyword, std::string_view text, const CharacterNameTable& names) {
  if (keyword.empty() || text.find_first_of("\"'`") != std::string_view::npos) return false;
  return !IsCharacterName(names, keyword) && !IsRenpyOwnCharacter(keyword) && !IsKnownKeyword(keyword);
}

// Gives nothing; gives statement `i`, which no keyword of the story's flow
// names, its kind by the line rule over its cleaned text, and its marks.
void ClassifyStatement(ScriptStructure& s, std::size_t i, const CharacterNameTable& names, std::string& buffer) {
  Statement& statement = s.statements[i];
  std::string_view cleaned = CleanLine(statement.text, buffer);
  if (cleaned.size() != statement.text.size()) {
    cleaned = Keep(s.texts, cleaned);
    Mark(statement, StatementMark::Cleaned);
    s.cleaned.push_back({static_cast<std::uint32_t>(i), cleaned});
  }
  bool found = false;
  const std::string_view first = PieceOf(cleaned, 0, s.texts, found);
  LineReading reading = ReadSpokenKind(cleaned, first, names);
  if (reading.kind == LineKind::Other) reading.kind = KindByWords(first, PieceOf(cleaned, 1, s.texts, found));
  // Labels and menus are known by their keyword alone: a line that only looks
  // like one once its white space is gone ("men\fu:") is some other statement.
  if (reading.kind == LineKind::Label || reading.kind == LineKind::Menu) reading.kind = LineKind::Other;
  statement.kind = reading.kind;
  if (reading.quotes == 2) Mark(statement, StatementMark::TwoQuotes);
  KeepSpeaker(statement, reading.speaker);
  const std::string_view keyword = KeywordOf(statement);
  if (IsUnknownForm(keyword, statement.text, names)) Mark(statement, StatementMark::UnknownForm);
  // A say statement has a string; one that opens a block is read as a line.
  const bool holdsString = statement.text.find_first_of("\"'") != std::string_view::npos;
  if (holdsString && !HasBlock(s, i)) Mark(statement, StatementMark::SayForm);
}

// The statements that neither wait for the player nor end what a later
// "with" statement applies to: they change the scene, the sound or the game's state.
constexpr std::array<std::string_view, 9> kSceneChanges = {"show", "hide", "scene", "play", "stop",
                                                          "queue", "$", "window", "nvl"};

bool ChangesScene(std::string_view keyword) {
  return std::find(kSceneChanges.begin(), kSceneChanges.end(), keyword) != kSceneChanges.end();
}

// Gives nothing; notes the transitions that the shows of the block from
// `begin` to `end` take, read from its first statement to its last: the
// shows since the last statement that waits for the player or opens a
// block take the next "with" statement's transition.
void SettleTransitions(ScriptStructure& s, std::size_t begin, std::size_t end, std::vector<std::uint32_t>& waiting) {
  waiting.clear();
  for (std::size_t j = begin; j < end; j = s.statements[j].end) {
    const Statement& statement = s.statements[j];
    const std::string_view keyword = KeywordOf(statement);
    if (keyword == "with" && WordsOf(s, j).size() > 1) {
      bool found = false;
      const std::string_view text = PieceOf(statement.text, 1, s.texts, found);
      for (std::uint32_t show : waiting) s.transitions.push_back({show, static_cast<std::uint32_t>(j), text});
      waiting.clear();
    } else if (HasBlock(s, j) || !ChangesScene(keyword)) {
      waiting.clear();
    }
    if (keyword == "show" || statement.kind == LineKind::Show) waiting.push_back(static_cast<std::uint32_t>(j));
  }
}

// Gives nothing; notes the transition of every show of the script.
void FindTransitions(ScriptStructure& s) {
  std::vector<std::uint32_t> waiting;
  SettleTransitions(s, 0, s.statements.size(), waiting);  // the top level is a block too
  for (std::size_t i = 0; i < s.statements.size(); ++i) {
    if (HasBlock(s, i)) SettleTransitions(s, i + 1, s.statements[i].end, waiting);
  }
  std::sort(s.transitions.begin(), s.transitions.end(),
            [](const Transition& a, const Transition& b) { return a.statement < b.statement; });
}

}  // namespace

ScriptStructure ReadRenpyScript(const ScriptLines& script, const CharacterNameTable& names,
                                const std::unordered_set<std::string>* gameSceneTags, Diagnostics& diagnostics) {
  ScriptStructure s = ReadStructure(script, diagnostics);
  ReadBackgroundShowsAsScenes(s, gameSceneTags, names);
  std::string buffer;
  for (std::size_t i = 0; i < s.statements.size();) {
    Statement& statement = s.statements[i];
    statement.marks |= ScanMarks(KeywordOf(statement), names);
    // What a block of set-up or Python code holds is never a line of the story.
    if (statement.kind == LineKind::NonStory || statement.kind == LineKind::PythonBlock) {
      i = statement.end;
      continue;
    }
    if (statement.kind == LineKind::Other) ClassifyStatement(s, i, names, buffer);
    ++i;
  }
  FindTransitions(s);
  return s;
}

}  // namespace scriptfold
