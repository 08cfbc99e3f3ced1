// A "menu:" block turned into one call that builds the engine's decision.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "scriptfold/base/words.h"
#include "scriptfold/model/character_names.h"
#include "scriptfold/translation/lookahead.h"

namespace scriptfold {

// A text of a menu block that a plain copy would have broken, and how it
// was mended.
struct DecisionMend {
  std::size_t line = 0;  // index of the block line it comes from
  std::string text;      // what was changed, for a warning
};

// A menu block's decision: the Lua function expression, and the mends that
// made its texts Lua strings.
struct Decision {
  std::string text;
  std::vector<DecisionMend> mends;
};

// Gives the decision for the "menu:" line at `index`, whose cleaned text is
// `menuLine`, and leaves in `index` the end of its block (the next "label"
// line, or the number of lines). The block's other lines are read as loaded.
Decision BuildDecision(std::string_view menuLine, const LineViews& lines, std::size_t& index,
                       const Lookahead& lookahead, const CharacterNameTable& names);

// Gives the Lua function that builds the engine's decision: the speaker,
// the question and the choices, each already fit to stand between quotes.
std::string FormatDecision(std::string_view speaker, std::string_view question, const std::vector<std::string>& choices);

// Gives true when every name, question and choice of a decision text from
// BuildDecision makes a Lua string, so that the text loads.
bool DecisionLoads(std::string_view decision);

}  // namespace scriptfold
