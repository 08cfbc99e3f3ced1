#include "scriptfold/translation/stage_commands.h"

#include "scriptfold/translation/event_code.h"

namespace scriptfold {

StageCommandText TranslateStageCommand(LineKind, const LineList&, const LineList&, const Lookahead&,
                                       const CharacterNameTable&, std::size_t) {
  EventRequest request;
  request.advance = true;
  request.wrap = true;
  return {", " + EmitEvent(EventKind::NextLine, request), {}};
}

std::string FindTransition(const LineList&, const Lookahead&, std::size_t) { return {}; }

}  // namespace scriptfold
