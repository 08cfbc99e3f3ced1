// The engine function that ends the entry of a stage-command or unrecognised line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "scriptfold/base/words.h"
#include "scriptfold/model/character_names.h"
#include "scriptfold/model/line_kind.h"
#include "scriptfold/model/script_layout.h"
#include "scriptfold/translation/event_code.h"
#include "scriptfold/translation/lookahead.h"

namespace scriptfold {

// The rest of a stage-command entry, or the reason it cannot be built.
struct StageCommandText {
  EventKind event = EventKind::NextLine;  // what the entry's function does
  std::string text;     // ", " and a Lua function expression
  std::string problem;  // empty, or what the line lacks (the entry then becomes a plain step)
  std::vector<std::string> mends;  // each value that a plain copy would have broken, and how it was mended
};

// What a stage command may look at besides its own words.
struct StageContext {
  const LineViews& lines;
  const Lookahead& lookahead;
  const CharacterNameTable& names;
  ScriptLayout layout;
  bool composed = true;  // the code is written; without it only the event, the mends and the problem are given
};

// Gives ", " + the Lua function for the line at `index`, whose words are
// `words`, or the problem when the line lacks a word its kind reads.
StageCommandText TranslateStageCommand(LineKind kind, const LineList& words, const StageContext& context,
                                       std::size_t index);

// Gives the transition for the "show" line at `index`: the second word of the
// first later "with" line that has one, or the empty text.
std::string FindTransition(const LineViews& lines, const Lookahead& lookahead, std::size_t index);

}  // namespace scriptfold
