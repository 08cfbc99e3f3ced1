#include "scriptfold/translation/menu_items.h"

#include "scriptfold/base/words.h"
#include "scriptfold/luatext/lua_text.h"

namespace scriptfold {

namespace {

bool IsStringStart(char c) { return c == '"' || c == '\''; }

// Gives the text of one string of the menu, fit for Lua; notes a mend.
std::string MenuText(std::string_view content, std::uint32_t line, std::string_view what, RenpyMenu& menu) {
  bool mended = false;
  std::string text = LuaStringBody(content, mended);
  if (mended) menu.remarks.push_back({line, "menu " + std::string(what) + " '" + std::string(content) +
                                                "' read as '" + text + "'"});
  return text;
}

// Gives the condition of a choice whose words are `words`: what follows its
// "if" word up to the closing colon.
std::string_view ChoiceCondition(std::string_view text, std::span<const std::string_view> words) {
  for (std::size_t k = 1; k + 1 < words.size(); ++k) {
    if (words[k] != "if") continue;
    std::string_view condition = text.substr(static_cast<std::size_t>(words[k + 1].data() - text.data()));
    if (condition.ends_with(':')) condition.remove_suffix(1);
    return TrimWhiteSpace(condition);
  }
  return {};
}

// Gives nothing; reads the say statement shown with the menu (`who "what"`).
void ReadSay(std::span<const std::string_view> words, std::uint32_t line, const CharacterNameTable& names,
             RenpyMenu& menu) {
  for (std::size_t k = 1; k < words.size(); ++k) {
    bool found = false;
    const std::string_view content = StringContent(words[k], found);
    if (!found) continue;
    if (!IsCharacterName(names, words[0])) {
      menu.remarks.push_back({line, "unknown speaker '" + std::string(words[0]) + "' of the menu's question"});
    }
    // A display name that must be escaped is a fact of the name lists, warned about once when they are loaded.
    bool escaped = false;
    menu.speaker = LuaStringBody(ResolveDisplayName(names, words[0]), escaped);
    menu.question = MenuText(content, line, "question", menu);
    return;
  }
  menu.remarks.push_back({line, "menu line is neither a choice, a caption nor a say statement; left out"});
}

}  // namespace

std::string_view StringContent(std::string_view word, bool& found) {
  found = false;
  if (!word.empty() && (word[0] == 'r' || word[0] == 'u' || word[0] == 'f' || word[0] == 'R')) word.remove_prefix(1);
  if (word.size() < 2 || !IsStringStart(word[0]) || word.back() != word[0]) return {};
  found = true;
  return word.substr(1, word.size() - 2);
}

std::string LuaStringBody(std::string_view content, bool& mended) {
  mended = !FormsQuotedLuaString(content);
  return mended ? MendQuotedValue(content) : std::string(content);
}

RenpyMenu ReadMenu(const ScriptStructure& structure, std::size_t menu, const CharacterNameTable& names) {
  RenpyMenu result;
  const std::vector<Statement>& statements = structure.statements;
  result.name = StatementName(RestOf(statements[menu]));
  std::string captions;
  for (std::size_t j = menu + 1; j < statements[menu].end; j = statements[j].end) {
    const Statement& item = statements[j];
    const auto words = WordsOf(structure, j);
    if (words.empty()) continue;
    const std::string_view keyword = KeywordOf(item);
    if (keyword == "set") {
      result.set = RestOf(item);
      continue;
    }
    if (keyword == "with") continue;  // the menu's transition; the engine shows its own
    bool isString = false;
    const std::string_view content = StringContent(words[0], isString);
    if (!isString) {
      ReadSay(words, item.line, names, result);
      continue;
    }
    if (!item.text.ends_with(':')) {
      // A string on a line by itself is a caption, shown with the menu.
      if (!captions.empty()) captions += ' ';
      captions += MenuText(content, item.line, "caption", result);
      if (HasBlock(structure, j)) {
        result.remarks.push_back({item.line, "menu caption is followed by a block (a choice needs a colon); its "
                                             "block is left out"});
      }
      continue;
    }
    result.choices.push_back({MenuText(content, item.line, "choice", result), ChoiceCondition(item.text, words), j});
    if (!HasBlock(structure, j)) result.remarks.push_back({item.line, "menu choice without a block"});
  }
  if (result.speaker.empty() && result.question.empty()) result.question = std::move(captions);
  if (result.choices.empty()) result.remarks.push_back({statements[menu].line, "menu without choices"});
  return result;
}

}  // namespace scriptfold
