// The --report tables: what each script's entries carry, what passes
// through as plain steps, and what the engine will show or play otherwise
// than the game, so that a porter sees what the engine side must still
// provide.
#pragma once

#include <string>
#include <vector>

#include "scriptfold/model/script_counts.h"

namespace scriptfold {

// One script's row.
struct ReportRow {
  std::string script;  // the path as the user named it
  ScriptCounts counts;
};

// Gives the report: the table of what each script's entries carry and the
// table of what the engine will show or play otherwise than the game, each
// with a header, one row per script, a total row and a legend, each line
// ending in a line end.
std::string FormatReport(const std::vector<ReportRow>& rows);

}  // namespace scriptfold
