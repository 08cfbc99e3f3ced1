#include "scriptfold/setup/game_screens.h"

#include <algorithm>
#include <array>
#include <utility>

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/base/python_strings.h"
#include "scriptfold/base/words.h"
#include "scriptfold/structure/script_structure.h"

namespace scriptfold {

namespace {

constexpr std::string_view kOperatorBytes = "<>!=|^&+-*/%~";
constexpr std::array<std::string_view, 5> kWordOperators = {"or", "and", "not", "in", "is"};

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Gives the offset after the string literal whose quote stands at `at`, or
// the text's size when it does not close.
std::size_t StringEnd(std::string_view text, std::size_t at) {
  return std::min(PythonStringEnd(text, at), text.size());
}

// Gives the offset after the bracketed group that opens at `at`, strings
// inside it read whole; the text's size when it does not close.
std::size_t GroupEnd(std::string_view text, std::size_t at) {
  int depth = 0;
  for (std::size_t k = at; k < text.size(); ++k) {
    const char c = text[k];
    if (IsQuote(c)) {
      k = StringEnd(text, k) - 1;
    } else if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if ((c == ')' || c == ']' || c == '}') && --depth == 0) {
      return k + 1;
    }
  }
  return text.size();
}

std::size_t NameEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && IsNameByte(text[at])) ++at;
  return at;
}

bool IsWordOperator(std::string_view word) {
  for (std::string_view op : kWordOperators) {
    if (word == op) return true;
  }
  return false;
}

// Gives the offset after the operators (and the blanks around them) at `at`.
std::size_t SkipOperators(std::string_view text, std::size_t at) {
  for (;;) {
    const std::size_t k = SkipWhiteSpace(text, at);
    if (k < text.size() && kOperatorBytes.find(text[k]) != std::string_view::npos) {
      at = k + 1;
    } else if (k < text.size() && IsNameStart(text[k]) && IsWordOperator(text.substr(k, NameEnd(text, k) - k))) {
      at = NameEnd(text, k);
    } else {
      return at;
    }
  }
}

// Gives the offset after the operand at `at` (a string, a name, a number or
// a bracketed group), or `at` when none stands there.
std::size_t OperandEnd(std::string_view text, std::size_t at) {
  if (at >= text.size()) return at;
  const char c = text[at];
  if (IsQuote(c)) return StringEnd(text, at);
  if (c == '(' || c == '[' || c == '{') return GroupEnd(text, at);
  if (IsDigit(c) || c == '.') {
    std::size_t k = at;
    while (k < text.size() && (IsNameByte(text[k]) || text[k] == '.')) ++k;
    return k;
  }
  if (!IsNameStart(c)) return at;
  const std::size_t end = NameEnd(text, at);
  // A string prefix: r"...", u'...', f"...".
  if (end < text.size() && IsQuote(text[end]) && end - at <= 2) return StringEnd(text, end);
  return end;
}

// Gives the offset after the calls, subscripts and attributes that follow an operand ending at `at`.
std::size_t TrailersEnd(std::string_view text, std::size_t at) {
  for (;;) {
    const std::size_t k = SkipWhiteSpace(text, at);
    if (k < text.size() && (text[k] == '(' || text[k] == '[')) {
      at = GroupEnd(text, k);
    } else if (k < text.size() && text[k] == '.' && k + 1 < text.size() && IsNameStart(text[k + 1])) {
      at = NameEnd(text, k + 1);
    } else {
      return at;
    }
  }
}

// The parts of a button statement: its positional expressions and its properties, as written.
struct ButtonParts {
  std::vector<std::string_view> positional;
  std::vector<std::pair<std::string_view, std::string_view>> properties;
};

// Gives nothing; reads the properties ("NAME EXPRESSION" one after another) of `text` from `at` into `parts`.
void ReadProperties(std::string_view text, std::size_t at, ButtonParts& parts) {
  for (;;) {
    at = SkipWhiteSpace(text, at);
    if (at >= text.size() || !IsNameStart(text[at])) return;
    const std::size_t nameEnd = NameEnd(text, at);
    const std::size_t valueAt = SkipWhiteSpace(text, nameEnd);
    const std::size_t valueEnd = SimpleExpressionEnd(text, valueAt);
    if (valueEnd == valueAt) return;
    parts.properties.emplace_back(text.substr(at, nameEnd - at),
                                  TrimWhiteSpace(text.substr(valueAt, valueEnd - valueAt)));
    at = valueEnd;
  }
}

// Gives the parts of a button statement's rest, which takes `positional` expressions first.
ButtonParts ReadButtonParts(std::string_view rest, std::size_t positional) {
  ButtonParts parts;
  std::size_t at = 0;
  for (std::size_t k = 0; k < positional; ++k) {
    at = SkipWhiteSpace(rest, at);
    // A name followed by a value is a property, not a positional expression.
    if (at >= rest.size() || rest[at] == ':') break;
    const std::size_t end = SimpleExpressionEnd(rest, at);
    if (end == at) break;
    parts.positional.push_back(TrimWhiteSpace(rest.substr(at, end - at)));
    at = end;
  }
  ReadProperties(rest, at, parts);
  return parts;
}

// Gives the body of the string literal `text` (also inside _()), as written; `found` tells whether it is one.
std::string_view LiteralBody(std::string_view text, bool& found) {
  found = false;
  text = TrimWhiteSpace(text);
  if (text.starts_with("_(") && text.ends_with(')')) text = TrimWhiteSpace(text.substr(2, text.size() - 3));
  std::size_t quote = 0;  // after a prefix such as r or u
  while (quote < 2 && quote < text.size() && std::string_view("rRuUbBfF").find(text[quote]) != std::string_view::npos) {
    ++quote;
  }
  if (quote + 2 > text.size() || !IsQuote(text[quote]) || StringEnd(text, quote) != text.size()) return {};
  text.remove_prefix(quote);
  const std::size_t quotes = text.size() >= 6 && text.substr(0, 3) == std::string(3, text[0]) ? 3 : 1;
  found = true;
  return text.substr(quotes, text.size() - 2 * quotes);
}

// Gives the top-level, comma-separated arguments of the call whose opening parenthesis stands at `open`.
std::vector<std::string_view> CallArguments(std::string_view text, std::size_t open) {
  std::vector<std::string_view> arguments;
  // Only called on a group that closes: it ends after its closing bracket.
  const std::size_t close = GroupEnd(text, open);
  const std::string_view inside = text.substr(open + 1, close - open - 2);
  std::size_t start = 0;
  for (std::size_t k = 0; k <= inside.size(); ++k) {
    if (k < inside.size() && IsQuote(inside[k])) {
      k = StringEnd(inside, k) - 1;
    } else if (k < inside.size() && (inside[k] == '(' || inside[k] == '[' || inside[k] == '{')) {
      k = GroupEnd(inside, k) - 1;
    } else if (k == inside.size() || inside[k] == ',') {
      const std::string_view argument = TrimWhiteSpace(inside.substr(start, k - start));
      if (!argument.empty()) arguments.push_back(argument);
      start = k + 1;
    }
  }
  return arguments;
}

// Gives the label a Jump or Call names (a string literal), or an empty text.
std::string LabelArgument(const std::vector<std::string_view>& arguments) {
  bool found = false;
  const std::string_view body = arguments.empty() ? std::string_view() : LiteralBody(arguments[0], found);
  return found ? std::string(body) : std::string();
}

// Gives true when one action of a list was taken into `action`; a choosing one ends what is read.
bool ReadOneAction(std::string_view item, ButtonAction& action) {
  const std::size_t nameEnd = NameEnd(item, 0);
  const std::string_view name = item.substr(0, nameEnd);
  const std::size_t open = SkipWhiteSpace(item, nameEnd);
  if (name.empty() || open >= item.size() || item[open] != '(' || GroupEnd(item, open) != item.size()) return false;
  const std::vector<std::string_view> arguments = CallArguments(item, open);
  if (name == "Jump" || name == "Call") {
    action.target = LabelArgument(arguments);
    if (action.target.empty()) return false;
    action.choice = name == "Jump" ? ButtonChoice::Jump : ButtonChoice::Call;
    return true;
  }
  if (name == "Return") {
    action.choice = ButtonChoice::Return;
    action.target = arguments.empty() ? "None" : std::string(arguments[0]);
    return true;
  }
  bool found = false;
  if ((name == "SetVariable" || name == "SetScreenVariable") && arguments.size() >= 2) {
    const std::string_view variable = LiteralBody(arguments[0], found);
    if (!found) return false;
    action.assignments.push_back({std::string(variable), std::string(arguments[1])});
    return true;
  }
  if (name == "SetField" && arguments.size() >= 3) {
    const std::string_view field = LiteralBody(arguments[1], found);
    if (!found) return false;
    action.assignments.push_back({std::string(arguments[0]) + "." + std::string(field), std::string(arguments[2])});
    return true;
  }
  return false;
}

// Gives the text an image name stands for: its file name without folders, extension and "%s" of auto.
std::string ImageName(std::string_view body) {
  std::string_view name = body.substr(body.rfind('/') + 1);
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  std::string text(name);
  for (std::string_view mark : {std::string_view("_%s"), std::string_view("%s")}) {
    if (const std::size_t at = text.find(mark); at != std::string::npos) text.erase(at, mark.size());
  }
  return text;
}

// Gives true when `text` is one name or number (dotted names too): it needs no parentheses.
bool IsOneOperand(std::string_view text) {
  return !text.empty() && text.find_first_of(" ()[]{}<>=!+-*/%&|^~,'\"") == std::string_view::npos;
}

std::string Negated(std::string_view condition) {
  if (condition.starts_with("not ") && IsOneOperand(condition.substr(4))) return std::string(condition.substr(4));
  std::string negated = IsOneOperand(condition) ? "not " : "not (";
  negated += condition;
  if (!IsOneOperand(condition)) negated += ')';
  return negated;
}

// Gives `condition` with `more` joined by "and"; each part in parentheses when it holds more than a name.
std::string JoinCondition(std::string_view condition, std::string_view more) {
  const auto part = [](std::string_view text) {
    std::string written;
    if (IsOneOperand(text)) return written.assign(text);
    written.reserve(text.size() + 2);
    written += '(';
    written += text;
    written += ')';
    return written;
  };
  if (condition.empty()) return std::string(more);
  if (more.empty()) return std::string(condition);
  return part(condition) + " and " + part(more);
}

// Gives the condition of an if, elif, showif or while statement's text: what follows the keyword, without its colon.
std::string_view StatementCondition(const Statement& statement) {
  std::string_view condition = RestOf(statement);
  if (condition.ends_with(':')) condition.remove_suffix(1);
  return TrimWhiteSpace(condition);
}

// The reading of one screen's statements: the block levels around the
// statement being read, each with the condition its statements stand under
// and the negation of the if chain last read in it.
struct Level {
  std::size_t end = 0;
  std::string condition;
  std::string chain;
};

struct FormWord {
  std::string_view keyword;
  ButtonForm form;
  std::size_t positional;
};

constexpr std::array<FormWord, 4> kButtonForms = {{
    {"textbutton", ButtonForm::TextButton, 1},
    {"imagebutton", ButtonForm::ImageButton, 0},
    {"button", ButtonForm::Button, 0},
    {"hotspot", ButtonForm::Hotspot, 1},
}};

const FormWord* ButtonFormOf(std::string_view keyword) {
  for (const FormWord& form : kButtonForms) {
    if (form.keyword == keyword) return &form;
  }
  return nullptr;
}

// What a button's statement and block say, before its text is settled.
struct ButtonDraft {
  std::string_view text, alt, tooltip, image, sensitive, action;
};

// Gives nothing; takes the properties of `parts` into `draft`.
void TakeProperties(const ButtonParts& parts, ButtonDraft& draft) {
  for (const auto& [name, value] : parts.properties) {
    if (name == "action") draft.action = value;
    if (name == "alt") draft.alt = value;
    if (name == "tooltip") draft.tooltip = value;
    if (name == "sensitive") draft.sensitive = value;
    if ((name == "idle" || name == "auto" || name == "hover") && draft.image.empty()) draft.image = value;
  }
}

// Gives nothing; reads the block of the button at `i` into `draft`: property
// lines, and the first text (and image) shown inside it.
void ReadButtonBlock(const ScriptStructure& structure, std::size_t i, ButtonDraft& draft) {
  const std::vector<Statement>& statements = structure.statements;
  for (std::size_t j = i + 1; j < statements[i].end; ++j) {
    const Statement& inner = statements[j];
    const std::string_view keyword = KeywordOf(inner);
    if (keyword == "text" || keyword == "add") {
      const ButtonParts shown = ReadButtonParts(RestOf(inner), 1);
      std::string_view& into = keyword == "text" ? draft.text : draft.image;
      if (into.empty() && !shown.positional.empty()) into = shown.positional[0];
    } else if (inner.depth == statements[i].depth + 1 && !HasBlock(structure, j) && keyword != "has") {
      ButtonParts parts;
      ReadProperties(inner.text, 0, parts);
      TakeProperties(parts, draft);
    }
  }
}

// Gives nothing; settles the button's text: its own, else its alt, its tooltip, its image or its target.
void SettleText(const ButtonDraft& draft, ScreenButton& button) {
  bool found = false;
  const std::array<std::pair<std::string_view, TextSource>, 3> candidates = {
      {{draft.text, TextSource::Own}, {draft.alt, TextSource::Alt}, {draft.tooltip, TextSource::Tooltip}}};
  for (const auto& [value, source] : candidates) {
    const std::string_view body = LiteralBody(value, found);
    if (found && !body.empty()) {
      button.text = body;
      button.source = source;
      return;
    }
  }
  const std::string_view image = LiteralBody(draft.image, found);
  if (found && !ImageName(image).empty()) {
    button.text = ImageName(image);
    button.source = TextSource::Image;
    return;
  }
  button.source = TextSource::Target;
  const std::string_view value = LiteralBody(button.reading.target, found);
  button.text = found ? value : button.reading.target;
}

// Gives the button of the statement at `i`, of form `form`, standing under `condition`.
ScreenButton ReadButton(const ScriptStructure& structure, std::size_t i, const FormWord& form,
                        const std::string& condition) {
  const Statement& statement = structure.statements[i];
  const ButtonParts parts = ReadButtonParts(RestOf(statement), form.positional);
  ButtonDraft draft;
  if (form.form == ButtonForm::TextButton && !parts.positional.empty()) draft.text = parts.positional[0];
  TakeProperties(parts, draft);
  ReadButtonBlock(structure, i, draft);
  ScreenButton button;
  button.form = form.form;
  button.line = statement.line;
  button.action = draft.action;
  button.reading = ReadButtonAction(draft.action);
  button.condition = JoinCondition(condition, draft.sensitive);
  SettleText(draft, button);
  return button;
}

// Gives nothing; sets the condition that the block of the if, elif, else or
// showif statement `statement` stands under, and notes its chain in `level`.
std::string BranchCondition(const Statement& statement, Level& level) {
  const std::string_view keyword = KeywordOf(statement);
  if (keyword == "else") return JoinCondition(level.condition, std::exchange(level.chain, {}));
  const std::string_view own = StatementCondition(statement);
  std::string condition = JoinCondition(level.condition, JoinCondition(keyword == "elif" ? level.chain : "", own));
  level.chain = JoinCondition(keyword == "elif" ? level.chain : "", Negated(own));
  return condition;
}

bool IsBranch(std::string_view keyword) {
  return keyword == "if" || keyword == "elif" || keyword == "else" || keyword == "showif";
}

// Gives the screen whose statement is `screen` in `structure`, its buttons read.
GameScreen ReadScreen(std::string_view path, const ScriptStructure& structure, std::size_t screen) {
  GameScreen result;
  result.path = path;
  result.line = structure.statements[screen].line;
  std::vector<Level> levels{{structure.statements[screen].end, {}, {}}};
  for (std::size_t i = screen + 1; i < structure.statements[screen].end;) {
    while (levels.back().end <= i) levels.pop_back();
    const Statement& statement = structure.statements[i];
    Level& level = levels.back();
    if (!IsBranch(KeywordOf(statement))) level.chain.clear();
    if (const FormWord* form = ButtonFormOf(KeywordOf(statement))) {
      result.buttons.push_back(ReadButton(structure, i, *form, level.condition));
      i = statement.end;
      continue;
    }
    if (HasBlock(structure, i)) {
      std::string condition = IsBranch(KeywordOf(statement)) ? BranchCondition(statement, level) : level.condition;
      levels.push_back({statement.end, std::move(condition), {}});
    }
    ++i;
  }
  return result;
}

// Gives true when the physical line `line` begins a top-level statement (no
// indentation, no comment): it ends the screen block before it.
bool StartsTopLevel(std::string_view line) { return !line.empty() && !IsWhiteSpace(line[0]) && line[0] != '#'; }

bool StartsScreen(std::string_view line) {
  return line.starts_with("screen") && line.size() > 6 && IsWhiteSpace(line[6]);
}

}  // namespace

std::size_t SimpleExpressionEnd(std::string_view text, std::size_t at) {
  const std::size_t start = at;
  std::size_t end = at;
  for (;;) {
    const std::size_t operand = SkipWhiteSpace(text, SkipOperators(text, end));
    const std::size_t after = OperandEnd(text, operand);
    if (after == operand) return end == start ? start : end;
    end = TrailersEnd(text, after);
    const std::size_t next = SkipOperators(text, end);
    if (next == end) return end;
    end = next;
  }
}

ButtonAction ReadButtonAction(std::string_view action) {
  ButtonAction reading;
  action = TrimWhiteSpace(action);
  std::vector<std::string_view> items;
  if (action.starts_with('[') && GroupEnd(action, 0) == action.size()) {
    // A list is read like a call's arguments.
    std::string list(action);
    list.front() = '(';
    list.back() = ')';
    for (std::string_view item : CallArguments(list, 0)) {
      items.push_back(action.substr(static_cast<std::size_t>(item.data() - list.data()), item.size()));
    }
  } else if (!action.empty()) {
    items.push_back(action);
  }
  for (std::string_view item : items) {
    if (!ReadOneAction(item, reading)) reading.dropped.emplace_back(item);
    // What follows a choosing action never runs: the interaction has ended.
    if (reading.choice != ButtonChoice::None) return reading;
  }
  return reading;
}

void ReadScreens(std::string_view path, const ScriptLines& script, GameScreens& screens) {
  // The screen blocks alone, as lines of a script of their own: a screen
  // line at the top level up to the next top-level line.
  ScriptLines blocks;
  bool inScreen = false;
  for (std::size_t k = 0; k < script.lines.size(); ++k) {
    const std::string_view line = script.lines[k];
    if (StartsTopLevel(line)) inScreen = StartsScreen(line);
    if (!inScreen) continue;
    blocks.lines.push_back(line);
    blocks.numbers.push_back(script.numbers[k]);
  }
  if (blocks.lines.empty()) return;
  Diagnostics ignored;  // what Ren'Py would refuse is warned where the script is converted
  const ScriptStructure structure = ReadStructure(blocks, ignored);
  for (std::size_t i = 0; i < structure.statements.size(); i = structure.statements[i].end) {
    const Statement& statement = structure.statements[i];
    const std::string_view name = StatementName(RestOf(statement));
    if (KeywordOf(statement) != "screen" || name.empty() || screens.byName.contains(std::string(name))) continue;
    screens.byName.emplace(name, ReadScreen(path, structure, i));
  }
}

std::size_t ChoosingButtons(const GameScreen& screen) {
  std::size_t count = 0;
  for (const ScreenButton& button : screen.buttons) count += button.reading.choice != ButtonChoice::None ? 1 : 0;
  return count;
}

std::string_view ButtonFormName(ButtonForm form) {
  for (const FormWord& word : kButtonForms) {
    if (word.form == form) return word.keyword;
  }
  return {};
}

}  // namespace scriptfold
