// A script read into statements: the one model that both layouts' readers
// make and that the scans and the translator read. Statements are held in
// file order, each with where its block ends, so that a block is a stretch
// of the list; each knows its kind, set once by the reader that made it,
// and its words, cut once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/base/text_arena.h"
#include "scriptfold/load/text_input.h"
#include "scriptfold/model/character_names.h"
#include "scriptfold/model/line_kind.h"
#include "scriptfold/model/script_layout.h"
#include "scriptfold/structure/logical_lines.h"
#include "scriptfold/structure/reading_rules.h"

namespace scriptfold {

// What else a reader knows of a statement, one bit each.
enum class StatementMark : std::uint16_t {
  SayForm = 1 << 0,      // Ren'Py may read it as a say statement: its speaker and text are read before its kind
  UnknownForm = 1 << 1,  // a Ren'Py statement of no form the port knows ("camera", "window", ...)
  OwnForm = 1 << 2,      // a statement the game registers (MarkOwnStatements)
  Cleaned = 1 << 3,      // the clean-up changes its text, which its cleaned text does not view (CleanedText)
  Monologue = 1 << 4,    // it holds the paragraph breaks of a triple-quoted string (MonologueOf)
  Loaded = 1 << 5,       // its text is cleaned, and the line as loaded follows its words, and that line's words
                         // (LoadedText, ScanWordsOf)
  TwoQuotes = 1 << 6,    // its cleaned text holds exactly two double quotes
  // What the scans read, each reader by its own rule: a show of a
  // character's image, a play of a sound or track and a scene of a
  // background (the preloads), the audio file and the background named
  // (the losses), and a text said (its text tags and variables).
  ShowsImage = 1 << 7,
  PlaysAudio = 1 << 8,
  ShowsScene = 1 << 9,
  NamesAudio = 1 << 10,
  NamesScene = 1 << 11,
  SaysText = 1 << 12,
  OneWord = 1 << 13,  // its one word is its whole text, which the words list does not hold again (WordsOf)
};

// One statement: a line (flat layout) or a logical line (Ren'Py layout),
// and the place of its block.
struct Statement {
  std::string_view text;      // the logical line without indentation and comment (Ren'Py layout), or the
                              // loaded line after its clean-up (flat layout)
  std::uint32_t line = 0;     // the number of its first physical line
  std::uint32_t depth = 0;    // 0 at the top level, one more in each block
  std::uint32_t end = 0;      // the index after the last statement of its block (its own index + 1 without one)
  std::uint32_t firstWord = 0;  // where its words start in the structure's words
  std::uint32_t wordCount = 0;
  LineKind kind = LineKind::Other;
  std::uint8_t speaker = 0;  // Dialogue: 1 + where its short name stands among the name table's speakers (0: none kept)
  std::uint16_t marks = 0;   // StatementMark bits
};

// Gives the speaker index (CharacterNameTable::speakers) that `statement` keeps, or kNoSpeaker.
inline std::size_t SpeakerOf(const Statement& statement) {
  return statement.speaker == 0 ? kNoSpeaker : statement.speaker - std::size_t{1};
}

// Gives nothing; keeps in `statement` the speaker index `speaker`, when it fits.
inline void KeepSpeaker(Statement& statement, std::size_t speaker) {
  if (speaker < 255) statement.speaker = static_cast<std::uint8_t>(speaker + 1);
}

// A text of some statements that differs from the text they are written
// with: a cleaned text, or a monologue's paragraphs.
struct StatementText {
  std::uint32_t statement = 0;
  std::string_view text;
};

// The "with" statement whose transition a show statement takes.
struct Transition {
  std::uint32_t statement = 0;  // the show
  std::uint32_t with = 0;       // the "with" statement
  std::string_view text;        // its transition: the second word of its text cut at blanks
};

// The statements of a script, in file order.
struct ScriptStructure {
  ScriptLayout layout = ScriptLayout::Renpy;  // the reader that made it
  std::vector<Statement> statements;
  std::vector<std::string_view> words;  // every statement's words, one after another (and what a Loaded one keeps)
  // Ordered by statement:
  std::vector<StatementText> cleaned;     // the statements marked Cleaned
  std::vector<StatementText> monologues;  // the statements marked Monologue
  std::vector<Transition> transitions;    // the show statements that a "with" statement gives a transition
  TextArena texts;  // the texts that view no loaded line: joined, cleaned, rewritten, words without white space
};

// Gives the rules of the reader that made `structure`.
inline const ReadingRules& RulesOf(const ScriptStructure& structure) { return RulesOf(structure.layout); }

// Gives true when `statement` carries `mark`.
inline bool Has(const Statement& statement, StatementMark mark) {
  return (statement.marks & static_cast<std::uint16_t>(mark)) != 0;
}

// Gives nothing; sets `mark` on `statement`.
inline void Mark(Statement& statement, StatementMark mark) { statement.marks |= static_cast<std::uint16_t>(mark); }

// Gives true when statement `i` opens a block of statements.
inline bool HasBlock(const ScriptStructure& structure, std::size_t i) {
  return structure.statements[i].end > i + 1;
}

// Gives the words of statement `i` as its reader cut them (Ren'Py layout:
// at blanks, a string literal one word; flat layout: the words of its
// cleaned text cut at single blanks, without white space, as far as its
// kind reads them).
inline std::span<const std::string_view> WordsOf(const ScriptStructure& structure, std::size_t i) {
  const Statement& statement = structure.statements[i];
  if (Has(statement, StatementMark::OneWord)) return {&statement.text, 1};
  return {structure.words.data() + statement.firstWord, statement.wordCount};
}

// Gives the text of statement `i` as loaded: in the flat layout, the line
// before its clean-up, which a statement marked Loaded keeps after its words.
inline std::string_view LoadedText(const ScriptStructure& structure, std::size_t i) {
  const Statement& statement = structure.statements[i];
  if (!Has(statement, StatementMark::Loaded)) return statement.text;
  return structure.words[statement.firstWord + statement.wordCount];
}

// Gives the words of statement `i` as the scans read them: in the flat
// layout, those of the line as loaded, which a statement marked Loaded
// keeps after its loaded text, up to the next statement's words.
inline std::span<const std::string_view> ScanWordsOf(const ScriptStructure& structure, std::size_t i) {
  const Statement& statement = structure.statements[i];
  if (!Has(statement, StatementMark::Loaded)) return WordsOf(structure, i);
  const std::size_t first = statement.firstWord + statement.wordCount + 1;
  const std::size_t end =
      i + 1 < structure.statements.size() ? structure.statements[i + 1].firstWord : structure.words.size();
  return {structure.words.data() + first, end - first};
}

// Gives the cleaned text of statement `i`, marked Cleaned.
std::string_view ChangedTextOf(const ScriptStructure& structure, std::size_t i);

// Gives the text of statement `i` after the clean-up that every line gets
// (" with dissolve", "\n" and "{w}" removed).
inline std::string_view CleanedText(const ScriptStructure& structure, std::size_t i) {
  const Statement& statement = structure.statements[i];
  return Has(statement, StatementMark::Cleaned) ? ChangedTextOf(structure, i) : statement.text;
}

// Gives the text of statement `i` with the paragraph breaks of its
// triple-quoted strings (kParagraphBreak); empty when it has none.
std::string_view MonologueOf(const ScriptStructure& structure, std::size_t i);

// Gives the transition that the show statement `i` takes, or null.
const Transition* TransitionOf(const ScriptStructure& structure, std::size_t i);

// Gives the first word of a statement's text: "$" for a Python line, the
// name it starts with, or empty when it starts with anything else.
std::string_view StatementKeyword(std::string_view text);

// Gives the keyword of `statement` (StatementKeyword of its text).
inline std::string_view KeywordOf(const Statement& statement) { return StatementKeyword(statement.text); }

// Gives what follows the keyword of `statement`, without blanks in front.
std::string_view RestOf(const Statement& statement);

// Gives the name that the rest of a label, menu, jump or call statement
// begins with: up to its parameters, arguments, blanks or colon (empty for
// "menu:").
std::string_view StatementName(std::string_view rest);

// Gives the words of a statement's text as Ren'Py cuts them: at blanks,
// except that a string literal (with its quotes) is one word whatever it
// holds; a ":" that ends the text is no word of its own.
std::vector<std::string_view> StatementWords(std::string_view text);

// Gives nothing; appends the words of `text` (see StatementWords) to `words`.
void AppendStatementWords(std::string_view text, std::vector<std::string_view>& words);

// Gives the statements of the script in Ren'Py's blocks, each of the kind
// its keyword gives (a form of the story's flow, NonStory, or Other): what
// reads the game's own definitions needs no more. Warned, besides what
// ReadLogicalLines warns: an indented first statement and a statement whose
// indentation matches neither its block nor an enclosing one (both refused
// by Ren'Py; read as members of the block they stand in).
ScriptStructure ReadStructure(const ScriptLines& script, Diagnostics& diagnostics);

}  // namespace scriptfold
