// Turns the lines of one script into its ACTIVE_SCRIPT entries, one per line
// (a menu block is one), and records where its labels lie.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scriptfold/driver/character_names.h"
#include "scriptfold/driver/diagnostics.h"
#include "scriptfold/driver/text_input.h"
#include "scriptfold/translation/script_counts.h"
#include "scriptfold/translation/script_entries.h"
#include "scriptfold/translation/script_layout.h"

namespace scriptfold {

// One label of a batch and the script that defines it.
struct LabelIndexEntry {
  std::string scriptName;
  std::string labelName;
  std::uint32_t line = 0;  // the label's line in its script, for messages
};

// One label of a script and the 1-based index of its entry.
struct LabelPosition {
  std::string labelName;
  std::int32_t position = 0;
};

// The labels one script defines: for the batch's label index (under the
// script's name) and for the module's LABEL_POSITIONS.
struct LabelRecords {
  std::vector<LabelIndexEntry> index;
  std::vector<LabelPosition> positions;
};

// What the translation of one script gives.
struct TranslatedScript {
  ScriptEntries entries;
  LabelRecords labels;
  ScriptCounts counts;  // what the entries carry, for the report
};

// The plain step that a line becomes when nothing else is to be done with it.
inline constexpr std::string_view kPlainStepEntry =
    "Line.new(\"\", Orvane.WHITE_COLOUR, \"\", function() Orvane.NextLine(); end ),\n";

// Gives the entries of the script, laid out as `layout` says, and its
// labels, indexed under `scriptName`; warnings go to `diagnostics`.
TranslatedScript TranslateScript(std::string scriptName, const ScriptLines& script, const CharacterNameTable& names,
                                 Diagnostics& diagnostics, ScriptLayout layout = ScriptLayout::Flat);

}  // namespace scriptfold
