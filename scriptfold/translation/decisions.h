// A "menu:" block turned into one call that builds the engine's decision.
#pragma once

#include <cstddef>
#include <string>

#include "scriptfold/driver/character_names.h"
#include "scriptfold/driver/text_input.h"
#include "scriptfold/translation/lookahead.h"

namespace scriptfold {

// Gives the decision text for the "menu:" line at `index` and leaves in
// `index` the end of its block (the next "label" line, or the number of lines).
std::string BuildDecision(LineList& lines, std::size_t& index, const Lookahead& lookahead,
                          const CharacterNameTable& names);

}  // namespace scriptfold
