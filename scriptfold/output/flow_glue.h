// "./output/Flow.lua": the engine side of a port read in Ren'Py's blocks,
// in one file a porter adapts to the engine at hand: the game's variables
// with their start values, the call stack, and the calls the modules make
// beyond the engine's own vocabulary, written on top of jump_out and path_end.
#pragma once

#include <string>
#include <vector>

#include "scriptfold/model/flow_records.h"

namespace scriptfold {

// The file name of the glue, under ./output/.
inline constexpr const char* kFlowGlueFile = "Flow.lua";

// Gives the start values as the game gets them: a default's first value
// and a define's last, in the order the variables were first given one.
std::vector<StartValue> SettleStartValues(const std::vector<StartValue>& values);

// Gives the whole text of Flow.lua (with "\n" line ends) for the settled start values.
std::string FormatFlowGlue(const std::vector<StartValue>& startValues);

// Gives true when "./output/Flow.lua" was written in full.
bool WriteFlowGlue(const std::vector<StartValue>& startValues);

}  // namespace scriptfold
