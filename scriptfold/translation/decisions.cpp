#include "scriptfold/translation/decisions.h"

#include <string_view>
#include <vector>

#include "scriptfold/driver/text_replace.h"
#include "scriptfold/driver/utf8.h"
#include "scriptfold/translation/lua_text.h"

namespace scriptfold {

namespace {

// What one menu block says: who asks, what, and the choices offered.
struct DecisionDraft {
  std::string speaker;
  std::string question;
  std::vector<std::string> choices;
};

constexpr std::string_view kIndentation = "    ";
constexpr std::string_view kDecisionStart = "function() MakeDecision(Decision.new(";
constexpr std::string_view kDecisionEnd = ")); end ";

// Takes what one block line says into the draft: a speaker line sets the
// speaker and question, a quoted line adds a choice, any other line says nothing.
void ReadBlockLine(std::string_view blockLine, const CharacterNameTable& names, DecisionDraft& draft) {
  std::string line(blockLine);
  RemoveAll(line, kIndentation);
  if (line.empty()) return;
  const std::string first = PieceAt(line, ' ', 0);
  if (IsCharacterName(names, first)) {
    // The question is what follows the name and its separator.
    const std::size_t start = SkipCharacters(line, CharacterCount(first) + 1);
    draft.speaker = first;
    draft.question = WithoutCharacter(std::string_view(line).substr(start), '"');
    return;
  }
  if (line.front() == '"') {
    // A choice line ends with the colon that opens its branch.
    const std::string choice = WithoutCharacter(line, '"');
    if (choice.empty()) return;
    draft.choices.emplace_back(DropLastCharacter(choice));
  }
}

// Gives the Lua function that builds the engine's decision from the draft.
std::string DecisionText(const DecisionDraft& draft) {
  std::string text(kDecisionStart);
  text += "\"";
  text += draft.speaker;
  text += "\", \"";
  text += draft.question;
  text += "\"";
  for (const std::string& choice : draft.choices) {
    text += ", \"";
    text += choice;
    text += "\"";
  }
  text += kDecisionEnd;
  return text;
}

}  // namespace

std::string BuildDecision(std::string_view menuLine, const LineViews& lines, std::size_t& index,
                          const Lookahead& lookahead, const CharacterNameTable& names) {
  // The "menu:" line never starts with "label", so the block ends at the
  // first "label" line after it; the lookahead already knows where that is.
  const std::size_t end = index + 1 < lines.size() ? lookahead.nextLabel[index + 1] : lines.size();
  DecisionDraft draft;
  ReadBlockLine(menuLine, names, draft);
  for (std::size_t i = index + 1; i < end; ++i) ReadBlockLine(lines[i], names, draft);
  draft.speaker = ResolveDisplayName(names, draft.speaker);
  index = end;
  return DecisionText(draft);
}

bool DecisionLoads(std::string_view decision) {
  if (decision.size() < kDecisionStart.size() + kDecisionEnd.size() || !decision.starts_with(kDecisionStart) ||
      !decision.ends_with(kDecisionEnd)) {
    return false;
  }
  decision.remove_prefix(kDecisionStart.size());
  decision.remove_suffix(kDecisionEnd.size());
  return FormsLuaStringList(decision);
}

}  // namespace scriptfold
