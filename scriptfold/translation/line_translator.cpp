#include "scriptfold/translation/line_translator.h"

#include <array>
#include <initializer_list>

#include "scriptfold/base/text_replace.h"
#include "scriptfold/base/utf8.h"
#include "scriptfold/translation/decisions.h"
#include "scriptfold/translation/line_classifier.h"
#include "scriptfold/translation/lookahead.h"
#include "scriptfold/translation/lua_text.h"
#include "scriptfold/translation/stage_commands.h"

namespace scriptfold {

namespace {

constexpr std::string_view kColour = "Orvane.WHITE_COLOUR, ";
constexpr std::string_view kEmptyText = "\"\"";

// Texts removed from every line before it is read, in this order, each with
// a byte it holds: a line without that byte holds no occurrence, and
// removing texts adds no byte, so its removal is skipped without a search.
struct CleanUpText {
  std::string_view text;
  char key;
};
constexpr std::array<CleanUpText, 3> kCleanUp = {{{" with dissolve", 'v'}, {"\\n", '\\'}, {"{w}", '{'}}};

// Gives `line` without the clean-up texts. Only a line that holds a key
// byte is copied (into `buffer`) to be cleaned; any other is given as it is.
std::string_view CleanLine(std::string_view line, std::string& buffer) {
  bool copied = false;
  for (const CleanUpText& cleanUp : kCleanUp) {
    if (line.find(cleanUp.key) == std::string_view::npos) continue;
    if (!copied) {
      buffer.assign(line);
      copied = true;
    }
    RemoveAll(buffer, cleanUp.text);
  }
  return copied ? std::string_view(buffer) : line;
}

// Gives true when `text` holds a character that a Lua string does not take
// as it is (a backslash or a line-end character). Three byte searches, which
// the library runs over many bytes at once, cost less than one pass that
// tests every byte against the three.
bool HoldsEscape(std::string_view text) {
  for (char c : {'\\', '\r', '\n'}) {
    if (text.find(c) != std::string_view::npos) return true;
  }
  return false;
}

// Gives the label name of a label line's second word. Flat scripts name
// their labels with a three-character prefix: the colon and the three
// characters in front ("ch_" of "ch_intro:") are dropped. In the Ren'Py
// layout the name stays whole: only a closing colon goes.
std::string LabelName(std::string_view word, ScriptLayout layout) {
  if (layout == ScriptLayout::Renpy) {
    if (word.ends_with(':')) word.remove_suffix(1);
    return std::string(word);
  }
  std::string_view name = DropLastCharacter(word);
  if (CharacterCount(name) <= 3) return {};
  return std::string(name.substr(SkipCharacters(name, 3)));
}

// The translation of one script: its lines, what is known about them, and
// what it has produced so far.
struct Translation {
  std::string scriptName;
  const ScriptLines& script;
  const CharacterNameTable& names;
  Diagnostics& diagnostics;
  ScriptLayout layout;
  Lookahead lookahead;
  TranslatedScript result;
  // Reused from line to line: a line's cleaned copy (when it holds a
  // clean-up text), its class and a dialogue line's checked text.
  std::string cleaned;
  LineClass line;
  std::string text;
  // Statements still indented with spaces: how many, and the first lines.
  std::size_t spaceIndented = 0;
  std::vector<std::uint32_t> spaceIndentedLines;
  // Warnings of one fact that many lines can give, each written once.
  RepeatedWarnings repeated;
};

// How many line numbers a summary names before "...".
constexpr std::size_t kLinesNamed = 5;

void Warn(Translation& t, std::size_t i, std::string_view text) { Warn(t.diagnostics, t.script.numbers[i], text); }

// Warns of a fact about a name, which every line using the name would repeat.
void WarnRepeated(Translation& t, std::size_t i, std::string text) {
  WarnRepeated(t.diagnostics, t.repeated, t.script.numbers[i], std::move(text));
}

// Appends the entry "Line.new(SPEAKER, COLOUR, REST),\n"; the rest is the pieces one after another.
void AddEntry(Translation& t, std::string_view speaker, std::initializer_list<std::string_view> rest) {
  std::string& text = t.result.entries.text;
  text += "Line.new(";
  text += speaker;
  text += ", ";
  text += kColour;
  for (std::string_view piece : rest) text += piece;
  text += "),\n";
  t.result.entries.ends.push_back(text.size());
}

// Gives the category of a plain step: the statement it stands for.
EntryCategory PlainStepCategory(const Translation& t, std::string_view line) {
  const std::string& first = t.line.first;
  if (first.empty() && line[0] == ' ') {
    // Still indented: speech nested in a block, or any other statement.
    const std::string_view rest = line.substr(SkipWhiteSpace(line));
    const bool speech = !rest.empty() && (rest[0] == '"' || IsCharacterName(t.names, PieceAt(rest, ' ', 0)));
    return speech ? EntryCategory::IndentedSpeech : EntryCategory::IndentedOther;
  }
  if (first.empty()) return EntryCategory::OtherStep;
  if (first[0] == '$') return EntryCategory::Python;
  if (first[0] == '#') return EntryCategory::Comment;
  if (first == "jump") return EntryCategory::Jump;
  if (first == "return") return EntryCategory::Return;
  if (first == "if" || first == "elif" || first.starts_with("else")) return EntryCategory::Condition;
  if (first == "call" || first == "show" || first == "hide") {
    if (PieceAt(line, ' ', 1) == "screen") return EntryCategory::Screen;
    if (first == "call") return EntryCategory::Call;
  }
  return EntryCategory::OtherStep;
}

void AddPlainStep(Translation& t, std::size_t i, std::string_view line, std::string_view problem) {
  Warn(t, i, problem);
  AppendEntry(t.result.entries, kPlainStepEntry);
  Count(t.result.counts, PlainStepCategory(t, line));
}

// One builder per line kind: each makes the line's entry (or the menu
// block's) and gives the index of the next line to translate.
using EntryBuilder = std::size_t (*)(Translation& t, std::size_t i, std::string_view line);

// The string literal of a say statement's text, and what stands around it.
struct SpokenLiteral {
  std::string_view before;   // what comes before the opening quote (image attributes), untrimmed
  std::string_view content;  // between the quotes
  std::string_view after;    // what follows the closing quote (a clause), untrimmed
  bool found = false;        // the text holds an opening quote
  bool closed = false;       // and the literal is closed
};

SpokenLiteral FindSpokenLiteral(std::string_view text) {
  SpokenLiteral literal;
  const std::size_t open = text.find('"');
  if (open == std::string_view::npos) {
    literal.content = TrimWhiteSpace(text);
    return literal;
  }
  literal.found = true;
  literal.before = text.substr(0, open);
  const std::size_t end = ScriptStringEnd(text, open);
  if (end == std::string_view::npos) {
    literal.content = text.substr(open + 1);
    return literal;
  }
  literal.closed = true;
  literal.content = text.substr(open + 1, end - open - 2);
  literal.after = text.substr(end);
  return literal;
}

// Gives the body of the Lua literal that carries the say statement's text
// (what stands between its quotes), the text being the script literal alone;
// adds to `changes` what differs from the line.
std::string MendedSpokenBody(std::string_view text, std::string& changes) {
  const auto change = [&](const std::string& what) {
    if (!changes.empty()) changes += "; ";
    changes += what;
  };
  const SpokenLiteral literal = FindSpokenLiteral(text);
  if (!literal.found) change("no string literal, the text taken as it stands");
  const std::string_view attributes = TrimWhiteSpace(literal.before);
  if (!attributes.empty()) {
    change("image attributes '" + std::string(attributes) + "' before the text dropped");
  } else if (!literal.before.empty()) {
    change("blanks before the text dropped");
  }
  if (literal.found && !literal.closed) change("string not closed before the line ends");
  const std::string_view clause = TrimWhiteSpace(literal.after);
  if (!clause.empty()) {
    change("clause '" + std::string(clause) + "' after the text dropped");
  } else if (!literal.after.empty()) {
    change("blanks after the closing quote dropped");
  }
  std::string body = MendQuotedValue(literal.content);
  if (body.size() != literal.content.size()) {
    std::string what = "'";
    what += literal.content;
    what += "' escaped as '";
    what += body;
    what += '\'';
    change(what);
  }
  return body;
}

// Narration: the line's own literal, copied whole where it loads; else the
// literal alone.
std::size_t BuildNarration(Translation& t, std::size_t i, std::string_view line) {
  // The usual line, quoted from end to end with no other quote and no
  // escape, is one plain literal; only the others need the full check.
  const bool plain = t.line.quotes == 2 && line.front() == '"' && line.back() == '"' && !HoldsEscape(line);
  if (plain || FormsLuaString(line)) {
    AddEntry(t, kEmptyText, {line});
    Count(t.result.counts, EntryCategory::Narration);
    return i + 1;
  }
  std::string changes;
  const std::string body = MendedSpokenBody(line, changes);
  Warn(t, i, "narration mended to load in Lua: " + changes);
  AddEntry(t, kEmptyText, {"\"", body, "\""});
  Count(t.result.counts, EntryCategory::Narration);
  return i + 1;
}

// Gives the speaker of a dialogue line that loads in Lua: the first display
// name of its short name, escaped where it must be. Both are facts of the
// name lists, which are warned about once when they are loaded.
std::string MendedDialogueSpeaker(const Translation& t) {
  std::string name = DisplayNamesFor(t.names, t.line.first).front();
  if (!FormsQuotedLuaString(name)) name = MendQuotedValue(name);
  return "\"" + name + "\"";
}

// Gives the speaker of a quoted-speaker line whose first word is no whole
// quoted name: a quoted name with blanks in it is one literal, not one word.
// `rest` receives what follows the name.
std::string WholeQuotedSpeaker(Translation& t, std::size_t i, std::string_view line, std::string_view& rest) {
  const std::size_t open = line.find('"');
  const std::size_t end = ScriptStringEnd(line, open);
  const std::string_view content =
      end == std::string_view::npos ? line.substr(open + 1) : line.substr(open + 1, end - open - 2);
  std::string speaker = "\"";
  speaker += MendQuotedValue(content);
  speaker += '"';
  rest = end == std::string_view::npos ? std::string_view() : line.substr(SkipWhiteSpace(line, end));
  Warn(t, i, "quoted speaker '" + t.line.first + "' read as " + speaker);
  return speaker;
}

// Dialogue and quoted speakers: the line without its first word, the
// separator after it and its last character, as a quoted Lua literal. Where
// that would not load, the speaker and the script literal alone are taken.
std::size_t BuildSpoken(Translation& t, std::size_t i, std::string_view line) {
  const std::string& first = t.line.first;
  const std::size_t textStart = SkipCharacters(line, CharacterCount(first) + 1);
  if (textStart >= line.size()) {
    AddPlainStep(t, i, line, "line of '" + first + "' holds no text after the speaker");
    return i + 1;
  }
  const std::string_view spoken = DropLastCharacter(line.substr(textStart));
  constexpr std::string_view kOpen = "\"\\";
  constexpr std::string_view kClose = "\\\"\"";
  const bool quotedSpeaker = t.line.kind == LineKind::QuotedSpeaker;
  const bool speakerLoads =
      quotedSpeaker ? FormsLuaString(first) : t.line.displayNames == 1 && FormsLuaString(t.line.speaker);
  // The usual text is quoted from end to end with no other quote and no
  // escape: its opening quote becomes the escape "\\\"" and the rest is plain.
  bool textLoads = t.line.quotes == 2 && line[textStart] == '"' && line.back() == '"' &&
                   textStart + 1 < line.size() && !HoldsEscape(line);
  if (!textLoads) {
    t.text = kOpen;
    t.text += spoken;
    t.text += kClose;
    textLoads = FormsLuaString(t.text);
  }
  if (speakerLoads && textLoads) {
    AddEntry(t, t.line.speaker, {kOpen, spoken, kClose});
    Count(t.result.counts, EntryCategory::Dialogue);
    return i + 1;
  }

  std::string_view rest = line.substr(textStart);
  std::string speaker;
  if (speakerLoads) {
    speaker = t.line.speaker;
  } else if (!quotedSpeaker) {
    speaker = MendedDialogueSpeaker(t);
  } else if (CountUnescapedQuotes(line) <= 2) {
    // Escaped quotes inside narration are no speaker's quotes.
    Warn(t, i, "narration with escaped quotes read as narration, not as the quoted speaker '" + first + "'");
    return BuildNarration(t, i, line);
  } else {
    speaker = WholeQuotedSpeaker(t, i, line, rest);
  }
  Count(t.result.counts, EntryCategory::Dialogue);
  if (textLoads && rest.data() == line.data() + textStart) {
    AddEntry(t, speaker, {kOpen, spoken, kClose});
    return i + 1;
  }
  std::string changes;
  const std::string body = MendedSpokenBody(rest, changes);
  if (!changes.empty()) Warn(t, i, "dialogue mended to load in Lua: " + changes);
  AddEntry(t, speaker, {"\"\\\"", body, "\\\"\""});
  return i + 1;
}

std::size_t BuildLabel(Translation& t, std::size_t i, std::string_view line) {
  const LineList& words = t.line.words;
  if (words.size() < 2 || words[1].empty()) {
    AddPlainStep(t, i, line, "label line without a label name");
    return i + 1;
  }
  const std::string name = LabelName(words[1], t.layout);
  // The name is a Lua string in LABEL_POSITIONS and the label index, and
  // stands as it is in the entry's comment, whose brackets it must not close.
  std::string key = name;
  if (!FormsQuotedLuaString(key)) {
    key = MendQuotedValue(name);
    Warn(t, i, "label name '" + name + "' escaped as '" + key + "' in LABEL_POSITIONS and the label index");
  }
  const std::string comment = LuaLongComment(name);
  if (name.find("]]") != std::string::npos) Warn(t, i, "label name '" + name + "' holds ']]'; written as " + comment);
  const auto position = static_cast<std::int32_t>(EntryCount(t.result.entries) + 1);
  t.result.labels.index.push_back({t.scriptName, key, t.script.numbers[i]});
  t.result.labels.positions.push_back({key, position});
  AddEntry(t, kEmptyText, {kEmptyText, ", function() ", comment, " end"});
  Count(t.result.counts, EntryCategory::Label);
  return i + 1;
}

// Gives the number of blanks and tabs that `line` begins with.
std::size_t Indentation(std::string_view line) {
  std::size_t k = 0;
  while (k < line.size() && (line[k] == ' ' || line[k] == '\t')) ++k;
  return k;
}

// Gives nothing; counts and names the lines of the menu block from `menu` up
// to `end` that stand at the menu line's indentation or less: statements
// past its choices, which the block takes in only because it runs to the
// next label.
void WarnLinesTakenIn(Translation& t, std::size_t menu, std::size_t end) {
  const std::size_t indentation = Indentation(t.script.lines[menu]);
  std::size_t count = 0;
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  for (std::size_t j = menu + 1; j < end; ++j) {
    const std::string_view line = t.script.lines[j];
    const std::size_t k = Indentation(line);
    if (k == line.size() || line[k] == '#' || k > indentation) continue;
    if (count++ == 0) first = t.script.numbers[j];
    last = t.script.numbers[j];
  }
  if (count == 0) return;
  t.result.counts.menuTakenIn += count;
  std::string where = first == last ? "line " + std::to_string(first)
                                    : "lines " + std::to_string(first) + " to " + std::to_string(last);
  Warn(t, menu, "menu takes in " + std::to_string(count) + " line(s) past its choices (" + where +
                    "), since a menu runs to the next label; put a label after the menu, or a jump in every choice");
}

// A menu block: one entry for the "menu:" line and every line up to the next label.
std::size_t BuildMenu(Translation& t, std::size_t i, std::string_view line) {
  std::size_t next = i;
  const Decision decision = BuildDecision(line, t.script.lines, next, t.lookahead, t.names);
  for (const DecisionMend& mend : decision.mends) Warn(t, mend.line, mend.text);
  if (!DecisionLoads(decision.text)) {
    WarnUnloadable(t.diagnostics, t.script.numbers[i], "menu speaker, question or choice does not make a Lua string");
  }
  AddEntry(t, kEmptyText, {kEmptyText, ", ", decision.text});
  Count(t.result.counts, EntryCategory::Menu);
  WarnLinesTakenIn(t, i, next);
  return next > i ? next : i + 1;
}

// Stage commands: the entry ends in the engine function the command asks
// for, or the line becomes a plain step when it lacks a word it needs.
std::size_t BuildStageCommand(Translation& t, std::size_t i, std::string_view line) {
  const StageCommandText command =
      TranslateStageCommand(t.line.kind, t.line.words, {t.script.lines, t.lookahead, t.names, t.layout}, i);
  if (!command.problem.empty()) {
    AddPlainStep(t, i, line, command.problem);
    return i + 1;
  }
  for (const std::string& mend : command.mends) WarnRepeated(t, i, mend);
  AddEntry(t, kEmptyText, {kEmptyText, command.text});
  if (command.event != EventKind::NextLine) {
    Count(t.result.counts, EntryCategory::StageCommand);
    return i + 1;
  }
  const EntryCategory category = PlainStepCategory(t, line);
  Count(t.result.counts, category);
  if (t.line.kind == LineKind::Show && category != EntryCategory::Screen) {
    const std::string& tag = t.line.words[1];
    WarnRepeated(t, i, "'show " + tag + "' passes through as a plain step: '" + tag +
                           "' is no short name (list it in charnames.txt if it is a character's image tag)");
  }
  return i + 1;
}

// Any other line moves on; it is worth a word when it looks like the
// dialogue of an unknown speaker, and it is counted when it is a statement
// indented with spaces.
std::size_t BuildOther(Translation& t, std::size_t i, std::string_view line) {
  const LineList& words = t.line.words;
  const std::string& first = t.line.first;
  if (!first.empty() && words.size() > 1 && !words[1].empty() && words[1][0] == '"') {
    WarnRepeated(t, i, "unknown speaker '" + first + "'");
  }
  if (first.empty() && line[0] == ' ' && words.size() > 1) {
    bool visible = false;
    for (char c : line) visible = visible || !IsWhiteSpace(c);
    if (visible && t.spaceIndented++ < kLinesNamed) t.spaceIndentedLines.push_back(t.script.numbers[i]);
  }
  return BuildStageCommand(t, i, line);
}

struct BuilderRow {
  LineKind kind;
  EntryBuilder build;
};

// One row per kind, in the order of LineKind.
constexpr std::array<BuilderRow, kLineKindCount> kBuilders = {{
    {LineKind::Narration, BuildNarration},
    {LineKind::QuotedSpeaker, BuildSpoken},
    {LineKind::Dialogue, BuildSpoken},
    {LineKind::PlaySound, BuildStageCommand},
    {LineKind::PlayMusic, BuildStageCommand},
    {LineKind::PlayOther, BuildStageCommand},
    {LineKind::Show, BuildStageCommand},
    {LineKind::Hide, BuildStageCommand},
    {LineKind::Scene, BuildStageCommand},
    {LineKind::Label, BuildLabel},
    {LineKind::Menu, BuildMenu},
    {LineKind::NvlShow, BuildStageCommand},
    {LineKind::NvlClear, BuildStageCommand},
    {LineKind::NvlOther, BuildStageCommand},
    {LineKind::Other, BuildOther},
}};

constexpr bool RowsFollowKinds() {
  for (std::size_t k = 0; k < kBuilders.size(); ++k) {
    if (static_cast<std::size_t>(kBuilders[k].kind) != k) return false;
  }
  return true;
}
static_assert(RowsFollowKinds(), "builder rows must follow the order of LineKind");

// Translates the line at `i` and gives the index of the next line to translate.
std::size_t TranslateLine(Translation& t, std::size_t i) {
  const std::string_view line = CleanLine(t.script.lines[i], t.cleaned);
  ClassifyLine(line, t.names, t.line);
  return kBuilders[static_cast<std::size_t>(t.line.kind)].build(t, i, line);
}

}  // namespace

TranslatedScript TranslateScript(std::string scriptName, const ScriptLines& script, const CharacterNameTable& names,
                                 Diagnostics& diagnostics, ScriptLayout layout) {
  Translation t{std::move(scriptName), script, names, diagnostics, layout, {}, {}, {}, {}, {}, 0, {}, {}};
  if (script.lines.empty()) return {};
  t.lookahead = BuildLookahead(script.lines);
  // Each entry is its line and some forty bytes of call around it.
  std::size_t size = 0;
  for (std::string_view line : script.lines) size += line.size() + 48;
  t.result.entries.text.reserve(size);
  t.result.entries.ends.reserve(script.lines.size());
  for (std::size_t i = 0; i < script.lines.size();) i = TranslateLine(t, i);
  PutRepeatedWarnings(diagnostics, t.repeated);
  if (t.spaceIndented > 0) {
    std::string lines;
    for (std::uint32_t number : t.spaceIndentedLines) lines += (lines.empty() ? "" : ", ") + std::to_string(number);
    if (t.spaceIndented > t.spaceIndentedLines.size()) lines += ", ...";
    const std::string count = std::to_string(t.spaceIndented);
    WarnFile(diagnostics, layout == ScriptLayout::Renpy
                              ? count + " line(s) still indented past the label body (nested in a block) pass "
                                        "through as plain steps (lines " + lines + ")"
                              : count + " line(s) indented with spaces outside a menu pass through as plain steps "
                                        "(lines " + lines + "); scripts in the standard Ren'Py layout, with label "
                                        "bodies indented by four spaces, convert with --renpy");
  }
  return std::move(t.result);
}

}  // namespace scriptfold
