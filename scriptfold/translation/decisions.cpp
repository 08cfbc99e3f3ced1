#include "scriptfold/translation/decisions.h"

namespace scriptfold {

std::string BuildDecision(LineList& lines, std::size_t& index, const Lookahead& lookahead,
                          const CharacterNameTable&) {
  std::size_t end = index + 1 < lines.size() ? lookahead.nextLabel[index + 1] : lines.size();
  index = end;
  return "function() Orvane.NextLine(); end ";
}

}  // namespace scriptfold
