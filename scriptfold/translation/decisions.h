// A "menu:" block turned into one call that builds the engine's decision.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "scriptfold/model/character_names.h"
#include "scriptfold/structure/script_structure.h"

namespace scriptfold {

// A text of a menu block that a plain copy would have broken, and how it
// was mended.
struct DecisionMend {
  std::size_t line = 0;  // index of the block's statement it comes from
  std::string text;      // what was changed, for a warning
};

// A menu block's decision: the Lua function expression, and the mends that
// made its texts Lua strings.
struct Decision {
  std::string text;
  std::vector<DecisionMend> mends;
};

// Gives the decision for the flat "menu:" statement `menu`, whose cleaned
// text is `menuLine`, from the lines of its block (up to the next "label"
// line, or the end of the script), read as loaded.
Decision BuildDecision(const ScriptStructure& structure, std::size_t menu, std::string_view menuLine,
                       const CharacterNameTable& names);

// Gives the Lua function that builds the engine's decision: the speaker,
// the question and the choices, each already fit to stand between quotes.
std::string FormatDecision(std::string_view speaker, std::string_view question, const std::vector<std::string>& choices);

// Gives true when every name, question and choice of a decision text from
// BuildDecision makes a Lua string, so that the text loads.
bool DecisionLoads(std::string_view decision);

}  // namespace scriptfold
