#include "scriptfold/translation/entry_builders.h"

#include <array>

#include "scriptfold/base/text_replace.h"
#include "scriptfold/base/utf8.h"
#include "scriptfold/luatext/lua_text.h"
#include "scriptfold/structure/line_rule.h"
#include "scriptfold/structure/statement_kinds.h"
#include "scriptfold/translation/decisions.h"
#include "scriptfold/translation/flow_code.h"
#include "scriptfold/translation/stage_commands.h"

namespace scriptfold {

namespace {

constexpr std::string_view kColour = "Orvane.WHITE_COLOUR, ";

// Gives the label name of a flat label line's second word: flat scripts
// name their labels with a three-character prefix, so the colon and the
// three characters in front ("ch_" of "ch_intro:") are dropped.
std::string LabelName(std::string_view word) {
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
EntryCategory PlainStepCategory(const Translation& t, const LineText& line) {
  const std::string_view first = line.first;
  if (first.empty()) {
    return !line.text.empty() && line.text[0] == ' ' ? IndentedCategory(t, line.text) : EntryCategory::OtherStep;
  }
  if (first[0] == '$') return EntryCategory::Python;
  if (first[0] == '#') return EntryCategory::Comment;
  if ((first == "call" || first == "show" || first == "hide") && line.second == "screen") return EntryCategory::Screen;
  if (first.starts_with("else")) return EntryCategory::Condition;
  for (const StepWord& step : kStepWords) {
    if (first == step.word) return step.category;
  }
  return EntryCategory::OtherStep;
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
  const std::vector<Statement>& statements = t.structure.statements;
  const std::size_t indentation = Indentation(LoadedText(t.structure, menu));
  std::size_t count = 0;
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  for (std::size_t j = menu + 1; j < end; ++j) {
    const std::string_view line = LoadedText(t.structure, j);
    const std::size_t k = Indentation(line);
    if (k == line.size() || line[k] == '#' || k > indentation) continue;
    if (count++ == 0) first = statements[j].line;
    last = statements[j].line;
  }
  if (count == 0) return;
  t.result.counts.menuTakenIn += count;
  std::string where = first == last ? "line " + std::to_string(first)
                                    : "lines " + std::to_string(first) + " to " + std::to_string(last);
  WarnAt(t, menu, "menu takes in " + std::to_string(count) + " line(s) past its choices (" + where +
                    "), since a menu runs to the next label; put a label after the menu, or a jump in every choice");
}

}  // namespace

Translation StartTranslation(std::string scriptName, const ScriptStructure& structure, const CharacterNameTable& names,
                             Diagnostics& diagnostics, EntryText text) {
  Translation t{std::move(scriptName), structure, names, diagnostics, {}, {}, {}, {}, {}, 0, {}, {}};
  t.result.entries.kept = text;
  // A statement is an entry or none; labels of blocks and the return at the end make a few more.
  const std::size_t statements = structure.statements.size();
  t.result.entries.ends.reserve(statements + statements / 8 + 16);
  if (RulesOf(structure).flow) t.result.entries.lines.reserve(statements + statements / 8 + 16);
  if (text == EntryText::Counted) return t;
  // Each entry is its line and some forty bytes of call around it.
  std::size_t size = 0;
  for (const Statement& statement : structure.statements) size += statement.text.size() + 48;
  t.result.entries.text.reserve(size);
  return t;
}

LineText LineTextOf(Translation& t, std::size_t i) {
  const ScriptStructure& s = t.structure;
  const Statement& statement = s.statements[i];
  LineText line;
  line.text = CleanedText(s, i);
  line.kind = statement.kind;
  line.words = WordsOf(s, i);
  line.twoQuotes = Has(statement, StatementMark::TwoQuotes);
  line.speaker = SpeakerOf(statement);
  if (RulesOf(s).wordsByLineRule) {
    // The reader cut the cleaned text at single blanks, as the line rule reads it.
    line.first = line.words[0];
    line.hasSecond = line.words.size() > 1;
    if (line.hasSecond) line.second = line.words[1];
  } else {
    // Ren'Py's words keep strings whole; the line rule's words are cut at single blanks.
    bool found = false;
    line.first = PieceOf(line.text, 0, t.pieces, found);
    line.second = PieceOf(line.text, 1, t.pieces, line.hasSecond);
  }
  return line;
}

LineText LineTextFrom(Translation& t, std::string_view text, LineKind kind) {
  LineText line;
  line.text = text;
  line.kind = kind;
  bool found = false;
  line.first = PieceOf(text, 0, t.pieces, found);
  line.second = PieceOf(text, 1, t.pieces, line.hasSecond);
  line.twoQuotes = CountQuotes(text) == 2;
  return line;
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

void WarnAt(Translation& t, std::size_t i, std::string_view text) {
  Warn(t.diagnostics, t.structure.statements[i].line, text);
}

void WarnRepeatedAt(Translation& t, std::size_t i, std::string text) {
  WarnRepeated(t.diagnostics, t.repeated, t.structure.statements[i].line, std::move(text));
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

void AddPlainStep(Translation& t, std::size_t i, const LineText& line, std::string_view problem) {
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
  t.result.labels.index.push_back({t.scriptName, key, t.structure.statements[i].line});
  t.result.labels.positions.push_back({key, position});
  AddEntry(t, kEmptyText, {kEmptyText, ", function() ", comment, " end"});
  Count(t.result.counts, category);
}

// Flat label lines: the name is read from the second word.
std::size_t BuildLabel(Translation& t, std::size_t i, const LineText& line) {
  if (!line.hasSecond || line.second.empty()) {
    AddPlainStep(t, i, line, "label line without a label name");
    return i + 1;
  }
  AddLabel(t, i, LabelName(line.second), EntryCategory::Label);
  return i + 1;
}

// A flat menu block: one entry for the "menu:" line and every line up to the next label.
std::size_t BuildMenu(Translation& t, std::size_t i, const LineText& line) {
  const Decision decision = BuildDecision(t.structure, i, line.text, t.names);
  for (const DecisionMend& mend : decision.mends) WarnAt(t, mend.line, mend.text);
  if (!DecisionLoads(decision.text)) {
    WarnUnloadable(t.diagnostics, t.structure.statements[i].line,
                   "menu speaker, question or choice does not make a Lua string");
  }
  AddEntry(t, kEmptyText, {kEmptyText, ", ", decision.text});
  Count(t.result.counts, EntryCategory::Menu);
  const std::size_t end = t.structure.statements[i].end;
  WarnLinesTakenIn(t, i, end);
  return end;
}

// Stage commands: the entry ends in the engine function the command asks
// for, or the line becomes a plain step when it lacks a word it needs.
std::size_t BuildStageCommand(Translation& t, std::size_t i, const LineText& line) {
  const Transition* transition = line.kind == LineKind::Show ? TransitionOf(t.structure, i) : nullptr;
  const StageCommandText command = TranslateStageCommand(
      line.kind, line.words,
      {t.names, RulesOf(t.structure), transition != nullptr ? transition->text : std::string_view(),
       t.result.entries.kept == EntryText::Kept});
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
  if (line.kind == LineKind::Show && category != EntryCategory::Screen) {
    const std::string tag(line.words[1]);
    WarnRepeatedAt(t, i, "'show " + tag + "' passes through as a plain step: '" + tag +
                             "' is no short name (list it in charnames.txt if it is a character's image tag)");
  }
  return i + 1;
}

// Gives nothing; counts statement `i` when it is one still indented with
// spaces (its first word is empty, and something follows the blanks).
void CountSpaceIndented(Translation& t, std::size_t i, const LineText& line) {
  const std::string_view text = line.text;
  if (!line.first.empty() || text.empty() || text[0] != ' ' || !line.hasSecond) return;
  bool visible = false;
  for (char c : text) visible = visible || !IsWhiteSpace(c);
  if (visible && t.spaceIndented++ < kLinesNamed) t.spaceIndentedLines.push_back(t.structure.statements[i].line);
}

// Any other line moves on; it is worth a word when it looks like the
// dialogue of an unknown speaker (in the Ren'Py layout, Ren'Py's own voice
// and characters are said once per script, with the script's other losses),
// and it is counted when it is a statement indented with spaces.
std::size_t BuildOther(Translation& t, std::size_t i, const LineText& line) {
  const std::string_view first = line.first;
  const bool ownSpeech =
      RulesOf(t.structure).ownSpeakersQuiet && (first == "voice" || IsRenpyOwnCharacter(first));
  if (!first.empty() && !ownSpeech && line.hasSecond && !line.second.empty() && line.second[0] == '"') {
    WarnRepeatedAt(t, i, "unknown speaker '" + std::string(first) + "'");
  }
  CountSpaceIndented(t, i, line);
  return BuildStageCommand(t, i, line);
}

}  // namespace scriptfold
