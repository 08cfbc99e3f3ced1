// The start values that Flow.lua gives the game's variables: those of the
// whole game, read from every script of its folder and put in Ren'Py's
// order, and those of the listed scripts that lie outside that folder.
#pragma once

#include <string>
#include <vector>

#include "scriptfold/base/words.h"
#include "scriptfold/model/flow_records.h"
#include "scriptfold/setup/game_start_values.h"

namespace scriptfold {

// The start values gathered, and the warnings about those not carried.
struct GatheredStarts {
  std::vector<StartValue> values;  // in Ren'Py's order, for SettleStartValues
  std::string warnings;            // "PATH:LINE: warning: TEXT\n" lines
};

// Gives the start values of the game read in `game`, then those of
// `listed` (the listed scripts' own, in list order) whose script the game
// read does not hold. A default whose value is not carried is warned here
// only when its script is not listed (a listed script's conversion warns
// it). config.developer = "auto" leaves the shipped value.
GatheredStarts GatherStartValues(const std::vector<ScriptStarts>& game, const LineList& scripts,
                                 const std::vector<StartValue>& listed);

}  // namespace scriptfold
