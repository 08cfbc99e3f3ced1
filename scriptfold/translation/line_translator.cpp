#include "scriptfold/translation/line_translator.h"

#include <array>
#include <initializer_list>

#include "scriptfold/translation/decisions.h"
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

// Statement words that decide a line's kind by themselves.
struct CommandWord {
  std::string_view word;
  LineKind kind;
};
constexpr std::array<CommandWord, 5> kCommandWords = {{
    {"show", LineKind::Show},
    {"hide", LineKind::Hide},
    {"scene", LineKind::Scene},
    {"label", LineKind::Label},
    {"menu:", LineKind::Menu},
}};

// Statement words whose second word decides the kind; an empty second word
// in the table stands for any other.
struct SubcommandWord {
  std::string_view word;
  std::string_view second;
  LineKind kind;
};
constexpr std::array<SubcommandWord, 6> kSubcommandWords = {{
    {"play", "sound", LineKind::PlaySound},
    {"play", "music", LineKind::PlayMusic},
    {"play", "", LineKind::PlayOther},
    {"nvl", "show", LineKind::NvlShow},
    {"nvl", "clear", LineKind::NvlClear},
    {"nvl", "", LineKind::NvlOther},
}};


// What one pass over a line tells the translator: how many double quotes it
// holds, whether it holds a character that a Lua string does not take as it
// is, and whether a clean-up text may occur in it.
struct LineSurvey {
  std::size_t quotes = 0;
  bool escapes = false;  // a backslash or a line-end character
  std::array<bool, kCleanUp.size()> cleanUpKeys{};  // whether it holds each clean-up text's key byte
};

// Gives true when the survey found the key byte of some clean-up text.
bool MayNeedCleaning(const LineSurvey& survey) {
  for (bool key : survey.cleanUpKeys) {
    if (key) return true;
  }
  return false;
}

// Removes the clean-up texts from `line`, skipping those whose key byte the
// survey did not find.
void CleanLine(std::string& line, const LineSurvey& survey) {
  for (std::size_t k = 0; k < kCleanUp.size(); ++k) {
    if (survey.cleanUpKeys[k]) RemoveAll(line, kCleanUp[k].text);
  }
}

// Gives true when `line` holds the byte `c`.
bool Holds(std::string_view line, char c) { return line.find(c) != std::string_view::npos; }

// Gives the number of double quotes in `line`.
std::size_t CountQuotes(std::string_view line) {
  std::size_t count = 0;
  for (std::size_t at = line.find('"'); at != std::string_view::npos; at = line.find('"', at + 1)) ++count;
  return count;
}

// Gives the survey of `line`. Each question is a search for one byte, which
// the library runs over many bytes at once; most lines are surveyed and
// never searched for a whole text.
LineSurvey SurveyLine(std::string_view line) {
  LineSurvey survey;
  survey.quotes = CountQuotes(line);
  for (std::size_t k = 0; k < kCleanUp.size(); ++k) survey.cleanUpKeys[k] = Holds(line, kCleanUp[k].key);
  survey.escapes = Holds(line, '\\') || Holds(line, '\r') || Holds(line, '\n');
  return survey;
}

// Gives the kind of a line by its first words, before the speaker lookup.
LineKind ClassifyByWords(const LineList& words) {
  const std::string& first = words[0];
  for (const CommandWord& command : kCommandWords) {
    if (first == command.word) return command.kind;
  }
  const std::string_view second = words.size() > 1 ? std::string_view(words[1]) : std::string_view();
  for (const SubcommandWord& command : kSubcommandWords) {
    if (first == command.word && (command.second.empty() || second == command.second)) return command.kind;
  }
  return LineKind::Other;
}

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

// Gives the label name of a label line's second word: the colon and the
// three characters in front ("ch_" of "ch_intro:") dropped.
std::string LabelName(std::string_view word) {
  std::string_view name = DropLastCharacter(word);
  if (CharacterCount(name) <= 3) return {};
  return std::string(name.substr(SkipCharacters(name, 3)));
}

// The translation of one script: its lines, what is known about them, and
// the entries produced so far.
struct Translation {
  std::string scriptName;
  const ScriptLines& script;
  const CharacterNameTable& names;
  LabelRecords& labels;
  Diagnostics& diagnostics;
  Lookahead lookahead;
  ScriptEntries entries;
  // Buffers reused from line to line: a line's cleaned copy (when it holds a
  // clean-up text), its words, its first word alone, a dialogue line's
  // speaker and its text.
  std::string cleaned;
  LineList words;
  std::string first;
  std::string speaker;
  std::string text;
  std::size_t spaceIndented = 0;
};

// Appends the entry "Line.new(SPEAKER, COLOUR, REST),\n"; the rest is the pieces one after another.
void AddEntry(Translation& t, std::string_view speaker, std::initializer_list<std::string_view> rest) {
  std::string& text = t.entries.text;
  text += "Line.new(";
  text += speaker;
  text += ", ";
  text += kColour;
  for (std::string_view piece : rest) text += piece;
  text += "),\n";
  t.entries.ends.push_back(text.size());
}

void AddPlainStep(Translation& t, std::size_t i, std::string_view problem) {
  Warn(t.diagnostics, t.script.numbers[i], problem);
  AppendEntry(t.entries, kPlainStepEntry);
}

// Gives true when the surveyed narration line makes one Lua string. The
// usual line, quoted from end to end with no other quote and no escape, is
// one plain literal; only the others need the full check.
bool NarrationLoads(std::string_view line, const LineSurvey& survey) {
  if (survey.quotes == 2 && !survey.escapes && line.front() == '"' && line.back() == '"') return true;
  return FormsLuaString(line);
}

// Dialogue and quoted speakers: the line without its first word, the
// separator after it and its last character, as a quoted Lua literal.
void TranslateSpoken(Translation& t, std::size_t i, std::string_view line, const LineSurvey& survey, LineKind kind,
                     std::string_view speaker) {
  const std::string& first = t.first;
  const std::size_t textStart = SkipCharacters(line, CharacterCount(first) + 1);
  if (textStart >= line.size()) {
    AddPlainStep(t, i, "line of '" + first + "' holds no text after the speaker");
    return;
  }
  std::string_view spoken = DropLastCharacter(line.substr(textStart));
  constexpr std::string_view kOpen = "\"\\";
  constexpr std::string_view kClose = "\\\"\"";
  // The usual text is quoted from end to end with no other quote and no
  // escape: its opening quote becomes the escape "\\\"" and the rest is plain.
  const bool plainText = survey.quotes == 2 && !survey.escapes && textStart + 1 < line.size() &&
                         line[textStart] == '"' && line.back() == '"';
  if (kind == LineKind::QuotedSpeaker && !FormsLuaString(first)) {
    Warn(t.diagnostics, t.script.numbers[i],
         "quoted speaker '" + first + "' is not a whole quoted name; the module will not load");
  } else if (!FormsLuaString(speaker)) {
    // Two short names alike give two names side by side, which is no Lua expression.
    Warn(t.diagnostics, t.script.numbers[i],
         "speaker " + std::string(speaker) + " of '" + first + "' does not make one Lua string; the module will not load");
  } else if (!plainText) {
    std::string& text = t.text;
    text = kOpen;
    text += spoken;
    text += kClose;
    if (!FormsLuaString(text)) {
      Warn(t.diagnostics, t.script.numbers[i],
           "dialogue text '" + std::string(spoken) + "' does not make one Lua string; the module will not load");
    }
  }
  AddEntry(t, speaker, {kOpen, spoken, kClose});
}

void TranslateLabel(Translation& t, std::size_t i) {
  if (t.words.size() < 2 || t.words[1].empty()) {
    AddPlainStep(t, i, "label line without a label name");
    return;
  }
  std::string name = LabelName(t.words[1]);
  if (!FormsLuaString(Quoted(name)) || name.find("]]") != std::string::npos) {
    Warn(t.diagnostics, t.script.numbers[i], "label name '" + name + "' does not make a Lua name string; the module will not load");
  }
  const auto position = static_cast<std::int32_t>(EntryCount(t.entries) + 1);
  t.labels.index.push_back({t.scriptName, name});
  t.labels.positions.push_back({name, position});
  AddEntry(t, kEmptyText, {kEmptyText, ", function() --[[ ", name, " ]] end"});
}

// Translates the line at `i` and gives the index of the next line to translate.
std::size_t TranslateLine(Translation& t, std::size_t i) {
  std::string_view line = t.script.lines[i];
  LineSurvey survey = SurveyLine(line);
  if (MayNeedCleaning(survey)) {
    // Only a line that may hold a clean-up text is copied to be cleaned.
    t.cleaned.assign(line);
    CleanLine(t.cleaned, survey);
    if (t.cleaned.size() != line.size()) survey = SurveyLine(t.cleaned);
    line = t.cleaned;
  }
  // Narration and dialogue, most of a script, need only the first word.
  FirstPieceAt(line, ' ', t.first);
  const std::string& first = t.first;

  if (!first.empty() && first[0] == '"') {
    if (survey.quotes <= 2) {
      if (!NarrationLoads(line, survey)) {
        Warn(t.diagnostics, t.script.numbers[i], "narration does not make one Lua string; the module will not load");
      }
      AddEntry(t, kEmptyText, {line});
    } else {
      TranslateSpoken(t, i, line, survey, LineKind::QuotedSpeaker, first);
    }
    return i + 1;
  }

  t.speaker.clear();
  if (AppendQuotedDisplayNames(t.names, first, t.speaker)) {
    TranslateSpoken(t, i, line, survey, LineKind::Dialogue, t.speaker);
    return i + 1;
  }

  SplitAt(line, ' ', t.words);
  const LineKind kind = ClassifyByWords(t.words);

  switch (kind) {
    case LineKind::Label:
      TranslateLabel(t, i);
      return i + 1;
    case LineKind::Menu: {
      std::size_t next = i;
      std::string decision = BuildDecision(line, t.script.lines, next, t.lookahead, t.names);
      if (!DecisionLoads(decision)) {
        Warn(t.diagnostics, t.script.numbers[i],
             "menu speaker, question or choice does not make a Lua string; the module will not load");
      }
      AddEntry(t, kEmptyText, {kEmptyText, ", ", decision});
      return next > i ? next : i + 1;
    }
    default:
      break;
  }

  if (kind == LineKind::Other) {
    if (!first.empty() && t.words.size() > 1 && !t.words[1].empty() && t.words[1][0] == '"') {
      Warn(t.diagnostics, t.script.numbers[i], "unknown speaker '" + first + "'");
    }
    if (first.empty() && !line.empty() && line[0] == ' ' && t.words.size() > 1) {
      bool visible = false;
      for (char c : line) visible = visible || !IsWhiteSpace(c);
      t.spaceIndented += visible;
    }
  }
  StageCommandText command =
      TranslateStageCommand(kind, t.words, t.script.lines, t.lookahead, t.names, i);
  if (!command.problem.empty()) {
    AddPlainStep(t, i, command.problem);
  } else {
    if (!command.unloadable.empty()) {
      Warn(t.diagnostics, t.script.numbers[i],
           "'" + command.unloadable + "' does not make a Lua string; the module will not load");
    }
    AddEntry(t, kEmptyText, {kEmptyText, command.text});
  }
  return i + 1;
}

}  // namespace

ScriptEntries TranslateScript(std::string scriptName, const ScriptLines& script, const CharacterNameTable& names,
                              LabelRecords& labels, Diagnostics& diagnostics) {
  Translation t{std::move(scriptName), script, names, labels, diagnostics, {}, {}, {}, {}, {}, {}, {}, 0};
  if (script.lines.empty()) return {};
  t.lookahead = BuildLookahead(script.lines);
  // Each entry is its line and some forty bytes of call around it.
  std::size_t size = 0;
  for (std::string_view line : script.lines) size += line.size() + 48;
  t.entries.text.reserve(size);
  t.entries.ends.reserve(script.lines.size());
  for (std::size_t i = 0; i < script.lines.size();) i = TranslateLine(t, i);
  if (t.spaceIndented > 0) {
    WarnFile(diagnostics, std::to_string(t.spaceIndented) +
                              " line(s) indented with spaces outside a menu pass through as plain steps");
  }
  return std::move(t.entries);
}

}  // namespace scriptfold
