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

// Where a statement stands: in the story, in an init block, in Python code
// run at init (where a def defines a name of the game), in other Python
// code, or in a screen.
enum class Context { Story, Init, InitPython, Python, Screen };

// Gives true when the rest of an init statement opens Python: "python", "-2 python:".
bool OpensInitPython(std::string_view rest) {
  std::size_t at = rest.starts_with('-') || rest.starts_with('+') ? 1 : 0;
  while (at < rest.size() && IsDigit(rest[at])) ++at;
  rest = rest.substr(SkipWhiteSpace(rest, at));
  return rest.starts_with("python") && (rest.size() == 6 || !IsNameByte(rest[6]));
}

// Gives the context of the block that `statement` opens, standing in `context`.
Context BlockContext(const Statement& statement, Context context) {
  const std::string_view keyword = KeywordOf(statement);
  if (keyword == "screen") return Context::Screen;
  if (keyword == "init") return OpensInitPython(RestOf(statement)) ? Context::InitPython : Context::Init;
  if (keyword == "python") return context == Context::Init ? Context::InitPython : Context::Python;
  // What a function or a class defines inside is local to it.
  if (context == Context::InitPython && (keyword == "def" || keyword == "class")) return Context::Python;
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
  const bool python = context == Context::Python || context == Context::InitPython;
  if (ReadAssignment(statement.text, python, assignment)) {
    ReadAssignmentStatement(path, statement, assignment, scan);
  } else if (KeywordOf(statement) == "label" && NamesLabel(RestOf(statement), start)) {
    findings.hasLabel = true;
    findings.hasStart = findings.hasStart || start;
  } else if (KeywordOf(statement) == "show") {
    const std::string_view tag = ShowTag(WordsOf(structure, i));
    if (!tag.empty() && scan.seenShowTags.emplace(tag).second) scan.showTags.emplace_back(tag);
  }
}

// No index: no function, or no pair.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Gives the index in `scan.functions` of the function that the def
// statement defines, or kNone when it defines none with parameters.
std::size_t AddFunction(std::string_view path, const Statement& statement, GameScan& scan) {
  const std::string_view rest = RestOf(statement);
  const std::size_t open = rest.find('(');
  const std::string_view name = TrimWhiteSpace(rest.substr(0, open));
  if (open == std::string_view::npos || name.empty() || !IsNameStart(name[0])) return kNone;
  for (char c : name) {
    if (!IsNameByte(c)) return kNone;
  }
  // A speaker is called with the text to say: a def without parameters is none.
  const std::size_t first = SkipWhiteSpace(rest, open + 1);
  if (first == rest.size() || rest[first] == ')') return kNone;
  scan.functions.push_back({std::string(name), std::string(path), statement.line, {}});
  return scan.functions.size() - 1;
}

// Gives nothing; appends to `calls` each name that `text` calls directly: a
// name not after a dot, followed by an opening parenthesis. Strings are skipped.
void AppendCalls(std::string_view text, std::vector<std::string>& calls) {
  for (std::size_t k = 0; k < text.size();) {
    const char c = text[k];
    if (c == '"' || c == '\'') {
      k = LiteralEnd(text, k);
      if (k == std::string_view::npos) return;
    } else if (IsNameByte(c)) {
      const std::size_t start = k;
      while (k < text.size() && IsNameByte(text[k])) ++k;
      const std::size_t after = SkipWhiteSpace(text, k);
      const bool dotted = start > 0 && text[start - 1] == '.';
      if (IsNameStart(c) && !dotted && after < text.size() && text[after] == '(') {
        calls.emplace_back(text.substr(start, k - start));
      }
    } else {
      ++k;
    }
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

// The definition of each character listed, with the index of its pair.
using Kept = std::vector<std::pair<const CharacterDefinition*, std::size_t>>;

// Gives the note that leaves out a function that calls a character, or an
// empty text when it is listed; `first` is the pair of the first listed
// character it calls (kNone when it calls none that is listed).
std::string ReasonFunctionLeftOut(const FunctionDefinition& function, const Kept& kept,
                                  const std::unordered_map<std::string, std::size_t>& listed,
                                  const std::unordered_map<std::string_view, const FunctionDefinition*>& speakers,
                                  std::size_t first) {
  const auto character = listed.find(function.shortName);
  if (character != listed.end()) {
    const CharacterDefinition& taken = *kept[character->second].first;
    return "'" + function.shortName + "' is a character too (at " + taken.path + ":" + std::to_string(taken.line) +
           ")";
  }
  const auto earlier = speakers.find(function.shortName);
  if (earlier != speakers.end()) {
    return "defined again (first at " + earlier->second->path + ":" + std::to_string(earlier->second->line) + ")";
  }
  return first == kNone ? "none of the characters it calls is listed" : std::string();
}

// Gives nothing; adds to `names` each function of `scan` that calls a listed
// character, with the display name of the first one it calls. A function
// whose characters differ in name, or that is left out, has a note.
void SettleFunctions(const GameScan& scan, const Kept& kept, const std::unordered_map<std::string, std::size_t>& listed,
                     GameNames& names) {
  std::unordered_set<std::string_view> defined;
  for (const CharacterDefinition& definition : scan.characters) defined.insert(definition.shortName);
  std::unordered_map<std::string_view, const FunctionDefinition*> speakers;  // the functions listed
  for (const FunctionDefinition& function : scan.functions) {
    bool callsCharacter = false;
    std::size_t first = kNone;  // the pair of the first listed character it calls
    std::size_t other = kNone;  // the pair of the first one after it with another display name
    for (const std::string& call : function.calls) {
      if (!defined.contains(call)) continue;
      callsCharacter = true;
      const auto found = listed.find(call);
      if (found == listed.end()) continue;
      if (first == kNone) {
        first = found->second;
      } else if (other == kNone && names.pairs[found->second].displayName != names.pairs[first].displayName) {
        other = found->second;
      }
    }
    if (!callsCharacter) continue;
    const std::string reason = ReasonFunctionLeftOut(function, kept, listed, speakers, first);
    const std::string what = "function speaker '" + function.shortName + "'";
    if (!reason.empty()) {
      names.notes += WarningText(function.path, function.line, what + " left out: " + reason);
      continue;
    }
    const NamePair& named = names.pairs[first];
    if (other != kNone) {
      names.notes += WarningText(function.path, function.line,
                                 what + " is listed as '" + named.displayName + "', the name of '" + named.shortName +
                                     "', the first character it calls; '" + names.pairs[other].shortName +
                                     "' is named '" + names.pairs[other].displayName + "'");
    }
    speakers.emplace(function.shortName, &function);
    NamePair pair{function.shortName, named.displayName};
    names.pairs.push_back(std::move(pair));
  }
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
  // The blocks around the statement being read: where each ends, what it
  // holds, and the function whose body it is part of.
  struct Block {
    std::size_t end;
    Context context;
    std::size_t function;
  };
  std::vector<Block> enclosing;
  for (std::size_t i = 0; i < structure.statements.size(); ++i) {
    const Statement& statement = structure.statements[i];
    while (!enclosing.empty() && enclosing.back().end <= i) enclosing.pop_back();
    const Block around = enclosing.empty() ? Block{0, Context::Story, kNone} : enclosing.back();
    ScanStatement(path, structure, i, around.context, scan, findings);
    std::size_t function = around.function;
    if (function != kNone && KeywordOf(statement) != "def" && KeywordOf(statement) != "class") {
      AppendCalls(statement.text, scan.functions[function].calls);
    }
    if (!HasBlock(structure, i)) continue;
    if (around.context == Context::InitPython && KeywordOf(statement) == "def") {
      function = AddFunction(path, statement, scan);
    }
    enclosing.push_back({statement.end, BlockContext(statement, around.context), function});
  }
  if (findings.hasLabel) scan.labelScripts.emplace_back(path);
  if (findings.hasStart && scan.startScript.empty()) scan.startScript = path;
}

GameNames SettleGameNames(const GameScan& scan) {
  GameNames names;
  std::unordered_map<std::string, std::size_t> listed;  // short name to the index of its pair
  Kept kept;                                              // the definition of each pair, by index
  for (const CharacterDefinition& definition : scan.characters) {
    std::string display;
    std::string reason;
    const auto first = listed.find(definition.shortName);
    if (first != listed.end()) {
      const CharacterDefinition& earlier = *kept[first->second].first;
      reason = "defined again (first at " + earlier.path + ":" + std::to_string(earlier.line) + ")";
    } else {
      reason = ReasonLeftOut(definition, scan, display);
    }
    if (!reason.empty()) {
      Note(names.notes, definition, "character '" + definition.shortName + "' left out: " + reason);
      continue;
    }
    listed.emplace(definition.shortName, names.pairs.size());
    kept.emplace_back(&definition, names.pairs.size());
    names.pairs.push_back({definition.shortName, std::move(display)});
  }
  SettleFunctions(scan, kept, listed, names);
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
