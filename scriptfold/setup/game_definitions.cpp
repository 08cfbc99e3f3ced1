#include "scriptfold/setup/game_definitions.h"

#include <array>
#include <utility>

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/base/python_strings.h"
#include "scriptfold/base/words.h"
#include "scriptfold/structure/assignments.h"
#include "scriptfold/structure/script_structure.h"

namespace scriptfold {

namespace {

// The words after "show" that name no image: the line shows something else.
constexpr std::array<std::string_view, 3> kShowKeywords = {"screen", "expression", "layer"};

// The two calls that define a character.
constexpr std::string_view kCharacterCall = "Character";
constexpr std::string_view kDynamicCharacterCall = "DynamicCharacter";


// Gives `text` up to the first of `stops`.
std::string_view CutAt(std::string_view text, std::string_view stops) {
  return text.substr(0, text.find_first_of(stops));
}

// Gives true when `value` begins with a call of Character or
// DynamicCharacter; `dynamic` tells which, and `rest` receives the text
// after its opening parenthesis.
bool StartsCharacterCall(std::string_view value, bool& dynamic, std::string_view& rest) {
  std::size_t at = 0;
  if (value.starts_with(kCharacterCall)) {
    dynamic = false;
    at = kCharacterCall.size();
  } else if (value.starts_with(kDynamicCharacterCall)) {
    dynamic = true;
    at = kDynamicCharacterCall.size();
  } else {
    return false;
  }
  at = SkipWhiteSpace(value, at);
  if (at == value.size() || value[at] != '(') return false;
  rest = value.substr(at + 1);
  return true;
}

enum class CallState { Open, Closed, StringUnclosed };

// Gives the offset after the string literal that starts at `at` in `text`,
// or npos when it does not close.
std::size_t LiteralEnd(std::string_view text, std::size_t at) {
  const char quote = text[at];
  for (std::size_t k = at + 1; k < text.size(); ++k) {
    if (text[k] == '\\') {
      ++k;
    } else if (text[k] == quote) {
      return k + 1;
    }
  }
  return std::string_view::npos;
}

// Gives the state of a call's argument list `text` (what follows its
// opening parenthesis) once read; `arguments` receives its top-level
// arguments, trimmed, when it closes.
CallState ReadCallArguments(std::string_view text, std::vector<std::string>& arguments) {
  int depth = 1;  // brackets open, the call's own parenthesis included
  std::size_t start = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '"' || c == '\'') {
      const std::size_t end = LiteralEnd(text, k);
      if (end == std::string_view::npos) return CallState::StringUnclosed;
      k = end - 1;
    } else if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if ((c == ')' || c == ']' || c == '}') && --depth == 0) {
      const std::string_view last = TrimWhiteSpace(text.substr(start, k - start));
      if (!last.empty()) arguments.emplace_back(last);
      return CallState::Closed;
    } else if (c == ',' && depth == 1) {
      arguments.emplace_back(TrimWhiteSpace(text.substr(start, k - start)));
      start = k + 1;
    }
  }
  return CallState::Open;
}

// Gives true when `argument` is a keyword argument; `key` and `value` receive its parts.
bool SplitKeyword(std::string_view argument, std::string_view& key, std::string_view& value) {
  std::size_t at = 0;
  if (argument.empty() || !IsNameStart(argument[0])) return false;
  while (at < argument.size() && IsNameByte(argument[at])) ++at;
  key = argument.substr(0, at);
  at = SkipWhiteSpace(argument, at);
  if (at == argument.size() || argument[at] != '=' || (at + 1 < argument.size() && argument[at + 1] == '=')) {
    return false;
  }
  value = TrimWhiteSpace(argument.substr(at + 1));
  return true;
}

// Gives nothing; sets the definition's name from one argument's text: a string literal, None or anything else.
void TakeName(std::string_view text, bool dynamic, CharacterDefinition& definition) {
  if (ParseNameLiteral(text, definition.name)) {
    definition.source = dynamic ? NameSource::Variable : NameSource::Literal;
  } else if (TrimWhiteSpace(text) == "None") {
    definition.source = NameSource::None;
  } else {
    definition.source = NameSource::NotLiteral;
  }
}

// Gives nothing; sets the definition's name and image tag from the call's arguments.
void ReadArguments(const std::vector<std::string>& arguments, bool dynamic, CharacterDefinition& definition) {
  bool positional = false;
  bool hasKind = false;
  std::string_view nameKeyword;
  bool hasNameKeyword = false;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    std::string_view key;
    std::string_view value;
    if (!SplitKeyword(arguments[k], key, value)) {
      if (k == 0) positional = true;
      continue;
    }
    if (key == "image") {
      std::string tag;
      if (ParsePythonString(value, tag)) definition.imageTag = std::move(tag);
    } else if (key == "name") {
      nameKeyword = value;
      hasNameKeyword = true;
    } else if (key == "kind") {
      hasKind = true;
    }
  }
  if (positional) {
    TakeName(arguments[0], dynamic, definition);
  } else if (hasNameKeyword && !dynamic) {
    TakeName(nameKeyword, dynamic, definition);
  } else {
    definition.source = NameSource::Missing;
    definition.missing = arguments.empty() ? "no arguments" : hasKind ? "kind= only" : "keyword arguments only";
  }
}

// Gives true when the label statement's rest names a label: "NAME:",
// "NAME(PARAMETERS):" or ".local:" (screen language's label statement,
// `label _("Text")`, names none); `start` tells whether it is label start.
bool NamesLabel(std::string_view rest, bool& start) {
  const std::string_view name = CutAt(rest, "(: ");
  if (name.empty() || !(IsNameStart(name[0]) || name[0] == '.')) return false;
  for (char c : name) {
    if (!IsNameByte(c) && c != '.') return false;
  }
  // After the name come parameters (names, not a string as in `_("Text")`) or the colon.
  const std::size_t after = SkipWhiteSpace(rest, name.size());
  if (after < rest.size() && rest[after] == '(') {
    const std::size_t first = SkipWhiteSpace(rest, after + 1);
    if (first < rest.size() && (rest[first] == '"' || rest[first] == '\'')) return false;
  } else if (after < rest.size() && rest[after] != ':') {
    return false;
  }
  start = name == "start";
  return true;
}

// Gives the image tag of a show statement's words; empty for one that
// shows no image (a screen, an expression, a layer).
std::string_view ShowTag(std::span<const std::string_view> words) {
  if (words.size() < 2) return {};
  for (std::string_view keyword : kShowKeywords) {
    if (words[1] == keyword) return {};
  }
  return words[1];
}

// Where a statement stands: in the story, in Python code or in a screen.
enum class Context { Story, Python, Screen };

// Gives the context of the block that `statement` opens, standing in `context`.
Context BlockContext(const Statement& statement, Context context) {
  if (statement.keyword == "screen") return Context::Screen;
  if (statement.keyword == "python" || (statement.keyword == "init" && statement.rest.find("python") == 0)) {
    return Context::Python;
  }
  return context;
}

// What one script scan has found so far.
struct ScriptFindings {
  bool hasLabel = false;
  bool hasStart = false;
};

// Gives nothing; reads a character definition whose call's arguments are `arguments`.
void AddDefinition(std::string_view path, const Statement& statement, const Assignment& assignment, bool dynamic,
                   std::string_view arguments, GameScan& scan) {
  CharacterDefinition definition;
  definition.shortName = assignment.target;
  definition.path = path;
  definition.line = statement.line;
  std::vector<std::string> read;
  switch (ReadCallArguments(arguments, read)) {
    case CallState::Closed: ReadArguments(read, dynamic, definition); break;
    case CallState::Open: definition.source = NameSource::Unclosed; break;
    case CallState::StringUnclosed: definition.source = NameSource::StringUnclosed; break;
  }
  scan.characters.push_back(std::move(definition));
}

// Gives nothing; adds what the assignment statement defines to `scan`:
// a character, or the first string given to a variable.
void ReadAssignmentStatement(std::string_view path, const Statement& statement, const Assignment& assignment,
                             GameScan& scan) {
  std::string_view arguments;
  bool dynamic = false;
  if (!assignment.dotted && assignment.kind != AssignmentKind::Default &&
      StartsCharacterCall(assignment.value, dynamic, arguments)) {
    AddDefinition(path, statement, assignment, dynamic, arguments, scan);
    return;
  }
  std::string value;
  if (!scan.variableStrings.contains(std::string(assignment.target)) && ParseNameLiteral(assignment.value, value)) {
    scan.variableStrings.emplace(assignment.target, std::move(value));
  }
}

// Gives nothing; adds what statement `i` defines, shows or names to `scan`.
void ScanStatement(std::string_view path, const ScriptStructure& structure, std::size_t i, Context context,
                   GameScan& scan, ScriptFindings& findings) {
  const Statement& statement = structure.statements[i];
  if (context == Context::Screen) return;
  Assignment assignment;
  bool start = false;
  if (ReadAssignment(statement.text, context == Context::Python, assignment)) {
    ReadAssignmentStatement(path, statement, assignment, scan);
  } else if (statement.keyword == "label" && NamesLabel(statement.rest, start)) {
    findings.hasLabel = true;
    findings.hasStart = findings.hasStart || start;
  } else if (statement.keyword == "show") {
    const std::string_view tag = ShowTag(WordsOf(structure, i));
    if (!tag.empty() && scan.seenShowTags.emplace(tag).second) scan.showTags.emplace_back(tag);
  }
}

// Gives the note that leaves a definition out, or an empty text when it is listed with `display`.
std::string ReasonLeftOut(const CharacterDefinition& definition, const GameScan& scan, std::string& display) {
  switch (definition.source) {
    case NameSource::Literal:
      display = definition.name;
      break;
    case NameSource::Variable: {
      const auto found = scan.variableStrings.find(definition.name);
      if (found == scan.variableStrings.end()) {
        return "it takes its name from '" + definition.name + "', which is given no string";
      }
      display = found->second;
      break;
    }
    case NameSource::None:
      // A narrator with a look of its own: its lines are narration, as Ren'Py shows them.
      display.clear();
      break;
    case NameSource::Missing:
      return "it gives no name (" + definition.missing + ")";
    case NameSource::NotLiteral:
      return "its name is not a string literal";
    case NameSource::Unclosed:
      return "its call never closes";
    case NameSource::StringUnclosed:
      return "a string in it does not close on its line";
  }
  // Each name is one line of the list files, and a line starting with "//" is a comment there.
  if (display.find_first_of("\r\n") != std::string::npos) return "its name holds a line break";
  if (display.starts_with("//")) return "its name starts with //, which the name list reads as a comment";
  return {};
}

void Note(std::string& notes, const CharacterDefinition& definition, std::string_view text) {
  notes += WarningText(definition.path, definition.line, text);
}

}  // namespace

bool ParseNameLiteral(std::string_view text, std::string& value) {
  text = TrimWhiteSpace(text);
  if (text.size() >= 3 && text[0] == '_' && text.back() == ')') {
    const std::size_t open = SkipWhiteSpace(text, 1);
    if (open < text.size() && text[open] == '(') text = TrimWhiteSpace(text.substr(open + 1, text.size() - open - 2));
  }
  return ParsePythonString(text, value);
}


void ScanGameScript(std::string_view path, const ScriptLines& script, GameScan& scan) {
  // What Ren'Py would refuse is the converter's to warn about, not --init's.
  Diagnostics ignored;
  const ScriptStructure structure = ReadStructure(script, ignored);
  ScriptFindings findings;
  // The blocks around the statement being read: where each ends, and what it holds.
  std::vector<std::pair<std::size_t, Context>> enclosing;
  for (std::size_t i = 0; i < structure.statements.size(); ++i) {
    while (!enclosing.empty() && enclosing.back().first <= i) enclosing.pop_back();
    const Context context = enclosing.empty() ? Context::Story : enclosing.back().second;
    ScanStatement(path, structure, i, context, scan, findings);
    if (HasBlock(structure, i)) enclosing.emplace_back(structure.statements[i].end, BlockContext(structure.statements[i], context));
  }
  if (findings.hasLabel) scan.labelScripts.emplace_back(path);
  if (findings.hasStart && scan.startScript.empty()) scan.startScript = path;
}

GameNames SettleGameNames(const GameScan& scan) {
  GameNames names;
  std::unordered_map<std::string, const CharacterDefinition*> listed;  // short name to the definition listed
  std::vector<std::pair<const CharacterDefinition*, std::size_t>> kept;  // and the index of its pair
  for (const CharacterDefinition& definition : scan.characters) {
    std::string display;
    std::string reason;
    const auto first = listed.find(definition.shortName);
    if (first != listed.end()) {
      reason = "defined again (first at " + first->second->path + ":" + std::to_string(first->second->line) + ")";
    } else {
      reason = ReasonLeftOut(definition, scan, display);
    }
    if (!reason.empty()) {
      Note(names.notes, definition, "character '" + definition.shortName + "' left out: " + reason);
      continue;
    }
    listed.emplace(definition.shortName, &definition);
    kept.emplace_back(&definition, names.pairs.size());
    names.pairs.push_back({definition.shortName, std::move(display)});
  }
  names.characters = names.pairs.size();

  std::unordered_set<std::string> shortNames;
  for (const NamePair& pair : names.pairs) shortNames.insert(pair.shortName);
  for (const auto& [definition, index] : kept) {
    const std::string& tag = definition->imageTag;
    if (tag.empty()) continue;
    const char* reason = tag.find_first_of(" \t\n\v\f\r") != std::string::npos ? "it is not one word"
                         : tag.starts_with("//") ? "it starts with //, which the name list reads as a comment"
                                                 : nullptr;
    if (reason != nullptr) {
      Note(names.notes, *definition,
           "image tag '" + tag + "' of character '" + definition->shortName + "' left out: " + reason);
      continue;
    }
    if (shortNames.insert(tag).second) names.pairs.push_back({tag, names.pairs[index].displayName});
  }
  // A show tag stands for the first character whose display name it is, in lower case.
  std::unordered_map<std::string, std::size_t> lowered;
  for (const auto& [definition, index] : kept) lowered.emplace(AsciiLower(names.pairs[index].displayName), index);
  for (const std::string& tag : scan.showTags) {
    const auto found = lowered.find(tag);
    if (found == lowered.end() || !shortNames.insert(tag).second) continue;
    names.pairs.push_back({tag, names.pairs[found->second].displayName});
  }
  return names;
}

LineList PlayOrder(const GameScan& scan) {
  LineList order;
  order.reserve(scan.labelScripts.size());
  if (!scan.startScript.empty()) order.push_back(scan.startScript);
  for (const std::string& path : scan.labelScripts) {
    if (path != scan.startScript) order.push_back(path);
  }
  return order;
}

}  // namespace scriptfold
