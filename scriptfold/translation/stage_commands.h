// The engine function that ends the entry of a stage-command or unrecognised line.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scriptfold/model/character_names.h"
#include "scriptfold/model/line_kind.h"
#include "scriptfold/structure/reading_rules.h"
#include "scriptfold/translation/event_code.h"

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
  const CharacterNameTable& names;
  const ReadingRules& rules;    // how a show or scene names its image, and an asset its file
  std::string_view transition;  // a show's: the transition of the "with" statement it takes, or empty
  bool composed = true;  // the code is written; without it only the event, the mends and the problem are given
};

// Gives ", " + the Lua function for a line of `kind` whose words are
// `words`, or the problem when the line lacks a word its kind reads.
StageCommandText TranslateStageCommand(LineKind kind, std::span<const std::string_view> words,
                                       const StageContext& context);

}  // namespace scriptfold
