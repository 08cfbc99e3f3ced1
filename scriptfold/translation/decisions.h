// A "menu:" block turned into one call that builds the engine's decision.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "scriptfold/driver/character_names.h"
#include "scriptfold/driver/words.h"
#include "scriptfold/translation/lookahead.h"

namespace scriptfold {

// Gives the decision text for the "menu:" line at `index`, whose cleaned
// text is `menuLine`, and leaves in `index` the end of its block (the next
// "label" line, or the number of lines). The block's other lines are read as loaded.
std::string BuildDecision(std::string_view menuLine, const LineViews& lines, std::size_t& index,
                          const Lookahead& lookahead, const CharacterNameTable& names);

// Gives true when every name, question and choice of a decision text from
// BuildDecision makes a Lua string, so that the text loads.
bool DecisionLoads(std::string_view decision);

}  // namespace scriptfold
