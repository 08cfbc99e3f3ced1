// Turns the lines of one script into its ACTIVE_SCRIPT entries, one per line
// (a menu block is one), and records where its labels lie.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/base/text_input.h"
#include "scriptfold/model/character_names.h"
#include "scriptfold/model/flow_records.h"
#include "scriptfold/model/labels.h"
#include "scriptfold/model/script_counts.h"
#include "scriptfold/model/script_entries.h"
#include "scriptfold/model/script_layout.h"

namespace scriptfold {

// What the translation of one script gives.
struct TranslatedScript {
  ScriptEntries entries;
  LabelRecords labels;
  ScriptCounts counts;  // what the entries carry, for the report
  // The Ren'Py layout's flow: the game labels its statements go to, and the start values of its variables.
  std::vector<FlowTarget> targets;
  std::vector<StartValue> startValues;
  StoryGraph story;  // the labels of the game and the ways between them, for --graph
};

// The plain step that a line becomes when nothing else is to be done with it.
inline constexpr std::string_view kPlainStepEntry =
    "Line.new(\"\", Orvane.WHITE_COLOUR, \"\", function() Orvane.NextLine(); end ),\n";

// Gives the entries of a script in the flat layout, one per line (a menu
// block is one), and its labels, indexed under `scriptName`; warnings go to
// `diagnostics`. With EntryText::Counted the entries are counted, their text not kept.
TranslatedScript TranslateScript(std::string scriptName, const ScriptLines& script, const CharacterNameTable& names,
                                 Diagnostics& diagnostics, EntryText text = EntryText::Kept);

}  // namespace scriptfold
