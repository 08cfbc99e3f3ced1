// Turns the lines of one script into its ACTIVE_SCRIPT entries, one per line
// (a menu block is one), and records where its labels lie.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scriptfold/base/diagnostics.h"
#include "scriptfold/load/text_input.h"
#include "scriptfold/model/character_names.h"
#include "scriptfold/model/flow_records.h"
#include "scriptfold/model/labels.h"
#include "scriptfold/model/script_counts.h"
#include "scriptfold/model/script_entries.h"
#include "scriptfold/model/script_layout.h"
#include "scriptfold/model/translated_script.h"

namespace scriptfold {

// The plain step that a line becomes when nothing else is to be done with it.
inline constexpr std::string_view kPlainStepEntry =
    "Line.new(\"\", Orvane.WHITE_COLOUR, \"\", function() Orvane.NextLine(); end ),\n";

// Gives the entries of a script in the flat layout, one per line (a menu
// block is one), and its labels, indexed under `scriptName`; warnings go to
// `diagnostics`. With EntryText::Counted the entries are counted, their text not kept.
TranslatedScript TranslateScript(std::string scriptName, const ScriptLines& script, const CharacterNameTable& names,
                                 Diagnostics& diagnostics, EntryText text = EntryText::Kept);

}  // namespace scriptfold
