// What the translator needs to know about the lines after the current one,
// gathered in one backward pass so that no line rescans the rest of a script.
#pragma once

#include <cstddef>
#include <vector>

#include "scriptfold/base/words.h"

namespace scriptfold {

struct Lookahead {
  // For line i: the index of the first later line whose first word is "with"
  // and that has a second word, or the number of lines when there is none.
  std::vector<std::size_t> nextWith;
  // For line i: the index of the first line at or after i whose first word
  // is "label", or the number of lines when there is none.
  std::vector<std::size_t> nextLabel;
};

// Gives the lookahead tables of `lines` as they stand now (before clean-up).
Lookahead BuildLookahead(const LineViews& lines);

}  // namespace scriptfold
