// Turns the lines of one script into its ACTIVE_SCRIPT entries, one per line.
#pragma once

#include <string>

#include "scriptfold/driver/character_names.h"
#include "scriptfold/driver/diagnostics.h"
#include "scriptfold/driver/text_input.h"
#include "scriptfold/translation/line_kind.h"

namespace scriptfold {

// The plain step that a line becomes when nothing else is to be done with it.
inline constexpr std::string_view kPlainStepEntry =
    "Line.new(\"\", Orvane.WHITE_COLOUR, \"\", function() Orvane.NextLine(); end ),\n";

// Gives the entries of the script and records every label in `labels`,
// under `scriptName` in the index.
ScriptEntries TranslateScript(std::string scriptName, const ScriptLines& script, const CharacterNameTable& names,
                              LabelRecords& labels, Diagnostics& diagnostics);

}  // namespace scriptfold
