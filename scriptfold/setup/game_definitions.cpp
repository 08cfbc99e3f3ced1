#include "scriptfold/setup/game_definitions.h"

#include <array>
#include <utility>

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/base/words.h"

namespace scriptfold {

namespace {

// The words after "show" that name no image: the line shows something else.
constexpr std::array<std::string_view, 3> kShowKeywords = {"screen", "expression", "layer"};

// The two calls that define a character.
constexpr std::string_view kCharacterCall = "Character";
constexpr std::string_view kDynamicCharacterCall = "DynamicCharacter";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Gives true for a byte that may begin a Python name (any byte of a
// non-ASCII character counts, as Python allows such names).
bool IsNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c); }

// Gives the run of non-white-space bytes at `at` (after skipping white
// space there); `at` moves past it.
std::string_view NextWord(std::string_view text, std::size_t& at) {
  at = SkipWhiteSpace(text, at);
  const std::size_t start = at;
  while (at < text.size() && !IsWhiteSpace(text[at])) ++at;
  return text.substr(start, at - start);
}

// Gives `text` up to the first of `stops`.
std::string_view CutAt(std::string_view text, std::string_view stops) {
  return text.substr(0, text.find_first_of(stops));
}

// Gives `text` without a "#" comment, which starts outside any string literal.
std::string_view WithoutComment(std::string_view text) {
  char quote = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (quote != 0) {
      if (c == '\\') {
        ++k;
      } else if (c == quote) {
        quote = 0;
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '#') {
      return text.substr(0, k);
    }
  }
  return text;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Gives true when `digits` hex digits start at `at` in `text`; `value` receives their number.
bool ReadHex(std::string_view text, std::size_t at, std::size_t digits, char32_t& value) {
  if (at + digits > text.size()) return false;
  value = 0;
  for (std::size_t k = at; k < at + digits; ++k) {
    const char c = text[k];
    if (!IsHexDigit(c)) return false;
    value = value * 16 + static_cast<char32_t>(IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
  }
  return true;
}

// One-letter escapes of Python strings and the byte each stands for.
constexpr std::array<std::pair<char, char>, 10> kSimpleEscapes = {{
    {'\\', '\\'}, {'\'', '\''}, {'"', '"'}, {'a', '\a'}, {'b', '\b'},
    {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'}, {'v', '\v'},
}};

// Gives the text of a string literal's body with Python's escapes resolved;
// an escape Python would not resolve (or refuse) keeps its backslash.
std::string ResolveEscapes(std::string_view body) {
  std::string out;
  out.reserve(body.size());
  for (std::size_t k = 0; k < body.size(); ++k) {
    if (body[k] != '\\' || k + 1 == body.size()) {
      out += body[k];
      continue;
    }
    const char e = body[k + 1];
    if (e == '\n') {  // a line continued inside the literal
      ++k;
      continue;
    }
    bool done = false;
    for (const auto& [letter, byte] : kSimpleEscapes) {
      if (e == letter) {
        out += byte;
        ++k;
        done = true;
        break;
      }
    }
    if (done) continue;
    if (e >= '0' && e <= '7') {
      char32_t value = 0;
      std::size_t end = k + 1;
      while (end < body.size() && end < k + 4 && body[end] >= '0' && body[end] <= '7') value = value * 8 + (body[end++] - '0');
      AppendUtf8(out, value);
      k = end - 1;
      continue;
    }
    const std::size_t digits = e == 'x' ? 2 : e == 'u' ? 4 : e == 'U' ? 8 : 0;
    char32_t value = 0;
    if (digits != 0 && ReadHex(body, k + 2, digits, value) && value <= 0x10FFFF &&
        (value < 0xD800 || value > 0xDFFF)) {
      AppendUtf8(out, value);
      k += 1 + digits;
      continue;
    }
    out += '\\';  // kept as written, like the byte after it
  }
  return out;
}

// Gives true when `text` is exactly one string literal, optionally with a
// u or r prefix; `value` receives its text.
bool ParsePlainLiteral(std::string_view text, std::string& value) {
  bool raw = false;
  if (!text.empty() && (text[0] == 'u' || text[0] == 'U' || text[0] == 'r' || text[0] == 'R')) {
    raw = text[0] == 'r' || text[0] == 'R';
    text.remove_prefix(1);
  }
  if (text.size() < 2 || (text[0] != '"' && text[0] != '\'')) return false;
  const char quote = text[0];
  std::size_t k = 1;
  while (k < text.size() && text[k] != quote) k += text[k] == '\\' ? 2 : 1;
  if (k != text.size() - 1) return false;  // not closed, or more text after it
  const std::string_view body = text.substr(1, k - 1);
  value = raw ? std::string(body) : ResolveEscapes(body);
  return true;
}

// A statement that gives a name a value: `define NAME = `, `default NAME = ` or `$ NAME = `.
enum class AssignmentKind { Define, Default, Python };

struct Assignment {
  AssignmentKind kind = AssignmentKind::Python;
  std::string_view target;  // the name, possibly dotted (store.x)
  bool dotted = false;
  std::string_view value;  // from the first byte after "=" and its blanks to the line end
};

// Gives true when the statement keyword `word` stands at `at`, followed by white space.
bool KeywordAt(std::string_view line, std::size_t at, std::string_view word) {
  return line.substr(at, word.size()) == word && at + word.size() < line.size() &&
         IsWhiteSpace(line[at + word.size()]);
}

// Gives true when `line` is an assignment statement; `assignment` receives its parts.
bool ReadAssignment(std::string_view line, Assignment& assignment) {
  std::size_t at = SkipWhiteSpace(line, 0);
  if (at < line.size() && line[at] == '$') {
    assignment.kind = AssignmentKind::Python;
    ++at;
  } else if (KeywordAt(line, at, "define")) {
    assignment.kind = AssignmentKind::Define;
    at += 6;
  } else if (KeywordAt(line, at, "default")) {
    assignment.kind = AssignmentKind::Default;
    at += 7;
  } else {
    return false;
  }
  at = SkipWhiteSpace(line, at);
  if (assignment.kind != AssignmentKind::Python && at < line.size() &&
      (line[at] == '-' || line[at] == '+' || IsDigit(line[at]))) {
    // An init priority, such as the -2 of "define -2 e = ...".
    std::size_t end = at + 1;
    while (end < line.size() && IsDigit(line[end])) ++end;
    if (!IsDigit(line[end - 1]) || end == line.size() || !IsWhiteSpace(line[end])) return false;
    at = SkipWhiteSpace(line, end);
  }
  const std::size_t start = at;
  if (at == line.size() || !IsNameStart(line[at])) return false;
  assignment.dotted = false;
  while (at < line.size() && IsNameChar(line[at])) {
    ++at;
    if (at + 1 < line.size() && line[at] == '.' && IsNameStart(line[at + 1])) {
      assignment.dotted = true;
      ++at;
    }
  }
  assignment.target = line.substr(start, at - start);
  at = SkipWhiteSpace(line, at);
  if (at == line.size() || line[at] != '=' || (at + 1 < line.size() && line[at + 1] == '=')) return false;
  assignment.value = line.substr(SkipWhiteSpace(line, at + 1));
  return true;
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

// The argument list of a call being read, across as many lines as it takes.
struct CallReader {
  int depth = 1;   // parentheses, brackets and braces open, the call's own included
  char quote = 0;  // the quote of the string literal being read; 0 outside one
  bool started = false;
  std::vector<std::string> arguments;  // the finished top-level arguments, comments left out
  std::string argument;                // the one being read
};

// Gives the state of the call once `text` (the next line, or the rest of
// the first) has been read into `reader`.
CallState FeedCall(CallReader& reader, std::string_view text) {
  if (reader.started) reader.argument += '\n';
  reader.started = true;
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (reader.quote != 0) {
      reader.argument += c;
      if (c == '\\') {
        if (k + 1 == text.size()) return CallState::Open;  // the literal goes on on the next line
        reader.argument += text[++k];
      } else if (c == reader.quote) {
        reader.quote = 0;
      }
      continue;
    }
    if (c == '#') break;
    if (c == '"' || c == '\'') {
      reader.quote = c;
    } else if (c == '(' || c == '[' || c == '{') {
      ++reader.depth;
    } else if (c == ')' || c == ']' || c == '}') {
      if (--reader.depth == 0) {
        if (!TrimWhiteSpace(reader.argument).empty()) reader.arguments.emplace_back(TrimWhiteSpace(reader.argument));
        return CallState::Closed;
      }
    } else if (c == ',' && reader.depth == 1) {
      reader.arguments.emplace_back(TrimWhiteSpace(reader.argument));
      reader.argument.clear();
      continue;
    }
    reader.argument += c;
  }
  return reader.quote != 0 ? CallState::StringUnclosed : CallState::Open;
}

// Gives true when `argument` is a keyword argument; `key` and `value` receive its parts.
bool SplitKeyword(std::string_view argument, std::string_view& key, std::string_view& value) {
  std::size_t at = 0;
  if (argument.empty() || !IsNameStart(argument[0])) return false;
  while (at < argument.size() && IsNameChar(argument[at])) ++at;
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
      if (ParsePlainLiteral(value, tag)) definition.imageTag = std::move(tag);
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

// A character definition whose call is being read.
struct PendingDefinition {
  CharacterDefinition definition;
  CallReader call;
  bool dynamic = false;  // a DynamicCharacter
  bool open = false;     // its call still wants lines
};

// Gives nothing; reads `text` into the pending definition's call and, once
// the call is closed or broken, adds the definition to `scan`.
void FeedDefinition(PendingDefinition& pending, std::string_view text, GameScan& scan) {
  const CallState state = FeedCall(pending.call, text);
  if (state == CallState::Open) return;
  if (state == CallState::Closed) ReadArguments(pending.call.arguments, pending.dynamic, pending.definition);
  if (state == CallState::StringUnclosed) pending.definition.source = NameSource::StringUnclosed;
  scan.characters.push_back(std::move(pending.definition));
  pending.open = false;
}

// A label line: "label NAME:" at any indentation; `start` tells whether it is label start.
bool IsLabelLine(std::string_view line, bool& start) {
  std::size_t at = 0;
  if (NextWord(line, at) != "label") return false;
  const std::string_view name = NextWord(line, at);
  // "label = ..." is no label line but a keyword argument on a line of its own.
  if (name.empty() || !(IsNameStart(name[0]) || name[0] == '.')) return false;
  start = CutAt(name, "(:") == "start";
  return true;
}

// Gives the image tag of a "show" line; empty for any other line and for a
// line that shows no image (a screen, an expression, a layer).
std::string_view ShowTag(std::string_view line) {
  std::size_t at = 0;
  if (NextWord(line, at) != "show") return {};
  const std::string_view tag = CutAt(NextWord(line, at), ":");
  for (std::string_view keyword : kShowKeywords) {
    if (tag == keyword) return {};
  }
  return tag;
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
      return "its name is None";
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
  Diagnostics diagnostics;
  diagnostics.path = definition.path;
  Warn(diagnostics, definition.line, text);
  notes += diagnostics.text;
}

}  // namespace

bool ParseNameLiteral(std::string_view text, std::string& value) {
  text = TrimWhiteSpace(text);
  if (text.size() >= 3 && text[0] == '_' && text.back() == ')') {
    const std::size_t open = SkipWhiteSpace(text, 1);
    if (open < text.size() && text[open] == '(') text = TrimWhiteSpace(text.substr(open + 1, text.size() - open - 2));
  }
  return ParsePlainLiteral(text, value);
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

void ScanGameScript(std::string_view path, const ScriptLines& script, GameScan& scan) {
  bool hasLabel = false;
  bool hasStart = false;
  PendingDefinition pending;

  for (std::size_t k = 0; k < script.lines.size(); ++k) {
    const std::string_view line = script.lines[k];
    Assignment assignment;
    std::string_view rest;
    bool dynamic = false;
    const bool isAssignment = ReadAssignment(line, assignment);
    const bool startsCall = isAssignment && !assignment.dotted && assignment.kind != AssignmentKind::Default &&
                            StartsCharacterCall(assignment.value, dynamic, rest);
    bool start = false;
    const bool isLabel = !startsCall && IsLabelLine(line, start);

    if (pending.open) {
      // A new definition or a label cannot go on an argument list: the open call never closed.
      if (!startsCall && !isLabel) {
        FeedDefinition(pending, line, scan);
        continue;
      }
      pending.definition.source = NameSource::Unclosed;
      scan.characters.push_back(std::move(pending.definition));
      pending.open = false;
    }

    if (startsCall) {
      pending.definition = {};
      pending.definition.shortName = assignment.target;
      pending.definition.path = path;
      pending.definition.line = script.numbers[k];
      pending.dynamic = dynamic;
      pending.call = {};
      pending.open = true;
      FeedDefinition(pending, rest, scan);
    } else if (isLabel) {
      hasLabel = true;
      hasStart = hasStart || start;
    } else if (isAssignment) {
      std::string value;
      if (!scan.variableStrings.contains(std::string(assignment.target)) &&
          ParseNameLiteral(WithoutComment(assignment.value), value)) {
        scan.variableStrings.emplace(assignment.target, std::move(value));
      }
    } else {
      const std::string_view tag = ShowTag(line);
      if (!tag.empty() && scan.seenShowTags.emplace(tag).second) scan.showTags.emplace_back(tag);
    }
  }
  if (pending.open) {
    pending.definition.source = NameSource::Unclosed;
    scan.characters.push_back(std::move(pending.definition));
  }
  if (hasLabel) scan.labelScripts.emplace_back(path);
  if (hasStart && scan.startScript.empty()) scan.startScript = path;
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
