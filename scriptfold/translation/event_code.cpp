#include "scriptfold/translation/event_code.h"

namespace scriptfold {

std::string EmitEvent(EventKind, const EventRequest& request) {
  std::string text;
  if (request.wrap) text += "function() ";
  text += "Orvane.NextLine(); ";
  if (request.wrap) text += "end ";
  return text;
}

}  // namespace scriptfold
