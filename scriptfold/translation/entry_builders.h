// What the translator's parts share: the state of one script's translation
// and the builders that turn one line (a statement read by the line rule)
// into its entry. Statement `i` is the i-th statement of the structure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/model/character_names.h"
#include "scriptfold/model/script_counts.h"
#include "scriptfold/model/translated_script.h"
#include "scriptfold/structure/script_structure.h"

namespace scriptfold {

inline constexpr std::string_view kEmptyText = "\"\"";

// The plain step that a line becomes when nothing else is to be done with it.
inline constexpr std::string_view kPlainStepEntry =
    "Line.new(\"\", Orvane.WHITE_COLOUR, \"\", function() Orvane.NextLine(); end ),\n";

// The translation of one script: its statements, and what it has produced so far.
struct Translation {
  std::string scriptName;
  const ScriptStructure& structure;
  const CharacterNameTable& names;
  Diagnostics& diagnostics;
  TranslatedScript result;
  // Reused from line to line: a say statement's line being cleaned, a
  // dialogue line's speaker and checked text, and the words of a line that
  // hold white space inside, without it.
  std::string cleaned;
  std::string speaker;
  std::string text;
  TextArena pieces;
  // Statements still indented with spaces: how many, and the first lines.
  std::size_t spaceIndented = 0;
  std::vector<std::uint32_t> spaceIndentedLines;
  // Warnings of a fact about a name that many lines can meet, each written once.
  RepeatedWarnings repeated;
};

// A line as the entry builders read it: a statement's cleaned text and its
// kind, or a say statement written as the line rule reads one.
struct LineText {
  std::string_view text;   // after the clean-up
  LineKind kind = LineKind::Other;
  std::string_view first;  // its first word cut at single blanks, without white space
  std::string_view second;  // and its second; empty without one
  bool hasSecond = false;
  std::span<const std::string_view> words;  // the words a stage command reads, as the statement's reader cut them
  bool twoQuotes = false;  // the text holds exactly two double quotes
  std::size_t speaker = kNoSpeaker;  // Dialogue: where its first word stands among the name table's speakers, if known
};

// Gives a translation of `structure` with nothing produced yet, whose
// entries' text is kept or only counted as `text` says.
Translation StartTranslation(std::string scriptName, const ScriptStructure& structure, const CharacterNameTable& names,
                             Diagnostics& diagnostics, EntryText text = EntryText::Kept);

// Gives the line of statement `i`: its cleaned text, kind and words.
LineText LineTextOf(Translation& t, std::size_t i);

// Gives the line `text` (already cleaned) of kind `kind`, which the line
// rule gave it, read in place of a statement's own.
LineText LineTextFrom(Translation& t, std::string_view text, LineKind kind);

// Gives nothing; warns about statement `i`.
void WarnAt(Translation& t, std::size_t i, std::string_view text);

// Gives nothing; notes that statement `i` meets a fact about a name, warned
// once for the script when the translation ends (FinishTranslation).
void WarnRepeatedAt(Translation& t, std::size_t i, std::string text);

// Gives the entries, labels and counts of the translation, once the warnings
// of repeated facts are in their places among the others.
TranslatedScript FinishTranslation(Translation& t);

// Gives nothing; appends the entry "Line.new(SPEAKER, COLOUR, REST),\n", the rest being the pieces one after another.
void AddEntry(Translation& t, std::string_view speaker, std::initializer_list<std::string_view> rest);

// Gives nothing; appends a plain step, counted as `category`.
void AddPlainStep(Translation& t, EntryCategory category);

// Gives nothing; appends a plain step for statement `i`, whose line is
// `line`, and warns `problem` about it.
void AddPlainStep(Translation& t, std::size_t i, const LineText& line, std::string_view problem);

// Gives nothing; appends the entry of label `name` at statement `i`,
// records the label for LABEL_POSITIONS and the label index, and counts the
// entry as `category`.
void AddLabel(Translation& t, std::size_t i, const std::string& name, EntryCategory category);

// An entry builder: makes the entry of statement `i`, whose line is `line`
// (a menu block's, of its whole block), and gives the index after the
// statements it took in.
using EntryBuilder = std::size_t (*)(Translation& t, std::size_t i, const LineText& line);

// The builders of the line rule's kinds.
std::size_t BuildNarration(Translation& t, std::size_t i, const LineText& line);
std::size_t BuildSpoken(Translation& t, std::size_t i, const LineText& line);
std::size_t BuildStageCommand(Translation& t, std::size_t i, const LineText& line);
std::size_t BuildLabel(Translation& t, std::size_t i, const LineText& line);
std::size_t BuildMenu(Translation& t, std::size_t i, const LineText& line);
std::size_t BuildOther(Translation& t, std::size_t i, const LineText& line);

// Gives true when `text` holds a byte a Lua string does not take as it is (a backslash or a line end).
bool HoldsEscape(std::string_view text);

}  // namespace scriptfold
