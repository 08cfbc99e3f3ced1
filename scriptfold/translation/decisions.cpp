#include "scriptfold/translation/decisions.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "scriptfold/base/text_replace.h"
#include "scriptfold/base/utf8.h"
#include "scriptfold/luatext/lua_limits.h"
#include "scriptfold/luatext/lua_text.h"

namespace scriptfold {

namespace {

// What one menu block says: who asks, what, and the choices offered; and,
// for the question, the text it was taken from and the line it is on.
struct DecisionDraft {
  std::string speaker;
  std::size_t speakerLine = 0;
  std::string question;
  std::string questionSource;
  std::vector<std::string> choices;
  std::vector<DecisionMend> mends;
};

constexpr std::string_view kIndentation = "    ";
constexpr std::string_view kDecisionStart = "function() MakeDecision(Decision.new(";
constexpr std::string_view kDecisionEnd = ")); end ";

// Gives nothing; when the plain `text` makes no Lua string, replaces it by
// what `mend` gives and records the mend at `line`.
template <typename Mend>
void Check(std::string& text, std::string_view what, std::size_t line, Mend mend, std::vector<DecisionMend>& mends) {
  if (FormsQuotedLuaString(text)) return;
  std::string mended = mend();
  mends.push_back({line, "menu " + std::string(what) + " '" + text + "' read as '" + mended + "'"});
  text = std::move(mended);
}

// Takes what the block line at `index` says into the draft: a speaker line
// sets the speaker and question, a quoted line adds a choice, any other line
// says nothing. Only unescaped quotes are dropped from a text that would
// otherwise not make a Lua string.
void ReadBlockLine(std::string_view blockLine, std::size_t index, const CharacterNameTable& names,
                   DecisionDraft& draft) {
  std::string line(blockLine);
  RemoveAll(line, kIndentation);
  if (line.empty()) return;
  const std::string first = PieceAt(line, ' ', 0);
  if (IsCharacterName(names, first)) {
    // The question is what follows the name and its separator.
    const std::string_view source = std::string_view(line).substr(SkipCharacters(line, CharacterCount(first) + 1));
    draft.speaker = first;
    draft.speakerLine = index;
    draft.question = WithoutCharacter(source, '"');
    draft.questionSource = source;
    return;
  }
  if (line.front() == '"') {
    // A choice line ends with the colon that opens its branch.
    std::string choice = WithoutCharacter(line, '"');
    if (choice.empty()) return;
    choice = DropLastCharacter(choice);
    Check(choice, "choice", index, [&] { return MendQuotedValue(DropLastCharacter(WithoutUnescapedQuotes(line))); },
          draft.mends);
    draft.choices.push_back(std::move(choice));
  }
}

}  // namespace

// The speaker, question and choices are the call's arguments, passed in a
// table past what one call of Lua takes as a plain list.
std::string FormatDecision(std::string_view speaker, std::string_view question, const std::vector<std::string>& choices) {
  std::vector<std::string> arguments;
  arguments.reserve(2 + choices.size());
  const auto quoted = [&](std::string_view value) {
    std::string& argument = arguments.emplace_back();
    argument.reserve(value.size() + 2);
    argument += '"';
    argument += value;
    argument += '"';
  };
  quoted(speaker);
  quoted(question);
  for (const std::string& choice : choices) quoted(choice);
  std::string text(kDecisionStart);
  text += CallArguments(arguments);
  text += kDecisionEnd;
  return text;
}

Decision BuildDecision(const ScriptStructure& structure, std::size_t menu, std::string_view menuLine,
                       const CharacterNameTable& names) {
  DecisionDraft draft;
  ReadBlockLine(menuLine, menu, names, draft);
  const std::size_t end = structure.statements[menu].end;
  for (std::size_t i = menu + 1; i < end; ++i) ReadBlockLine(LoadedText(structure, i), i, names, draft);
  // The speaker is a display name: one that must be escaped is a fact of the
  // name lists, warned about once when they are loaded.
  draft.speaker = ResolveDisplayName(names, draft.speaker);
  if (!FormsQuotedLuaString(draft.speaker)) draft.speaker = MendQuotedValue(draft.speaker);
  Check(draft.question, "question", draft.speakerLine,
        [&] { return MendQuotedValue(WithoutUnescapedQuotes(draft.questionSource)); }, draft.mends);
  // The question is settled only at the end of the block; the warnings go in line order.
  std::stable_sort(draft.mends.begin(), draft.mends.end(),
                   [](const DecisionMend& a, const DecisionMend& b) { return a.line < b.line; });
  return {FormatDecision(draft.speaker, draft.question, draft.choices), std::move(draft.mends)};
}

bool DecisionLoads(std::string_view decision) {
  if (decision.size() < kDecisionStart.size() + kDecisionEnd.size() || !decision.starts_with(kDecisionStart) ||
      !decision.ends_with(kDecisionEnd)) {
    return false;
  }
  decision.remove_prefix(kDecisionStart.size());
  decision.remove_suffix(kDecisionEnd.size());
  return FormsLuaStringList(PlainArgumentList(decision));
}

}  // namespace scriptfold
