// The run of the converter: the command line, the batch loop and the
// pipeline of one script.
#pragma once

#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "scriptfold/driver/character_names.h"
#include "scriptfold/output/report_table.h"
#include "scriptfold/translation/line_translator.h"

namespace scriptfold {

// Where a run writes its console messages (out) and its diagnostics (err).
struct Console {
  std::ostream& out;
  std::ostream& err;
};

// What a whole run keeps from one script to the next.
struct RunState {
  CharacterNameTable names;
  ScriptLayout layout = ScriptLayout::Flat;
  std::vector<LabelIndexEntry> labelIndex;  // every label of the batch so far, in script order
  std::unordered_map<std::string, std::string> labelPlaces;  // each label name and where it first stands
  std::vector<ReportRow> report;  // one row per converted script
  bool failed = false;
};

// Gives the character name table of "./charnames.txt" and "./charnames_fixed.txt".
CharacterNameTable LoadCharacterNames(Console console);

// Gives false when the script at `path` could not be read, its module not
// written, or its module will not load; converts it, writes its module and, with `indexLabels`, adds its
// labels to the run's label index under its file name.
bool ConvertScriptFile(const std::string& path, bool indexLabels, RunState& state, Console console);

// Gives the exit status of a run over the given arguments (without the program name).
int RunScriptfold(const std::vector<std::string>& arguments, Console console);

}  // namespace scriptfold
