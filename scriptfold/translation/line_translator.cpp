#include "scriptfold/translation/line_translator.h"

#include <array>
#include <initializer_list>

#include "scriptfold/driver/text_replace.h"
#include "scriptfold/driver/utf8.h"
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

// Gives the label name of a label line's second word: the colon and the
// three characters in front ("ch_" of "ch_intro:") dropped.
std::string LabelName(std::string_view word) {
  std::string_view name = DropLastCharacter(word);
  if (CharacterCount(name) <= 3) return {};
  return std::string(name.substr(SkipCharacters(name, 3)));
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

// The translation of one script: its lines, what is known about them, and
// what it has produced so far.
struct Translation {
  std::string scriptName;
  const ScriptLines& script;
  const CharacterNameTable& names;
  Diagnostics& diagnostics;
  Lookahead lookahead;
  TranslatedScript result;
  // Reused from line to line: a line's cleaned copy (when it holds a
  // clean-up text), its class and a dialogue line's checked text.
  std::string cleaned;
  LineClass line;
  std::string text;
  std::size_t spaceIndented = 0;
};

void Warn(Translation& t, std::size_t i, std::string_view text) { Warn(t.diagnostics, t.script.numbers[i], text); }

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

void AddPlainStep(Translation& t, std::size_t i, std::string_view problem) {
  Warn(t, i, problem);
  AppendEntry(t.result.entries, kPlainStepEntry);
}

// One builder per line kind: each makes the line's entry (or the menu
// block's) and gives the index of the next line to translate.
using EntryBuilder = std::size_t (*)(Translation& t, std::size_t i, std::string_view line);

// Narration: the line's own literal, copied whole.
std::size_t BuildNarration(Translation& t, std::size_t i, std::string_view line) {
  // The usual line, quoted from end to end with no other quote and no
  // escape, is one plain literal; only the others need the full check.
  const bool plain = t.line.quotes == 2 && line.front() == '"' && line.back() == '"' && !HoldsEscape(line);
  if (!plain && !FormsLuaString(line)) Warn(t, i, "narration does not make one Lua string; the module will not load");
  AddEntry(t, kEmptyText, {line});
  return i + 1;
}

// Dialogue and quoted speakers: the line without its first word, the
// separator after it and its last character, as a quoted Lua literal.
std::size_t BuildSpoken(Translation& t, std::size_t i, std::string_view line) {
  const std::string& first = t.line.first;
  const std::string& speaker = t.line.speaker;
  const std::size_t textStart = SkipCharacters(line, CharacterCount(first) + 1);
  if (textStart >= line.size()) {
    AddPlainStep(t, i, "line of '" + first + "' holds no text after the speaker");
    return i + 1;
  }
  const std::string_view spoken = DropLastCharacter(line.substr(textStart));
  constexpr std::string_view kOpen = "\"\\";
  constexpr std::string_view kClose = "\\\"\"";
  if (t.line.kind == LineKind::QuotedSpeaker && !FormsLuaString(first)) {
    Warn(t, i, "quoted speaker '" + first + "' is not a whole quoted name; the module will not load");
  } else if (!FormsLuaString(speaker)) {
    // Two short names alike give two names side by side, which is no Lua expression.
    Warn(t, i, "speaker " + speaker + " of '" + first + "' does not make one Lua string; the module will not load");
  } else {
    // The usual text is quoted from end to end with no other quote and no
    // escape: its opening quote becomes the escape "\\\"" and the rest is plain.
    const bool plain = t.line.quotes == 2 && line[textStart] == '"' && line.back() == '"' &&
                       textStart + 1 < line.size() && !HoldsEscape(line);
    if (!plain) {
      t.text = kOpen;
      t.text += spoken;
      t.text += kClose;
      if (!FormsLuaString(t.text)) {
        Warn(t, i, "dialogue text '" + std::string(spoken) + "' does not make one Lua string; the module will not load");
      }
    }
  }
  AddEntry(t, speaker, {kOpen, spoken, kClose});
  return i + 1;
}

std::size_t BuildLabel(Translation& t, std::size_t i, std::string_view) {
  const LineList& words = t.line.words;
  if (words.size() < 2 || words[1].empty()) {
    AddPlainStep(t, i, "label line without a label name");
    return i + 1;
  }
  const std::string name = LabelName(words[1]);
  if (!FormsLuaString(Quoted(name)) || name.find("]]") != std::string::npos) {
    Warn(t, i, "label name '" + name + "' does not make a Lua name string; the module will not load");
  }
  const auto position = static_cast<std::int32_t>(EntryCount(t.result.entries) + 1);
  t.result.labels.index.push_back({t.scriptName, name});
  t.result.labels.positions.push_back({name, position});
  AddEntry(t, kEmptyText, {kEmptyText, ", function() --[[ ", name, " ]] end"});
  return i + 1;
}

// A menu block: one entry for the "menu:" line and every line up to the next label.
std::size_t BuildMenu(Translation& t, std::size_t i, std::string_view line) {
  std::size_t next = i;
  const std::string decision = BuildDecision(line, t.script.lines, next, t.lookahead, t.names);
  if (!DecisionLoads(decision)) {
    Warn(t, i, "menu speaker, question or choice does not make a Lua string; the module will not load");
  }
  AddEntry(t, kEmptyText, {kEmptyText, ", ", decision});
  return next > i ? next : i + 1;
}

// Stage commands: the entry ends in the engine function the command asks
// for, or the line becomes a plain step when it lacks a word it needs.
std::size_t BuildStageCommand(Translation& t, std::size_t i, std::string_view) {
  const StageCommandText command =
      TranslateStageCommand(t.line.kind, t.line.words, t.script.lines, t.lookahead, t.names, i);
  if (!command.problem.empty()) {
    AddPlainStep(t, i, command.problem);
    return i + 1;
  }
  if (!command.unloadable.empty()) {
    Warn(t, i, "'" + command.unloadable + "' does not make a Lua string; the module will not load");
  }
  AddEntry(t, kEmptyText, {kEmptyText, command.text});
  return i + 1;
}

// Any other line moves on; it is worth a word when it looks like the
// dialogue of an unknown speaker, and it is counted when it is a statement
// indented with spaces.
std::size_t BuildOther(Translation& t, std::size_t i, std::string_view line) {
  const LineList& words = t.line.words;
  const std::string& first = t.line.first;
  if (!first.empty() && words.size() > 1 && !words[1].empty() && words[1][0] == '"') {
    Warn(t, i, "unknown speaker '" + first + "'");
  }
  if (first.empty() && line[0] == ' ' && words.size() > 1) {
    bool visible = false;
    for (char c : line) visible = visible || !IsWhiteSpace(c);
    t.spaceIndented += visible;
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
                                 Diagnostics& diagnostics) {
  Translation t{std::move(scriptName), script, names, diagnostics, {}, {}, {}, {}, {}, 0};
  if (script.lines.empty()) return {};
  t.lookahead = BuildLookahead(script.lines);
  // Each entry is its line and some forty bytes of call around it.
  std::size_t size = 0;
  for (std::string_view line : script.lines) size += line.size() + 48;
  t.result.entries.text.reserve(size);
  t.result.entries.ends.reserve(script.lines.size());
  for (std::size_t i = 0; i < script.lines.size();) i = TranslateLine(t, i);
  if (t.spaceIndented > 0) {
    WarnFile(diagnostics, std::to_string(t.spaceIndented) +
                              " line(s) indented with spaces outside a menu pass through as plain steps");
  }
  return std::move(t.result);
}

}  // namespace scriptfold
