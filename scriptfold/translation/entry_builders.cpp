#include "scriptfold/translation/entry_builders.h"

#include <array>

#include "scriptfold/base/text_replace.h"
#include "scriptfold/base/utf8.h"
#include "scriptfold/luatext/lua_text.h"
#include "scriptfold/structure/statement_kinds.h"
#include "scriptfold/translation/decisions.h"
#include "scriptfold/translation/flow_code.h"
#include "scriptfold/translation/stage_commands.h"

namespace scriptfold {

namespace {

constexpr std::string_view kColour = "Orvane.WHITE_COLOUR, ";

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

// The statements a plain step may stand for, by their first word.
struct StepWord {
  std::string_view word;
  EntryCategory category;
};

constexpr std::array<StepWord, 5> kStepWords = {{
    {"jump", EntryCategory::Jump},
    {"return", EntryCategory::Return},
    {"if", EntryCategory::Condition},
    {"elif", EntryCategory::Condition},
    {"call", EntryCategory::Call},
}};

// Gives the category of a line still indented with spaces: speech nested in a block, or any other statement.
EntryCategory IndentedCategory(const Translation& t, std::string_view line) {
  const std::string_view rest = line.substr(SkipWhiteSpace(line));
  const bool speech = !rest.empty() && (rest[0] == '"' || IsCharacterName(t.names, PieceAt(rest, ' ', 0)));
  return speech ? EntryCategory::IndentedSpeech : EntryCategory::IndentedOther;
}

// Gives the category of a plain step: the statement it stands for.
EntryCategory PlainStepCategory(const Translation& t, std::string_view line) {
  const std::string& first = t.line.first;
  if (first.empty()) return !line.empty() && line[0] == ' ' ? IndentedCategory(t, line) : EntryCategory::OtherStep;
  if (first[0] == '$') return EntryCategory::Python;
  if (first[0] == '#') return EntryCategory::Comment;
  if ((first == "call" || first == "show" || first == "hide") && PieceAt(line, ' ', 1) == "screen") {
    return EntryCategory::Screen;
  }
  if (first.starts_with("else")) return EntryCategory::Condition;
  for (const StepWord& step : kStepWords) {
    if (first == step.word) return step.category;
  }
  return EntryCategory::OtherStep;
}

// Flat label lines: the name is read from the second word.
std::size_t BuildLabel(Translation& t, std::size_t i, std::string_view line) {
  const LineList& words = t.line.words;
  if (words.size() < 2 || words[1].empty()) {
    AddPlainStep(t, i, line, "label line without a label name");
    return i + 1;
  }
  AddLabel(t, i, LabelName(words[1], t.layout), EntryCategory::Label);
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
  WarnAt(t, menu, "menu takes in " + std::to_string(count) + " line(s) past its choices (" + where +
                    "), since a menu runs to the next label; put a label after the menu, or a jump in every choice");
}

// A menu block: one entry for the "menu:" line and every line up to the next label.
std::size_t BuildMenu(Translation& t, std::size_t i, std::string_view line) {
  std::size_t next = i;
  const Decision decision = BuildDecision(line, t.script.lines, next, t.lookahead, t.names);
  for (const DecisionMend& mend : decision.mends) WarnAt(t, mend.line, mend.text);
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
  if (t.structure != nullptr) {
    // A statement's words as Ren'Py cuts them: a quoted file name is one word.
    t.line.words.clear();
    for (std::string_view word : WordsOf(*t.structure, i)) t.line.words.emplace_back(word);
  }
  const StageCommandText command =
      TranslateStageCommand(t.line.kind, t.line.words,
                            {t.script.lines, t.lookahead, t.names, t.layout, t.result.entries.kept == EntryText::Kept}, i);
  if (!command.problem.empty()) {
    AddPlainStep(t, i, line, command.problem);
    return i + 1;
  }
  for (const std::string& mend : command.mends) WarnRepeatedAt(t, i, mend);
  AddEntry(t, kEmptyText, {kEmptyText, command.text});
  if (command.event != EventKind::NextLine) {
    Count(t.result.counts, EntryCategory::StageCommand);
    return i + 1;
  }
  const EntryCategory category = PlainStepCategory(t, line);
  Count(t.result.counts, category);
  if (t.line.kind == LineKind::Show && category != EntryCategory::Screen) {
    const std::string& tag = t.line.words[1];
    WarnRepeatedAt(t, i, "'show " + tag + "' passes through as a plain step: '" + tag +
                             "' is no short name (list it in charnames.txt if it is a character's image tag)");
  }
  return i + 1;
}

// Any other line moves on; it is worth a word when it looks like the
// dialogue of an unknown speaker (in the Ren'Py layout, Ren'Py's own voice
// and characters are said once per script, with the script's other losses),
// and it is counted when it is a statement indented with spaces.
std::size_t BuildOther(Translation& t, std::size_t i, std::string_view line) {
  const LineList& words = t.line.words;
  const std::string& first = t.line.first;
  const bool ownSpeech = t.layout == ScriptLayout::Renpy && (first == "voice" || IsRenpyOwnCharacter(first));
  if (!first.empty() && !ownSpeech && words.size() > 1 && !words[1].empty() && words[1][0] == '"') {
    WarnRepeatedAt(t, i, "unknown speaker '" + first + "'");
  }
  if (first.empty() && !line.empty() && line[0] == ' ' && words.size() > 1) {
    bool visible = false;
    for (char c : line) visible = visible || !IsWhiteSpace(c);
    if (visible && t.spaceIndented++ < kLinesNamed) t.spaceIndentedLines.push_back(t.script.numbers[i]);
  }
  return BuildStageCommand(t, i, line);
}

// One builder per line kind: each makes the line's entry (or the menu
// block's) and gives the index of the next line to translate.
using EntryBuilder = std::size_t (*)(Translation& t, std::size_t i, std::string_view line);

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

}  // namespace

Translation StartTranslation(std::string scriptName, const ScriptLines& script, const CharacterNameTable& names,
                             Diagnostics& diagnostics, ScriptLayout layout, EntryText text) {
  Translation t{std::move(scriptName), script, names, diagnostics, layout, nullptr, {}, {}, {}, {}, {}, 0, {}, {}};
  t.result.entries.kept = text;
  t.result.entries.ends.reserve(script.lines.size());
  if (text == EntryText::Counted) return t;
  // Each entry is its line and some forty bytes of call around it.
  std::size_t size = 0;
  for (std::string_view line : script.lines) size += line.size() + 48;
  t.result.entries.text.reserve(size);
  return t;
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

void WarnAt(Translation& t, std::size_t i, std::string_view text) { Warn(t.diagnostics, t.script.numbers[i], text); }

void WarnRepeatedAt(Translation& t, std::size_t i, std::string text) {
  WarnRepeated(t.diagnostics, t.repeated, t.script.numbers[i], std::move(text));
}

TranslatedScript FinishTranslation(Translation& t) {
  PutRepeatedWarnings(t.diagnostics, t.repeated);
  return std::move(t.result);
}

// Appends the entry "Line.new(SPEAKER, COLOUR, REST),\n"; the rest is the pieces one after another.
void AddEntry(Translation& t, std::string_view speaker, std::initializer_list<std::string_view> rest) {
  if (t.result.entries.kept == EntryText::Counted) {
    t.result.entries.ends.push_back(0);
    return;
  }
  constexpr std::string_view kOpen = "Line.new(";
  constexpr std::string_view kClose = "),\n";
  std::size_t size = kOpen.size() + speaker.size() + 2 + kColour.size() + kClose.size();
  for (std::string_view piece : rest) size += piece.size();
  // One growth of the text, then the pieces copied in.
  std::string& text = t.result.entries.text;
  std::size_t at = text.size();
  text.resize(at + size);
  const auto put = [&](std::string_view piece) {
    piece.copy(text.data() + at, piece.size());
    at += piece.size();
  };
  put(kOpen);
  put(speaker);
  put(", ");
  put(kColour);
  for (std::string_view piece : rest) put(piece);
  put(kClose);
  t.result.entries.ends.push_back(text.size());
}

void AddPlainStep(Translation& t, EntryCategory category) {
  AppendEntry(t.result.entries, kPlainStepEntry);
  Count(t.result.counts, category);
}

void AddPlainStep(Translation& t, std::size_t i, std::string_view line, std::string_view problem) {
  WarnAt(t, i, problem);
  AddPlainStep(t, PlainStepCategory(t, line));
}

void AddLabel(Translation& t, std::size_t i, const std::string& name, EntryCategory category) {
  // The name is a Lua string in LABEL_POSITIONS and the label index, and
  // stands as it is in the entry's comment, whose brackets it must not close.
  const std::string key = LabelKey(name);
  if (key != name) {
    WarnAt(t, i, "label name '" + name + "' escaped as '" + key + "' in LABEL_POSITIONS and the label index");
  }
  const std::string comment = LuaLongComment(name);
  if (name.find("]]") != std::string::npos) WarnAt(t, i, "label name '" + name + "' holds ']]'; written as " + comment);
  const auto position = static_cast<std::int32_t>(EntryCount(t.result.entries) + 1);
  t.result.labels.index.push_back({t.scriptName, key, t.script.numbers[i]});
  t.result.labels.positions.push_back({key, position});
  AddEntry(t, kEmptyText, {kEmptyText, ", function() ", comment, " end"});
  Count(t.result.counts, category);
}

std::string_view CleanedLine(Translation& t, std::size_t i) { return CleanLine(t.script.lines[i], t.cleaned); }

// Translates the line at `i` and gives the index of the next line to translate.
std::size_t TranslateLine(Translation& t, std::size_t i) {
  const std::string_view line = CleanedLine(t, i);
  ClassifyLine(line, t.names, t.line);
  // Where statements are read in blocks, labels and menus are known by
  // their keyword alone: a line that only looks like one once its white
  // space is gone ("men\fu:") is some other statement.
  if (t.structure != nullptr && (t.line.kind == LineKind::Label || t.line.kind == LineKind::Menu)) {
    t.line.kind = LineKind::Other;
  }
  return kBuilders[static_cast<std::size_t>(t.line.kind)].build(t, i, line);
}

void TranslateLineText(Translation& t, std::size_t i, std::string_view text) {
  const std::string_view line = CleanLine(text, t.cleaned);
  ClassifyLine(line, t.names, t.line);
  kBuilders[static_cast<std::size_t>(t.line.kind)].build(t, i, line);
}

}  // namespace scriptfold
