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

// Gives the start values (in the order Ren'Py gives them) as the game gets
// them: the values given at init (define, init Python) first, the last one
// of each variable in the place of its first; then the defaults, the first
// one of each variable, over any value given at init.
std::vector<StartValue> SettleStartValues(const std::vector<StartValue>& values);

// Gives the whole text of Flow.lua (with "\n" line ends) for the settled
// start values. Flow and its calls are defined before the first start value
// that uses them, at the end when none does.
std::string FormatFlowGlue(const std::vector<StartValue>& startValues);

// Flow.lua, and the warnings of the start values it leaves out.
struct FlowGlue {
  std::string text;      // with "\n" line ends
  std::string warnings;  // "PATH:LINE: warning: TEXT\n" lines
};

// Gives Flow.lua for the settled start values, each computed first in Lua
// in the order the file computes them: one that raises an error there (a
// string multiplied, a variable that has no value) would stop the file as
// the engine loads it, so it is left out, with a warning, and its variable
// starts as None.
FlowGlue MakeFlowGlue(const std::vector<StartValue>& startValues);

}  // namespace scriptfold
