// What both translators share: the state of one script's translation and
// the builders that turn one statement line into its entry. Line `i` is the
// i-th line of the translation's lines: a loaded line in the flat layout, a
// statement's text in the Ren'Py layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/load/text_input.h"
#include "scriptfold/model/character_names.h"
#include "scriptfold/model/script_counts.h"
#include "scriptfold/model/script_layout.h"
#include "scriptfold/structure/script_structure.h"
#include "scriptfold/translation/line_classifier.h"
#include "scriptfold/translation/line_translator.h"
#include "scriptfold/translation/lookahead.h"

namespace scriptfold {

inline constexpr std::string_view kEmptyText = "\"\"";

// The translation of one script: its lines, what is known about them, and
// what it has produced so far.
struct Translation {
  std::string scriptName;
  const ScriptLines& script;
  const CharacterNameTable& names;
  Diagnostics& diagnostics;
  ScriptLayout layout;
  const ScriptStructure* structure = nullptr;  // in the Ren'Py layout: the statements the lines are the texts of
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
  // Warnings of a fact about a name that many lines can meet, each written once.
  RepeatedWarnings repeated;
};

// Gives a translation of `script` with nothing produced yet, whose entries'
// text is kept or only counted as `text` says.
Translation StartTranslation(std::string scriptName, const ScriptLines& script, const CharacterNameTable& names,
                             Diagnostics& diagnostics, ScriptLayout layout, EntryText text = EntryText::Kept);

// Gives nothing; warns about line `i`.
void WarnAt(Translation& t, std::size_t i, std::string_view text);

// Gives nothing; notes that line `i` meets a fact about a name, warned once
// for the script when the translation ends (FinishTranslation).
void WarnRepeatedAt(Translation& t, std::size_t i, std::string text);

// Gives the entries, labels and counts of the translation, once the warnings
// of repeated facts are in their places among the others.
TranslatedScript FinishTranslation(Translation& t);

// Gives nothing; appends the entry "Line.new(SPEAKER, COLOUR, REST),\n", the rest being the pieces one after another.
void AddEntry(Translation& t, std::string_view speaker, std::initializer_list<std::string_view> rest);

// Gives nothing; appends a plain step, counted as `category`.
void AddPlainStep(Translation& t, EntryCategory category);

// Gives nothing; appends a plain step for line `i` and warns `problem` about it.
void AddPlainStep(Translation& t, std::size_t i, std::string_view line, std::string_view problem);

// Gives nothing; appends the entry of label `name` at line `i`, records the
// label for LABEL_POSITIONS and the label index, and counts the entry as `category`.
void AddLabel(Translation& t, std::size_t i, const std::string& name, EntryCategory category);

// Gives the text of line `i` after the clean-up that every line gets
// (" with dissolve", "\n" and "{w}" removed), which may be held in `t.cleaned`.
std::string_view CleanedLine(Translation& t, std::size_t i);

// Translates line `i` by its kind and gives the index of the next line to
// translate (after a flat menu block, the line that ends it).
std::size_t TranslateLine(Translation& t, std::size_t i);

// Translates `text` in place of line `i`'s own text (a say statement written
// as the plain reader takes it), as TranslateLine does.
void TranslateLineText(Translation& t, std::size_t i, std::string_view text);

// Gives the narration entry of `line` (a string literal) at line `i`, or of its literal alone.
std::size_t BuildNarration(Translation& t, std::size_t i, std::string_view line);

// Gives the dialogue entry of `line` (classified into t.line) at line `i`.
std::size_t BuildSpoken(Translation& t, std::size_t i, std::string_view line);

// Gives true when `text` holds a byte a Lua string does not take as it is (a backslash or a line end).
bool HoldsEscape(std::string_view text);

}  // namespace scriptfold
